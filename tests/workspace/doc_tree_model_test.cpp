/*
 * Checks DocTreeModel, the Qt item model over a DocTree, by editing the tree directly and watching
 * what the model reports. Each Harness attaches a QAbstractItemModelTester, so every signal the
 * model sends is checked against the model's own answers while the edits happen. Scripted and
 * seeded random edits are followed by indexOf and nodeAt round trips, row counts and parent checks
 * against the tree. The batch tests count signals: a DocTree::Batch turns its edits into one
 * layoutChanged when the outermost batch ends, plus one before any reset made inside it.
 */
#include "workspace/doc_tree_model.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace core;
using workspace::DocTreeModel;

namespace {
// The tester aborts through QTest on a violation; with the Fatal mode a
// violation ends the test program, which CTest reports as a failure.
struct Harness {
    // Members are built in order, tree, model, tester, and destroyed in reverse, so the tester
    // goes first and the tree outlives the model that points at it.
    DocTree tree;
    DocTreeModel model{&tree};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};
} // namespace

TEST(DocTreeModel, ScriptedEditsKeepTheModelConsistent)
{
    Harness h;
    DocTree &t = h.tree;
    const NodeId root = t.addRoot("Path", "doc");
    const NodeId s = t.add(root, Relation::LastChild, "Scene_0_", "Scene");
    const NodeId sec = t.add(s, Relation::LastChild, "Section_0_0_", "Section");
    const NodeId e = t.add(sec, Relation::LastChild, "0000_0_0_00", "0 : end");
    // This node is a child of e, not of sec, so it does not count among sec's rows.
    t.add(e, Relation::LastChild, "0000_001", "0 : end");
    // Before e puts the comment under sec ahead of e, and the move below puts it after e, so sec
    // holds two rows either way.
    t.add(e, Relation::Before, "020005004100_0000222", "comment");
    t.setText(e, "changed");
    t.move(t.find("020005004100_0000222"), e, Relation::After);
    // The two rows of sec are e and the comment.
    EXPECT_EQ(h.model.rowCount(h.model.indexOf(sec)), 2);
    EXPECT_EQ(h.model.data(h.model.indexOf(e)).toString(), "changed");
    EXPECT_EQ(h.model.nodeAt(h.model.indexOf(e)), e);
    // Removing s takes its whole subtree, so root is left with no children.
    t.remove(s);
    EXPECT_EQ(h.model.rowCount(h.model.indexOf(root)), 0);
    t.clear();
    // After clear there is no root at all, so the top level has no rows.
    EXPECT_EQ(h.model.rowCount(), 0);
}

TEST(DocTreeModel, RandomEditsKeepTheModelConsistent)
{
    Harness h;
    DocTree &t = h.tree;
    t.addRoot("Path", "doc");
    // A fixed seed gives the same 3000 steps on every run, so a failure reproduces.
    QRandomGenerator rng(12345);
    int serial = 0;
    for (int step = 0; step < 3000; ++step) {
        // byIndex counts from 1 to count(), and bounded(n) gives 0 to n-1; with four nodes the
        // index is 1 to 4, and the root can be picked.
        const NodeId target = t.byIndex(1 + int(rng.bounded(t.count())));
        // 0 to 4 adds, 5 and 6 remove, 7 and 8 move, 9 sets text; a remove or move aimed at the
        // root falls through, so op 6 on the root only changes its text.
        const int op = int(rng.bounded(10));
        if (op < 5) {
            // The root takes only LastChild; any other target gets one of the Relation values 2, 3
            // or 4.
            const Relation rel = target == t.root() ? Relation::LastChild
                                                    : Relation(2 + int(rng.bounded(3)));
            // The serial keeps every key distinct: k1, k2 and so on.
            ++serial;
            t.add(target, rel, QString("k%1").arg(serial), QString::number(serial));
        } else if (op < 7 && target != t.root()) {
            t.remove(target);
        } else if (op < 9 && target != t.root()) {
            const NodeId other = t.byIndex(1 + int(rng.bounded(t.count())));
            const Relation rel = other == t.root() ? Relation::LastChild
                                                   : Relation(2 + int(rng.bounded(3)));
            t.move(target, other, rel);
        } else {
            t.setText(target, QString("t%1").arg(step));
        }
    }
    // Every node's index maps back to the node.
    for (int i = 1; i <= t.count(); ++i) {
        const NodeId n = t.byIndex(i);
        EXPECT_EQ(h.model.nodeAt(h.model.indexOf(n)), n);
    }
}

// Many changes in one batch reach a view as one relayout, not one lookup of
// each changed row; the expanded flag is no data change at all.
TEST(DocTreeModel, ChangesInABatchAreReportedOnceAtItsEnd)
{
    core::DocTree tree;
    workspace::DocTreeModel model(&tree);
    const core::NodeId root = tree.addRoot(QStringLiteral("Path"), QStringLiteral("Scenario"));
    std::vector<core::NodeId> nodes;
    for (int i = 0; i < 5; ++i)
        nodes.push_back(tree.add(root, core::Relation::LastChild, QStringLiteral("k%1").arg(i), QStringLiteral("t")));
    int dataChanged = 0, layoutChanged = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++dataChanged; });
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, [&] { ++layoutChanged; });

    // Outside a batch a single text change gives exactly one dataChanged.
    tree.setText(nodes[0], QStringLiteral("one"));
    EXPECT_EQ(dataChanged, 1);
    {
        const core::DocTree::Batch outer(tree);
        {
            const core::DocTree::Batch inner(tree);
            for (core::NodeId n : nodes)
                tree.setText(n, QStringLiteral("batched"));
        }
        // The inner batch has ended without a report; the still open outer batch holds it.
        EXPECT_EQ(layoutChanged, 0);
        // A key change inside the batch joins the same pending report.
        tree.setKey(nodes[1], QStringLiteral("k1b"));
    }
    // Five text changes and a key change give no dataChanged at all, only the single layoutChanged
    // when the outer batch closes.
    EXPECT_EQ(dataChanged, 1);
    EXPECT_EQ(layoutChanged, 1);
    EXPECT_EQ(model.data(model.indexOf(nodes[3])).toString(), QStringLiteral("batched"));

    // A batch that changed nothing says nothing.
    { const core::DocTree::Batch empty(tree); }
    tree.setExpanded(root, true);
    EXPECT_EQ(dataChanged, 1);
    EXPECT_EQ(layoutChanged, 1);
}

// Inserts, removes and moves inside batches reach the model's users as one
// layout change a batch: no row signals, every persistent index on its node
// afterwards (invalid once the node is gone), and the inserted nodes named.
TEST(DocTreeModel, StructuralChangesInABatchAreOneLayoutChangeWithIndexesOnTheirNodes)
{
    Harness h;
    DocTree &t = h.tree;
    t.addRoot("Path", "doc");
    QRandomGenerator rng(777);
    int serial = 0;
    // Sixty nodes, each appended under a node picked at random, give a 61-node tree of mixed
    // depth.
    for (int i = 0; i < 60; ++i)
        t.add(t.byIndex(1 + int(rng.bounded(t.count()))), Relation::LastChild, QString("k%1").arg(++serial), "t");
    // Any row signal counted here means the model reported a batch row by row.
    int rowSignals = 0, layouts = 0;
    for (auto signal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved,
                        &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(&h.model, signal, [&] { ++rowSignals; });
    QObject::connect(&h.model, &QAbstractItemModel::rowsMoved, [&] { ++rowSignals; });
    QObject::connect(&h.model, &QAbstractItemModel::layoutChanged, [&] { ++layouts; });
    std::vector<NodeId> arrived;
    // Only the last nodesInserted list is kept; it is cleared before each batch.
    QObject::connect(&h.model, &DocTreeModel::nodesInserted,
                     [&](const std::vector<NodeId> &nodes) { arrived = nodes; });

    for (int batch = 0; batch < 40; ++batch) {
        std::vector<std::pair<NodeId, QPersistentModelIndex>> held;
        // Every node is paired with a persistent index taken before the batch, to see where the
        // index lands afterwards.
        for (int i = 1; i <= t.count(); ++i)
            held.emplace_back(t.byIndex(i), QPersistentModelIndex(h.model.indexOf(t.byIndex(i))));
        std::vector<NodeId> added;
        arrived.clear();
        {
            const DocTree::Batch b(t);
            for (int step = 0; step < 8; ++step) {
                const NodeId target = t.byIndex(1 + int(rng.bounded(t.count())));
                const int op = int(rng.bounded(3));
                // The relation is chosen before the operation, so a move uses the relation picked
                // for its target.
                const Relation rel = target == t.root() ? Relation::LastChild : Relation(2 + int(rng.bounded(3)));
                if (op == 0) {
                    const NodeId n = t.add(target, rel, QString("k%1").arg(++serial), "t");
                    // A refused add returns kNoNode and is not expected in the report.
                    if (n != kNoNode)
                        added.push_back(n);
                } else if (op == 1 && target != t.root() && t.count() > 10) {
                    t.remove(target);
                } else if (target != t.root()) {
                    t.move(target, t.byIndex(1 + int(rng.bounded(t.count()))), rel);
                }
            }
        }
        // Stops at the first batch that sent row signals instead of piling up checks on top of it.
        ASSERT_EQ(rowSignals, 0);
        for (const auto &[node, index] : held) {
            if (!t.isValid(node)) {
                EXPECT_FALSE(index.isValid());
                continue;
            }
            EXPECT_EQ(QModelIndex(index), h.model.indexOf(node));
            EXPECT_EQ(index.row(), t.row(node));
            EXPECT_EQ(h.model.nodeAt(index.parent()), t.parent(node));
        }
        // A node added and then removed, or removed with an ancestor, in the same batch is gone
        // and must not be named; the rest must arrive in the order added.
        std::erase_if(added, [&](NodeId n) { return !t.isValid(n); });
        EXPECT_EQ(arrived, added);
    }
    // A batch whose eight steps were all skipped changes nothing and says nothing, so the count
    // lies between 1 and 40.
    EXPECT_GT(layouts, 0);
    EXPECT_LE(layouts, 40);

    // A reset inside a batch tells the layout change made so far first.
    layouts = 0;
    {
        const DocTree::Batch b(t);
        // The removal leaves a pending layout change before the reset.
        t.remove(t.lastChild(t.root()));
        t.clear();
        // The pending change is reported before the reset, while the batch is still open.
        EXPECT_EQ(layouts, 1);
        t.addRoot("Path", "again");
    }
    // The new root added after the reset gives the second layoutChanged when the batch ends.
    EXPECT_EQ(layouts, 2);
    EXPECT_EQ(h.model.rowCount(), 1);
    EXPECT_EQ(rowSignals, 0);
}
