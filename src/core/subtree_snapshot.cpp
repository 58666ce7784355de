/*
 * Copies a node's branch into a detached NodeSnapshot, puts runs of snapshots back into a DocTree,
 * and takes runs of siblings out. Inserting works in two passes. Planner first walks every
 * snapshot, claims each key against both the tree and the keys it has already planned, and
 * rebuilds every nested-length word from the byte length of its list. Only when planning, the
 * Section budget and the enclosing words all pass are the nodes added, and the enclosing words
 * then grow through keyEdit. removeRun checks that the nodes are one run of siblings and shrinks
 * the enclosing words before any node is removed.
 */
#include "core/subtree_snapshot.h"

#include "core/edit_units.h"
#include "core/eex_layout.h"
#include "core/key_codec.h"
#include "core/key_edit.h"

#include <QSet>

#include <algorithm>

namespace core {

namespace {

// A command with children holds them in a nested list and ends its record
// with the list's length word, whatever its code; only a Section's head end
// (the body holder, a child of the Section) holds its list without one.
bool snapshotHoldsList(const NodeSnapshot &s, bool underSection)
{
    // A key with a negative keyCode carries no record, so it never holds a list word. The children
    // of a Section snapshot are planned with underSection true, which keeps the body holder from
    // being given a word.
    return !s.children.empty() && !underSection && keyCode(s.key) >= 0;
}

// The snapshot's branch with every key as it will be inserted.
struct PlannedNode {
    QString key;
    const NodeSnapshot *source = nullptr;
    std::vector<PlannedNode> children;
};

class Planner
{
public:
    Planner(const DocTree &tree, KeySerial serial, SnapshotKeys keys) : m_tree(tree), m_serial(serial), m_keys(keys) {}

    // Plans the branch and returns its byte length; sets m_error on a fault.
    int plan(const NodeSnapshot &s, PlannedNode &out, bool underSection = false)
    {
        // source points into the caller's run, so a PlannedNode is only good while that run lives.
        out.source = &s;
        int nested = 0;
        out.children.resize(s.children.size());
        // Children are planned first because their summed byte lengths are the value the parent's
        // nested-length word must hold.
        for (std::size_t i = 0; i < s.children.size(); ++i)
            nested += plan(s.children[i], out.children[i], isSectionSnapshot(s));
        QString base = s.key;
        if (snapshotHoldsList(s, underSection)) {
            const QStringView rec = recordPart(s.key);
            // A failure does not stop planning. The rest of the branch is still walked and keys
            // are still claimed, but insertSnapshots throws the whole plan away once error() is
            // set.
            if (nested > kMaxNestedLength)
                fail(InsertError::NestedTooLong);
            // The last four hex digits of the record part are replaced by a two-byte word made
            // from nested, and the suffix is kept. For example, a record part "AABBCCDD" keeps
            // "AABB" and loses "CCDD". A record shorter than eight digits has no room for that
            // word.
            if (rec.size() >= 8)
                base = rec.left(rec.size() - 4).toString() + longToHex(nested, 2, true) + keySuffix(s.key).toString();
            else
                fail(InsertError::NestedWordUnusable);
        }
        out.key = claim(base);
        // The node's own bytes are measured on the rebuilt key. Returning own plus nested gives
        // the parent the exact sum it needs for its own word.
        const int own = keyCode(s.key) >= 0 ? recordLength(base) : 0;
        return own + nested;
    }

    KeySerial serial() const { return m_serial; }
    InsertError error() const { return m_error; }

private:
    void fail(InsertError e)
    {
        // Only the first fault is kept, so error() reports the earliest cause found.
        if (m_error == InsertError::None)
            m_error = e;
    }

    // Looking in m_planned as well as the tree keeps two snapshots of one run that share a base
    // from both being given the same key.
    bool taken(const QString &key) const { return m_tree.contains(key) || m_planned.contains(key); }

    QString claim(const QString &base)
    {
        QString key = base;
        if (m_keys == SnapshotKeys::Fresh) {
            // For example, with base "X" and serial 5, the key tried first is "X5", then "X6", and
            // so on while each is taken. The serial ends one past the number used, so the next
            // claim starts fresh.
            key = base + QString::number(m_serial);
            while (taken(key))
                key = base + QString::number(++m_serial);
            ++m_serial;
        } else if (taken(key)) {
            fail(InsertError::KeyTaken);
        }
        // The key is marked as planned even after a KeyTaken fault, so later snapshots in the run
        // cannot claim it either.
        m_planned.insert(key);
        return key;
    }

    const DocTree &m_tree;
    KeySerial m_serial;
    SnapshotKeys m_keys;
    QSet<QString> m_planned;
    InsertError m_error = InsertError::None;
};

NodeId addPlanned(DocTree &tree, NodeId relative, Relation where, const PlannedNode &p)
{
    const NodeId n = tree.add(relative, where, p.key, p.source->text);
    if (n == kNoNode)
        return kNoNode;
    if (p.source->textColor.isValid())
        tree.setTextColor(n, p.source->textColor);
    // Set before the children come, so that a view which expands a node as
    // its first children are shown finds the state the node was taken with.
    tree.setExpanded(n, p.source->expanded);
    for (const PlannedNode &c : p.children)
        if (addPlanned(tree, n, Relation::LastChild, c) == kNoNode)
            return kNoNode;  // cannot happen: every key was checked free
    return n;
}

// Any status other than LengthOutOfRange is reported as an unusable word.
InsertError errorOf(const KeyEditResult &r)
{
    return r.status == KeyEditStatus::LengthOutOfRange ? InsertError::NestedTooLong
                                                       : InsertError::NestedWordUnusable;
}

} // namespace

// keepExpanded applies to the top node only; every node below keeps its own expanded state.
NodeSnapshot takeSnapshot(const DocTree &tree, NodeId node, bool keepExpanded)
{
    NodeSnapshot s;
    s.key = tree.key(node);
    s.text = tree.text(node);
    s.textColor = tree.textColor(node);
    s.expanded = keepExpanded && tree.expanded(node);
    s.children.reserve(std::size_t(tree.childCount(node)));
    for (int r = 0; r < tree.childCount(node); ++r)
        s.children.push_back(takeSnapshot(tree, tree.child(node, r), true));
    return s;
}

// This uses the stored keys as they are, so a word that is out of date is counted as it stands.
int snapshotByteLength(const NodeSnapshot &s)
{
    int total = keyCode(s.key) >= 0 ? recordLength(s.key) : 0;
    for (const NodeSnapshot &c : s.children)
        total += snapshotByteLength(c);
    return total;
}

bool isSceneSnapshot(const NodeSnapshot &s) { return s.key.startsWith(u"Scene_"); }
bool isSectionSnapshot(const NodeSnapshot &s) { return s.key.startsWith(u"Section_"); }
bool isChildEventSnapshot(const NodeSnapshot &s)
{
    return !isSceneSnapshot(s) && !isSectionSnapshot(s) && snapshotHoldsList(s, false);
}

// Counts the child-event snapshots along the deepest path. For example, a block that holds a block
// with a flat list gives 1 + 1 = 2.
int snapshotNesting(const NodeSnapshot &s)
{
    int inner = 0;
    for (const NodeSnapshot &c : s.children)
        inner = std::max(inner, snapshotNesting(c));
    return inner + (isChildEventSnapshot(s) ? 1 : 0);
}

InsertResult insertSnapshots(DocTree &tree, KeySerial &keySerial, const std::vector<NodeSnapshot> &run,
                             NodeId target, Relation where, SnapshotKeys keys, SectionLimit limit)
{
    // LastChild is refused, so the run always lands as siblings of target, never inside it.
    if (!tree.isValid(target) || isRootNode(tree, target) || where == Relation::LastChild || run.empty())
        return {{}, InsertError::BadTarget};

    Planner planner(tree, keySerial, keys);
    std::vector<PlannedNode> planned(run.size());
    int bytes = 0;
    // Every snapshot is planned before the tree is touched, so a refusal leaves both the tree and
    // keySerial as they were.
    for (std::size_t i = 0; i < run.size(); ++i)
        bytes += planner.plan(run[i], planned[i]);
    if (planner.error() != InsertError::None)
        return {{}, planner.error()};

    // The Section budget and the enclosing-word check apply only when the target is a command
    // node.
    const bool commands = isCommandNode(tree, target);
    if (commands) {
        if (limit == SectionLimit::Checked && !sectionCanGrow(tree, target, bytes))
            return {{}, InsertError::SectionTooLong};
        if (const KeyEditResult check = keyEditCheck(tree, target, bytes); !check)
            return {{}, errorOf(check)};
    }

    InsertResult result;
    NodeId relative = target;
    Relation rel = where;
    // The first snapshot goes before or after target; each later one goes After the node just
    // added, which keeps the run in order.
    for (const PlannedNode &p : planned) {
        const NodeId n = addPlanned(tree, relative, rel, p);
        if (n == kNoNode) {
            // Removing the top nodes added so far takes their branches with them and returns the
            // tree to where it started.
            for (NodeId done : result.nodes)
                tree.remove(done);
            return {{}, InsertError::BadTarget};
        }
        result.nodes.push_back(n);
        relative = n;
        rel = Relation::After;
    }
    if (commands) {
        // The enclosing words are grown from the first inserted node by the bytes that were
        // checked at the start. A failure here still undoes every insertion.
        if (const KeyEditResult grown = keyEdit(tree, result.nodes.front(), bytes); !grown) {
            for (NodeId done : result.nodes)
                tree.remove(done);
            return {{}, errorOf(grown)};
        }
    }
    // The advanced serial is handed back only after the insert has succeeded.
    keySerial = planner.serial();
    return result;
}

bool removeRun(DocTree &tree, const std::vector<NodeId> &run)
{
    if (run.empty())
        return false;
    int bytes = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (!tree.isValid(run[i]) || isRootNode(tree, run[i]))
            return false;
        // Each node must directly follow the one before it; a gap or a change of order refuses the
        // whole run.
        if (i > 0 && tree.previous(run[i]) != run[i - 1])
            return false;
        bytes += branchByteLength(tree, run[i]);
    }
    // The enclosing words are shrunk while the front node is still in the tree, because keyEdit
    // finds the enclosing blocks from it. If the shrink fails, nothing is removed.
    if (isCommandNode(tree, run.front())) {
        if (!keyEdit(tree, run.front(), -bytes))
            return false;
    }
    for (NodeId n : run)
        tree.remove(n);
    return true;
}

} // namespace core
