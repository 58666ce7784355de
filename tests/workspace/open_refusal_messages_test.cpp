// Files refused at open, through the window's own open: the author is shown
// why, with the limit or the figures, and no tab is left behind.
#include "core/eex_reader.h"
#include "core/eex_reader_memory.h"
#include "core/settings.h"
#include "fixtures/hex_bytes.h"
#include "fixtures/scenario_generator.h"
#include "platform/available_memory.h"
#include "platform/prompts.h"
#include "workspace/documents.h"
#include "workspace/main_window.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace workspace;
using fixtures::hexBytes;
using fixtures::u16;
using fixtures::u32;

namespace {

// Each test gets a fresh window and Documents. The ini path is moved into the temporary folder
// before Documents is built, and TearDown puts it back. Settings written during a test therefore
// stay in that folder.
class OpenRefusalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousIni = core::iniPath();
        core::setIniPath(dir.filePath("Q_T.ini"));
        docs = new Documents(w);
    }
    void TearDown() override
    {
        // The memory override set by the memory test is cleared here, so later tests see the
        // system's real figure again.
        platform::overrideAvailableMemory(std::nullopt);
        core::setIniPath(previousIni);
    }
    // Returns the path even when the file could not be opened. The EXPECT records the failure and
    // the test goes on.
    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    QString previousIni;
    platform::ScriptedPrompts prompts;
    MainWindow w;
    Documents *docs = nullptr;
};

// Child events nested `depth` deep in the body of a one-Section file.
QByteArray nestedFile(int depth)
{
    // Each level wraps the list built so far in a fixed prefix, a 16-bit length of the inner list,
    // and a fixed trailer. That adds 8 bytes per level: depth 0 is 2 bytes, depth 1 is 10 and
    // depth 2 is 18.
    QByteArray list = hexBytes("00 00");
    for (int i = 0; i < depth; ++i)
        list = hexBytes("01 00 03 00") + u16(int(list.size())) + list + hexBytes("00 00");
    const QByteArray head = hexBytes("00 00");
    // The 16-bit word after the count covers the head, the list's own length word and the list. At
    // depth 1 that is 2 + 2 + 10 = 14.
    return hexBytes("45 45 58 00 01 02 00 00 00 00") + u32(14) + u16(1) + u16(int(head.size() + 2 + list.size())) +
           head + u16(int(list.size())) + list;
}

} // namespace

TEST_F(OpenRefusalTest, ChildEventsDeeperThanTheLimitNameIt)
{
    const QString deep = writeBytes("deep.eex", nestedFile(core::kMaxChildEventDepth + 1));
    EXPECT_FALSE(docs->openFiles({deep}));
    EXPECT_EQ(docs->tabCount(), 0);
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString text = prompts.messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("EEX 파일 오류！ SeekAdr : "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("자사건은 400단계까지 열 수 있습니다."))) << text.toStdString();

    prompts.messages.clear();
    // One level shallower opens with one tab and no message, so the limit itself is allowed.
    const QString atLimit = writeBytes("limit.eex", nestedFile(core::kMaxChildEventDepth));
    EXPECT_TRUE(docs->openFiles({atLimit}));
    EXPECT_EQ(docs->tabCount(), 1);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(OpenRefusalTest, AnOpenTheSystemCannotHoldSaysHowMuchItTakes)
{
    fixtures::GeneratorOptions opt;
    opt.targetBytes = 1 << 20;
    const QByteArray bytes = fixtures::scenarioBytes(fixtures::ScenarioGenerator(3, opt).scenario());
    const QString path = writeBytes("big.eex", bytes);
    // Reporting half the estimate (E / 2 for an estimate E) makes the open fail whatever memory
    // the test machine really has.
    platform::overrideAvailableMemory(core::eexOpenMemoryEstimate(bytes) / 2);
    EXPECT_FALSE(docs->openFiles({path}));
    EXPECT_EQ(docs->tabCount(), 0);
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString text = prompts.messages[0].text;
    // The message opens with the file's path and a CRLF, then gives the figures.
    EXPECT_TRUE(text.startsWith(path + QStringLiteral("\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("시스템에 남은 메모리는"))) << text.toStdString();
}
