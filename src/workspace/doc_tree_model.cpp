/*
 * Presents a core::DocTree as a one-column Qt item model whose only top-level row is the tree's
 * root, and turns the tree's observer callbacks into Qt's row, data, reset and layout signals.
 * Every index carries its NodeId as the internal id, so index, parent and data find nodes directly
 * through the tree. Inside a batch, structural callbacks open one layout change that the outermost
 * endBatch closes, moving persistent indexes to their nodes' new rows and then reporting the nodes
 * inserted meanwhile.
 */
#include "workspace/doc_tree_model.h"

#include <QBrush>

namespace workspace {

using core::kNoNode;
using core::NodeId;

DocTreeModel::DocTreeModel(core::DocTree *tree, QObject *parent)
    : QAbstractItemModel(parent), m_tree(tree)
{
    // From here on the tree reports each of its changes to this model; m_tree is used here and in
    // the destructor without a check, so it must be non-null and alive for the model's whole life.
    m_tree->setObserver(this);
}

DocTreeModel::~DocTreeModel()
{
    // Detaches only if no other observer has taken this model's place since.
    if (m_tree->observer() == this)
        m_tree->setObserver(nullptr);
}

QModelIndex DocTreeModel::indexOf(NodeId node) const
{
    if (!m_tree->isValid(node))
        return {};
    // The internal id is the NodeId itself, which nodeAt reads back.
    return createIndex(m_tree->row(node), 0, quintptr(node));
}

NodeId DocTreeModel::nodeAt(const QModelIndex &index) const
{
    // An index of another model carries ids of another tree, so it maps to kNoNode.
    if (!index.isValid() || index.model() != this)
        return kNoNode;
    return NodeId(index.internalId());
}

QModelIndex DocTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid()) {
        // The invisible top level has one child, the tree's root, at row 0; an empty tree shows no
        // rows at all.
        if (row == 0 && m_tree->root() != kNoNode)
            return createIndex(0, 0, quintptr(m_tree->root()));
        return {};
    }
    const NodeId child = m_tree->child(nodeAt(parent), row);
    // When child gives kNoNode for the requested row, the result is an invalid index.
    return child == kNoNode ? QModelIndex() : createIndex(row, 0, quintptr(child));
}

QModelIndex DocTreeModel::parent(const QModelIndex &child) const
{
    const NodeId node = nodeAt(child);
    if (node == kNoNode)
        return {};
    // When the parent is not a valid node, as above the root, indexOf gives the invalid index that
    // stands for the top level.
    return indexOf(m_tree->parent(node));
}

int DocTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_tree->root() != kNoNode ? 1 : 0;
    if (parent.column() != 0)
        return 0;
    return m_tree->childCount(nodeAt(parent));
}

int DocTreeModel::columnCount(const QModelIndex &) const { return 1; }

bool DocTreeModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant DocTreeModel::data(const QModelIndex &index, int role) const
{
    const NodeId node = nodeAt(index);
    if (node == kNoNode)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_tree->text(node);
    case Qt::ForegroundRole: {
        const QColor c = m_tree->textColor(node);
        // An invalid colour means none was set, so the view keeps its own brush.
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor c = m_tree->backColor(node);
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case KeyRole:
        return m_tree->key(node);
    case NodeIdRole:
        return node;
    default:
        return {};
    }
}

Qt::ItemFlags DocTreeModel::flags(const QModelIndex &index) const
{
    // The empty area below the rows accepts drops as well.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
}

void DocTreeModel::openLayout()
{
    // Once the layout change is open, later structural changes in the batch add nothing until
    // closeLayout.
    if (m_layoutOpen)
        return;
    m_layoutOpen = true;
    emit layoutAboutToBeChanged();
}

void DocTreeModel::closeLayout()
{
    if (!m_layoutOpen)
        return;
    // Every persistent index names its node: it goes where the node is now,
    // or becomes invalid when the node is gone. Only those that change are
    // touched (a view holds one for every expanded row).
    QModelIndexList from, to;
    const QModelIndexList held = persistentIndexList();
    for (const QModelIndex &index : held) {
        // indexOf gives the node's current place, or an invalid index if the node left the tree
        // during the batch.
        const QModelIndex now = indexOf(NodeId(index.internalId()));
        if (now != index) {
            from.append(index);
            to.append(now);
        }
    }
    changePersistentIndexList(from, to);
    m_layoutOpen = false;
    // Cleared so that endBatch does not send a second layout change for data changes this one
    // already covers.
    m_batchChanged = false;
    emit layoutChanged();
    std::vector<NodeId> inserted;
    // Taken out of the member before the signal, so the member is empty while handlers run.
    inserted.swap(m_inserted);
    // A node inserted and then removed within the same batch is dropped here.
    std::erase_if(inserted, [this](NodeId n) { return !m_tree->isValid(n); });
    if (!inserted.empty())
        emit nodesInserted(inserted);
}

void DocTreeModel::beginInsert(NodeId parent, int row)
{
    if (m_batchDepth > 0) {
        openLayout();
        // Only remembered: the new node exists once the tree has inserted it, and endInsert looks
        // it up then.
        m_insertParent = parent;
        m_insertRow = row;
        return;
    }
    beginInsertRows(indexOf(parent), row, row);
}

void DocTreeModel::endInsert()
{
    if (m_layoutOpen) {
        // A kNoNode parent means the insert made the root; otherwise the new node sits at the
        // remembered row.
        const NodeId node = m_insertParent == kNoNode ? m_tree->root() : m_tree->child(m_insertParent, m_insertRow);
        if (node != kNoNode)
            m_inserted.push_back(node);
        return;
    }
    endInsertRows();
}

void DocTreeModel::beginRemove(NodeId parent, int row)
{
    if (m_batchDepth > 0) {
        openLayout();
        return;
    }
    beginRemoveRows(indexOf(parent), row, row);
}

void DocTreeModel::endRemove()
{
    // Inside a batch the open layout change already covers the removal.
    if (!m_layoutOpen)
        endRemoveRows();
}

void DocTreeModel::beginMove(NodeId oldParent, int oldRow, NodeId newParent, int newRow)
{
    if (m_batchDepth > 0) {
        openLayout();
        return;
    }
    beginMoveRows(indexOf(oldParent), oldRow, oldRow, indexOf(newParent), newRow);
}

void DocTreeModel::endMove()
{
    if (!m_layoutOpen)
        endMoveRows();
}

void DocTreeModel::nodeChanged(NodeId node)
{
    if (m_batchDepth > 0) {
        // Only a flag: one relayout at the batch's end repaints every changed row.
        m_batchChanged = true;
        return;
    }
    const QModelIndex idx = indexOf(node);
    if (idx.isValid())
        emit dataChanged(idx, idx);
}

void DocTreeModel::beginReset()
{
    // A reset inside a batch: what the batch changed so far is told first,
    // while the nodes it names still exist.
    closeLayout();
    // Nodes recorded before the reset would not survive it.
    m_inserted.clear();
    beginResetModel();
}

void DocTreeModel::endReset() { endResetModel(); }

void DocTreeModel::beginBatch() { ++m_batchDepth; }

void DocTreeModel::endBatch()
{
    // An extra endBatch at depth zero is ignored; with nested batches, e.g. depth 2 dropping to 1,
    // only the outermost end acts.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    if (m_layoutOpen) {
        closeLayout();
        return;
    }
    // Neither structural nor data changes happened, so the view is told nothing.
    if (!m_batchChanged)
        return;
    m_batchChanged = false;
    // The rows stay where they are: views lay them out and paint them again.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

} // namespace workspace
