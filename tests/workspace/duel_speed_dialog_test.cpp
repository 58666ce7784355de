/*
 * Drives DuelSpeedDialog as a user would and reads back the Option/VS_Speed setting it writes.
 * Before each test the fixture points the settings file at a fresh file in a temporary directory,
 * and restores the previous path afterwards, so no test sees or changes the real settings. Tests
 * cover the captions and the box's starting text, what OK writes for each typed text, which
 * characters typing or pasting lets into the box, and that closing the window writes nothing.
 */
#include "workspace/duel_speed_dialog.h"

#include "core/settings.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using workspace::DuelSpeedDialog;

namespace {

class DuelSpeedDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept so TearDown can put the previous settings path back.
        savedIni = core::iniPath();
        core::setIniPath(dir.filePath("Q_T.ini"));
    }
    void TearDown() override { core::setIniPath(savedIni); }
    QByteArray iniText() const
    {
        QFile f(core::iniPath());
        // Gives an empty array while the file does not exist yet, before any write.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString speed() const { return core::readINI("Option", "VS_Speed"); }

    QTemporaryDir dir;
    QString savedIni;
};

TEST_F(DuelSpeedDialogTest, OpensWithTheStoredTextOrEmpty)
{
    {
        DuelSpeedDialog dlg;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("배속 설정"));
        EXPECT_EQ(dlg.findChild<QLabel *>("Label1")->text(), QStringLiteral("배속"));
        auto *ok = dlg.findChild<QPushButton *>("Command1");
        EXPECT_EQ(ok->text(), QStringLiteral("확인"));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_TRUE(dlg.delayBox()->text().isEmpty());
        ok->click();
        // OK on an empty box still writes, and what it writes is 1.0.
        EXPECT_EQ(speed(), QStringLiteral("1.0"));
    }
    core::writeINI("Option", "VS_Speed", "0.75");
    DuelSpeedDialog dlg;
    EXPECT_EQ(dlg.delayBox()->text(), QStringLiteral("0.75"));
}

TEST_F(DuelSpeedDialogTest, OkWritesTheTextAsTypedOrOneWhenItIsNoPositiveNumber)
{
    // Texts that are no positive number, such as "", "." or "0.0", write 1.0 and the box shows it;
    // every other text is written exactly as typed, leading zeros and extra points included.
    struct Case { const char *typed, *written; } cases[] = {
        {"", "1.0"}, {".", "1.0"}, {"0.0", "1.0"}, {"0", "1.0"}, {"..5", "1.0"},
        {"2", "2"},  {"0.50", "0.50"}, {"1.2.3", "1.2.3"}, {"007", "007"}, {".5", ".5"}, {"1.0", "1.0"},
        {"0.00000000000001", "0.00000000000001"},   // absurdly slow, still a positive number
    };
    for (const auto &c : cases) {
        DuelSpeedDialog dlg;
        dlg.show();
        // Keys are sent only to an exposed window; the ASSERT ends the loop if it never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        dlg.delayBox()->setFocus();
        dlg.delayBox()->clear();
        QTest::keyClicks(dlg.delayBox(), c.typed);
        // Every case uses only digits and points, so the box must hold it unfiltered.
        ASSERT_EQ(dlg.delayBox()->text(), QString::fromLatin1(c.typed));
        QTest::keyClick(dlg.delayBox(), Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.typed;
        EXPECT_FALSE(dlg.isVisible()) << c.typed;
        EXPECT_EQ(speed(), QString::fromLatin1(c.written)) << c.typed;
        EXPECT_EQ(dlg.delayBox()->text(), QString::fromLatin1(c.written)) << c.typed;
    }
}

TEST_F(DuelSpeedDialogTest, OnlyDigitsAndPointsGetIntoTheBoxTypedOrPasted)
{
    DuelSpeedDialog dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QLineEdit *box = dlg.delayBox();
    box->setFocus();
    // Letters, minus, comma and space are dropped one key at a time, leaving 1.5.
    QTest::keyClicks(box, "1a-, .5x");
    EXPECT_EQ(box->text(), QStringLiteral("1.5"));

    // Each of these holds a character that is no digit or point, and the whole paste is refused
    // rather than filtered.
    for (const char *bad : {"2,5", "-1", " 2", "abc", "1e3"}) {
        QApplication::clipboard()->setText(QString::fromLatin1(bad));
        box->paste();
        EXPECT_EQ(box->text(), QStringLiteral("1.5")) << bad;
    }
    QApplication::clipboard()->setText("25");
    box->paste();
    // The accepted paste goes in at the cursor, after the typed text.
    EXPECT_EQ(box->text(), QStringLiteral("1.525"));
}

TEST_F(DuelSpeedDialogTest, TheCloseBoxWritesNothing)
{
    core::writeINI("Option", "VS_Speed", "1.5");
    const QByteArray before = iniText();
    DuelSpeedDialog dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.delayBox()->setText("3");
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // The file is compared byte for byte, so even a rewrite of the same value would show.
    EXPECT_EQ(iniText(), before);
}

} // namespace
