/*
 * Connects the Find and Replace actions to their dialogs through one shared provider. Each time
 * the provider is called it builds a FindTarget for the document that is current at that moment,
 * or nothing when there is none. The target lends the search the document's tree, history and key
 * serial and the documents' captions. It also carries callbacks that mark the tab modified, select
 * a node in the view, answer a section's open warning and refresh the edit commands after a
 * history change.
 */
#include "workspace/search_commands.h"

#include "workspace/document.h"
#include "workspace/documents.h"
#include "workspace/edit_commands.h"
#include "workspace/find_target.h"
#include "workspace/find_dialog.h"
#include "workspace/replace_dialog.h"
#include "workspace/main_window.h"
#include "workspace/scenario_tree_view.h"

#include <QAction>
#include <QPointer>

namespace workspace {

namespace {

FindTargetProvider currentDocumentTarget(MainWindow &window, Documents &documents)
{
    // This runs at each call, not once, so an open dialog follows a change of the current
    // document.
    return [&window, &documents]() -> std::optional<FindTarget> {
        Document *doc = documents.current();
        if (!doc)
            return std::nullopt;
        FindTarget target;
        target.tree = &doc->tree();
        target.history = &doc->history();
        target.keySerial = &documents.keySerial();
        target.captions = documents.captions();
        target.markModified = [&documents] { documents.markTabModified(); };
        ScenarioTreeView *view = doc->view();
        target.selectNode = [view](core::NodeId node) {
            if (view)
                view->selectNode(node);
        };
        // QPointer turns to null if the document is deleted while a dialog still holds this
        // callback, and the answer is then false.
        target.openWarned = [doc = QPointer<Document>(doc)](core::NodeId section) {
            return doc && doc->openWarned(section);
        };
        target.historyChanged = [&window] {
            if (EditCommands *edits = EditCommands::of(window))
                edits->refreshCommandState();
        };
        return target;
    };
}

} // namespace

void connectSearchCommands(MainWindow &window, Documents &documents)
{
    const FindTargetProvider provider = currentDocumentTarget(window, documents);
    // The connections use documents as their context, so they end when documents is destroyed;
    // window and documents are captured by reference and must live as long.
    QObject::connect(window.actions().find, &QAction::triggered, &documents,
                     [&window, provider] { FindDialog::open(&window, provider); });
    QObject::connect(window.actions().replace, &QAction::triggered, &documents,
                     [&window, provider] { ReplaceDialog::open(&window, provider); });
}

} // namespace workspace
