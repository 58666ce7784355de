/*
 * Connects a selected tree node to its command dialog and folds the dialog's answer back into the
 * document. editNodeInDialog fixes the tree, node and callbacks from the context, runs the
 * registered dialog, then hands the KeyChange it left in the context to applyKeyChange.
 * applyKeyChange rewrites key, record length and caption under a SectionGuard, takes all three
 * back if the Section would no longer save, and otherwise records an undo step and tells
 * recordEdit. Whole-army placement reuses the same path for each own-unit key, and the tool entry
 * points only forward to the dialog registry.
 */
#include "workspace/edit_dispatch.h"

#include "core/catalogue.h"
#include "core/edit_context.h"
#include "core/edit_units.h"
#include "core/key_codec.h"
#include "core/key_edit.h"
#include "core/section_check.h"
#include "core/tree_queries.h"
#include "workspace/dialog_registry.h"
#include "workspace/duel_speed_dialog.h"
#include "platform/prompts.h"
#include "workspace/new_commands.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace workspace {

namespace {

// The title of an edit refused because its Section would no longer save.
const QString kEditRefusedTitle = QStringLiteral("Error！");
// Where the open already warned of damage in the node's Section, the
// refusal says so: the author learns the edit met damage that was there.
void showRefusal(const EditContext &ctx, core::NodeId node, QString text)
{
    // The Section checked is the one enclosing the node; without an openWarned callback the text
    // goes out unchanged.
    if (ctx.openWarned && ctx.openWarned(core::enclosingSection(ctx.doc(), node)))
        text += QStringLiteral("\r\n") + core::kOpenWarnedNote;
    // Goes through the program's shared prompts instance, with an OK button and a critical icon,
    // owned by the context's parent window.
    platform::Prompts::instance().message(ctx.parent, text, kEditRefusedTitle, platform::MsgButtons::Ok,
                                          platform::MsgIcon::Critical);
}

// Only direct children are looked at, not deeper descendants; a parent with no children gives
// false.
bool hasChildOfCode(const core::DocTree &tree, core::NodeId parent, int code)
{
    for (core::NodeId c = tree.firstChild(parent); c != core::kNoNode; c = tree.next(c))
        if (core::nodeNumber(tree, c) == code)
            return true;
    return false;
}

} // namespace

// Empty for codes without an edit dialog, so the registry is asked only about codes that have one.
QString editFormName(int code)
{
    return core::hasEditDialog(code) ? DialogRegistry::instance().formName(code) : QString();
}

bool usesSharedTextDialog(int code)
{
    return editFormName(code) == kSharedTextForm;
}

bool canOpenEditor(const core::DocTree &tree, core::NodeId node)
{
    // Invalid nodes and a node whose indexOf is 1 never open an editor, nor do Scene and Section
    // nodes, which are told apart by their text.
    if (!tree.isValid(node) || tree.indexOf(node) == 1)
        return false;
    const QString &text = tree.text(node);
    return !core::isScene(text) && !core::isSection(text);
}

bool applyKeyChange(core::DocTree &tree, core::NodeId node, const KeyChange &change,
                    const core::CaptionContext &captions, const RecordEdit &recordEdit, core::EditHistory *history,
                    QString *refusal)
{
    if (!tree.isValid(node))
        return false;
    const QString oldKey = tree.key(node);
    const QString oldCaption = tree.text(node);
    // An unchanged key is no edit: nothing is written, no undo step is recorded, and false comes
    // back with no refusal text.
    if (change.key == oldKey)
        return false;
    // The length change is checked before anything is written, so a failing check leaves the tree
    // untouched.
    if (change.lengthDelta != 0 && !core::keyEditCheck(tree, node, change.lengthDelta))
        return false;
    // The guard notes the node's Section before the edit, so takeBackIfUnsaveable can later test
    // whether that Section still saves.
    core::SectionGuard guard(tree);
    guard.touch(node);
    if (!tree.setKey(node, change.key))
        return false;
    // If the record cannot be resized, the key written just above is put back, leaving the node as
    // it was.
    if (change.lengthDelta != 0 && !core::keyEdit(tree, node, change.lengthDelta)) {
        tree.setKey(node, oldKey);
        return false;
    }
    // With keepCaption the old caption stays; otherwise the caption is rebuilt from the new key,
    // taking into account whether the node holds a nested list.
    if (!change.keepCaption)
        tree.setText(node, core::commandCaption(change.key, core::CaptionSite::Creation,
                                                core::holdsNestedList(tree, node), captions));
    // The lambda runs only when the Section would not save, and then the refusal text is
    // non-empty; it undoes the length change by its negative, then restores key and caption.
    const QString refused = core::takeBackIfUnsaveable(tree, guard, [&] {
        if (change.lengthDelta != 0)
            core::keyEdit(tree, node, -change.lengthDelta);
        tree.setKey(node, oldKey);
        tree.setText(node, oldCaption);
    });
    if (!refused.isEmpty()) {
        if (refusal)
            *refusal = refused;
        return false;
    }
    // The undo step holds the old key and caption and is pushed only after the edit stuck, so a
    // refused edit leaves no step.
    if (history)
        history->record(std::make_unique<core::ReplaceKeyCommand>(core::UndoTarget{&tree, &history->refs()}, node,
                                                                  oldKey, oldCaption));
    if (recordEdit)
        recordEdit(node, oldKey, oldCaption, change.key, tree.text(node));
    return true;
}

bool editNodeInDialog(EditContext &ctx)
{
    // What the edit is about is fixed here, before anything can switch tabs.
    core::DocTree &tree = ctx.doc();
    // The node comes from the tree's selection, not from ctx.node, which is then set to it.
    const core::NodeId node = tree.selected();
    if (node == core::kNoNode)
        return false;
    // Copies of the callbacks and pointers, so a dialog that rewrites ctx cannot change where the
    // result of this edit goes.
    const MarkModified markModified = ctx.markModified;
    const RecordEdit recordEdit = ctx.recordEdit;
    core::EditHistory *const history = ctx.history;

    NewCommands *const newCommands = ctx.newCommands;

    ctx.node = node;
    ctx.change.reset();
    // A node counts as new only when the document's NewCommands holds it; without that set every
    // node is treated as stored.
    ctx.newCommand = newCommands && newCommands->contains(tree, node);
    const int code = core::nodeNumber(tree, node);
    // The menu name is set only for the shared text dialog; other codes leave ctx.menuName as it
    // was.
    if (usesSharedTextDialog(code))
        ctx.menuName = core::menuName(code);
    bool confirmed = false;
    if (core::hasEditDialog(code)) {
        const DialogRegistry &registry = DialogRegistry::instance();
        // A code with an edit dialog but no dialog made for it leaves confirmed false and
        // ctx.change empty, so nothing is applied.
        if (const std::unique_ptr<QDialog> dialog = registry.createDialog(code, ctx)) {
            registry.run(*dialog, ctx);
            confirmed = dialog->result() == QDialog::Accepted;
        }
    }

    // The change is taken out and ctx.change cleared, so the next call starts with none.
    const std::optional<KeyChange> change = std::exchange(ctx.change, std::nullopt);
    QString refusal;
    // An OK that left no change gives applied false and no refusal, yet the settle below still
    // runs for a new command.
    const bool applied = change && applyKeyChange(tree, node, *change, ctx.captions, recordEdit, history, &refusal);
    // After its first OK a new command is stored like any other; an OK the
    // document refused left it as it was, new.
    if (confirmed && refusal.isEmpty() && newCommands)
        newCommands->settle(node);
    // A failed apply without refusal text (unchanged key, failed length check) returns false
    // silently.
    if (!applied) {
        if (!refusal.isEmpty())
            showRefusal(ctx, node, refusal);
        return false;
    }
    if (markModified)
        markModified();
    return true;
}

bool openNodeEditor(EditContext &ctx)
{
    // Checks the selected node, the same node editNodeInDialog then reads.
    if (!canOpenEditor(ctx.doc(), ctx.doc().selected()))
        return false;
    return editNodeInDialog(ctx);
}

bool showDuelPreviewItem(const core::DocTree &tree, core::NodeId selected)
{
    // Shown only when a direct child of the selected node has code 0x68.
    return hasChildOfCode(tree, selected, 0x68);
}

bool showWholeArmyItem(const core::DocTree &tree, core::NodeId selected)
{
    return hasChildOfCode(tree, selected, 0x4B);
}

void runDuelPreview(EditContext &ctx)
{
    DialogRegistry::instance().runTool(kDuelPreviewTool, ctx);
}

void editDuelPreviewSpeed(EditContext &ctx)
{
    // The setting is the workspace's own window; a test may stand in another.
    const DialogRegistry &registry = DialogRegistry::instance();
    // A registered tool takes precedence over the built-in DuelSpeedDialog.
    if (registry.hasTool(kDuelPreviewSpeedTool)) {
        registry.runTool(kDuelPreviewSpeedTool, ctx);
        return;
    }
    DuelSpeedDialog dialog(ctx.parent);
    registry.run(dialog, ctx);
}

BattleMapRequest wholeArmyRequest(const core::DocTree &tree, core::NodeId parent)
{
    BattleMapRequest request;
    request.mode = kOwnUnitCell;
    request.whole = true;
    // runUnits is the number of targets, so it never exceeds kMaxWholeArmyUnits.
    request.runUnits = wholeArmyTargets(tree, parent).size();
    return request;
}

void runWholeArmyPlacement(EditContext &ctx)
{
    const core::DocTree &tree = ctx.doc();
    // Falls back to ctx.node when the tree has no selection.
    const core::NodeId parent = tree.selected() != core::kNoNode ? tree.selected() : ctx.node;
    const MapPickers &pickers = DialogRegistry::instance().mapPickers();
    // Without a battle picker, or when the pick comes back empty, nothing happens and the tab
    // stays unmarked.
    if (!pickers.battle)
        return;
    const std::optional<BattleMapPick> pick = pickers.battle(ctx, wholeArmyRequest(tree, parent));
    if (!pick)
        return;
    // A finished run marks the tab even when it placed nothing.
    if (placeArmyOnCells(ctx, parent, pick->run) == 0 && ctx.markModified)
        ctx.markModified();
}

void showVariableListDialog(EditContext &ctx)
{
    DialogRegistry::instance().runTool(kVariableListTool, ctx);
}

std::vector<core::NodeId> wholeArmyTargets(const core::DocTree &tree, core::NodeId parent)
{
    std::vector<core::NodeId> targets;
    for (core::NodeId c = tree.firstChild(parent); c != core::kNoNode; c = tree.next(c)) {
        // The limit is tested before each child, so the list stops after kMaxWholeArmyUnits
        // children of code 0x4B; children of other codes are skipped and do not count.
        if (int(targets.size()) >= kMaxWholeArmyUnits)
            break;
        if (core::nodeNumber(tree, c) == 0x4B)
            targets.push_back(c);
    }
    return targets;
}

int placeArmyOnCells(EditContext &ctx, core::NodeId parent, const std::vector<QPoint> &cells)
{
    core::DocTree &tree = ctx.doc();
    const MarkModified markModified = ctx.markModified;
    const std::vector<core::NodeId> targets = wholeArmyTargets(tree, parent);
    // Extra targets or extra cells are left out: with 5 units and 3 cells, only the first 3 units
    // are moved.
    const std::size_t n = std::min(targets.size(), cells.size());
    int placed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const core::NodeId unit = targets[i];
        QString key = tree.key(unit);
        // A key too short for the two fields is not an own-unit placement
        // that the picker can rewrite; leave it alone.
        if (!core::keyWriteFieldChecked(key, 21, 4, cells[i].x())
            || !core::keyWriteFieldChecked(key, 33, 4, cells[i].y()))
            continue;
        // Each unit is applied on its own; a refused unit shows its refusal and the loop goes on
        // with the next one.
        QString refusal;
        // A unit already on its cell keeps its key, so applyKeyChange returns false without a
        // refusal and the unit is not counted.
        if (applyKeyChange(tree, unit, KeyChange{key, 0, false}, ctx.captions, ctx.recordEdit, ctx.history, &refusal))
            ++placed;
        else if (!refusal.isEmpty())
            showRefusal(ctx, unit, refusal);
    }
    // The tab is marked once for the whole run and only if a unit moved; runWholeArmyPlacement
    // marks it when none did.
    if (placed > 0 && markModified)
        markModified();
    return placed;
}

bool documentHasVariables(const core::DocTree &tree)
{
    // True when menuFind finds code 0x05 or 0x0B starting from the root; a tree without a root
    // gives false.
    for (int code : {0x05, 0x0B}) {
        core::NodeId n = tree.root();
        if (n != core::kNoNode && core::menuFind(tree, n, 0, code, QString(), false))
            return true;
    }
    return false;
}

} // namespace workspace
