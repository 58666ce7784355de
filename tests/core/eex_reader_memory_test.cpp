// An open the system cannot hold is refused before the tree is built, with
// the memory it would take and the memory the system has, instead of ending
// the program half way.
#include "core/eex_reader.h"
#include "core/eex_reader_memory.h"
#include "fixtures/scenario_generator.h"
#include "platform/available_memory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace core;

namespace {

struct AvailableMemory {
    explicit AvailableMemory(std::int64_t bytes) { platform::overrideAvailableMemory(bytes); }
    ~AvailableMemory() { platform::overrideAvailableMemory(std::nullopt); }
};

QByteArray generated(int bytes, std::uint64_t seed, bool unknownBetween = false)
{
    fixtures::GeneratorOptions opt;
    opt.targetBytes = bytes;
    opt.armyTables = false;
    fixtures::GenScenario s = fixtures::ScenarioGenerator(seed, opt).scenario();
    if (unknownBetween)
        for (fixtures::GenScene &scene : s.scenes)
            for (fixtures::GenSection &section : scene.sections) {
                std::vector<fixtures::GenCommand> body;
                for (fixtures::GenCommand &c : section.body) {
                    body.push_back(fixtures::GenCommand{QByteArray::fromHex("FF00"), false, {}});
                    body.push_back(std::move(c));
                }
                section.body = std::move(body);
            }
    return fixtures::scenarioBytes(s);
}

} // namespace

// The count the estimate rests on is the count a reading makes.
TEST(EexOpenMemory, RecordCountIsTheReadersNodeCount)
{
    struct Case {
        int bytes;
        std::uint64_t seed;
        bool unknownBetween;
    };
    for (const Case c : {Case{4000, 1, false}, Case{200000, 2, false}, Case{200000, 3, true}}) {
        const QByteArray file = generated(c.bytes, c.seed, c.unknownBetween);
        DocTree tree;
        KeySerial serial = 0;
        const EexLoadResult r = eexLoad(file, QStringLiteral("/x/a.eex"), tree, serial);
        ASSERT_TRUE(r.ok) << c.seed;
        const EexRecordCount count = eexCountRecords(file);
        EXPECT_EQ(count.nodes, tree.count()) << c.seed;
        std::int64_t unknown = 0;
        for (const EexLoadWarning &w : r.warnings)
            if (w.kind == EexLoadWarning::Kind::UnknownCode && w.pass == 0)
                unknown += w.byteCount / 2;
        EXPECT_EQ(count.unknownCodes, unknown) << c.seed;
    }
    // Damaged and cut bytes count without reading past them.
    const QByteArray file = generated(20000, 4);
    for (qsizetype n = 0; n < file.size(); n += 97)
        EXPECT_LE(eexCountRecords(file.left(n)).nodes, n) << n;
}

// Refused below the estimate, opened above it; the message gives both
// figures and says the other documents stay.
TEST(EexOpenMemory, RefusedWhenTheSystemHasLessThanTheOpenTakes)
{
    const QByteArray file = generated(1 << 20, 5);
    const std::int64_t needed = eexOpenMemoryEstimate(file);
    ASSERT_GT(needed, file.size() * 4);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.eex"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(file), file.size());
    }
    struct Case {
        std::int64_t available;
        bool opens;
    };
    for (const Case c : {Case{needed / 10, false}, Case{needed - 1, false}, Case{needed, true}, Case{needed * 4, true}}) {
        AvailableMemory limit(c.available);
        DocTree tree;
        KeySerial serial = 0;
        const EexLoadResult r = eexLoadFile(path, tree, serial);
        EXPECT_EQ(r.ok, c.opens) << c.available;
        if (c.opens)
            continue;
        EXPECT_EQ(r.failure, EexLoadFailure::NotEnoughMemory);
        EXPECT_EQ(tree.root(), kNoNode);
        EXPECT_EQ(r.memoryNeeded, needed);
        EXPECT_EQ(r.memoryAvailable, c.available);
        const QString text = eexLoadFailureMessage(r, path);
        EXPECT_TRUE(text.startsWith(path + QStringLiteral("\r\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("메모리가 약 %1 MB").arg(double(needed) / (1 << 20), 0, 'f', 1)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(u"열려 있는 다른 문서는 그대로입니다.")) << text.toStdString();
    }
    // Small files never ask the system.
    AvailableMemory none(0);
    DocTree tree;
    KeySerial serial = 0;
    EXPECT_TRUE(eexLoad(generated(20000, 6), QStringLiteral("/x/s.eex"), tree, serial).ok);
}
