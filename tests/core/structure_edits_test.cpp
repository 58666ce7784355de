// Structure edits on hand-built scenarios: the saved bytes after delete, move
// and add against bytes built by hand, the units a child event forms, and
// that every refusal leaves tree, bytes and history as they were.
#include "core/structure_edits.h"
#include "core/undo_redo.h"
#include "edit_history_test_doc.h"

using namespace core;
using namespace edit_test;
using fixtures::hexBytes;

namespace {

// byRecord finds nodes by these exact bytes, so the tests depend on each of the four records
// appearing once in the sample.
const QByteArray A = plain(1), B = plain(2), C = plain(3), D = plain(4);
// blk1 and blk2 are the block records of the two child events; byRecordPrefix finds those blocks
// by these bytes as a prefix.
const QByteArray blk1 = hexBytes("6E 00 04 00 32 00 00 00");
const QByteArray blk2 = hexBytes("04 00 26 00 07 00");

QByteArray ce2() { return childEvent(blk2, C); }
QByteArray ce1() { return childEvent(blk1, B + ce2()); }
// The sample reads A, then an event on blk1 whose list holds B and an event on blk2 holding C,
// then D, so C sits two levels deep.
QByteArray sample() { return eexFile(A + ce1() + D); }

// Google Test builds a new fixture for each test, so every test starts from the unedited sample
// and no edit carries over.
struct Edits : ::testing::Test {
    Doc doc{sample()};
    NodeId block1() { return doc.byRecordPrefix(blk1); }
    NodeId block2() { return doc.byRecordPrefix(blk2); }
};

TEST_F(Edits, DeletingABlockTwoLevelsDeepTakesItsMarkerAndShrinksTheOuterBlock)
{
    // Removing blk2's block removes the whole inner child event, C included, from blk1's nested
    // list.
    const EditResult r = deleteNodes(doc.ctx, block2());
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.changed);
    // Expected bytes are rebuilt by hand: the outer event's list now holds only B, so its nested
    // length has to have shrunk.
    EXPECT_EQ(doc.bytes(), eexFile(A + childEvent(blk1, B) + D));
    // Checks every stored nested length word against the bytes of its list, not just the outer one
    // the expected bytes cover.
    EXPECT_TRUE(fixtures::nestedLengthsConsistent(doc.tree));
    // The selection goes to the next sibling: the nested list's end node.
    EXPECT_EQ(r.select, doc.tree.lastChild(block1()));
    // One step of two records, the marker's recorded against its block.
    ASSERT_EQ(doc.history.undoStepCount(), 1);
    EXPECT_EQ(doc.history.step(0)->recordCount(), 2);
}

TEST_F(Edits, DeletingTheMarkerDeletesItsChildEventToo)
{
    // The node before a block is its marker; deleting the marker must take the block and list with
    // it, leaving only A and D.
    ASSERT_TRUE(deleteNodes(doc.ctx, doc.tree.previous(block1())).ok);
    EXPECT_EQ(doc.bytes(), eexFile(A + D));
}

TEST_F(Edits, MovingABlockPastACommandInsideANestedListKeepsTheNestedLengths)
{
    // Read before the move: swapping two siblings inside blk1's list leaves the list's total
    // length unchanged, so the outer key must match.
    const QString outerKey = doc.tree.key(block1());
    const EditResult r = moveUp(doc.ctx, block2());
    ASSERT_TRUE(r.ok);
    // B and the blk2 event trade places inside blk1's list; A and D outside it do not move.
    EXPECT_EQ(doc.bytes(), eexFile(A + childEvent(blk1, ce2() + B) + D));
    EXPECT_EQ(doc.tree.key(block1()), outerKey);  // same word, same key
    // Back down again, starting from the marker this time.
    ASSERT_TRUE(moveDown(doc.ctx, doc.tree.previous(block2())).ok);
    // Moving the marker down undoes the earlier move exactly, which shows the marker moves its
    // event as one unit.
    EXPECT_EQ(doc.bytes(), sample());
}

TEST_F(Edits, MovingACommandPastAChildEventStepsOverTheWholeEvent)
{
    // A steps over the marker, block and nested list of ce1 in one move, not over the marker
    // alone.
    ASSERT_TRUE(moveDown(doc.ctx, doc.byRecord(A)).ok);
    EXPECT_EQ(doc.bytes(), eexFile(ce1() + A + D));
    ASSERT_TRUE(moveUp(doc.ctx, doc.byRecord(D)).ok);
    EXPECT_EQ(doc.bytes(), eexFile(ce1() + D + A));
    // A move keeps node identity and colours: the marker stays red.
    EXPECT_EQ(doc.tree.textColor(doc.tree.previous(block1())), markerTextColor());
}

TEST_F(Edits, AMultiSelectionMovesAsABlockAndUndoesCompletely)
{
    const QByteArray before = doc.bytes();
    // A selection by keys, with kNoNode as the single node: D and blk1's event, which is named by
    // its block.
    const QStringList keys{doc.tree.key(doc.byRecord(D)), doc.tree.key(block1())};
    ASSERT_TRUE(moveUp(doc.ctx, kNoNode, keys).ok);
    // Both units move up one place: ce1 goes above A, then D goes above A, giving ce1, D, A.
    EXPECT_EQ(doc.bytes(), eexFile(ce1() + D + A));
    // The top unit cannot go higher; the one below it stays put too.
    EXPECT_FALSE(moveUp(doc.ctx, kNoNode, keys).ok);
    // The refused move added no step; the single step still holds both records of the first move.
    EXPECT_EQ(doc.history.undoStepCount(), 1);
    EXPECT_EQ(doc.history.step(0)->recordCount(), 2);
    ASSERT_TRUE(undo(doc.ctx).ok);
    EXPECT_EQ(doc.bytes(), before);
}

TEST_F(Edits, AMultiSelectionIsReducedToItsTopMostNodesAndSkipsVanishedKeys)
{
    // C and B lie under blk1's block, so only the block is kept; a key not in the tree and an
    // empty key are dropped without a refusal.
    const QStringList keys{doc.tree.key(doc.byRecord(C)), doc.tree.key(block1()), QStringLiteral("gone_1"),
                           doc.tree.key(doc.byRecord(B)), QString()};
    ASSERT_TRUE(deleteNodes(doc.ctx, kNoNode, keys).ok);
    EXPECT_EQ(doc.bytes(), eexFile(A + D));
    EXPECT_EQ(doc.history.undoTop()->recordCount(), 2);  // marker and block only
}

TEST_F(Edits, ACommentReadingLikeACodeZeroCaptionStillMoves)
{
    // A comment record placed between A and D; its shown text is changed below without touching
    // its bytes.
    Doc d(eexFile(A + hexBytes("02 00 05 00 41 00") + D));
    const NodeId comment = d.byRecord(hexBytes("02 00 05 00 41 00"));
    d.tree.setText(comment, QStringLiteral("2 : 0 : 사건결속"));
    // The move check goes by the node, not by what its text looks like, so the caption does not
    // block it.
    ASSERT_TRUE(canMoveUp(d.tree, comment));
    ASSERT_TRUE(moveUp(d.ctx, comment).ok);
    EXPECT_EQ(d.bytes(), eexFile(hexBytes("02 00 05 00 41 00") + A + D));
}

TEST_F(Edits, AddingACommandAndAChildEventRecordsThemBeforeTheSelectedNode)
{
    const QByteArray empty = hexBytes("0A 00");
    // The new empty command goes in front of D, after the whole of ce1.
    ASSERT_TRUE(addCommand(doc.ctx, doc.byRecord(D), 0x0A).ok);
    EXPECT_EQ(doc.bytes(), eexFile(A + ce1() + empty + D));
    ASSERT_TRUE(addChildEvent(doc.ctx, doc.byRecord(C), 0x03).ok);
    // The new event, with block 03 00 and an empty list, goes in front of C, so blk2's and blk1's
    // nested lengths both grow.
    const QByteArray inner = childEvent(hexBytes("03 00"), {}) + C;
    EXPECT_EQ(doc.bytes(), eexFile(A + childEvent(blk1, B + childEvent(blk2, inner)) + empty + D));
    EXPECT_TRUE(fixtures::nestedLengthsConsistent(doc.tree));
    // Each add is its own undo step.
    EXPECT_EQ(doc.history.undoStepCount(), 2);
}

TEST_F(Edits, DeletingASectionRecordsItsNeighbourAndUndoRestoresIt)
{
    Doc d(eexFile({{lockedComment(), A}, {lockedComment(), B}}));
    const QString firstKey = d.tree.key(d.section(0));
    ASSERT_TRUE(deleteNodes(d.ctx, d.section(1)).ok);  // the last: recorded after the one before it
    // The deleted last Section is recorded against the Section before it, by that Section's key,
    // with the word Next beside it.
    EXPECT_EQ(d.history.undoTop()->record(0).parts().at(1), QStringLiteral("Next"));
    EXPECT_EQ(d.history.undoTop()->record(0).parts().at(0), firstKey);
    EXPECT_EQ(d.bytes(), eexFile({{lockedComment(), A}}));
    ASSERT_TRUE(undo(d.ctx).ok);
    EXPECT_EQ(d.bytes(), eexFile({{lockedComment(), A}, {lockedComment(), B}}));
}

TEST_F(Edits, SpreadAndFoldSetEveryNodeWithChildrenInTheBranch)
{
    const NodeId sec = doc.section();
    // Folding first gives the spread below a known starting state.
    spreadFold(doc.tree, sec, false);  // the reader leaves some expanded
    EXPECT_EQ(spreadFold(doc.tree, sec, true), 4);  // Section, head-end, two blocks
    EXPECT_TRUE(doc.tree.expanded(block2()));
    EXPECT_FALSE(doc.tree.expanded(doc.byRecord(C)));  // no children: untouched
    EXPECT_EQ(spreadFold(doc.tree, sec, false), 4);
    EXPECT_FALSE(doc.tree.expanded(sec));
    // A command without children has nothing to set, so the count is zero.
    EXPECT_EQ(spreadFold(doc.tree, doc.byRecord(A), true), 0);
}

TEST_F(Edits, CommandStateFollowsTheNodeKinds)
{
    const NodeId locked = doc.lockedCommentNode();
    const NodeId marker = doc.tree.previous(block1());
    struct Row {
        NodeId node;
        bool add, child, del, up, down;
    };
    // Expected states of add, add child, delete, move up and move down for each node kind in the
    // sample.
    const Row rows[] = {
        {doc.tree.root(), false, false, false, false, false},
        {locked, false, false, false, false, false},
        {doc.headEnd(), true, false, false, false, false},
        {doc.bodyEnd(), true, true, false, false, false},
        {doc.section(), true, false, true, false, false},  // the only Section: the delete says why
        {marker, true, true, true, true, true},
        {block1(), false, false, true, true, true},
        {doc.byRecord(A), true, true, true, false, true},  // first of its list
        {doc.byRecord(D), true, true, true, true, false},  // just above the end node
    };
    for (const Row &r : rows) {
        // Names the row's key, so a failing row can be identified.
        SCOPED_TRACE(doc.tree.key(r.node).toStdString());
        EXPECT_EQ(canAdd(doc.tree, r.node), r.add);
        EXPECT_EQ(canAddChild(doc.tree, r.node), r.child);
        EXPECT_EQ(canDelete(doc.tree, r.node), r.del);
        EXPECT_EQ(canMoveUp(doc.tree, r.node), r.up);
        EXPECT_EQ(canMoveDown(doc.tree, r.node), r.down);
    }
}

// --- refusals ------------------------------------------------------------------

TEST_F(Edits, EveryRefusalLeavesTreeBytesAndHistoryUnchanged)
{
    // A head list holding a command right after the locked comment, kept for the check after the
    // loop.
    Doc head(eexFile({{lockedComment() + hexBytes("03 00"), A}}));
    const NodeId headCommand = head.byRecord(hexBytes("03 00"));
    struct Case {
        const char *what;
        std::function<EditResult(Doc &)> edit;
        QString message;
    };
    // An empty message means a silent refusal; the others must carry their constant text.
    const std::vector<Case> cases = {
        {"delete root", [](Doc &d) { return deleteNodes(d.ctx, d.tree.root()); }, {}},
        {"delete locked comment", [](Doc &d) { return deleteNodes(d.ctx, d.lockedCommentNode()); }, {}},
        {"delete head-end", [](Doc &d) { return deleteNodes(d.ctx, d.headEnd()); }, {}},
        {"delete end node", [](Doc &d) { return deleteNodes(d.ctx, d.bodyEnd()); }, {}},
        {"delete only Section", [](Doc &d) { return deleteNodes(d.ctx, d.section()); }, kOnlySectionMessage},
        {"delete only Scene", [](Doc &d) { return deleteNodes(d.ctx, d.tree.firstChild(d.tree.root())); },
         kOnlySceneMessage},
        {"move first up", [](Doc &d) { return moveUp(d.ctx, d.tree.firstChild(d.headEnd())); }, {}},
        {"move last down", [](Doc &d) { return moveDown(d.ctx, d.tree.previous(d.bodyEnd())); }, {}},
        {"move end node", [](Doc &d) { return moveUp(d.ctx, d.bodyEnd()); }, {}},
        {"move locked down", [](Doc &d) { return moveDown(d.ctx, d.lockedCommentNode()); }, {}},
        {"add before locked", [](Doc &d) { return addCommand(d.ctx, d.lockedCommentNode(), 0x0A); },
         kCannotAddMessage},
        {"add before root", [](Doc &d) { return addCommand(d.ctx, d.tree.root(), 0x0A); }, kCannotAddMessage},
        {"add end code", [](Doc &d) { return addCommand(d.ctx, d.bodyEnd(), 0x00); }, kCannotAddMessage},
        {"child event in head", [](Doc &d) { return addChildEvent(d.ctx, d.headEnd(), 0x03); }, kCannotAddMessage},
        {"child event of plain code", [](Doc &d) { return addChildEvent(d.ctx, d.bodyEnd(), 0x0F); },
         kNotChildEventMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document for each case, so no case sees another's effects.
        Doc d(sample());
        const QByteArray before = d.bytes();
        const int count = d.tree.count();
        // A refusal must not use up key serials either.
        const KeySerial serial = d.serial;
        const EditResult r = c.edit(d);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(d.bytes(), before);
        EXPECT_EQ(d.tree.count(), count);
        EXPECT_EQ(d.serial, serial);
        EXPECT_FALSE(d.history.canUndo());
    }
    // Nothing moves above the locked comment of a head list.
    EXPECT_FALSE(moveUp(head.ctx, headCommand).ok);
    EXPECT_FALSE(head.history.canUndo());
}

TEST(EditsLimits, AnAddPastTheSixteenBitSectionWordIsRefused)
{
    // A Section with room for a few bytes only.
    QByteArray body;
    const QByteArray filler = hexBytes("14 00 05 00") + QByteArray(4000, 'a') + QByteArray(1, '\0');
    while (body.size() + filler.size() < 65535 - 40)
        body += filler;
    // Tracing the loop: sixteen 4,005-byte fillers make 64,080 bytes, rest is 1,435, and the last
    // 1,440-byte record brings the body to 65,520.
    const int rest = 65535 - 20 - int(body.size());
    body += hexBytes("14 00 05 00") + QByteArray(rest, 'b') + QByteArray(1, '\0');
    Doc d(eexFile(body));
    const QByteArray before = d.bytes();
    // Makes sure the document loaded, so the comparisons below are not between two empty arrays.
    ASSERT_FALSE(before.isEmpty());
    const EditResult r = addCommand(d.ctx, d.bodyEnd(), 0x6D);  // 40 bytes
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kTooLongMessage);
    EXPECT_EQ(d.bytes(), before);
    EXPECT_FALSE(d.history.canUndo());
    EXPECT_TRUE(addCommand(d.ctx, d.bodyEnd(), 0x0A).ok);  // two bytes still fit
}

// Child events nest at most 400 deep (a file holding more is refused when it
// opens): the edit that would make the 401st level is refused naming the
// limit, and the 400th level is made and saves.
TEST(EditsLimits, ChildEventsNestFourHundredDeepAndTheRefusalNamesTheLimit)
{
    // `levels` child events inside each other; the innermost list holds C.
    const auto nested = [](int levels) {
        QByteArray list = C;
        for (int i = 0; i < levels; ++i)
            list = childEvent(blk1, list);
        return list;
    };
    // The limit is filled into the message, and the next line checks the number really shows in
    // it.
    const QString tooDeep = kTooDeepMessage.arg(400);
    EXPECT_TRUE(tooDeep.contains(QStringLiteral("400"))) << tooDeep.toStdString();
    struct Case {
        const char *what;
        int levels;  // of the file
        std::function<EditResult(Doc &, Clipboard &)> edit;
        bool refused;
    };
    // The new event goes inside the innermost list, one level below the file's deepest: 399
    // becomes 400, and 400 would become 401.
    const auto addBeforeC = [](Doc &d, Clipboard &) { return addChildEvent(d.ctx, d.byRecord(C), 0x03); };
    // A child event holding one more inside it, pasted before C.
    const auto pasteTwoLevelsBeforeC = [](Doc &d, Clipboard &clip) {
        // The copy brings a child event with one more inside it, so pasting before C adds two
        // levels: 398 reaches 400, and 399 would reach 401.
        Doc source(eexFile(A + childEvent(blk2, childEvent(blk2, D))));
        EXPECT_TRUE(copyNodes(source.tree, source.byRecordPrefix(blk2), {}, clip).ok);
        return pasteNodes(d.ctx, clip, d.byRecord(C));
    };
    const Case cases[] = {
        {"add at level 400", 399, addBeforeC, false},
        {"add at level 401", 400, addBeforeC, true},
        {"paste reaching level 400", 398, pasteTwoLevelsBeforeC, false},
        {"paste reaching level 401", 399, pasteTwoLevelsBeforeC, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Doc d(eexFile(A + nested(c.levels) + D));
        const QByteArray before = d.bytes();
        // A new clipboard for each case, so one paste cannot reuse another's copy.
        Clipboard clip;
        const EditResult r = c.edit(d, clip);
        if (c.refused) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message, tooDeep);
            EXPECT_EQ(d.bytes(), before);
            EXPECT_FALSE(d.history.canUndo());
            // A refused edit has nothing to save, so the save and reload checks are skipped.
            continue;
        }
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        // The checked save must accept the deepened tree, and loading its bytes into a new tree
        // shows the open also takes 400 levels.
        const EexSerializeResult saved = eexSerializeChecked(d.tree);
        ASSERT_TRUE(saved.ok) << saved.message.toStdString();
        // What was made opens again.
        DocTree again;
        KeySerial serial = 0;
        EXPECT_TRUE(eexLoad(saved.bytes, QStringLiteral("again.eex"), again, serial).ok);
    }
}

} // namespace
