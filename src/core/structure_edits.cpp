/*
 * Makes the structural edits on the document tree: adding a command or child event, deleting
 * units, moving units up or down, and spreading or folding a subtree. Each edit checks its
 * preconditions, registers the Sections it touches with a SectionGuard before the tree changes,
 * makes the change while collecting undo records, and then asks section_check to take the edit
 * back if a Section would no longer save. Only edits that stand reach ctx.history: an add as one
 * record, a move as one EditStep, and a delete as one step per unit. A refused edit comes back as
 * an EditResult carrying its message and the Section at fault.
 */
#include "core/structure_edits.h"

#include "core/catalogue.h"
#include "core/eex_layout.h"
#include "core/key_codec.h"
#include "core/node_creation.h"
#include "core/section_check.h"

#include <QSet>

#include <algorithm>

namespace core {

namespace {

EditResult refused(const QString &message = {}, NodeId section = kNoNode)
{
    // A refusal: both flags false and no node to select, with the message and Section passed
    // through.
    return {false, false, message, kNoNode, section};
}

QString messageOf(NodeAddError e)
{
    return e == NodeAddError::LengthOutOfRange ? kTooLongMessage : kCannotAddMessage;
}

bool movableCommand(const DocTree &tree, NodeId n)
{
    // End nodes and the locked comment keep their places; every other command can move.
    return isCommandNode(tree, n) && !isEndNode(tree, n) && !isLockedComment(tree, n);
}

bool movable(const DocTree &tree, NodeId n)
{
    return isSceneNode(tree, n) || isSectionNode(tree, n) || movableCommand(tree, n);
}

// The unit the selected unit would step over, or an invalid unit.
EditUnit stepOver(const DocTree &tree, const EditUnit &unit, bool up)
{
    // A command never steps over a locked comment or an end node, so it stays between its list's
    // head and its end.
    if (!unit.isValid() || !movable(tree, unit.first))
        return {};
    const EditUnit other = up ? previousUnit(tree, unit) : nextUnit(tree, unit);
    if (!other.isValid())
        return {};
    if (isCommandNode(tree, unit.first)) {
        // The locked comment heads its list; end nodes close theirs.
        if (isLockedComment(tree, other.first) || isEndNode(tree, other.first))
            return {};
    }
    return other;
}

NodeId selectionAfterDelete(const DocTree &tree, NodeId parent, int row)
{
    // Selects the node that took the deleted row, else the one above it, else the parent: when
    // rows 0 to 2 held nodes and row 2 was deleted, row 1 is chosen.
    if (NodeId n = tree.child(parent, row); n != kNoNode)
        return n;
    if (NodeId n = tree.child(parent, row - 1); n != kNoNode)
        return n;
    return parent;
}

// An add stands when its Section still saves; else it is taken back.
EditResult recordAdded(EditContext &ctx, const SectionGuard &guard, KeySerial serialBefore, RecordPtr record,
                       NodeId selected)
{
    NodeId section = kNoNode;
    const QString refusal = takeBackIfUnsaveable(
        ctx.tree, guard,
        [&] {
            // The take-back also restores keySerial, so a refused add leaves the serial as it
            // found it.
            record->undoRecord();
            ctx.keySerial = serialBefore;
        },
        &section);
    if (!refusal.isEmpty())
        return refused(refusal, section);
    // Recorded only after the check, so a refused add leaves no undo entry.
    ctx.history.record(std::move(record));
    return {true, true, {}, selected};
}

EditResult moveSelection(EditContext &ctx, NodeId selected, const QStringList &multiKeys, bool up)
{
    DocTree &tree = ctx.tree;
    const DocTree::Batch batch(tree);  // the view lays out once, not once per unit
    std::vector<EditUnit> units = unitsInTreeOrder(tree, selectedUnits(tree, selected, multiKeys));
    // Units go in their direction of travel, leading unit first. When A and B are adjacent and
    // both move down, B passes C first, so A then steps over C instead of over the chosen B.
    if (!up)
        std::reverse(units.begin(), units.end());
    QSet<NodeId> chosen;
    SectionGuard guard(tree);
    for (const EditUnit &u : units) {
        chosen.insert(u.first);
        guard.touch(u.last);  // a child event is named by its block
    }

    EditStep step;
    for (const EditUnit &u : units) {
        const EditUnit other = stepOver(tree, u, up);
        // A unit with no legal neighbour, or whose neighbour is also chosen, stays where it is;
        // the others still move.
        if (!other.isValid() || chosen.contains(other.first))
            continue;
        const std::vector<NodeId> run = unitNodes(tree, u);
        const int from = tree.row(u.first);
        // Moving down, the run lands past the other unit: a unit at row 3 stepping over a two-node
        // unit goes to row 5.
        const int to = up ? tree.row(other.first) : from + int(unitNodes(tree, other).size());
        if (!moveRunTo(tree, run, to))
            continue;
        step.records.push_back(
            std::make_unique<MoveRunCommand>(UndoTarget{&tree, &ctx.history.refs()}, up, run, from));
    }
    // No unit could move, so the edit is refused without a message.
    if (step.isEmpty())
        return refused();
    NodeId section = kNoNode;
    // Every move is undone together, matching the single step pushed below.
    const QString refusal = takeBackIfUnsaveable(tree, guard, [&] { undoRecords(step.records); }, &section);
    if (!refusal.isEmpty())
        return refused(refusal, section);
    ctx.history.push(std::move(step));
    return {true, true, {}, tree.isValid(selected) ? selected : kNoNode};
}

} // namespace

bool canAdd(const DocTree &tree, NodeId node)
{
    if (!tree.isValid(node) || isRootNode(tree, node))
        return false;
    // Adding is allowed at a Scene or Section. Among commands, the locked comment and child event
    // blocks are refused.
    if (isSceneNode(tree, node) || isSectionNode(tree, node))
        return true;
    return isCommandNode(tree, node) && !isLockedComment(tree, node) && !isChildEventBlock(tree, node);
}

bool canAddChild(const DocTree &tree, NodeId node)
{
    // The same as canAdd for commands, with head list nodes also refused.
    return isCommandNode(tree, node) && !isLockedComment(tree, node) && !isChildEventBlock(tree, node)
        && !isHeadListNode(tree, node);
}

bool canDelete(const DocTree &tree, NodeId node)
{
    if (isSceneNode(tree, node) || isSectionNode(tree, node))
        return true;
    return isCommandNode(tree, node) && !isEndNode(tree, node) && !isLockedComment(tree, node);
}

// Both answers use stepOver, the same rule moveSelection applies.
bool canMoveUp(const DocTree &tree, NodeId node) { return stepOver(tree, unitOf(tree, node), true).isValid(); }

bool canMoveDown(const DocTree &tree, NodeId node) { return stepOver(tree, unitOf(tree, node), false).isValid(); }

EditResult addCommand(EditContext &ctx, NodeId selected, int code, const QString &word)
{
    DocTree &tree = ctx.tree;
    // Invalid codes, the end code and the marker code are refused before anything changes.
    if (!canAdd(tree, selected) || !isCommandNode(tree, selected) || !isValidCode(code) || code == kEndCode
        || code == kMarkerCode)
        return refused(kCannotAddMessage);
    MenuNodeRequest request;
    request.code = code;
    request.selected = selected;
    request.word = word;
    request.where = Relation::Before;
    // The length is checked up front, using the key a default node would get from the current
    // serial.
    if (!sectionCanGrow(tree, selected, recordLength(defaultNodeKey(request, ctx.keySerial))))
        return refused(kTooLongMessage);
    SectionGuard guard(tree);
    // Touched before the add, so the Section's state before the edit is recorded.
    guard.touch(selected);
    const KeySerial serialBefore = ctx.keySerial;
    const NodeAddResult added = menuNodeAdd(tree, ctx.keySerial, request, ctx.captions);
    if (!added)
        return refused(messageOf(added.error));
    return recordAdded(ctx, guard, serialBefore, makeRecord(tree, ctx.history, RecordKind::Add, selected), selected);
}

EditResult addChildEvent(EditContext &ctx, NodeId selected, int code)
{
    DocTree &tree = ctx.tree;
    if (!canAddChild(tree, selected))
        return refused(kCannotAddMessage);
    if (!isBlockMenu(code))
        return refused(kNotChildEventMessage);
    if (enclosingBlocks(tree, selected) >= kMaxNestingLevels)
        return refused(kTooDeepMessage.arg(kMaxNestingLevels));
    // For example, a block record of 10 bytes needs 2 + 10 + 2 + 2 = 16 bytes.
    const int bytes = 2 + recordLength(defaultRecord(code)) + 2 + 2;  // marker, block, word, end node
    if (!sectionCanGrow(tree, selected, bytes))
        return refused(kTooLongMessage);
    SectionGuard guard(tree);
    guard.touch(selected);
    const KeySerial serialBefore = ctx.keySerial;
    const NodeAddResult added = childEventAdd(tree, ctx.keySerial, code, selected, Relation::Before, ctx.captions);
    if (!added)
        return refused(messageOf(added.error));
    return recordAdded(ctx, guard, serialBefore, makeRecord(tree, ctx.history, RecordKind::AddChildEvent, selected),
                       selected);
}

EditResult deleteUnits(EditContext &ctx, const std::vector<EditUnit> &units, std::vector<EditStep> &steps,
                       std::vector<bool> *deleted)
{
    DocTree &tree = ctx.tree;
    const DocTree::Batch batch(tree);  // the view lays out once, not once per unit
    if (deleted)
        deleted->assign(units.size(), false);
    QString message;
    NodeId lastParent = kNoNode;
    int lastRow = 0;
    SectionGuard guard(tree);
    for (const EditUnit &u : units)
        if (tree.isValid(u.first) && canDelete(tree, u.first))
            guard.touch(u.last);  // a child event is named by its block
    const NodeId selectedBefore = tree.selected();
    // The selection is kept by key, since a take-back puts nodes back as new nodes with the old
    // keys.
    const QString selectedKey = tree.isValid(selectedBefore) ? tree.key(selectedBefore) : QString();
    const std::size_t stepsBefore = steps.size();
    std::vector<StepTouch> touches;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const EditUnit &u = units[i];
        if (!tree.isValid(u.first) || !tree.isValid(u.last) || !canDelete(tree, u.first))
            continue;
        const NodeId parent = tree.parent(u.first);
        // The last Scene, or the last Section of a Scene, is kept with a message; the other units
        // are still deleted.
        if ((isSceneNode(tree, u.first) || isSectionNode(tree, u.first)) && tree.childCount(parent) == 1) {
            message = isSceneNode(tree, u.first) ? kOnlySceneMessage : kOnlySectionMessage;
            continue;
        }
        const std::vector<NodeId> run = unitNodes(tree, u);
        if (tree.next(u.last) == kNoNode && tree.previous(u.first) == kNoNode)
            continue;  // nothing to put it back against
        // Records first, while the nodes stand where they stood.
        EditStep step;
        for (NodeId n : run)
            step.records.push_back(
                makeRecord(tree, ctx.history, RecordKind::Delete, n, {}, {}, tree.next(n) == kNoNode ? 2 : 3));
        const int row = tree.row(u.first);
        // Whole Scenes and Sections carry no Section, so the steps check leaves them out. The key
        // is read before the nodes go.
        StepTouch touch{isCommandNode(tree, u.first) ? enclosingSection(tree, u.first) : kNoNode, tree.key(u.last)};
        // A failed removal drops its records and its touch, which keeps steps and touches paired
        // by index.
        if (!removeRun(tree, run))
            continue;
        steps.push_back(std::move(step));
        touches.push_back(std::move(touch));
        lastParent = parent;
        lastRow = row;
        if (deleted)
            (*deleted)[i] = true;
    }
    // Nothing was removed: refused, with the last-unit message if one was set.
    if (lastParent == kNoNode)
        return refused(message);
    NodeId section = kNoNode;
    QString refusal = takeBackIfUnsaveable(
        tree, guard,
        [&] {
            // Only the steps added by this call are undone, newest first.
            for (std::size_t i = steps.size(); i > stepsBefore; --i)
                undoRecords(steps[i - 1].records);
        },
        &section);
    // Each removed unit is a step of its own: the states between are
    // checked too, as undo will reach them.
    if (refusal.isEmpty())
        refusal = takeBackIfStepsUnsaveable(tree, guard, std::span(steps).subspan(stepsBefore), touches, &section);
    if (!refusal.isEmpty()) {
        // Steps pushed by this call are erased so the caller pushes none of them; steps already in
        // the vector stay.
        steps.erase(steps.begin() + std::ptrdiff_t(stepsBefore), steps.end());
        if (deleted)
            deleted->assign(units.size(), false);
        // The nodes put back are new nodes with the old keys.
        return {false, false, refusal, selectedKey.isEmpty() ? kNoNode : tree.find(selectedKey), section};
    }
    // The selection goes where the last removed unit stood.
    return {true, true, message, selectionAfterDelete(tree, lastParent, lastRow)};
}

EditResult deleteNodes(EditContext &ctx, NodeId selected, const QStringList &multiKeys)
{
    std::vector<EditStep> steps;
    EditResult r = deleteUnits(ctx, selectedUnits(ctx.tree, selected, multiKeys), steps);
    // Each unit's step is pushed on its own, so undo brings back one unit at a time.
    for (EditStep &step : steps)
        ctx.history.push(std::move(step));
    return r;
}

EditResult moveUp(EditContext &ctx, NodeId selected, const QStringList &multiKeys)
{
    return moveSelection(ctx, selected, multiKeys, true);
}

EditResult moveDown(EditContext &ctx, NodeId selected, const QStringList &multiKeys)
{
    return moveSelection(ctx, selected, multiKeys, false);
}

// Walks the subtree with an explicit stack, setting each node that has children to the spread
// state and counting the nodes that changed. Leaves are skipped, so a start with no children gives
// 0. Children are pushed last first so they are visited in row order.
int spreadFold(DocTree &tree, NodeId start, bool spread)
{
    if (!tree.isValid(start))
        return 0;
    int changed = 0;
    std::vector<NodeId> stack{start};
    while (!stack.empty()) {
        const NodeId n = stack.back();
        stack.pop_back();
        if (tree.childCount(n) == 0)
            continue;
        if (tree.expanded(n) != spread) {
            tree.setExpanded(n, spread);
            ++changed;
        }
        for (int r = tree.childCount(n) - 1; r >= 0; --r)
            stack.push_back(tree.child(n, r));
    }
    return changed;
}

} // namespace core
