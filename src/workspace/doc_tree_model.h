#pragma once
// A thin item model over a core::DocTree. It never changes the tree; it only
// mirrors the tree's change notifications to the view.
//
// Outside a batch every insert, remove and move reaches the view as its own
// row change. Inside a batch (DocTree::Batch) the first structural change
// opens one layout change, the rest are made without a word to the view, and
// the batch's end moves every persistent index (selection, current row,
// expanded rows) to its node's new place and closes the layout change: a
// QTreeView lays out all its shown rows after any row change under an
// expanded parent, so an action over a thousand nodes costs one layout
// instead of a thousand.
#include "core/doc_tree.h"

#include <QAbstractItemModel>

#include <vector>

namespace workspace {

class DocTreeModel : public QAbstractItemModel, private core::DocTreeObserver
{
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int NodeIdRole = Qt::UserRole + 2;

    explicit DocTreeModel(core::DocTree *tree, QObject *parent = nullptr);
    ~DocTreeModel() override;

    core::DocTree *tree() const { return m_tree; }
    QModelIndex indexOf(core::NodeId node) const;
    core::NodeId nodeAt(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // Right after the layout change that closes a batch: the nodes the batch
    // inserted that are still in the tree, in the order they came. A view
    // does for them what it does on rowsInserted (their expanded flags).
    void nodesInserted(const std::vector<core::NodeId> &nodes);

private:
    void beginInsert(core::NodeId parent, int row) override;
    void endInsert() override;
    void beginRemove(core::NodeId parent, int row) override;
    void endRemove() override;
    void beginMove(core::NodeId oldParent, int oldRow, core::NodeId newParent, int newRow) override;
    void endMove() override;
    void nodeChanged(core::NodeId node) override;
    void beginReset() override;
    void endReset() override;
    void beginBatch() override;
    void endBatch() override;

    // The layout change of a batch: opened while the tree still stands as
    // the view last saw it, closed once every change is made.
    void openLayout();
    void closeLayout();

    core::DocTree *m_tree;
    // Inside a batch, changed nodes are not reported one by one: a view
    // looks each one up among its rows, which over many nodes costs the
    // square of their number. The batch ends with one relayout instead.
    int m_batchDepth = 0;
    bool m_batchChanged = false;
    bool m_layoutOpen = false;
    // The place of the insert under way inside a batch, and the nodes the
    // batch inserted so far.
    core::NodeId m_insertParent = core::kNoNode;
    int m_insertRow = 0;
    std::vector<core::NodeId> m_inserted;
};

} // namespace workspace
