// Edits of the tree on a scenario shown as it opens (the rows the reader
// leaves expanded, and the Section of the edited command, which selecting it
// expands), at 1 MB and 20 MB, each until the view has laid out and painted:
//   edit_move       one command one place down;
//   edit_delete     one command deleted;
//   edit_cut        one command cut;
//   edit_paste      one command pasted before another;
//   edit_quick_add  one command added before the selected one, as quick add
//                   does;
//   edit_cut_1000   1,000 commands in display order (a Shift selection over
//                   a few Sections) cut at once;
//   edit_paste_1000 those 1,000 commands pasted before one command;
// beside what the stock view itself costs for one row among the same rows
// shown: a QTreeView over a QStandardItemModel of the same shape, expanded
// where ours is, removing (baseline_remove_row), inserting
// (baseline_insert_row) or moving one place down (baseline_move_row) the row
// where our edited command stands.
// A single edit is undone between iterations, untimed; the 1,000-command
// edits start from a freshly opened document every iteration.
#include "scenario_bench_support.h"
#include "shown_document.h"

#include "core/clipboard_ops.h"
#include "core/structure_edits.h"
#include "core/undo_redo.h"

#include <QStandardItemModel>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

using bench::OpenTree;
using bench::Scenario;
using bench::ScenarioSize;
using core::NodeId;

constexpr int kMany = 1000;
constexpr int kEndingCode = 0x0F;  // a plain command with parameters

// A leaf command about the middle of the tree (the middle of a body list
// from the middle Section on) that can be moved down, deleted and copied.
NodeId middleCommand(const core::DocTree &tree)
{
    const NodeId scene = tree.firstChild(tree.root());
    for (int s = tree.childCount(scene) / 2; s < tree.childCount(scene); ++s) {
        const NodeId body = tree.lastChild(tree.child(scene, s));
        for (int r = tree.childCount(body) / 2; r < tree.childCount(body); ++r) {
            const NodeId n = tree.child(body, r);
            if (tree.childCount(n) == 0 && core::canDelete(tree, n) && core::canMoveDown(tree, n)
                && core::canCopy(tree, n))
                return n;
        }
    }
    return core::kNoNode;
}

// Up to `count` leaf commands from `first` on, in display order, that can be
// cut; their keys.
QStringList commandsFrom(const core::DocTree &tree, NodeId first, int count)
{
    QStringList keys;
    for (NodeId n = first; n != core::kNoNode && keys.size() < count; n = tree.nextInOrder(n))
        if (tree.childCount(n) == 0 && core::canDelete(tree, n) && core::canCopy(tree, n)
            && (tree.next(n) != core::kNoNode || tree.previous(n) != core::kNoNode))
            keys.append(tree.key(n));
    return keys;
}

// Runs what posted work the view has (its pending layout, the paint).
void drain(QTreeView &view)
{
    QApplication::processEvents();
    view.indexAt(QPoint(1, 1));  // lays out now if a layout is still pending
    QApplication::processEvents();
}

// What the window does after an edit: select the node the edit names.
void show(OpenTree &open, const core::EditResult &r)
{
    if (r.select != core::kNoNode)
        open.shown.view->selectNode(r.select);
    drain(*open.shown.view);
}

std::unique_ptr<OpenTree> openAt(const Scenario &s, NodeId &x)
{
    bool ok = false;
    auto open = std::make_unique<OpenTree>(s, ok);
    x = ok ? middleCommand(open->tree) : core::kNoNode;
    if (x == core::kNoNode)
        return nullptr;
    open->shown.view->selectNode(x);
    open->shown.settle();
    return open;
}

// The rows the view shows: the tree without what lies under folded nodes.
std::int64_t shownRows(const OpenTree &open)
{
    const core::DocTree &tree = open.tree;
    const workspace::ScenarioTreeView &view = *open.shown.view;
    std::int64_t rows = 0;
    std::vector<NodeId> stack{tree.root()};
    while (!stack.empty()) {
        const NodeId n = stack.back();
        stack.pop_back();
        ++rows;
        if (tree.childCount(n) > 0 && view.isExpanded(view.docModel()->indexOf(n)))
            for (NodeId c = tree.firstChild(n); c != core::kNoNode; c = tree.next(c))
                stack.push_back(c);
    }
    return rows;
}

using SingleEdit = std::function<core::EditResult(OpenTree &, NodeId, core::Clipboard &)>;

void singleEdit(benchmark::State &state, const ScenarioSize &size, const SingleEdit &edit)
{
    const Scenario &s = bench::scenario(size);
    NodeId x = core::kNoNode;
    std::unique_ptr<OpenTree> open = openAt(s, x);
    if (!open) {
        state.SkipWithError("no document");
        return;
    }
    const QString key = open->tree.key(x);
    open->tree.find(key);  // the key index, made once a session
    const std::int64_t rows = shownRows(*open);
    core::Clipboard clipboard;
    core::copyNodes(open->tree, x, {}, clipboard);
    for (auto _ : state) {
        const core::EditResult r = edit(*open, x, clipboard);
        if (!r.ok)
            state.SkipWithError("edit refused");
        show(*open, r);
        state.PauseTiming();
        core::undo(open->ctx);
        x = open->tree.find(key);  // a deleted node comes back as a new one
        open->shown.view->selectNode(x);
        open->shown.settle();
        state.ResumeTiming();
    }
    bench::reportScenarioCounters(state, open->tree.count(), s.bytes.size(), -1);
    state.counters["shown_rows"] = double(rows);
}

void editMove(benchmark::State &state, const ScenarioSize &size)
{
    singleEdit(state, size, [](OpenTree &o, NodeId x, core::Clipboard &) { return core::moveDown(o.ctx, x); });
}
void editDelete(benchmark::State &state, const ScenarioSize &size)
{
    singleEdit(state, size, [](OpenTree &o, NodeId x, core::Clipboard &) { return core::deleteNodes(o.ctx, x); });
}
void editCut(benchmark::State &state, const ScenarioSize &size)
{
    singleEdit(state, size, [](OpenTree &o, NodeId x, core::Clipboard &c) { return core::cutNodes(o.ctx, x, {}, c); });
}
void editPaste(benchmark::State &state, const ScenarioSize &size)
{
    singleEdit(state, size, [](OpenTree &o, NodeId x, core::Clipboard &c) { return core::pasteNodes(o.ctx, c, x); });
}
void editQuickAdd(benchmark::State &state, const ScenarioSize &size)
{
    singleEdit(state, size,
               [](OpenTree &o, NodeId x, core::Clipboard &) { return core::addCommand(o.ctx, x, kEndingCode); });
}

// A fresh document every iteration: undoing 1,000 steps would cost more
// than the edit.
void manyEdit(benchmark::State &state, const ScenarioSize &size, bool cut)
{
    const Scenario &s = bench::scenario(size);
    std::int64_t nodes = 0, edited = 0;
    for (auto _ : state) {
        state.PauseTiming();
        NodeId x = core::kNoNode;
        std::unique_ptr<OpenTree> open = openAt(s, x);
        if (!open) {
            state.SkipWithError("no document");
            break;
        }
        nodes = open->tree.count();
        const QStringList keys = commandsFrom(open->tree, x, kMany);
        edited = keys.size();
        core::Clipboard clipboard;
        // The key index is made at a session's first lookup, once: as for
        // the single edits, that is not what is measured.
        open->tree.find(keys.front());
        if (!cut)
            core::copyNodes(open->tree, x, keys, clipboard);
        state.ResumeTiming();
        const core::EditResult r =
            cut ? core::cutNodes(open->ctx, x, keys, clipboard) : core::pasteNodes(open->ctx, clipboard, x);
        if (!r.ok)
            state.SkipWithError("edit refused");
        show(*open, r);
        state.PauseTiming();
        open.reset();
        state.ResumeTiming();
    }
    bench::reportScenarioCounters(state, nodes, s.bytes.size(), -1);
    state.counters["edited"] = double(edited);
}

void editCutMany(benchmark::State &state, const ScenarioSize &size) { manyEdit(state, size, true); }
void editPasteMany(benchmark::State &state, const ScenarioSize &size) { manyEdit(state, size, false); }

// --- the stock view --------------------------------------------------------

// The tree's captions as standard items, expanded in `view` where `ours`
// shows them expanded; returns the item standing where `x` stands.
QStandardItem *mirror(const core::DocTree &tree, const workspace::ScenarioTreeView &ours, QStandardItemModel &model,
                      QTreeView &view, NodeId x)
{
    QStandardItem *found = nullptr;
    auto *root = new QStandardItem(tree.text(tree.root()));
    model.appendRow(root);
    std::vector<std::pair<NodeId, QStandardItem *>> stack{{tree.root(), root}};
    std::vector<QStandardItem *> expand;
    while (!stack.empty()) {
        const auto [n, item] = stack.back();
        stack.pop_back();
        if (n == x)
            found = item;
        if (tree.childCount(n) == 0)
            continue;
        QList<QStandardItem *> children;
        children.reserve(tree.childCount(n));
        for (NodeId c = tree.firstChild(n); c != core::kNoNode; c = tree.next(c))
            children.append(new QStandardItem(tree.text(c)));
        item->appendRows(children);
        if (ours.isExpanded(ours.docModel()->indexOf(n)))
            expand.push_back(item);
        for (int r = 0; r < children.size(); ++r)
            stack.emplace_back(tree.child(n, r), children[r]);
    }
    for (QStandardItem *item : expand)
        view.expand(item->index());
    return found;
}

enum class RowChange { Remove, Insert, Move };

void baselineRow(benchmark::State &state, const ScenarioSize &size, RowChange change)
{
    const Scenario &s = bench::scenario(size);
    QStandardItemModel model;
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.setModel(&model);
    view.resize(800, 600);
    std::int64_t nodes = 0;
    QPersistentModelIndex at;
    {
        NodeId x = core::kNoNode;
        std::unique_ptr<OpenTree> open = openAt(s, x);
        if (!open) {
            state.SkipWithError("no document");
            return;
        }
        nodes = open->tree.count();
        QStandardItem *item = mirror(open->tree, *open->shown.view, model, view, x);
        at = item ? item->index() : QModelIndex();
    }
    if (!at.isValid()) {
        state.SkipWithError("no row");
        return;
    }
    view.show();
    view.setCurrentIndex(at);
    view.scrollTo(at);
    view.doItemsLayout();
    QApplication::processEvents();
    QStandardItem *parent = model.itemFromIndex(at.parent());
    const int row = at.row();
    for (auto _ : state) {
        switch (change) {
        case RowChange::Remove: {
            const QList<QStandardItem *> taken = parent->takeRow(row);
            drain(view);
            state.PauseTiming();
            parent->insertRow(row, taken);
            break;
        }
        case RowChange::Insert:
            parent->insertRow(row, new QStandardItem(QStringLiteral("new")));
            drain(view);
            state.PauseTiming();
            parent->removeRow(row);
            break;
        case RowChange::Move:
            parent->insertRow(row + 1, parent->takeRow(row));
            drain(view);
            state.PauseTiming();
            parent->insertRow(row, parent->takeRow(row + 1));
            break;
        }
        view.doItemsLayout();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    bench::reportScenarioCounters(state, nodes, s.bytes.size(), -1);
}

void baselineRemoveRow(benchmark::State &state, const ScenarioSize &size)
{
    baselineRow(state, size, RowChange::Remove);
}
void baselineInsertRow(benchmark::State &state, const ScenarioSize &size)
{
    baselineRow(state, size, RowChange::Insert);
}
void baselineMoveRow(benchmark::State &state, const ScenarioSize &size) { baselineRow(state, size, RowChange::Move); }

[[maybe_unused]] const bool registered = [] {
    const auto sizes = {"1MB", "20MB"};
    bench::registerAtSizes("edit_move", editMove, 5, sizes);
    bench::registerAtSizes("edit_delete", editDelete, 5, sizes);
    bench::registerAtSizes("edit_cut", editCut, 5, sizes);
    bench::registerAtSizes("edit_paste", editPaste, 5, sizes);
    bench::registerAtSizes("edit_quick_add", editQuickAdd, 5, sizes);
    bench::registerAtSizes("edit_cut_1000", editCutMany, 2, sizes);
    bench::registerAtSizes("edit_paste_1000", editPasteMany, 2, sizes);
    bench::registerAtSizes("baseline_remove_row", baselineRemoveRow, 5, sizes);
    bench::registerAtSizes("baseline_insert_row", baselineInsertRow, 5, sizes);
    bench::registerAtSizes("baseline_move_row", baselineMoveRow, 5, sizes);
    return true;
}();

} // namespace
