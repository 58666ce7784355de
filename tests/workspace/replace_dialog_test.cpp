// The replace window driven through its controls: replace one from the
// selection, replace all as one undo step, the messages, the tab marked
// modified, the too-long report, and a window without a document.
#include "workspace/replace_dialog.h"

#include "core/edit_history_test_doc.h"
#include "core/eex_writer.h"
#include "core/undo_redo.h"
#include "platform/prompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace workspace;
using namespace edit_test;
using fixtures::hexBytes;

namespace {

// A dialogue record is a fixed 4-byte prefix, the text, and one terminating zero byte. blk is the
// fixed block that childEvent puts in front of a nested list.
QByteArray dlg(const QByteArray &text) { return hexBytes("14 00 05 00") + text + QByteArray(1, '\0'); }
const QByteArray blk = hexBytes("6E 00 04 00 32 00 00 00");

// provider() hands the dialog a FindTarget bound to doc's tree, history and serial. Its
// markModified and historyChanged hooks only count calls, and setting documentOpen to false makes
// it return nullopt, as with no document open.
class ReplaceDialogTest : public ::testing::Test
{
protected:
    FindTargetProvider provider()
    {
        return [this]() -> std::optional<FindTarget> {
            if (!documentOpen)
                return std::nullopt;
            FindTarget t;
            t.tree = &doc.tree;
            t.history = &doc.history;
            t.keySerial = &doc.serial;
            t.markModified = [this] { ++modified; };
            t.historyChanged = [this] { ++historySignals; };
            return t;
        };
    }
    // Looks a control up by object name and records a failure when it is missing. It then returns
    // nullptr, which the caller dereferences.
    template <class W> W *child(QWidget &w, const char *name)
    {
        W *c = w.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void type(ReplaceDialog &w, const QString &find, const QString &replace)
    {
        child<QLineEdit>(w, "tFind")->setText(find);
        child<QLineEdit>(w, "tReplace")->setText(replace);
    }

    // "keep" has no "x". Two matches sit inside the child event's nested list and one comes after
    // it, so replacing them has to keep the nested lengths right.
    const QByteArray original = eexFile(dlg("keep") + childEvent(blk, dlg("x1") + dlg("x2")) + dlg("x3"));
    Doc doc{original};
    bool documentOpen = true;
    int modified = 0;
    int historySignals = 0;
    platform::ScriptedPrompts prompts;
};

TEST_F(ReplaceDialogTest, ControlsAndCaptions)
{
    ReplaceDialog w(provider(), nullptr);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("바꾸기"));
    EXPECT_EQ(child<QLabel>(w, "Label1")->text(), QStringLiteral("찾을 내용"));
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(), QStringLiteral("바꿀 내용 "));
    EXPECT_EQ(child<QPushButton>(w, "cReplace")->text(), QStringLiteral("바꾸기"));
    EXPECT_EQ(child<QPushButton>(w, "cAllReplace")->text(), QStringLiteral("모두 바꾸기"));
    EXPECT_TRUE(child<QPushButton>(w, "cAllReplace")->isDefault());
    EXPECT_FALSE(child<QPushButton>(w, "cReplace")->isDefault());
    EXPECT_EQ(child<QPushButton>(w, "cCancel")->text(), QStringLiteral("취소"));
}

TEST_F(ReplaceDialogTest, ReplaceOneGoesOnFromTheSelectionUntilNothingIsLeft)
{
    ReplaceDialog w(provider(), nullptr);
    type(w, QStringLiteral("x"), QStringLiteral("yy"));
    for (const char *expected : {"yy1", "yy2", "yy3"}) {
        // Each click replaces the next match after the selection and selects the changed record:
        // x1 becomes yy1, then x2 and x3 follow.
        child<QPushButton>(w, "cReplace")->click();
        EXPECT_EQ(doc.tree.selected(), doc.byRecord(dlg(expected)));
    }
    EXPECT_EQ(modified, 3);
    EXPECT_EQ(historySignals, 3);
    EXPECT_EQ(doc.history.undoStepCount(), 3);
    // "x" to "yy" adds one byte per record, so the child event's length must grow by 2 for its two
    // records.
    EXPECT_TRUE(fixtures::nestedLengthsConsistent(doc.tree));
    EXPECT_TRUE(prompts.messages.isEmpty());

    // A fourth click finds nothing. It shows the not-found message and does not mark the tab
    // again.
    child<QPushButton>(w, "cReplace")->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, kReplaceNotFoundMessage);
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Not Found!"));
    EXPECT_EQ(modified, 3);

    // Each replace was its own undo step, so three undos give back the original bytes exactly.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(core::undo(doc.ctx).ok);
    EXPECT_EQ(doc.bytes(), original);
}

// A replace refused because its Section would no longer read back says so,
// and adds that the open warned of that Section where it did. Behind a child
// event's block with no nested list the reader looks into the next record
// for one; a dialogue with a damaged tag (05 98) ending in "/" makes that
// look-ahead read its first word as a nested length.
TEST_F(ReplaceDialogTest, ARefusalSaysWhereTheOpenWarnedOfItsSection)
{
    const QByteArray damaged = eexFile(hexBytes("01 00 2D 00 02 00 FF FF 14 00 05 98") + QByteArray("AB+")
                                       + QByteArray(1, '\0') + plain(1));
    // The Section is the first child of the root's first child. The serialize check below shows
    // the loaded file itself writes back; only the replacement breaks it.
    const core::NodeId section = [&] {
        doc.load(damaged);
        return doc.tree.child(doc.tree.child(doc.tree.root(), 0), 0);
    }();
    ASSERT_TRUE(core::eexSerializeChecked(doc.tree).ok);
    for (const bool warned : {false, true}) {
        SCOPED_TRACE(warned);
        const FindTargetProvider plain = provider();
        ReplaceDialog w(
            [&]() -> std::optional<FindTarget> {
                std::optional<FindTarget> t = plain();
                // plain() is never empty here because documentOpen stays true. openWarned answers
                // yes only for this Section and only when warned is true.
                t->openWarned = [&](core::NodeId s) { return warned && s == section; };
                return t;
            },
            nullptr);
        type(w, QStringLiteral("+"), QStringLiteral("/"));
        // Replace-all and replace-one are both refused with a message, and the bytes are unchanged
        // after each of them.
        for (const char *button : {"cAllReplace", "cReplace"}) {
            SCOPED_TRACE(button);
            const int shown = prompts.messages.size();
            child<QPushButton>(w, button)->click();
            ASSERT_EQ(prompts.messages.size(), shown + 1);
            const QString text = prompts.messages.back().text;
            EXPECT_TRUE(text.contains(QStringLiteral("편집하지 않았습니다"))) << text.toStdString();
            EXPECT_EQ(text.contains(core::kOpenWarnedNote), warned) << text.toStdString();
            EXPECT_EQ(doc.bytes(), damaged);
        }
    }
}

TEST_F(ReplaceDialogTest, EnterReplacesAllInOneUndoStepAndLeavesTheSelection)
{
    ReplaceDialog w(provider(), nullptr);
    const core::NodeId selected = doc.byRecord(dlg("keep"));
    doc.tree.setSelected(selected);
    // The typed "\n" is a backslash and an n, yet the records get a real newline byte. The
    // expected bytes below show this.
    type(w, QStringLiteral("x"), QStringLiteral("\\n"));
    w.show();  // the default button answers Enter while shown
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(doc.bytes(), eexFile(dlg("keep") + childEvent(blk, dlg("\n1") + dlg("\n2")) + dlg("\n3")));
    // Unlike replace-one, replace-all leaves the selection where it was and records one undo step
    // for all three matches.
    EXPECT_EQ(doc.tree.selected(), selected);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("바꾸기"));
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(doc.history.undoStepCount(), 1);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(core::undo(doc.ctx).ok);
    EXPECT_EQ(doc.bytes(), original);

    // A text found nowhere still marks the tab, without a step or a message.
    type(w, QStringLiteral("zzz"), QStringLiteral("q"));
    child<QPushButton>(w, "cAllReplace")->click();
    EXPECT_EQ(modified, 2);
    // The count is 0 because the earlier step was undone and a replace-all with no match adds
    // none.
    EXPECT_EQ(doc.history.undoStepCount(), 0);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(ReplaceDialogTest, EmptyFindTextOrNoDocumentDoesNothing)
{
    ReplaceDialog w(provider(), nullptr);
    type(w, QString(), QStringLiteral("q"));
    child<QPushButton>(w, "cAllReplace")->click();
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(doc.bytes(), original);

    // With no document every button does nothing, not even the not-found message.
    documentOpen = false;
    type(w, QStringLiteral("x"), QStringLiteral("q"));
    child<QPushButton>(w, "cAllReplace")->click();
    child<QPushButton>(w, "cReplace")->click();
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(doc.bytes(), original);
}

TEST_F(ReplaceDialogTest, MatchesThatWouldOverflowTheirSectionAreListed)
{
    // The first record fills most of its Section and has no "a". Growing "ab" by 99 bytes is what
    // would overflow the Section, so that record's text is listed and nothing is applied.
    doc.load(eexFile(dlg(QByteArray(65470, 'f')) + dlg("ab")));
    ReplaceDialog w(provider(), nullptr);
    type(w, QStringLiteral("a"), QString(100, u'a'));
    child<QPushButton>(w, "cAllReplace")->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(core::kTooLongMessage));
    EXPECT_TRUE(prompts.messages[0].text.contains(doc.tree.text(doc.byRecord(dlg("ab")))));
    EXPECT_EQ(doc.history.undoStepCount(), 0);
}

TEST_F(ReplaceDialogTest, OpacityFollowsTheFocusAndEscCloses)
{
    // open() builds the dialog itself. Losing focus sets the opacity to 128/255, about 0.502, and
    // regaining it sets full opacity.
    ReplaceDialog *w = ReplaceDialog::open(nullptr, provider());
    QPointer<ReplaceDialog> alive(w);
    w->deactivated();
    EXPECT_NEAR(w->windowOpacity(), 128 / 255.0, 0.01);
    w->activated();
    EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    // Esc only hides the dialog. Its deletion is posted, so the QPointer is null only after the
    // deferred-delete events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

} // namespace
