// An action that records several undo steps (a multi-selection delete or
// cut, a paste of several nodes) leaves states between its start and its end
// that undo and redo reach. Each of them keeps saveable every Section that
// saved before the action, or the action is refused whole, changing nothing.
//
// The case behind it: a command whose second tag is damaged (0x32 with 72 00
// where 02 00 belongs) and whose first value makes the bytes behind its code
// word read as a command, so a nested list seems to follow whatever stands
// before it. A record ending in the marker word 01 00 two places before it
// makes the command in between read as the block of an assumed child event:
// the Section no longer reads back. Deleting the two commands after such a
// record together leaves it directly before the damaged one, which is fine,
// but one undo lands where only one of them is back.
#include "core/edit_units.h"
#include "core/section_check.h"
#include "core/structure_edits.h"
#include "core/undo_redo.h"
#include "edit_history_test_doc.h"
#include "fixtures/damaged_variants.h"
#include "fixtures/scenario_generator.h"
#include "fixtures/tree_walk.h"

#include <iostream>
#include <random>

using namespace core;
using namespace edit_test;
using fixtures::hexBytes;

namespace {

// P1 ends in the marker word 01 00; the others do not.
const QByteArray P1 = plain(1), P2 = plain(2), P3 = plain(3), P4 = plain(4), P5 = plain(5);

QByteArray damaged32()
{
    return hexBytes("32 00 40 00 48 00 72 00 FF FF 04 00 00 00 00 00 04 00 00 00 00 00 04 00 00 00 00 00 2B 00 FF FF");
}

// The Sections that read back now, by Scene and Section number.
std::vector<bool> savingSections(const DocTree &tree)
{
    std::vector<bool> out;
    for (NodeId sc = tree.firstChild(tree.root()); sc != kNoNode; sc = tree.next(sc))
        for (NodeId s = tree.firstChild(sc); s != kNoNode; s = tree.next(s))
            out.push_back(eexCheckSection(tree, s).ok);
    return out;
}

// The oracle: every Section that saved before still does, and when the whole
// document saved before, its save reads back.
::testing::AssertionResult stillSaves(const DocTree &tree, const std::vector<bool> &before, bool wholeBefore)
{
    const std::vector<bool> now = savingSections(tree);
    if (now.size() != before.size())
        return ::testing::AssertionFailure() << "the Sections changed in number";
    for (std::size_t i = 0; i < now.size(); ++i)
        if (before[i] && !now[i])
            return ::testing::AssertionFailure() << "Section " << i + 1 << " no longer saves";
    if (wholeBefore) {
        const EexSerializeResult s = eexSerializeChecked(tree);
        if (!s.ok)
            return ::testing::AssertionFailure() << s.message.toStdString();
    }
    return ::testing::AssertionSuccess();
}

NodeId inBody(const Doc &d, const QByteArray &record, int section = 0)
{
    for (NodeId n = d.tree.firstChild(d.headEnd(section)); n != kNoNode; n = d.tree.next(n))
        if (recordPart(d.tree.key(n)) == fixtures::toHex(record))
            return n;
    return kNoNode;
}

enum class Action { Delete, Cut, Paste };

struct StepsCase {
    const char *name;
    Action action;
    std::vector<QByteArray> picked;  // in selection order
    QByteArray target;               // a paste goes in front of it
    bool refused;
};

// Body: P1, P3, P2, the damaged 0x32, P4 (saves: P2 stands between P3 and it).
TEST(UndoStates, AnActionWhoseInBetweenStateWouldNotSaveIsRefusedWhole)
{
    const QByteArray file = eexFile({{lockedComment(), P5}, {lockedComment(), P1 + P3 + P2 + damaged32() + P4}});
    const StepsCase cases[] = {
        // P1 then stands before P2, then before P3, the command before 0x32.
        {"delete P3, P2", Action::Delete, {P3, P2}, {}, true},
        {"delete P2, P3", Action::Delete, {P2, P3}, {}, true},
        {"cut P3, P2", Action::Cut, {P3, P2}, {}, true},
        // P1 first: P3, P2, 0x32 and then P2, 0x32 save; the other order
        // passes through P1, P2, 0x32.
        {"delete P1, P3", Action::Delete, {P1, P3}, {}, false},
        {"delete P3, P1", Action::Delete, {P3, P1}, {}, true},
        {"cut P1, P3", Action::Cut, {P1, P3}, {}, false},
        {"delete P4, P3, P1", Action::Delete, {P4, P3, P1}, {}, true},
        {"delete P1, P4, P3", Action::Delete, {P1, P4, P3}, {}, false},
        // Copies of P1 and P4 in front of P2: after the first, P1 stands
        // before P2; after both, P4 does.
        {"paste P1, P4 before P2", Action::Paste, {P1, P4}, P2, true},
        {"paste P4, P1 before P3", Action::Paste, {P4, P1}, P3, false},
        {"paste P1, P4 before P3", Action::Paste, {P1, P4}, P3, false},
    };
    for (const StepsCase &c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(file);
        ASSERT_TRUE(eexSerializeChecked(d.tree).ok);
        // A step already on the stack, elsewhere.
        ASSERT_TRUE(deleteNodes(d.ctx, inBody(d, P5, 0)).ok);
        const auto before = fixtures::treeNodes(d.tree);
        const KeySerial serial = d.serial;
        QStringList keys;
        for (const QByteArray &r : c.picked)
            keys << d.tree.key(inBody(d, r, 1));
        Clipboard clipboard;
        EditResult r;
        switch (c.action) {
        case Action::Delete: r = deleteNodes(d.ctx, kNoNode, keys); break;
        case Action::Cut: r = cutNodes(d.ctx, kNoNode, keys, clipboard); break;
        case Action::Paste:
            ASSERT_TRUE(copyNodes(d.tree, kNoNode, keys, clipboard).ok);
            r = pasteNodes(d.ctx, clipboard, inBody(d, c.target, 1));
            break;
        }
        if (!c.refused) {
            EXPECT_TRUE(r.ok) << r.message.toStdString();
            EXPECT_EQ(d.history.undoStepCount(), 1 + int(c.picked.size()));
            // Every state undo and redo reach saves.
            const auto after = fixtures::treeNodes(d.tree);
            for (std::size_t i = 0; i < c.picked.size(); ++i) {
                ASSERT_TRUE(undo(d.ctx).ok);
                EXPECT_TRUE(eexSerializeChecked(d.tree).ok) << "after undo " << i + 1;
            }
            EXPECT_EQ(fixtures::treeNodes(d.tree), before);
            for (std::size_t i = 0; i < c.picked.size(); ++i) {
                ASSERT_TRUE(redo(d.ctx).ok);
                EXPECT_TRUE(eexSerializeChecked(d.tree).ok) << "after redo " << i + 1;
            }
            EXPECT_EQ(fixtures::treeNodes(d.tree), after);
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.changed);
        EXPECT_TRUE(r.message.contains(QStringLiteral("실행 취소로 돌아가는 중간 단계")))
            << r.message.toStdString();
        // Named by a node the author picked, among its siblings.
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("Scene 1, Section 2, "))) << r.message.toStdString();
        EXPECT_EQ(r.refusedSection, d.section(1));
        EXPECT_EQ(fixtures::treeNodes(d.tree), before);
        EXPECT_EQ(d.history.undoStepCount(), 1);
        EXPECT_EQ(d.serial, serial);
        if (c.action == Action::Cut)
            EXPECT_TRUE(clipboard.isEmpty());
        // The step from before is still the one undo reverts.
        ASSERT_TRUE(undo(d.ctx).ok);
        EXPECT_NE(inBody(d, P5, 0), kNoNode);
    }
}

// A damaged Section as the generator's files never hold it: random lists of
// commands, a record ending in the marker word here and there, and the
// damaged 0x32 behind them, also inside a child event's nested list.
QByteArray riskyList(std::mt19937_64 &rng, int depth, int &serial)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    QByteArray out;
    for (int n = pick(3, 7); n > 0; --n) {
        const int kind = pick(0, 9);
        if (kind <= 2)
            out += P1;
        else if (kind <= 4)
            out += damaged32();
        else if (kind == 5 && depth < 2)
            out += childEvent(hexBytes("6E 00 04 00 32 00 00 00"), riskyList(rng, depth + 1, serial));
        else
            out += plain(0x10 + (serial++ % 0xE0));
    }
    return out;
}

// The siblings a multi-selection may pick in a list: commands that can be
// deleted, a child event by its block.
std::vector<NodeId> deletable(const DocTree &tree, NodeId parent)
{
    std::vector<NodeId> out;
    for (NodeId n = tree.firstChild(parent); n != kNoNode; n = tree.next(n))
        if (isCommandNode(tree, n) && canDelete(tree, n) && !isMarkerNode(tree, n))
            out.push_back(n);
    return out;
}

// The property: over damaged variants of generated scenarios and over
// damaged Sections built for it, a multi-selection delete or cut of 2 to 4
// siblings either is refused with the document as it was, or every state
// undo and redo then reach keeps saveable each Section that saved before.
TEST(UndoStates, EveryStateUndoAndRedoReachAfterAMultiSelectionDeleteOrCutSaves)
{
    std::vector<QByteArray> files;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        fixtures::GeneratorOptions options;
        options.maxScenes = 1;
        options.maxSections = 2;
        options.maxBody = 8;
        options.maxNested = 4;
        options.maxDepth = 2;
        options.armyTables = false;
        const fixtures::GenScenario scenario = fixtures::ScenarioGenerator(seed, options).scenario();
        for (const QByteArray &v : fixtures::damagedVariants(scenario, 8, seed * 613))
            files.push_back(v);
    }
    std::mt19937_64 rng(43);
    for (int i = 0; i < 60; ++i) {
        int serial = 0;
        files.push_back(eexFile({{lockedComment(), riskyList(rng, 0, serial)}, {lockedComment(), P5}}));
    }
    int made = 0, refused = 0, refusedBetween = 0, statesChecked = 0;
    for (std::size_t f = 0; f < files.size(); ++f) {
        Doc d;
        if (!eexLoad(files[f], QStringLiteral("t.eex"), d.tree, d.serial).ok)
            continue;
        const std::vector<bool> sections = savingSections(d.tree);
        const bool whole = eexSerializeChecked(d.tree).ok;
        // Lists with at least two siblings to pick.
        std::vector<NodeId> lists;
        for (int i = 1; i <= d.tree.count(); ++i)
            if (deletable(d.tree, d.tree.byIndex(i)).size() >= 2)
                lists.push_back(d.tree.byIndex(i));
        for (int round = 0; round < 6 && !lists.empty(); ++round) {
            const NodeId list = lists[std::uniform_int_distribution<std::size_t>(0, lists.size() - 1)(rng)];
            std::vector<NodeId> pool = deletable(d.tree, list);
            std::shuffle(pool.begin(), pool.end(), rng);
            const std::size_t count = std::min<std::size_t>(pool.size(), std::uniform_int_distribution<std::size_t>(2, 4)(rng));
            QStringList keys;
            for (std::size_t k = 0; k < count; ++k)
                keys << d.tree.key(pool[k]);
            const bool cut = round % 2 == 1;
            const std::string name = "file " + std::to_string(f) + " round " + std::to_string(round) +
                                     (cut ? " cut " : " delete ") + keys.join(u' ').toStdString();
            const auto before = fixtures::treeNodes(d.tree);
            const int steps = d.history.undoStepCount();
            Clipboard clipboard;
            const EditResult r = cut ? cutNodes(d.ctx, kNoNode, keys, clipboard) : deleteNodes(d.ctx, kNoNode, keys);
            if (!r.changed) {
                ++refused;
                refusedBetween += r.message.contains(QStringLiteral("중간 단계"));
                ASSERT_EQ(fixtures::treeNodes(d.tree), before) << name;
                ASSERT_EQ(d.history.undoStepCount(), steps) << name;
                continue;
            }
            ++made;
            const auto after = fixtures::treeNodes(d.tree);
            const int added = d.history.undoStepCount() - steps;
            ASSERT_TRUE(stillSaves(d.tree, sections, whole)) << name;
            for (int k = 0; k < added; ++k) {
                ASSERT_TRUE(undo(d.ctx).ok) << name;
                ++statesChecked;
                ASSERT_TRUE(stillSaves(d.tree, sections, whole)) << name << ", undo " << k + 1;
            }
            ASSERT_EQ(fixtures::treeNodes(d.tree), before) << name;
            for (int k = 0; k < added; ++k) {
                ASSERT_TRUE(redo(d.ctx).ok) << name;
                ++statesChecked;
                ASSERT_TRUE(stillSaves(d.tree, sections, whole)) << name << ", redo " << k + 1;
            }
            ASSERT_EQ(fixtures::treeNodes(d.tree), after) << name;
            // Back to the file's state for the next round.
            for (int k = 0; k < added; ++k)
                ASSERT_TRUE(undo(d.ctx).ok) << name;
        }
    }
    EXPECT_GT(made, 200);
    EXPECT_GT(refusedBetween, 5);
    std::cout << made << " actions made (" << statesChecked << " states checked), " << refused << " refused ("
              << refusedBetween << " for a state between)\n";
}

} // namespace
