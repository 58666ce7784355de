// Undo gives back what an edit took, also in a Section over the 65,535 bytes
// its length word holds (a damaged file; the open says it cannot be saved).
// Deleting commands there is how an author mends the file, so an undo that
// grows the Section back to a size it had is never refused; and a refusal
// for size, of an edit or an undo, never empties the history.
#include "core/edit_units.h"
#include "core/key_codec.h"
#include "core/key_edit.h"
#include "core/structure_edits.h"
#include "core/undo_redo.h"
#include "edit_history_test_doc.h"
#include "fixtures/scenario_generator.h"
#include "fixtures/tree_walk.h"

using namespace core;
using namespace edit_test;
using fixtures::hexBytes;

namespace {

using Nodes = std::vector<fixtures::ExpectedNode>;

QByteArray armyTables(int count)
{
    fixtures::ScenarioGenerator gen(5);
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += gen.record(0x47);
    return out;
}

// Section 1 small; Section 2 fifteen army tables (4,482 bytes each) and
// sixty small commands, over the limit.
QByteArray overLimitFile()
{
    QByteArray body = armyTables(15);
    for (int i = 0; i < 60; ++i)
        body += plain(0x10 + i);
    return eexFile({{lockedComment(), plain(1)}, {lockedComment(), body}});
}

struct OverLimit : ::testing::Test {
    Doc d{overLimitFile()};
    NodeId inSection2(int v) const { return d.byRecord(plain(0x10 + v)); }
    // The history as it stands: its steps, each by its address and text.
    std::vector<std::pair<const StepCommand *, QString>> history() const
    {
        std::vector<std::pair<const StepCommand *, QString>> out;
        for (int i = 0; i < d.history.stack().count(); ++i)
            out.emplace_back(d.history.step(i), d.history.step(i)->text());
        return out;
    }
};

TEST_F(OverLimit, EveryUndoOfDeleteCutAndPasteRestoresTheTreeFromBeforeTheEdit)
{
    ASSERT_GT(sectionByteLength(d.tree, d.section(1)), kMaxSectionBytes);
    ASSERT_FALSE(eexSerializeChecked(d.tree).ok);
    std::vector<Nodes> states{fixtures::treeNodes(d.tree)};

    // A delete there stands: the Section only shrinks.
    EditResult r = deleteNodes(d.ctx, inSection2(0));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    states.push_back(fixtures::treeNodes(d.tree));

    // A cut of many, one step per command.
    QStringList keys;
    for (int v = 1; v <= 20; ++v)
        keys << d.tree.key(inSection2(v));
    Clipboard clipboard;
    r = cutNodes(d.ctx, kNoNode, keys, clipboard);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(d.history.undoStepCount(), 21);
    states.push_back(fixtures::treeNodes(d.tree));
    ASSERT_GT(sectionByteLength(d.tree, d.section(1)), kMaxSectionBytes);

    // Pasting it back there would grow the Section: refused, and the history
    // holds what it held.
    const auto held = history();
    r = pasteNodes(d.ctx, clipboard, inSection2(30));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kTooLongMessage);
    EXPECT_EQ(history(), held);
    EXPECT_EQ(fixtures::treeNodes(d.tree), states.back());
    // So does an add there.
    r = addCommand(d.ctx, inSection2(30), 0x0A);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(history(), held);

    // Into the small Section the paste stands.
    r = pasteNodes(d.ctx, clipboard, d.byRecord(plain(1)));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(d.history.undoStepCount(), 41);
    states.push_back(fixtures::treeNodes(d.tree));

    // Undo: the pasted commands go one by one, the cut ones come back one by
    // one, then the deleted one; the Section grows back past the limit.
    const int stepsOf[] = {1, 20, 20};
    for (int edit = 2; edit >= 0; --edit) {
        for (int k = 0; k < stepsOf[edit]; ++k) {
            r = undo(d.ctx);
            ASSERT_TRUE(r.ok) << "edit " << edit << " step " << k << ": " << r.message.toStdString();
        }
        EXPECT_EQ(fixtures::treeNodes(d.tree), states[std::size_t(edit)]) << "undone edit " << edit;
    }
    EXPECT_EQ(d.history.redoStepCount(), 41);
    // And redo makes every edit again.
    for (int edit = 0; edit <= 2; ++edit) {
        for (int k = 0; k < stepsOf[edit]; ++k)
            ASSERT_TRUE(redo(d.ctx).ok) << "edit " << edit << " step " << k;
        EXPECT_EQ(fixtures::treeNodes(d.tree), states[std::size_t(edit) + 1]) << "redone edit " << edit;
    }
}

// A nested list at 65,535 bytes: a command deleted from it cannot come back
// once its text grew behind the history's back. The undo is refused for the
// length, the tree stays, and every step is kept; once the text is short
// again the same undo goes through.
TEST(UndoForSize, AnUndoRefusedForALengthKeepsEveryStep)
{
    const QByteArray army = armyTables(14);  // 62,748 bytes
    // Dialogue 5 + text bytes, P 6, end record 2: the list holds 65,535.
    const QByteArray dialogue = hexBytes("14 00 05 00") + QByteArray(65535 - 62748 - 5 - 6 - 2, 'a') + QByteArray(1, '\0');
    const QByteArray p = plain(2);
    // The list makes its Section pass the limit too; a step in the other one first.
    Doc d(eexFile({{lockedComment(), plain(1) + plain(9)},
                   {lockedComment(), plain(3) + childEvent(hexBytes("6E 00 04 00 32 00 00 00"), army + dialogue + p)}}));
    const NodeId block = d.byRecordPrefix(hexBytes("6E 00 04 00 32 00 00 00"));
    ASSERT_EQ(nestedLength(d.tree, block), 65535);
    ASSERT_TRUE(deleteNodes(d.ctx, d.byRecord(plain(9))).ok);
    ASSERT_TRUE(deleteNodes(d.ctx, d.byRecord(p)).ok);
    ASSERT_EQ(d.history.undoStepCount(), 2);

    // The dialogue grows by the six bytes the delete gave back.
    const NodeId text = d.byRecordPrefix(hexBytes("14 00 05 00 61"));
    const QString shortKey = d.tree.key(text);
    QString longKey = shortKey;
    const int delta = keyReplaceText(longKey, 9, QString(2774 + 6, u'a'));
    ASSERT_EQ(delta, 6);
    ASSERT_TRUE(d.tree.setKey(text, longKey));
    ASSERT_TRUE(keyEdit(d.tree, text, delta));
    const Nodes grown = fixtures::treeNodes(d.tree);

    const EditResult refused = undo(d.ctx);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, kTooLongMessage);
    EXPECT_EQ(fixtures::treeNodes(d.tree), grown);
    EXPECT_EQ(d.history.undoStepCount(), 2);
    EXPECT_EQ(d.history.redoStepCount(), 0);

    ASSERT_TRUE(keyEdit(d.tree, text, -delta));
    ASSERT_TRUE(d.tree.setKey(text, shortKey));
    const EditResult undone = undo(d.ctx);
    EXPECT_TRUE(undone.ok) << undone.message.toStdString();
    EXPECT_NE(d.byRecord(p), kNoNode);
    EXPECT_EQ(nestedLength(d.tree, block), 65535);
    EXPECT_TRUE(undo(d.ctx).ok);
    EXPECT_EQ(d.history.undoStepCount(), 0);
    EXPECT_EQ(d.history.redoStepCount(), 2);
}

} // namespace
