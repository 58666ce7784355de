/*
 * Checks that the Sections an edit touched still read back through eexCheckSection, and takes the
 * edit back when one does not. SectionGuard keeps one entry per Section, filled before the edit by
 * touch and after it by touchNew, and records whether each Section read back before the edit.
 * verdict rechecks only the Sections that did. The takeBack functions run the caller's undo when a
 * check fails, then build the user's message from nodePlace and verdictPlace.
 * takeBackIfStepsUnsaveable also walks the tree back through the states between an action's steps
 * with undoRecords, checks each state, and redoes the steps when all pass.
 */
#include "core/section_check.h"

#include "core/edit_history.h"
#include "core/edit_units.h"

#include <algorithm>
#include <map>

namespace core {

namespace {

// A caption in a message: one line, and not the whole of a long text.
constexpr qsizetype kCaptionInMessage = 40;

// Line breaks become spaces so the caption stays on one line, then the text is cut to 40
// characters plus an ellipsis: a 45-character caption keeps its first 40 and gains the ellipsis,
// and one of exactly 40 stays whole.
QString shortCaption(const QString &caption)
{
    QString line = caption;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (line.size() > kCaptionInMessage)
        line = line.left(kCaptionInMessage) + QChar(0x2026);
    return line;
}

// Where the author finds the node named by `key`, or the verdict's place.
QString refusalPlace(const DocTree &tree, const QString &actedKey, const EexWriteResult &verdict,
                     const QString &placeInEdit)
{
    // The acted node is looked up by key, not by id, because a take-back can put nodes back as new
    // nodes. An empty key, or a key whose node has no place, falls through.
    if (!actedKey.isEmpty()) {
        if (const QString place = nodePlace(tree, tree.find(actedKey)); !place.isEmpty())
            return place;
    }
    // The verdict's node may have gone with the take-back; then the place worked out before it,
    // placeInEdit, is used.
    return tree.isValid(verdict.node) ? verdictPlace(tree, verdict) : placeInEdit;
}

// When the check fails without naming a node, the Section itself is named, so a failing result
// always carries a node for enclosingSection and verdictPlace.
EexWriteResult checked(const DocTree &tree, NodeId section)
{
    EexWriteResult r = eexCheckSection(tree, section);
    if (!r.ok && r.node == kNoNode)
        r.node = section;
    return r;
}

} // namespace

// One entry per Section: a later add for a Section already held is ignored, so the first node
// touched keeps its readBefore and actedKey. kNoNode is dropped.
void SectionGuard::add(NodeId section, bool readBefore, const QString &actedKey)
{
    if (section == kNoNode)
        return;
    const auto known = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry &e) { return e.section == section; });
    if (known != m_entries.end())
        return;
    m_entries.push_back({section, readBefore, actedKey});
}

void SectionGuard::touch(NodeId node)
{
    // Nodes at depth 2 or less touch nothing; only nodes below that are tracked.
    if (!m_tree.isValid(node) || m_tree.depth(node) <= 2)
        return;
    const NodeId section = enclosingSection(m_tree, node);
    if (section == kNoNode)
        return;
    // The list is searched before add so that eexCheckSection runs once per Section, not once for
    // every touched node in it.
    for (const Entry &e : m_entries)
        if (e.section == section)
            return;
    // readBefore is the Section's state before the edit; a Section that already failed is then not
    // held against the edit.
    add(section, eexCheckSection(m_tree, section).ok, m_tree.key(node));
}

void SectionGuard::touchNew(NodeId node)
{
    if (!m_tree.isValid(node))
        return;
    // New Sections are entered as read before, so they must read back after the edit. A Scene
    // brings in each of its child Sections; any other node adds nothing.
    if (isSectionNode(m_tree, node)) {
        add(node, true, {});
    } else if (isSceneNode(m_tree, node)) {
        for (NodeId s = m_tree.firstChild(node); s != kNoNode; s = m_tree.next(s))
            add(s, true, {});
    }
}

EexWriteResult SectionGuard::verdict() const
{
    // Entries are checked in the order they were added, so the first failing Section touched is
    // the one reported.
    for (const Entry &e : m_entries) {
        // Gone with the edit (a Section deleted along with it): nothing to save.
        if (!e.readBefore || !m_tree.isValid(e.section))
            continue;
        if (EexWriteResult r = checked(m_tree, e.section); !r.ok)
            return r;
    }
    EexWriteResult ok;
    ok.ok = true;
    return ok;
}

// A Section the guard never saw gives false, so the steps check leaves it out.
bool SectionGuard::mustRead(NodeId section) const
{
    for (const Entry &e : m_entries)
        if (e.section == section)
            return e.readBefore;
    return false;
}

QString SectionGuard::actedKey(NodeId section) const
{
    for (const Entry &e : m_entries)
        if (e.section == section)
            return e.actedKey;
    return {};
}

QString nodePlace(const DocTree &tree, NodeId node)
{
    // The root, at depth 0, and invalid nodes have no place. Rows count from 0 in the tree and are
    // shown from 1.
    if (!tree.isValid(node) || tree.depth(node) < 1)
        return {};
    if (isSceneNode(tree, node))
        return QStringLiteral("Scene %1").arg(tree.row(node) + 1);
    const NodeId section = enclosingSection(tree, node);
    if (section == kNoNode)
        return {};
    const QString where =
        QStringLiteral("Scene %1, Section %2").arg(tree.row(tree.parent(section)) + 1).arg(tree.row(section) + 1);
    if (section == node)
        return where;
    // Its place in its own list, as the author counts the commands there.
    int place = 1;
    // Counts the siblings before the node and skips end nodes: with siblings A, an end node, then
    // B, B is command 2.
    for (NodeId n = tree.firstSibling(node); n != node && n != kNoNode; n = tree.next(n))
        if (!isEndNode(tree, n))
            ++place;
    return where + QStringLiteral(", %1번째 명령(%2)").arg(place).arg(shortCaption(tree.text(node)));
}

QString verdictPlace(const DocTree &tree, const EexWriteResult &verdict)
{
    if (const QString place = nodePlace(tree, verdict.node); !place.isEmpty())
        return place;
    // When the node cannot be placed, the verdict's zero-based scene and section indexes are shown
    // from 1.
    return QStringLiteral("Scene %1, Section %2").arg(verdict.scene + 1).arg(verdict.section + 1);
}

QString takeBackIfUnsaveable(const DocTree &tree, const SectionGuard &guard, const std::function<void()> &takeBack,
                             NodeId *section)
{
    const EexWriteResult verdict = guard.verdict();
    if (verdict.ok)
        return {};
    // The failing Section and its place are taken before takeBack, which can remove or replace the
    // nodes they come from.
    const NodeId failed = enclosingSection(tree, verdict.node);
    // A command that goes with the edit (pasted, added) is named where the
    // edit put it.
    const QString placeInEdit = verdictPlace(tree, verdict);
    takeBack();
    if (section)
        *section = failed;
    return editRefusalMessage(refusalPlace(tree, guard.actedKey(failed), verdict, placeInEdit), verdict);
}

QString takeBackIfStepsUnsaveable(const DocTree &tree, const SectionGuard &guard, std::span<const EditStep> steps,
                                  const std::vector<StepTouch> &touches, NodeId *section)
{
    const int n = int(steps.size());
    // The states after j steps that undo reaches: j = n - kMaxSteps at the
    // farthest (the start itself when fewer), j = n the end.
    const int farthest = std::max(1, n - EditHistory::kMaxSteps);
    // Per Section that must keep reading: the first and the last step that changes it.
    std::map<NodeId, std::pair<int, int>> changed;
    // touches[i] belongs to steps[i]. Steps on whole Scenes or Sections (kNoNode) and Sections
    // that did not read before are skipped.
    for (int i = 0; i < n && i < int(touches.size()); ++i) {
        const NodeId s = touches[std::size_t(i)].section;
        if (s == kNoNode || !guard.mustRead(s))
            continue;
        const auto [at, fresh] = changed.try_emplace(s, i, i);
        if (!fresh)
            at->second.second = i;
    }
    // State j differs from both the start and the end in a Section when a
    // step before it and a step from it on change that Section.
    int deepest = n;
    // A Section changed by only one step reads in every state as at the start or as at the end, so
    // it needs no check. With first 1 and last 3, states 2 and 3 lie between, and deepest becomes
    // max(farthest, 2).
    for (const auto &[s, firstLast] : changed)
        if (firstLast.first < firstLast.second)
            deepest = std::min(deepest, std::max(farthest, firstLast.first + 1));
    int j = n;
    // Each pass undoes step j, which leaves the tree in state j, then checks each Section first
    // changed before j and last changed at or after j.
    while (j > deepest) {
        --j;
        undoRecords(steps[std::size_t(j)].records);
        for (const auto &[s, firstLast] : changed) {
            if (!(firstLast.first < j && j <= firstLast.second))
                continue;
            const EexWriteResult verdict = checked(tree, s);
            if (verdict.ok)
                continue;
            // Named by the first step from here on that changes the Section.
            QString acted;
            // The first step from j on that touches the Section gives the name. With touches at 1
            // and 3 and j = 2, step 3's key is used.
            for (int k = j; k < n && acted.isEmpty(); ++k)
                if (touches[std::size_t(k)].section == s)
                    acted = touches[std::size_t(k)].actedKey;
            const QString placeInEdit = verdictPlace(tree, verdict);
            // Undoes the rest down to state 0, so the tree stands as before the action.
            while (j > 0)
                undoRecords(steps[std::size_t(--j)].records);
            if (section)
                *section = s;
            return stepsRefusalMessage(refusalPlace(tree, acted, verdict, placeInEdit), verdict);
        }
    }
    // No state failed, so the undone steps are redone in order and the tree is back at the end
    // state.
    for (; j < n; ++j)
        redoRecords(steps[std::size_t(j)].records);
    return {};
}

QString takeBackIfUnsaveableAfter(const DocTree &tree, const std::vector<NodeId> &sections,
                                  const std::function<void()> &takeBack, const std::function<void()> &redo,
                                  NodeId *refusedSection)
{
    struct Failed {
        NodeId section;
        EexWriteResult verdict;
        QString placeInEdit;
    };
    std::vector<Failed> failed;
    for (NodeId s : sections) {
        EexWriteResult r = checked(tree, s);
        if (r.ok)
            continue;
        // The place is taken now, while the failing node is still in the tree, and is used if
        // takeBack removes that node.
        const QString place = verdictPlace(tree, r);
        failed.push_back({s, std::move(r), place});
    }
    if (failed.empty())
        return {};
    takeBack();
    // The first failed Section that reads back before the edit refuses it. If every failed Section
    // also failed before, the edit broke none of them and is made again.
    for (const Failed &f : failed)
        if (eexCheckSection(tree, f.section).ok) {
            if (refusedSection)
                *refusedSection = f.section;
            return editRefusalMessage(tree.isValid(f.verdict.node) ? verdictPlace(tree, f.verdict) : f.placeInEdit,
                                      f.verdict);
        }
    redo();
    return {};
}

void undoRecords(const std::vector<RecordPtr> &records)
{
    // Records are undone last first, so each one meets the tree as it left it.
    for (auto r = records.rbegin(); r != records.rend(); ++r)
        (*r)->undoRecord();
}

void redoRecords(const std::vector<RecordPtr> &records)
{
    for (const RecordPtr &r : records)
        r->redoRecord();
}

QString editRefusalMessage(const QString &place, const EexWriteResult &verdict)
{
    return place +
           QStringLiteral(": 이대로 편집하면 문서를 저장할 수 없게 되므로 편집하지 않았습니다. (%1)").arg(verdict.reason);
}

QString stepsRefusalMessage(const QString &place, const EexWriteResult &verdict)
{
    return place +
           QStringLiteral(": 이대로 편집하면 실행 취소로 돌아가는 중간 단계의 문서를 저장할 수 없게 되므로 편집하지 "
                          "않았습니다. (%1)")
               .arg(verdict.reason);
}

} // namespace core
