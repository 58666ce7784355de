/*
 * Shows a Document's DocTreeModel as a single-selection tree and keeps the view's expanded rows
 * and current row matched with the expanded and selected flags held in the document's
 * core::DocTree. The flags flow both ways: expanding, collapsing and current changes write into
 * the tree, while model inserts and resets read the tree to reopen rows. Around a layout change,
 * noteCurrent records the current node and its path of (parent, row) pairs, and keepCurrent, run
 * after the change, picks a replacement when that node is gone. Mouse presses, right-button
 * releases and file drops become signals for the owner, and spreadFold opens or closes a whole
 * branch under progress reports.
 */
#include "workspace/scenario_tree_view.h"

#include "workspace/doc_tree_model.h"
#include "workspace/document.h"
#include "workspace/main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QUrl>

#include <utility>
#include <vector>

namespace workspace {

namespace {

// Only local-file URLs count. A drag of web links or plain text gives an empty list, which all
// three drag handlers treat as a refusal.
QStringList localFiles(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

ScenarioTreeView::ScenarioTreeView(Document *document, QWidget *parent) : QTreeView(parent), m_document(document)
{
    setObjectName(QStringLiteral("TV"));
    setFont(koreanUiFont());
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    // The view takes drops but never starts drags, so rows cannot be moved with the mouse.
    setDragDropMode(QAbstractItemView::DropOnly);
    setModel(document->model());

    DocTreeModel *m = document->model();
    // rowsInserted reopens rows under one parent, modelReset reopens everything, and nodesInserted
    // carries the ids of whole inserted branches.
    connect(m, &QAbstractItemModel::rowsInserted, this, &ScenarioTreeView::applyExpanded);
    connect(m, &QAbstractItemModel::modelReset, this, &ScenarioTreeView::applyExpandedAll);
    connect(m, &DocTreeModel::nodesInserted, this, &ScenarioTreeView::applyExpandedTo);
    // These two bracket each layout change. noteCurrent must run first so that keepCurrent has a
    // path to fall back on.
    connect(m, &QAbstractItemModel::layoutAboutToBeChanged, this, &ScenarioTreeView::noteCurrent);
    connect(m, &QAbstractItemModel::layoutChanged, this, &ScenarioTreeView::keepCurrent);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        m_document->tree().setExpanded(docModel()->nodeAt(index), true);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        m_document->tree().setExpanded(docModel()->nodeAt(index), false);
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        m_document->tree().setSelected(docModel()->nodeAt(current));
    });
    // The model may already hold rows when the view is built, so their stored expansion is applied
    // at once.
    applyExpandedAll();
}

DocTreeModel *ScenarioTreeView::docModel() const { return m_document->model(); }

// An id the model cannot index is ignored. The selected flag is set here as well because
// currentChanged does not fire when the index was already current.
void ScenarioTreeView::selectNode(core::NodeId node)
{
    const QModelIndex index = docModel()->indexOf(node);
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
    m_document->tree().setSelected(node);
}

core::NodeId ScenarioTreeView::selectedNode() const { return docModel()->nodeAt(currentIndex()); }

// Returns false only when progress asked to stop; an invalid start counts as done. Leaves are
// skipped, so only nodes with children get the flag, in both the tree and the view.
bool ScenarioTreeView::spreadFold(core::NodeId start, bool spread, const core::WorkProgress &progress)
{
    core::DocTree &tree = m_document->tree();
    if (!tree.isValid(start))
        return true;
    // With a layout pending the view only notes each expanded index; the
    // rows are laid out once at the end, not once per node.
    scheduleDelayedItemsLayout();
    DocTreeModel *m = docModel();
    std::int64_t visited = 0;
    std::vector<core::NodeId> stack{start};
    // The first report, with 0 nodes visited, can already cancel; the stack is then emptied and
    // nothing changes.
    bool finished = !progress || progress(0, tree.count());
    if (!finished)
        stack.clear();
    while (!stack.empty()) {
        const core::NodeId n = stack.back();
        stack.pop_back();
        // Progress is checked on every kNodesPerReport-th popped node. A stop leaves the nodes
        // handled so far changed.
        if (progress && ++visited % core::kNodesPerReport == 0 && !progress(visited, tree.count())) {
            finished = false;
            break;
        }
        const int children = tree.childCount(n);
        if (children == 0)
            continue;
        tree.setExpanded(n, spread);
        setExpanded(m->indexOf(n), spread);
        // Children are pushed last-first so they pop in row order, giving a top-down, depth-first
        // walk.
        for (int r = children - 1; r >= 0; --r)
            stack.push_back(tree.child(n, r));
    }
    // The pending layout is carried out once, even after a stop.
    executeDelayedItemsLayout();
    return finished;
}

void ScenarioTreeView::mousePressEvent(QMouseEvent *event)
{
    // One current node only: Ctrl and Shift are read by the multi-selection.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The base class gets a copy without Shift and Control, so a press always moves the single
    // current row. The original modifiers still go out with nodeClicked.
    QMouseEvent plain(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier),
                      event->pointingDevice());
    QTreeView::mousePressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    if (event->button() != Qt::LeftButton)
        return;
    // Presses on empty space emit nothing.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit nodeClicked(docModel()->nodeAt(index), modifiers);
}

void ScenarioTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    // The pop-up request is sent on a right-button release anywhere in the view, over a row or
    // not.
    if (event->button() == Qt::RightButton)
        emit popupRequested(event->globalPosition().toPoint());
}

// Recurses into each row's children before opening the row itself. Rows without children are never
// expanded here.
void ScenarioTreeView::applyExpanded(const QModelIndex &parent, int first, int last)
{
    const core::DocTree &tree = m_document->tree();
    DocTreeModel *m = docModel();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m->index(row, 0, parent);
        const core::NodeId node = m->nodeAt(index);
        if (tree.childCount(node) > 0) {
            applyExpanded(index, 0, tree.childCount(node) - 1);
            if (tree.expanded(node))
                setExpanded(index, true);
        }
    }
    // A branch put back node by node (undo, a refused edit) gets its first
    // children only after its node was shown: open the node as it was.
    if (parent.isValid() && tree.expanded(m->nodeAt(parent)) && !isExpanded(parent))
        setExpanded(parent, true);
}

void ScenarioTreeView::applyExpandedTo(const std::vector<core::NodeId> &inserted)
{
    // Each inserted branch once, from its top: the nodes below it are
    // reached by the walk.
    const core::DocTree &tree = m_document->tree();
    DocTreeModel *m = docModel();
    // Example: inserted {A, B, C} with B and C under A. Only A is passed on, and applyExpanded
    // reaches B and C beneath it.
    const QSet<core::NodeId> arrived(inserted.begin(), inserted.end());
    for (core::NodeId n : inserted) {
        if (arrived.contains(tree.parent(n)))
            continue;
        const QModelIndex index = m->indexOf(n);
        applyExpanded(index.parent(), index.row(), index.row());
    }
}

void ScenarioTreeView::noteCurrent()
{
    // Until the layout change ends, the rows the view holds are not the
    // tree's: a progress dialog pumping events meanwhile must not paint them.
    m_paintHeld = updatesEnabled();
    if (m_paintHeld)
        setUpdatesEnabled(false);
    const core::DocTree &tree = m_document->tree();
    m_currentBefore = docModel()->nodeAt(currentIndex());
    m_currentPath.clear();
    // Pairs run from the current node up to its top-level ancestor; the first pair is the node's
    // own parent and row.
    for (core::NodeId n = m_currentBefore; tree.parent(n) != core::kNoNode; n = tree.parent(n))
        m_currentPath.emplace_back(tree.parent(n), tree.row(n));
}

void ScenarioTreeView::keepCurrent()
{
    if (std::exchange(m_paintHeld, false))
        setUpdatesEnabled(true);
    const core::DocTree &tree = m_document->tree();
    const core::NodeId before = std::exchange(m_currentBefore, core::kNoNode);
    // Nothing to do when no node was current, the node still exists, or the view already has a
    // valid current index.
    if (before == core::kNoNode || tree.isValid(before) || currentIndex().isValid())
        return;
    // The nearest ancestor still there; under the old parent, the node now
    // in the removed one's row, else the one above it, else the parent.
    for (const auto &[ancestor, row] : m_currentPath) {
        if (!tree.isValid(ancestor))
            continue;
        core::NodeId next = ancestor;
        // Only the old direct parent looks at its rows. Example: row 3 of P was removed, so P's
        // new row 3 is chosen, else row 2, else P. A higher ancestor is chosen itself.
        if (ancestor == m_currentPath.front().first) {
            if (const core::NodeId at = tree.child(ancestor, row); at != core::kNoNode)
                next = at;
            else if (const core::NodeId above = tree.child(ancestor, row - 1); above != core::kNoNode)
                next = above;
        }
        setCurrentIndex(docModel()->indexOf(next));
        break;
    }
    m_currentPath.clear();
}

void ScenarioTreeView::applyExpandedAll()
{
    // Counts only the top-level rows; applyExpanded reaches the rest.
    const int rows = docModel()->rowCount();
    if (rows > 0)
        applyExpanded(QModelIndex(), 0, rows - 1);
}

void ScenarioTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (localFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void ScenarioTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (localFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void ScenarioTreeView::dropEvent(QDropEvent *event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The paths are passed on as given; the view opens nothing itself.
    emit filesDropped(paths);
}

} // namespace workspace
