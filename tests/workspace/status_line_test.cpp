// The status line: a long key is cut short to the bar's width instead of
// widening the window, and a tab switch shows the selection of the tab that
// comes to the front.
#include "edit_window_fixture.h"
#include "workspace/elided_label.h"
#include "workspace/menus.h"
#include "support/active_window.h"

#include <QAction>
#include <QDialog>
#include <QFontMetrics>
#include <QTest>
#include <QStatusBar>
#include <QTabWidget>

using namespace edit_window;
using core::NodeId;

namespace {

using StatusLine = EditWindow;

// A comment whose text runs to 300 characters: a key of more than 600.
QByteArray longComment() { return fixtures::hexBytes("02 00 05 00") + QByteArray(300, 'x') + QByteArray(1, '\0'); }

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TEST_F(StatusLine, ALongKeyIsCutShortAndTheWindowKeepsItsWidth)
{
    ASSERT_TRUE(openBytes("long.eex", eexFile({{lockedComment(), A + longComment() + B}})));
    settle();
    const int width = w.width();
    const NodeId n = byRecord(longComment());
    ASSERT_NE(n, core::kNoNode);
    const QString key = tree().key(n);
    ASSERT_GT(key.size(), 600);

    click(n);
    settle();
    EXPECT_EQ(w.statusText(), key);
    EXPECT_EQ(w.width(), width);
    EXPECT_LE(w.minimumSizeHint().width(), width);
    EXPECT_LE(w.statusBar()->minimumSizeHint().width(), width);
    auto *label = w.statusBar()->findChild<workspace::ElidedLabel *>("SBText");
    ASSERT_NE(label, nullptr);
    const QString shown = label->shownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(key.startsWith(shown.chopped(1)));
    EXPECT_LE(label->width(), width);

    // A short text shows whole.
    click(byRecord(A));
    settle();
    EXPECT_EQ(label->shownText(), tree().key(byRecord(A)));
}

TEST_F(StatusLine, ATabSwitchShowsTheSelectionOfTheTabInFront)
{
    click(byRecord(C));
    const QString first = tree().key(byRecord(C));
    ASSERT_EQ(w.statusText(), first);

    // A new tab has only its root chosen: the help text.
    ASSERT_TRUE(openBytes("b.eex", sample()));
    ASSERT_EQ(docs->currentTab(), 1);
    EXPECT_EQ(w.statusText(), workspace::defaultStatusText());
    click(byRecord(A));
    const QString second = tree().key(byRecord(A));
    ASSERT_NE(second, first);
    ASSERT_EQ(w.statusText(), second);

    w.tabStrip()->setCurrentIndex(0);
    EXPECT_EQ(w.statusText(), first);
    w.tabStrip()->setCurrentIndex(1);
    EXPECT_EQ(w.statusText(), second);
}

} // namespace

namespace {

// The menu's words of "폴더 설정" as the menu shows them: its text without
// the key marker "&".
QString shownFolderItem(const workspace::MainWindow &w)
{
    return w.actions().gameFolder->text().remove(u'&');
}

} // namespace

// While the invented game is in use a line of the status bar says so and
// names the menu item that chooses the real game as the menu shows it (no
// "(&F)"). At the window's default width that line and the help text below
// it both show whole, as the status bar's own font measures them.
TEST(StatusLineHelp, TheDemoGameNoteAndTheHelpTextBothShowWholeAtTheDefaultWidth)
{
    workspace::MainWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString demo = QStringLiteral("/nowhere/demo-game");
    w.gameData().folder = demo;
    w.setDemoGameFolder(demo);
    ASSERT_TRUE(w.demoGameInUse());
    settle();

    const QString note = w.demoNote();
    EXPECT_TRUE(note.startsWith(QStringLiteral("예시 게임"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("지어낸"))) << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("(&"))) << note.toStdString();
    EXPECT_EQ(shownFolderItem(w), QStringLiteral("폴더 설정 (F)"));
    EXPECT_TRUE(note.contains(QStringLiteral("파일 메뉴의 \"") + shownFolderItem(w) + u'"')) << note.toStdString();
    // The help text is the usual one, with its quick-add and selection keys.
    EXPECT_EQ(w.statusText(), workspace::defaultStatusText());

    EXPECT_EQ(w.size(), QSize(800, 600));
    const QFontMetrics metrics = w.statusBar()->fontMetrics();
    auto *help = w.statusBar()->findChild<workspace::ElidedLabel *>("SBText");
    auto *noteLine = w.statusBar()->findChild<workspace::ElidedLabel *>("SBDemoNote");
    ASSERT_NE(help, nullptr);
    ASSERT_NE(noteLine, nullptr);
    EXPECT_TRUE(noteLine->isVisible());
    for (workspace::ElidedLabel *line : {noteLine, help}) {
        SCOPED_TRACE(line->objectName().toStdString());
        EXPECT_EQ(line->fontMetrics().horizontalAdvance(line->text()), metrics.horizontalAdvance(line->text()));
        EXPECT_LE(metrics.horizontalAdvance(line->text()), line->width() - 4);
        EXPECT_LE(line->x() + line->width(), w.statusBar()->width());
        EXPECT_EQ(line->shownText(), line->text());
    }
    EXPECT_EQ(noteLine->text(), note);
    EXPECT_EQ(help->text(), workspace::defaultStatusText());
    // Neither line hides the other.
    EXPECT_LE(noteLine->geometry().bottom(), help->geometry().top());

    // The real game chosen in a dialog over the window (as the settings
    // dialog does): back in the window, the note is gone.
    {
        QDialog over(&w);
        ASSERT_TRUE(testsupport::activate(over));
        w.gameData().folder = QStringLiteral("/nowhere/game");
    }
    ASSERT_TRUE(testsupport::activate(w));
    settle();
    EXPECT_TRUE(w.demoNote().isEmpty());
    EXPECT_FALSE(noteLine->isVisible());
    EXPECT_EQ(w.statusText(), workspace::defaultStatusText());
}
