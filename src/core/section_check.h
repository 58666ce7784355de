#pragma once
// The check every edit makes before it stands: the Sections it touched still
// read back, from the bytes a save would write, into the nodes the tree holds
// (eexCheckSection, the save's own check for one Section). An edit checks only
// its Sections, so the cost goes with the size of the edit, not of the file.
//
// An edit whose result would not save is taken back at once and refused with
// the node the author acted on named; a Section that could not be saved
// before the edit (a damaged file that said so when it opened) does not hold
// the edit up.
//
// An action that records several undo steps (a multi-selection delete or
// cut, a paste of several nodes) leaves in-between states that undo and redo
// reach; each of those within the history's reach is checked the same way.
#include "core/doc_tree.h"
#include "core/eex_writer.h"
#include "core/undo_commands.h"

#include <QString>

#include <functional>
#include <span>
#include <vector>

namespace core {

class SectionGuard
{
public:
    explicit SectionGuard(const DocTree &tree) : m_tree(tree) {}

    // Before the edit: the Section of `node`, a command, is checked now and
    // again after the edit. The root, Scenes and Sections touch nothing:
    // moving or deleting them changes no Section's bytes, and a Section
    // reads the same wherever it stands. The first node touched in a Section
    // is the one a refusal names.
    void touch(NodeId node);
    // After the edit: Sections the edit brought in (a pasted Section, or
    // every Section of a pasted Scene); each must read back.
    void touchNew(NodeId node);

    // After the edit: ok, or the first touched Section that read back before
    // and does not now, with the command where its reading parts.
    EexWriteResult verdict() const;
    // Whether the Section read back before the edit and so must keep doing so.
    bool mustRead(NodeId section) const;
    // The key of the node the author acted on in the Section (empty when none).
    QString actedKey(NodeId section) const;

private:
    struct Entry {
        NodeId section;
        bool readBefore;
        QString actedKey;
    };
    void add(NodeId section, bool readBefore, const QString &actedKey);

    const DocTree &m_tree;
    std::vector<Entry> m_entries;
};

// After the edit: when the guard refuses it, `takeBack` undoes the edit and
// the refusal is returned for the user; empty when the edit stands.
// `section` (when given) gets the Section the refusal is about.
QString takeBackIfUnsaveable(const DocTree &tree, const SectionGuard &guard, const std::function<void()> &takeBack,
                             NodeId *section = nullptr);

// One step of an action of several: the Section it changes (none for a
// Scene or Section taken or put whole) and the key of the node it acted on.
struct StepTouch {
    NodeId section = kNoNode;
    QString actedKey;
};

// After an action of several steps whose end state the guard accepted: the
// states between, as undo and redo will reach them (the last
// EditHistory::kMaxSteps), are checked with the guard's rule. Only a Section
// that steps on both sides of a state change can read there otherwise than at
// the start or the end, so only those are checked, each state reached by
// undoing records and left again by redoing them. When one does not read back,
// every step is taken back (the tree as before the action) and the refusal is
// returned; empty when the action stands. `section` as above.
QString takeBackIfStepsUnsaveable(const DocTree &tree, const SectionGuard &guard, std::span<const EditStep> steps,
                                  const std::vector<StepTouch> &touches, NodeId *section = nullptr);

// For an edit that learns its Sections only while it makes them (replace):
// `sections` are checked after the edit. When one does not read back, the
// edit is taken back (`takeBack`) and those Sections checked as they were; if
// each of them failed then too, the edit is made again (`redo`) and stands.
// Returns the refusal for the user, or empty when the edit stands.
// With `refusedSection`, a refusal names the Section that would not save.
QString takeBackIfUnsaveableAfter(const DocTree &tree, const std::vector<NodeId> &sections,
                                  const std::function<void()> &takeBack, const std::function<void()> &redo,
                                  NodeId *refusedSection = nullptr);

// Takes back what the records of one edit did, last record first.
void undoRecords(const std::vector<RecordPtr> &records);
// Makes them again, first record first.
void redoRecords(const std::vector<RecordPtr> &records);

// The user's message for an edit refused by the guard, naming the place as
// `place` gives it ("Scene 1, Section 2, 3번째 명령(…)").
QString editRefusalMessage(const QString &place, const EexWriteResult &verdict);
// The same for an action refused because a state undo would reach between its
// steps would not save.
QString stepsRefusalMessage(const QString &place, const EexWriteResult &verdict);
// A command as the author finds it: its Scene and Section, its place among
// its siblings (end nodes not counted) and its caption. A Section or Scene by
// its number. Empty above Scenes.
QString nodePlace(const DocTree &tree, NodeId node);
// The place of the verdict's command (or Section) in `tree`.
QString verdictPlace(const DocTree &tree, const EexWriteResult &verdict);

} // namespace core
