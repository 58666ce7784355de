/*
 * Keeps one document's undo history on a QUndoStack of StepCommand objects, each pushed after its
 * action already changed the tree. undo and redo both go through walk, which lends the step a run
 * context for the stack call and then reads how it ended: a size refusal puts back only the stack
 * index, and any other failure wipes the history. makeRecord builds the single record of an add,
 * delete or key edit, all bound to the history's node refs.
 */
#include "core/edit_history.h"

#include <utility>

namespace core {

// Once more than kMaxSteps commands are held, the stack deletes the oldest.
EditHistory::EditHistory() { m_stack.setUndoLimit(kMaxSteps); }

void EditHistory::clear()
{
    m_stack.clear();
    m_refs.clear();
}

void EditHistory::push(EditStep step)
{
    // Empty steps never reach the stack, so no undo lands on a step that does nothing.
    if (step.isEmpty())
        return;
    m_stack.push(new StepCommand(std::move(step)));
}

void EditHistory::record(RecordPtr record)
{
    EditStep step;
    step.records.push_back(std::move(record));
    push(std::move(step));
}

const StepCommand *EditHistory::undoTop() const
{
    // The index counts done steps: with 3 of 5 done, undo takes command 2 and redo command 3.
    return canUndo() ? static_cast<const StepCommand *>(m_stack.command(m_stack.index() - 1)) : nullptr;
}

const StepCommand *EditHistory::redoTop() const
{
    return canRedo() ? static_cast<const StepCommand *>(m_stack.command(m_stack.index())) : nullptr;
}

bool EditHistory::walk(bool back, NodeId &focus, const CaptionContext &captions, const WorkProgress &progress)
{
    m_refusedForSize = false;
    const StepCommand *top = back ? undoTop() : redoTop();
    if (!top)
        return false;
    // The stack hands out its commands as const; this one is ours to run.
    auto *step = const_cast<StepCommand *>(top);
    UndoRun run{captions, progress, step->workUnits(), 0};
    step->setRun(&run);
    if (back)
        m_stack.undo();
    else
        m_stack.redo();
    // The run lives in this frame only, so the step must not keep the pointer.
    step->setRun(nullptr);
    m_refusedForSize = step->failed() && step->failedForSize();
    if (m_refusedForSize) {
        // The tree is as it was and the step still fits it: only the index
        // goes back, and every step stays.
        step->skipNextRun();
        // The opposite stack call restores the index, and skipNextRun keeps it from running the
        // step again.
        if (back)
            m_stack.redo();
        else
            m_stack.undo();
        return false;
    }
    if (step->failed()) {
        // The step no longer matches the tree, so no kept step can be trusted to run.
        clear();
        return false;
    }
    focus = step->focus();
    return true;
}

bool EditHistory::undo(NodeId &focus, const CaptionContext &captions, const WorkProgress &progress)
{
    return walk(true, focus, captions, progress);
}

bool EditHistory::redo(NodeId &focus, const CaptionContext &captions, const WorkProgress &progress)
{
    return walk(false, focus, captions, progress);
}

RecordPtr makeRecord(DocTree &tree, EditHistory &history, RecordKind kind, NodeId selected,
                        const QString &preKey, const QString &preText, int where)
{
    const UndoTarget target{&tree, &history.refs()};
    switch (kind) {
    case RecordKind::Delete:
        // where == 2 tells the command that the neighbour is the previous sibling.
        return std::make_unique<RemoveNodeCommand>(target, selected, where == 2);
    case RecordKind::Add:
        // `selected` is the node the new ones stand before, so the added node is its previous
        // sibling; a child event adds the block there and its marker before that.
        return std::make_unique<InsertRunCommand>(target, kind, std::vector<NodeId>{tree.previous(selected)},
                                                  selected);
    case RecordKind::AddChildEvent: {
        const NodeId block = tree.previous(selected);
        return std::make_unique<InsertRunCommand>(target, kind, std::vector<NodeId>{tree.previous(block), block},
                                                  selected);
    }
    case RecordKind::Edit:
        return std::make_unique<ReplaceKeyCommand>(target, selected, preKey, preText);
    case RecordKind::MoveUp:
    case RecordKind::MoveDown:
    case RecordKind::None:
        break;
    }
    return nullptr;
}

} // namespace core
