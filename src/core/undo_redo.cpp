/*
 * Undo and redo share one walk over the history's top step, which reports progress at zero and at
 * the step's work units, holds a tree batch while applying and turns a refusal into a failed
 * result.
 */
#include "core/undo_redo.h"

namespace core {

namespace {

EditResult walk(EditContext &ctx, const WorkProgress &progress, bool back)
{
    const StepCommand *step = back ? ctx.history.undoTop() : ctx.history.redoTop();
    if (!step)
        return {};
    const std::int64_t total = step->workUnits();
    if (progress)
        progress(0, total);
    const DocTree::Batch batch(ctx.tree);
    NodeId focus = kNoNode;
    // The too-long message is chosen only when the history says it refused for size.
    if (!(back ? ctx.history.undo(focus, ctx.captions, progress) : ctx.history.redo(focus, ctx.captions, progress)))
        return {false, false, ctx.history.refusedForSize() ? kTooLongMessage : kCannotUndoMessage, kNoNode};
    if (progress)
        progress(total, total);
    return {true, true, {}, focus};
}

} // namespace

EditResult undo(EditContext &ctx, const WorkProgress &progress) { return walk(ctx, progress, true); }

EditResult redo(EditContext &ctx, const WorkProgress &progress) { return walk(ctx, progress, false); }

} // namespace core
