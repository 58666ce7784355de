// Random multi-node actions on a shown tree, with random folds, current node
// and multi-selection: after every step the model agrees with the tree, every
// persistent index names its node (or is invalid once the node is gone), and
// the view keeps its current node, selection and folds.
#include "core/clipboard_ops.h"
#include "core/edit_history_test_doc.h"
#include "core/structure_edits.h"
#include "core/undo_redo.h"
#include "workspace/doc_tree_model.h"
#include "workspace/document.h"
#include "workspace/scenario_tree_view.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

using namespace edit_test;
using core::kNoNode;
using core::NodeId;

namespace {

// Fixed header bytes passed to every childEvent call in sample().
const QByteArray blk = fixtures::hexBytes("6E 00 04 00 32 00 00 00");

// Three Sections; child events nested two deep in the first and the third.
QByteArray sample()
{
    // v numbers the plain commands 1 to 20 in document order, so each gets its own record. The
    // first section holds 1–9, the second 10–13 and the third 14–20.
    int v = 1;
    auto run = [&v](int n) {
        QByteArray out;
        for (int i = 0; i < n; ++i)
            out += plain(v++);
        return out;
    };
    // Gives 1,2,3, then a child event with 4,5 and a nested child event with 6,7, then 8,9.
    const QByteArray first = run(3) + childEvent(blk, run(2) + childEvent(blk, run(2))) + run(2);
    const QByteArray second = run(4);
    // Gives 14, a child event with 15–17, then 18,19, and last a child event whose only content is
    // another child event holding 20.
    const QByteArray third = run(1) + childEvent(blk, run(3)) + run(2) + childEvent(blk, childEvent(blk, run(1)));
    return eexFile({{lockedComment() + plain(0x60), first}, {lockedComment(), second}, {lockedComment(), third}});
}

// kActionNames follows the enumerators' order, and runSeed draws among them with pick(8), so the
// array and that count must change together with the enum.
enum class Action { Cut, Delete, Paste, MoveUp, MoveDown, QuickAdd, Undo, Redo };
const char *const kActionNames[] = {"cut", "delete", "paste", "move up", "move down", "quick add", "undo", "redo"};

// A shown tree view over one document loaded from sample(), with its own clipboard and a generator
// seeded once, so a seed replays the same steps.
struct RandomDoc {
    workspace::Document *doc = new workspace::Document(1);
    std::unique_ptr<workspace::ScenarioTreeView> view{doc->view()};
    Doc loaded{sample()};
    // Declared after doc and loaded because it is built from doc's tree and history and from
    // loaded's serial, and members initialise in declaration order.
    core::EditContext ctx{doc->tree(), loaded.serial, doc->history()};
    std::unique_ptr<QAbstractItemModelTester> tester;
    core::Clipboard clipboard;
    std::mt19937 rng;

    explicit RandomDoc(unsigned seed) : rng(seed)
    {
        // The document's tree swaps in the loaded content before the tester and the view start
        // watching the model.
        doc->tree().swapContent(loaded.tree);
        // In Fatal mode the tester aborts on the first inconsistency in any model change during
        // later edits.
        tester = std::make_unique<QAbstractItemModelTester>(
            doc->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        view->resize(400, 600);
        view->show();
        QApplication::processEvents();
    }
    core::DocTree &tree() const { return doc->tree(); }
    workspace::DocTreeModel *model() const { return doc->model(); }
    QModelIndex index(NodeId n) const { return model()->indexOf(n); }
    NodeId current() const { return model()->nodeAt(view->currentIndex()); }
    // Uniform over 0..n-1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Pre-order list of every node, starting at the root; empty when the tree has no root.
    std::vector<NodeId> allNodes() const
    {
        std::vector<NodeId> out;
        for (NodeId n = tree().root(); n != kNoNode; n = tree().nextInOrder(n))
            out.push_back(n);
        return out;
    }
    // Everything below the Sections' bodies, nested lists included.
    std::vector<NodeId> commands() const
    {
        std::vector<NodeId> out;
        const NodeId scene = tree().firstChild(tree().root());
        for (int s = 0; s < tree().childCount(scene); ++s) {
            const NodeId body = tree().lastChild(tree().child(scene, s));
            for (NodeId n : allNodes())
                if (n != body && tree().isAncestor(body, n))
                    out.push_back(n);
        }
        return out;
    }
    QStringList randomKeys()
    {
        const std::vector<NodeId> all = commands();
        QStringList keys;
        // One to six draws are made and repeats are dropped, so fewer keys can come back, and none
        // when there are no commands.
        const int count = 1 + pick(6);
        for (int i = 0; i < count && !all.empty(); ++i) {
            const QString key = tree().key(all[pick(int(all.size()))]);
            if (!keys.contains(key))
                keys << key;
        }
        return keys;
    }
    // Each node with children is expanded two times in three and folded otherwise.
    void randomFolds()
    {
        for (NodeId n : allNodes())
            if (tree().childCount(n) > 0)
                view->setExpanded(index(n), pick(3) != 0);
    }
    NodeId randomNode()
    {
        // One time in four the pick is from every node, including the root, sections and bodies;
        // otherwise it is from commands only. The root is returned when the pool is empty.
        const std::vector<NodeId> pool = pick(4) == 0 ? allNodes() : commands();
        return pool.empty() ? tree().root() : pool[pick(int(pool.size()))];
    }

    core::EditResult act(Action a)
    {
        const NodeId at = randomNode();
        switch (a) {
        case Action::Cut: return core::cutNodes(ctx, at, randomKeys(), clipboard);
        case Action::Delete: return core::deleteNodes(ctx, at, randomKeys());
        case Action::Paste:
            // Fresh keys are copied when the clipboard is empty, and one time in three otherwise.
            // The paste then goes to a second random node, so sources and targets differ.
            if (clipboard.isEmpty() || pick(3) == 0)
                (void)core::copyNodes(tree(), at, randomKeys(), clipboard);
            return core::pasteNodes(ctx, clipboard, randomNode());
        // One time in four the move is given an empty key list.
        case Action::MoveUp: return core::moveUp(ctx, at, pick(4) ? randomKeys() : QStringList());
        case Action::MoveDown: return core::moveDown(ctx, at, pick(4) ? randomKeys() : QStringList());
        case Action::QuickAdd: return core::addCommand(ctx, at, 0x14);
        case Action::Undo: return core::undo(ctx);
        case Action::Redo: return core::redo(ctx);
        }
        return {};
    }

    // The model answers as the tree stands, from the top down.
    void expectModelMatchesTree() const
    {
        // The model has a single top row for the root, or none when the tree is empty.
        ASSERT_EQ(model()->rowCount(), tree().root() == kNoNode ? 0 : 1);
        for (NodeId n : allNodes()) {
            const QModelIndex i = index(n);
            ASSERT_TRUE(i.isValid());
            ASSERT_EQ(model()->rowCount(i), tree().childCount(n));
            for (int r = 0; r < tree().childCount(n); ++r) {
                const QModelIndex c = model()->index(r, 0, i);
                ASSERT_EQ(model()->nodeAt(c), tree().child(n, r));
                ASSERT_EQ(c.parent(), i);
            }
            // The row one past the last child must give an invalid index.
            ASSERT_FALSE(model()->index(tree().childCount(n), 0, i).isValid());
        }
    }
    std::vector<NodeId> shownRows() const
    {
        std::vector<NodeId> out;
        // Collects rows as the view lays them out, following indexBelow down from the root row.
        for (QModelIndex i = index(tree().root()); i.isValid(); i = view->indexBelow(i))
            out.push_back(model()->nodeAt(i));
        return out;
    }
    std::vector<NodeId> rowsToShow() const
    {
        std::vector<NodeId> out;
        // A pre-order walk that enters only expanded nodes. Children are pushed last to first so
        // they pop in row order, giving the rows the current folds should show.
        std::vector<NodeId> stack{tree().root()};
        while (!stack.empty()) {
            const NodeId n = stack.back();
            stack.pop_back();
            out.push_back(n);
            if (view->isExpanded(index(n)))
                for (int r = tree().childCount(n) - 1; r >= 0; --r)
                    stack.push_back(tree().child(n, r));
        }
        return out;
    }
};

// Runs one seed's steps and adds each successful action to done. A failing ASSERT ends only this
// call, so the caller checks for fatal failures.
void runSeed(unsigned seed, int steps, std::map<Action, int> &done)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomDoc d(seed);
    for (int step = 0; step < steps; ++step) {
        const Action a = Action(d.pick(8));
        SCOPED_TRACE("step " + std::to_string(step) + ": " + kActionNames[int(a)]);
        // On one step in three the folds are reshuffled before a random node is made current.
        if (d.pick(3) == 0)
            d.randomFolds();
        d.view->selectNode(d.randomNode());
        QApplication::processEvents();

        // Taken before the action: the current node, the fold of each node with children, and
        // persistent indexes for about a third of the nodes.
        const NodeId current = d.current();
        std::map<NodeId, bool> folds;
        std::vector<std::pair<QPersistentModelIndex, NodeId>> held;
        for (NodeId n : d.allNodes()) {
            if (d.tree().childCount(n) > 0)
                folds[n] = d.view->isExpanded(d.index(n));
            if (d.pick(3) == 0)
                held.emplace_back(d.index(n), n);
        }

        // Only results marked ok count toward done; refused actions still go through every check
        // below.
        if (d.act(a).ok)
            ++done[a];
        QApplication::processEvents();

        ASSERT_NO_FATAL_FAILURE(d.expectModelMatchesTree());
        // A persistent index must follow its node to its new row, or become invalid once the node
        // was removed.
        for (const auto &[p, n] : held) {
            if (d.tree().isValid(n))
                ASSERT_EQ(QModelIndex(p), d.index(n)) << "node " << n;
            else
                ASSERT_FALSE(p.isValid()) << "removed node " << n;
        }
        const NodeId now = d.current();
        // If the current node survived, it stays current and is the only selected index. Otherwise
        // the view must have moved to some node that still exists.
        if (d.tree().isValid(current)) {
            ASSERT_EQ(now, current);
            const QModelIndexList selected = d.view->selectionModel()->selectedIndexes();
            ASSERT_EQ(selected.size(), 1);
            ASSERT_EQ(selected.front(), d.index(current));
        } else {
            ASSERT_NE(now, kNoNode);
            ASSERT_TRUE(d.tree().isValid(now));
            // Undo and redo name the node they restored; the window shows it.
            if (a != Action::Undo && a != Action::Redo)
                ASSERT_EQ(d.tree().selected(), now);
        }
        for (const QModelIndex &i : d.view->selectionModel()->selectedIndexes())
            ASSERT_TRUE(d.tree().isValid(d.model()->nodeAt(i)));
        // Nodes that still exist and still have children keep the fold they had before the action.
        for (const auto &[n, expanded] : folds) {
            if (d.tree().isValid(n) && d.tree().childCount(n) > 0)
                ASSERT_EQ(d.view->isExpanded(d.index(n)), expanded) << "node " << n;
        }
        // The rows the view shows must be exactly those its folds imply.
        ASSERT_EQ(d.shownRows(), d.rowsToShow());
    }
}

} // namespace

TEST(TreeViewBatchRandom, RandomMultiNodeActionsKeepModelViewAndPersistentIndexes)
{
    std::map<Action, int> done;
    // Runs 40 seeds of 60 steps each, 2400 actions in all. The loop stops at the first fatal
    // failure, since that only returned from runSeed.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        runSeed(seed, 60, done);
        if (testing::Test::HasFatalFailure())
            return;
    }
    // Every kind of action went through many times, not only its refusals.
    for (int a = 0; a < 8; ++a)
        EXPECT_GE(done[Action(a)], 20) << kActionNames[a];
}
