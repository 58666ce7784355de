// Actions over many nodes reach a shown tree view as one layout change, with
// no row signals, and the view keeps its current node, its selection and its
// expanded rows through it.
#include "core/clipboard_ops.h"
#include "core/edit_history_test_doc.h"
#include "core/structure_edits.h"
#include "core/undo_redo.h"
#include "workspace/doc_tree_model.h"
#include "workspace/document.h"
#include "workspace/scenario_tree_view.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace edit_test;
using core::NodeId;

namespace {

const QByteArray A = plain(1), B = plain(2), C = plain(3), D = plain(4), E = plain(5);
const QByteArray F = plain(6), G = plain(7), H = plain(8), H1 = plain(0x21);
const QByteArray blk = fixtures::hexBytes("6E 00 04 00 32 00 00 00");

// Two Sections: A B C, a child event (blk holding D) and E in the first
// body; F G H in the second.
QByteArray sample()
{
    return eexFile({{lockedComment() + H1, A + B + C + childEvent(blk, D) + E}, {lockedComment(), F + G + H}});
}

// Every signal a model gives about its rows and layout, counted.
struct ModelSignals {
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
    explicit ModelSignals(QAbstractItemModel *m)
    {
        const std::pair<const char *, QMetaMethod> all[] = {
            {"rowsAboutToBeInserted", QMetaMethod::fromSignal(&QAbstractItemModel::rowsAboutToBeInserted)},
            {"rowsInserted", QMetaMethod::fromSignal(&QAbstractItemModel::rowsInserted)},
            {"rowsAboutToBeRemoved", QMetaMethod::fromSignal(&QAbstractItemModel::rowsAboutToBeRemoved)},
            {"rowsRemoved", QMetaMethod::fromSignal(&QAbstractItemModel::rowsRemoved)},
            {"rowsAboutToBeMoved", QMetaMethod::fromSignal(&QAbstractItemModel::rowsAboutToBeMoved)},
            {"rowsMoved", QMetaMethod::fromSignal(&QAbstractItemModel::rowsMoved)},
            {"modelReset", QMetaMethod::fromSignal(&QAbstractItemModel::modelReset)},
            {"layoutAboutToBeChanged", QMetaMethod::fromSignal(&QAbstractItemModel::layoutAboutToBeChanged)},
            {"layoutChanged", QMetaMethod::fromSignal(&QAbstractItemModel::layoutChanged)},
        };
        for (const auto &[name, method] : all)
            spies[QString::fromLatin1(name)] = std::make_unique<QSignalSpy>(m, method);
    }
    // "name=count" for every signal that came, in name order.
    std::string counts() const
    {
        QStringList out;
        for (const auto &[name, spy] : spies)
            if (spy->count())
                out << QStringLiteral("%1=%2").arg(name).arg(spy->count());
        return out.join(QStringLiteral(", ")).toStdString();
    }
};

struct ShownDoc {
    workspace::Document *doc = new workspace::Document(1);
    std::unique_ptr<workspace::ScenarioTreeView> view{doc->view()};
    Doc loaded{sample()};
    core::EditContext ctx{doc->tree(), loaded.serial, doc->history()};
    std::unique_ptr<QAbstractItemModelTester> tester;

    ShownDoc()
    {
        doc->tree().swapContent(loaded.tree);
        tester = std::make_unique<QAbstractItemModelTester>(
            doc->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        view->resize(400, 600);
        view->show();
        QApplication::processEvents();
    }
    core::DocTree &tree() const { return doc->tree(); }
    workspace::DocTreeModel *model() const { return doc->model(); }
    QModelIndex index(NodeId n) const { return model()->indexOf(n); }
    NodeId node(const QByteArray &record) const
    {
        const QString hex = fixtures::toHex(record);
        for (int i = 1; i <= tree().count(); ++i)
            if (core::recordPart(tree().key(tree().byIndex(i))).startsWith(hex))
                return tree().byIndex(i);
        ADD_FAILURE() << "no node " << hex.toStdString();
        return core::kNoNode;
    }
    NodeId section(int i) const { return tree().child(tree().firstChild(tree().root()), i); }
    NodeId body(int i) const { return tree().lastChild(section(i)); }
    QStringList keys(std::initializer_list<QByteArray> records) const
    {
        QStringList out;
        for (const QByteArray &r : records)
            out << tree().key(node(r));
        return out;
    }
    // Every node with children and whether the view shows it expanded.
    std::map<NodeId, bool> folds() const
    {
        std::map<NodeId, bool> out;
        for (NodeId n = tree().root(); n != core::kNoNode; n = tree().nextInOrder(n))
            if (tree().childCount(n) > 0)
                out[n] = view->isExpanded(index(n));
        return out;
    }
    NodeId current() const { return model()->nodeAt(view->currentIndex()); }
    // The rows the view shows, top to bottom, and the nodes it should show:
    // the tree in display order without what lies under a folded node.
    std::vector<NodeId> shownRows() const
    {
        std::vector<NodeId> out;
        for (QModelIndex i = index(tree().root()); i.isValid(); i = view->indexBelow(i))
            out.push_back(model()->nodeAt(i));
        return out;
    }
    std::vector<NodeId> rowsToShow() const
    {
        std::vector<NodeId> out;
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

struct Case {
    const char *name;
    // Run before the signals are counted (a copy, a first move).
    std::function<void(ShownDoc &, core::Clipboard &)> prepare;
    std::function<core::EditResult(ShownDoc &, core::Clipboard &)> act;
};

} // namespace

TEST(TreeViewBatch, AMultiNodeActionIsOneLayoutChangeThatKeepsCurrentSelectionAndFolds)
{
    const Case cases[] = {
        {"cut of runs in two lists", nullptr,
         [](ShownDoc &d, core::Clipboard &c) {
             return core::cutNodes(d.ctx, d.node(A), d.keys({A, C, E, G}), c);
         }},
        {"delete of runs in two lists", nullptr,
         [](ShownDoc &d, core::Clipboard &) { return core::deleteNodes(d.ctx, d.node(A), d.keys({A, C, E, G})); }},
        {"paste of three nodes, a child event among them",
         [](ShownDoc &d, core::Clipboard &c) {
             ASSERT_TRUE(core::copyNodes(d.tree(), d.node(A), d.keys({A, blk, G}), c).ok);
         },
         [](ShownDoc &d, core::Clipboard &c) { return core::pasteNodes(d.ctx, c, d.node(H)); }},
        {"move down of a selection in two lists", nullptr,
         [](ShownDoc &d, core::Clipboard &) { return core::moveDown(d.ctx, d.node(A), d.keys({A, C, F})); }},
        {"undo of that move",
         [](ShownDoc &d, core::Clipboard &) { ASSERT_TRUE(core::moveDown(d.ctx, d.node(A), d.keys({A, C, F})).ok); },
         [](ShownDoc &d, core::Clipboard &) { return core::undo(d.ctx); }},
        {"redo of that move",
         [](ShownDoc &d, core::Clipboard &) {
             ASSERT_TRUE(core::moveDown(d.ctx, d.node(A), d.keys({A, C, F})).ok);
             ASSERT_TRUE(core::undo(d.ctx).ok);
         },
         [](ShownDoc &d, core::Clipboard &) { return core::redo(d.ctx); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ShownDoc d;
        core::Clipboard clipboard;
        // The lists shown, the child event's block open, the second Section
        // folded; B current.
        for (NodeId n : {d.section(0), d.body(0), d.node(blk), d.body(1)})
            d.view->expand(d.index(n));
        d.view->collapse(d.index(d.section(1)));
        const NodeId b = d.node(B);
        d.view->selectNode(b);
        if (c.prepare)
            c.prepare(d, clipboard);
        QApplication::processEvents();
        const std::map<NodeId, bool> folds = d.folds();

        ModelSignals seen(d.model());
        const core::EditResult r = c.act(d, clipboard);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(seen.counts(), "layoutAboutToBeChanged=1, layoutChanged=1");

        EXPECT_EQ(d.current(), b);
        EXPECT_TRUE(d.view->selectionModel()->isSelected(d.index(b)));
        EXPECT_EQ(d.view->selectionModel()->selectedIndexes().size(), 1);
        for (const auto &[n, expanded] : folds)
            if (d.tree().isValid(n))
                EXPECT_EQ(d.view->isExpanded(d.index(n)), expanded) << d.tree().text(n).toStdString();
        EXPECT_EQ(d.shownRows(), d.rowsToShow());
    }
}

// What a multi-node paste inserts comes up in the view as its flags say:
// the child event's block cut open is shown open.
TEST(TreeViewBatch, PastedBranchesShowTheirExpandedFlags)
{
    ShownDoc d;
    core::Clipboard clipboard;
    d.view->expand(d.index(d.body(0)));
    d.view->expand(d.index(d.node(blk)));
    ASSERT_TRUE(d.tree().expanded(d.node(blk)));
    // A multi-selection is cut with its expanded flags.
    ASSERT_TRUE(core::cutNodes(d.ctx, d.node(B), d.keys({B, blk}), clipboard).ok);
    const NodeId e = d.node(E);
    ASSERT_TRUE(core::pasteNodes(d.ctx, clipboard, e).ok);
    const NodeId pastedBlock = d.tree().previous(e);
    ASSERT_EQ(d.tree().childCount(pastedBlock), 2);  // D and the end node
    ASSERT_TRUE(d.tree().expanded(pastedBlock));
    EXPECT_TRUE(d.view->isExpanded(d.index(pastedBlock)));
    EXPECT_FALSE(d.view->isExpanded(d.index(d.tree().child(pastedBlock, 0))));
}

// When the action removes the current node, the view makes a neighbour
// current, as a removed row under the current one does, and the tree's
// selected node follows.
TEST(TreeViewBatch, ACutOfTheCurrentNodeLeavesANeighbourCurrent)
{
    struct Removal {
        const char *name;
        std::initializer_list<QByteArray> cut;
        QByteArray current;
    };
    const Removal removals[] = {
        {"current first of the run", {B, C}, B},
        {"current last of the run", {G, H}, H},
        {"runs in two lists", {A, C, G}, C},
    };
    for (const Removal &c : removals) {
        SCOPED_TRACE(c.name);
        ShownDoc d;
        core::Clipboard clipboard;
        d.view->expand(d.index(d.body(0)));
        d.view->expand(d.index(d.body(1)));
        d.view->selectNode(d.node(c.current));
        const NodeId parent = d.tree().parent(d.node(c.current));
        const int row = d.tree().row(d.node(c.current));
        ASSERT_TRUE(core::cutNodes(d.ctx, d.node(c.current), d.keys(c.cut), clipboard).ok);
        const NodeId now = d.current();
        ASSERT_NE(now, core::kNoNode);
        EXPECT_EQ(d.tree().selected(), now);
        EXPECT_EQ(d.tree().parent(now), parent);
        EXPECT_TRUE(d.tree().row(now) == row || d.tree().row(now) == row - 1);
    }
}
