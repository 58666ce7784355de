/*
 * Implements copy, cut and paste of tree nodes over a Clipboard of snapshots, built on the
 * snapshot, key-edit and delete primitives. Copy and cut group the selection into edit units with
 * selectedUnits and turn each unit into at most one snapshot through copyUnit. Cut keeps only the
 * snapshots whose units were really deleted. Paste checks placement, nesting depth and byte growth
 * before touching the tree. It then inserts every entry before the target as its own undo step and
 * takes all of them back if the result cannot be saved. History is pushed only once every check
 * has passed.
 */
#include "core/clipboard_ops.h"

#include "core/edit_units.h"
#include "core/eex_layout.h"
#include "core/node_creation.h"
#include "core/section_check.h"
#include "core/structure_edits.h"

#include <algorithm>

namespace core {

std::optional<NodeSnapshot> nodeCopy(const DocTree &tree, NodeId node, bool keepExpanded)
{
    if (!tree.isValid(node) || isRootNode(tree, node) || isEndNode(tree, node) || isLockedComment(tree, node))
        return std::nullopt;
    return takeSnapshot(tree, node, keepExpanded);
}

InsertResult nodePaste(DocTree &tree, KeySerial &keySerial, const NodeSnapshot &snapshot, NodeId selected,
                       Relation where, SnapshotKeys keys)
{
    return insertSnapshots(tree, keySerial, {snapshot}, selected, where, keys);
}

KeyEditResult keyEditChildren(DocTree &tree, NodeId first, int count, bool bDelete)
{
    int bytes = 0;
    NodeId n = first;
    // The walk stops early at the end of the sibling list. Deleting negates the sum, e.g. branches
    // of 12 and 8 bytes give -20.
    for (int i = 0; i < count && n != kNoNode; ++i, n = tree.next(n))
        bytes += branchByteLength(tree, n);
    return keyEdit(tree, first, bDelete ? -bytes : bytes);
}

namespace {

// What a unit puts into the clipboard: a child event its block (paste makes
// a new marker), other nodes themselves; a marker without its block nothing.
std::optional<NodeSnapshot> copyUnit(const DocTree &tree, const EditUnit &u, bool keepExpanded)
{
    // A child event is copied from its last node, its block. A marker met as the first node gives
    // nothing.
    if (u.isChildEvent())
        return nodeCopy(tree, u.last, keepExpanded);
    if (isMarkerNode(tree, u.first))
        return std::nullopt;
    return nodeCopy(tree, u.first, keepExpanded);
}

bool fitsBefore(const DocTree &tree, const NodeSnapshot &entry, NodeId target)
{
    // Scenes and Sections only go before their own kind. Every other snapshot is a command and
    // needs a command target.
    if (isSceneSnapshot(entry))
        return isSceneNode(tree, target);
    if (isSectionSnapshot(entry))
        return isSectionNode(tree, target);
    if (!isCommandNode(tree, target) || isLockedComment(tree, target) || isChildEventBlock(tree, target))
        return false;
    return !isChildEventSnapshot(entry) || !isHeadListNode(tree, target);
}

EditResult refused(const QString &message = {}, NodeId section = kNoNode)
{
    return {false, false, message, kNoNode, section};
}

} // namespace

// The unit is copied only to learn whether anything would come of it.
bool canCopy(const DocTree &tree, NodeId node) { return copyUnit(tree, unitOf(tree, node), false).has_value(); }

bool canPaste(const DocTree &tree, const Clipboard &clipboard, NodeId target)
{
    if (clipboard.isEmpty() || !tree.isValid(target))
        return false;
    for (const NodeSnapshot &e : clipboard.entries())
        if (!fitsBefore(tree, e, target))
            return false;
    return true;
}

EditResult copyNodes(const DocTree &tree, NodeId selected, const QStringList &multiKeys, Clipboard &clipboard)
{
    std::vector<NodeSnapshot> entries;
    for (const EditUnit &u : selectedUnits(tree, selected, multiKeys))
        if (auto s = copyUnit(tree, u, false))
            entries.push_back(std::move(*s));
    if (entries.empty())
        return refused();
    clipboard.set(std::move(entries), !multiKeys.isEmpty());
    return {true, false, {}, kNoNode};
}

EditResult cutNodes(EditContext &ctx, NodeId selected, const QStringList &multiKeys, Clipboard &clipboard)
{
    const bool multi = !multiKeys.isEmpty();
    std::vector<EditUnit> units;
    std::vector<NodeSnapshot> copies;
    for (const EditUnit &u : selectedUnits(ctx.tree, selected, multiKeys)) {
        // Units that cannot be deleted are skipped before copying, so units and copies stay paired
        // index by index.
        if (!canDelete(ctx.tree, u.first))
            continue;
        if (auto s = copyUnit(ctx.tree, u, multi)) {
            units.push_back(u);
            copies.push_back(std::move(*s));
        }
    }
    std::vector<EditStep> steps;
    std::vector<bool> deleted;
    // deleted is filled per unit, in the same order as copies. When deletion fails, the clipboard
    // and history are left as they were.
    EditResult result = deleteUnits(ctx, units, steps, &deleted);
    if (!result.ok)
        return result;
    std::vector<NodeSnapshot> entries;
    for (std::size_t i = 0; i < copies.size(); ++i)
        if (deleted[i])
            entries.push_back(std::move(copies[i]));
    clipboard.set(std::move(entries), multi);
    for (EditStep &step : steps)
        ctx.history.push(std::move(step));
    return result;
}

EditResult pasteNodes(EditContext &ctx, const Clipboard &clipboard, NodeId target)
{
    DocTree &tree = ctx.tree;
    // The batch is opened before any refusal, and its destructor still ends it.
    const DocTree::Batch batch(tree);  // the view lays out once, not once per node
    if (clipboard.isEmpty())
        return refused();
    if (!canPaste(tree, clipboard, target))
        return refused(kCannotPasteMessage);

    const bool commands = isCommandNode(tree, target);
    if (commands) {
        int bytes = 0;
        int nesting = 0;
        for (const NodeSnapshot &e : clipboard.entries()) {
            // Each child event needs 2 more bytes for the marker it gets, e.g. a 30-byte block and
            // a 10-byte command need 42. Nesting takes the deepest entry.
            bytes += snapshotByteLength(e) + (isChildEventSnapshot(e) ? 2 : 0);
            nesting = std::max(nesting, snapshotNesting(e));
        }
        if (enclosingBlocks(tree, target) + nesting > kMaxNestingLevels)
            return refused(kTooDeepMessage.arg(kMaxNestingLevels));
        if (!sectionCanGrow(tree, target, bytes) || !keyEditCheck(tree, target, bytes))
            return refused(kTooLongMessage);
    }

    SectionGuard guard(tree);
    guard.touch(target);
    // The serial is saved so that a rollback also restores key numbering.
    const KeySerial serialBefore = ctx.keySerial;
    // Each pasted node is an undo step of its own, taken back one at a time.
    std::vector<EditStep> steps;
    std::vector<StepTouch> touches;
    // Every step shares one touch: the target's section (for commands only) and the target's key.
    const StepTouch touch{commands ? enclosingSection(tree, target) : kNoNode, tree.key(target)};
    // Steps are undone newest first, then the serial is restored.
    auto takeBack = [&]() {
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
            undoRecords(step->records);
        ctx.keySerial = serialBefore;
    };
    auto rollBack = [&]() {
        takeBack();
        return refused(kTooLongMessage);
    };
    auto made = [&](RecordPtr record) {
        steps.emplace_back();
        steps.back().records.push_back(std::move(record));
        touches.push_back(touch);
    };
    for (const NodeSnapshot &e : clipboard.entries()) {
        if (isChildEventSnapshot(e)) {
            MenuNodeRequest marker;
            marker.code = kMarkerCode;
            marker.selected = target;
            marker.where = Relation::Before;
            // The marker goes in before the target first, then the block also before the target,
            // so the marker ends up in front of the block. If the block fails, the marker is
            // removed by hand, as no step holds it yet.
            const NodeAddResult m = menuNodeAdd(tree, ctx.keySerial, marker, ctx.captions);
            if (!m)
                return rollBack();
            if (!nodePaste(tree, ctx.keySerial, e, target, Relation::Before, SnapshotKeys::Fresh)) {
                removeRun(tree, {m.node});
                return rollBack();
            }
            made(makeRecord(tree, ctx.history, RecordKind::AddChildEvent, target));
        } else {
            if (!nodePaste(tree, ctx.keySerial, e, target, Relation::Before, SnapshotKeys::Fresh))
                return rollBack();
            made(makeRecord(tree, ctx.history, RecordKind::Add, target));
            // The pasted node now sits just before the target, so the guard is told of that node.
            guard.touchNew(tree.previous(target));
        }
    }
    NodeId section = kNoNode;
    // The end state is checked first, then each state between the steps. On the second path only
    // the key serial is reset here.
    QString refusal = takeBackIfUnsaveable(tree, guard, takeBack, &section);
    if (refusal.isEmpty()) {
        refusal = takeBackIfStepsUnsaveable(tree, guard, steps, touches, &section);
        if (!refusal.isEmpty())
            ctx.keySerial = serialBefore;
    }
    if (!refusal.isEmpty())
        return refused(refusal, section);
    // Steps enter history only after every check has passed.
    for (EditStep &step : steps)
        ctx.history.push(std::move(step));
    return {true, true, {}, target};
}

} // namespace core
