/*
 * Connects the window's Edit and tool menu actions, the tree views' clicks, pop-ups and keys to
 * handlers that work on whichever tab Documents reports as current. Structure edits build a
 * core::EditContext from that document's tree and history plus the window-wide key serial and
 * captions, run one core edit, then pass its result to finish, which marks the tab, settles the
 * selection, shows any refusal, refreshes the multi-selection mirror and re-enables the menu
 * items. Dialog commands get a workspace EditContext whose callbacks stay bound to the document
 * they started on. The multi-selection is cleared on every current-document change, so its keys
 * always belong to the tab shown.
 */
#include "workspace/edit_commands.h"

#include "core/catalogue.h"
#include "core/edit_units.h"
#include "core/structure_edits.h"
#include "core/undo_redo.h"
#include "workspace/add_dialogs/add_dialogs.h"
#include "workspace/dialog_registry.h"
#include "workspace/doc_tree_model.h"
#include "workspace/document.h"
#include "workspace/documents.h"
#include "workspace/edit_dispatch.h"
#include "workspace/about_dialog.h"
#include "workspace/multi_selection_window.h"
#include "workspace/settings_dialog.h"
#include "workspace/main_window.h"
#include "workspace/long_task.h"
#include "workspace/menus.h"
#include "workspace/scenario_tree_view.h"
#include "workspace/startup.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

namespace workspace {

using core::NodeId;
using platform::MsgIcon;

namespace {

// Refusals of the structure edits and the clipboard.
const QString kEditErrorTitle = QStringLiteral("Error！");
// Refusals of quick add and of undo and redo.
const QString kQuickErrorTitle = QStringLiteral("Error!");

// Built fresh for each command, so it always holds the tree and history of the document passed in,
// while the key serial is the single counter shared by every tab.
core::EditContext coreContext(Document &doc, Documents &docs)
{
    return core::EditContext{doc.tree(), docs.keySerial(), doc.history(), docs.captions()};
}

// The block of a child event and its nested list without background colour.
void plainBackground(core::DocTree &tree, NodeId block)
{
    // Only the block and its direct children are reset; grandchildren keep whatever background
    // they were given.
    tree.setBackColor(block, QColor());
    for (int i = 0; i < tree.childCount(block); ++i)
        tree.setBackColor(tree.child(block, i), QColor());
}

} // namespace

// Parented to the window, so it is destroyed with it.
EditCommands::EditCommands(MainWindow &window, Documents &documents)
    : QObject(&window), m_window(window), m_documents(documents)
{
    // of() finds the controller by this name; renaming it makes of() answer nullptr.
    setObjectName(QStringLiteral("EditCommands"));
    // The mirror window has no Qt parent; the unique_ptr alone owns it.
    m_mirror = std::make_unique<MultiSelectionWindow>();

    const Actions &a = window.actions();
    // The inner lambda copies this and the handler pointer, so nothing captured by reference in on
    // outlives the constructor.
    auto on = [&](QAction *item, void (EditCommands::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] {
            (this->*handler)();
        });
    };
    on(a.editNode, &EditCommands::editSelected);
    on(a.addNode, &EditCommands::addCommand);
    on(a.addChildNode, &EditCommands::addChildEvent);
    on(a.deleteNodes, &EditCommands::deleteCommands);
    on(a.cut, &EditCommands::cutCommands);
    on(a.copy, &EditCommands::copyCommands);
    on(a.paste, &EditCommands::pasteCommands);
    on(a.moveUp, &EditCommands::moveUp);
    on(a.moveDown, &EditCommands::moveDown);
    on(a.expand, &EditCommands::expandAll);
    on(a.collapse, &EditCommands::collapseAll);
    on(a.undo, &EditCommands::undo);
    on(a.redo, &EditCommands::redo);
    on(a.duelPreview, &EditCommands::previewDuel);
    on(a.placeWholeArmy, &EditCommands::placeWholeArmy);
    on(a.variableList, &EditCommands::showVariableList);
    on(a.quickAddSettings, &EditCommands::editQuickAddSettings);
    on(a.duelPreviewSpeed, &EditCommands::editDuelSpeed);
    on(a.settings, &EditCommands::editSettings);
    on(a.about, &EditCommands::showAbout);
    on(a.showMultiSelectView, &EditCommands::showMultiSelectionWindow);

    // Each tab switch, open, close or reload clears the multi-selection, hooks the new view and
    // refreshes the status line and item states.
    connect(&documents, &Documents::currentDocumentChanged, this, &EditCommands::onDocumentChanged);
}

EditCommands::~EditCommands() = default;

EditCommands *EditCommands::of(const MainWindow &window)
{
    // Only direct children of the window are searched; nullptr when no controller was made for it.
    return window.findChild<EditCommands *>(QStringLiteral("EditCommands"), Qt::FindDirectChildrenOnly);
}

Document *EditCommands::document() const { return m_documents.current(); }

NodeId EditCommands::selectedNode() const
{
    const Document *d = document();
    return d ? d->tree().selected() : core::kNoNode;
}

QStringList EditCommands::multiKeys() const { return m_multi.keys(); }

ProgramServices EditCommands::programServices()
{
    ProgramServices services;
    services.gameData = &m_window.gameData();
    services.captions = m_window.captionContext();
    services.parent = &m_window;
    return services;
}

// Without a document the context targets the empty m_noTree and carries only the program services
// and the key serial, which is enough for settings-like dialogs such as the duel speed.
EditContext EditCommands::dialogContext()
{
    Document *d = document();
    EditContext ctx(EditTarget(d ? d->tree() : m_noTree), programServices());
    ctx.keySerial = &m_documents.keySerial();
    if (!d)
        return ctx;
    // The tab's caption tells a battle scenario from a story one.
    if (const QTabWidget *strip = m_window.tabStrip(); strip->currentIndex() >= 0)
        ctx.scenarioKind = scenarioKindOfCaption(strip->tabText(strip->currentIndex()));
    // Bound to this document, whatever tab is current when they run.
    QPointer<Document> doc(d);
    Documents *docs = &m_documents;
    ctx.markModified = [doc, docs] {
        if (doc)
            docs->markModified(doc);
    };
    ctx.history = &d->history();
    ctx.newCommands = &d->newCommands();
    ctx.selectNode = [doc](NodeId node) {
        if (doc)
            doc->view()->selectNode(node);
    };
    ctx.openWarned = [doc](NodeId section) { return doc && doc->openWarned(section); };
    return ctx;
}

// --- command state -----------------------------------------------------------

CommandState EditCommands::state() const
{
    // No document gives a default CommandState, which callers read as every item off.
    const Document *d = document();
    if (!d)
        return {};
    CommandStateInput in;
    in.tree = &d->tree();
    in.selected = d->tree().selected();
    in.clipboard = &m_clipboard;
    in.history = &d->history();
    in.multiKeys = m_multi.keys();
    return commandStateFor(in);
}

// Each entry of commandItems() pairs an action member of Actions with a field of CommandState, so
// adding an item needs only a new table entry.
void EditCommands::refreshCommandState()
{
    // Without a document the window keeps the Edit items disabled itself.
    if (!document() || !m_window.inDocumentState())
        return;
    const CommandState s = state();
    for (const CommandItem &item : commandItems()) {
        (m_window.actions().*item.action)->setEnabled(s.*item.field);
    }
}

// --- documents and views -------------------------------------------------------

void EditCommands::onDocumentChanged(Document *doc)
{
    // A selection never outlives its tab's tree.
    clearMultiSelection();
    // The multi-selection is cleared before this check, so closing the last tab also empties it.
    if (!doc)
        return;
    hookView(doc->view());
    showSelectionStatus(doc);
    refreshCommandState();
}

void EditCommands::showSelectionStatus(Document *doc)
{
    // The status line speaks of the tab shown: its selected node's key, or
    // the help text while nothing but the root is chosen there.
    const core::DocTree &tree = doc->tree();
    const NodeId sel = tree.selected();
    // A root-only selection, or none, shows the help text instead of a key.
    const bool chosen = tree.isValid(sel) && !core::isRootNode(tree, sel);
    m_window.setStatusText(chosen ? tree.key(sel) : defaultStatusText());
}

void EditCommands::hookView(ScenarioTreeView *view)
{
    // m_hooked stops a view being connected twice when its tab becomes current again; the
    // destroyed handler drops it so a later view at the same address is hooked afresh.
    if (!view || m_hooked.contains(view))
        return;
    m_hooked.insert(view);
    connect(view, &QObject::destroyed, this, [this, view] { m_hooked.remove(view); });
    view->installEventFilter(this);
    // Views of hidden tabs keep emitting; each handler acts only while its view is the current
    // one.
    connect(view, &ScenarioTreeView::nodeClicked, this, [this, view](NodeId node, Qt::KeyboardModifiers mods) {
        if (view == m_documents.currentView())
            handleNodeClick(node, mods);
    });
    connect(view, &ScenarioTreeView::popupRequested, this, [this, view](const QPoint &pos) {
        if (view == m_documents.currentView())
            showEditPopup(pos);
    });
    connect(view, &QAbstractItemView::doubleClicked, this, [this, view](const QModelIndex &) {
        if (view == m_documents.currentView())
            editSelected();
    });
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, view] {
        if (view == m_documents.currentView())
            refreshCommandState();
    });
}

bool EditCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses of the current view are handled; whatever handleTreeKey answers decides
    // whether the view still sees the key.
    if (event->type() == QEvent::KeyPress && watched == m_documents.currentView())
        return handleTreeKey(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

// --- results -----------------------------------------------------------------

void EditCommands::showError(const QString &text, const QString &title, MsgIcon icon)
{
    platform::Prompts::instance().message(&m_window, text, title, platform::MsgButtons::Ok, icon);
}

QString EditCommands::selectedKey() const
{
    const NodeId sel = selectedNode();
    const Document *d = document();
    return d && d->tree().isValid(sel) ? d->tree().key(sel) : QString();
}

void EditCommands::finish(Document *doc, const core::EditResult &result, const QString &title, MsgIcon icon,
                          const QString &keyBefore)
{
    // Marked modified only when the edit changed the tree, so a refused or empty command leaves
    // the tab caption as it was.
    if (doc && result.changed)
        m_documents.markModified(doc);
    // The selection is settled before a message shows: a refused edit that
    // put nodes back leaves the node the author acted on highlighted.
    if (doc && result.select != core::kNoNode && doc->tree().isValid(result.select))
        doc->view()->selectNode(result.select);
    else if (doc && !result.changed && !keyBefore.isEmpty() && doc->tree().contains(keyBefore))
        doc->view()->selectNode(doc->tree().find(keyBefore));
    if (!result.message.isEmpty()) {
        QString text = result.message;
        // The note is added only when the refused Section is one the document was warned about on
        // open.
        if (doc && doc->openWarned(result.refusedSection))
            text += QStringLiteral("\r\n") + core::kOpenWarnedNote;
        showError(text, title, icon);
    }
    // The mirror and item states are refreshed even for refused edits, since a refusal may have
    // put nodes back.
    refreshMirror();
    refreshCommandState();
}

// --- Edit menu -----------------------------------------------------------------

void EditCommands::editSelected()
{
    if (!document())
        return;
    EditContext ctx = dialogContext();
    openNodeEditor(ctx);
    refreshCommandState();
}

void EditCommands::applyAdd(Document *doc, NodeId selected,
                            const std::function<core::EditResult(core::EditContext &)> &edit, const QString &title)
{
    // The key is read before the edit, because the insertion can move the selection.
    const QString keyBefore = doc->tree().key(selected);
    core::EditContext ctx = coreContext(*doc, m_documents);
    const core::EditResult r = edit(ctx);
    // The command (or child event's block) stands right in front of the
    // selected node; it is new until its dialog's first OK.
    if (r.ok && r.changed)
        doc->newCommands().add(doc->tree(), doc->tree().previous(selected));
    // The icon follows the title: quick-add refusals show an exclamation, dialog adds a critical
    // icon.
    finish(doc, r, title, title == kQuickErrorTitle ? MsgIcon::Exclamation : MsgIcon::Critical, keyBefore);
}

void EditCommands::addCommand()
{
    Document *doc = document();
    const NodeId sel = selectedNode();
    if (!doc || !state().add)
        return;
    core::DocTree &tree = doc->tree();
    // On a Scene or Section node the command adds another of the same kind in front of it, with an
    // empty word, and no command dialog opens.
    if (core::isSceneNode(tree, sel) || core::isSectionNode(tree, sel)) {
        const bool scene = core::isSceneNode(tree, sel);
        const NodeId made = scene ? m_documents.addScene(true, sel, QString()) : m_documents.addSection(true, sel, QString());
        core::EditResult r;
        // Reported as changed only when the builder made a node; no message is shown either way.
        r.ok = r.changed = made != core::kNoNode;
        finish(doc, r, kEditErrorTitle, MsgIcon::Critical);
        return;
    }
    auto &dialogs = add_dialogs::AddDialogs::instance();
    const bool headList = core::isHeadListNode(tree, sel);
    // Head lists offer the head command choices, every other place the body ones.
    const std::optional<int> code = headList ? dialogs.chooseHeadCommand(&m_window)
                                             : dialogs.chooseBodyCommand(&m_window);
    // The dialog is modal, but a hand-over cannot run under it; the tab and
    // its selection are the ones it was opened on.
    if (!code || document() != doc || !tree.isValid(sel)) {
        // Closing the head list's dialog marks the tab, added or not.
        if (headList && document() == doc)
            m_documents.markModified(doc);
        refreshCommandState();
        return;
    }
    applyAdd(doc, sel, [&](core::EditContext &ctx) { return core::addCommand(ctx, sel, *code); }, kEditErrorTitle);
}

void EditCommands::addChildEvent()
{
    Document *doc = document();
    const NodeId sel = selectedNode();
    if (!doc || !state().addChild)
        return;
    // The item stays enabled in a Section's head list, which takes no child
    // events: the dialog does not even open there.
    if (!core::canAddChild(doc->tree(), sel))
        return;
    const std::optional<int> code = add_dialogs::AddDialogs::instance().chooseChildEvent(&m_window);
    if (!code || document() != doc || !doc->tree().isValid(sel)) {
        refreshCommandState();
        return;
    }
    applyAdd(doc, sel, [&](core::EditContext &ctx) { return core::addChildEvent(ctx, sel, *code); }, kEditErrorTitle);
}

void EditCommands::quickAdd(int slot)
{
    Document *doc = document();
    // Slots outside 0 to kFastAddSlots - 1 are ignored silently.
    if (!doc || slot < 0 || slot >= add_dialogs::kFastAddSlots)
        return;
    core::DocTree &tree = doc->tree();
    const NodeId sel = tree.selected();
    // Structural nodes take no quick add and give no message.
    if (!tree.isValid(sel) || core::isStructuralNode(tree, sel))
        return;
    // The fast-add table is read anew on each key, so changes from the settings dialog apply at
    // once.
    const add_dialogs::FastAddSlot entry = add_dialogs::readFastAdd().entries[std::size_t(slot)];
    const CommandState s = state();
    const bool headList = core::isHeadListNode(tree, sel);
    if (!entry.child) {
        // A Section's head list takes block commands only, and never 0x12.
        if (!s.add || (headList && (!core::isBlockMenu(entry.code) || entry.code == 0x12))) {
            showError(core::kCannotAddMessage, kQuickErrorTitle, MsgIcon::Exclamation);
            return;
        }
        applyAdd(doc, sel, [&](core::EditContext &ctx) { return core::addCommand(ctx, sel, entry.code); },
                 kQuickErrorTitle);
        return;
    }
    // Child events are never quick-added in a head list, and only when the Add Child state allows
    // it.
    if (headList || !s.addChild) {
        showError(core::kCannotAddMessage, kQuickErrorTitle, MsgIcon::Exclamation);
        return;
    }
    // A child-event slot holding a code that is not a block menu is refused with its own message.
    if (!core::isBlockMenu(entry.code)) {
        showError(core::kNotChildEventMessage, kQuickErrorTitle, MsgIcon::Exclamation);
        return;
    }
    applyAdd(
        doc, sel,
        [&](core::EditContext &ctx) {
            const core::EditResult r = core::addChildEvent(ctx, sel, entry.code);
            // Unlike the child-event dialog, the key adds its nodes on the
            // tree's own white.
            if (r.ok)
                plainBackground(ctx.tree, ctx.tree.previous(sel));
            return r;
        },
        kQuickErrorTitle);
}

void EditCommands::deleteCommands()
{
    Document *doc = document();
    if (!doc)
        return;
    // Whether a multi-selection was active is taken before the delete, which can change it.
    const bool multi = !m_multi.isEmpty();
    const QString keyBefore = selectedKey();
    core::EditContext ctx = coreContext(*doc, m_documents);
    const core::EditResult r = core::deleteNodes(ctx, selectedNode(), multiKeys());
    finish(doc, r, kEditErrorTitle, MsgIcon::Critical, keyBefore);
    // A delete the Section check refused keeps the multi-selection: its
    // nodes are back.
    if (multi && r.refusedSection == core::kNoNode)
        endMultiSelection(doc);
    else if (!multi)
        m_multi.setAnchorKey(doc->tree().key(doc->tree().selected()));
}

void EditCommands::cutCommands()
{
    Document *doc = document();
    if (!doc)
        return;
    const bool multi = !m_multi.isEmpty();
    const QString keyBefore = selectedKey();
    core::EditContext ctx = coreContext(*doc, m_documents);
    const core::EditResult r = core::cutNodes(ctx, selectedNode(), multiKeys(), m_clipboard);
    finish(doc, r, kEditErrorTitle, MsgIcon::Critical, keyBefore);
    // Unlike delete, a single cut leaves the anchor key untouched.
    if (multi && r.refusedSection == core::kNoNode)
        endMultiSelection(doc);
}

void EditCommands::copyCommands()
{
    Document *doc = document();
    if (!doc)
        return;
    // Copy needs no edit context since it does not touch the tree or history; finish still runs to
    // show any refusal and to enable Paste.
    const core::EditResult r = core::copyNodes(doc->tree(), selectedNode(), multiKeys(), m_clipboard);
    finish(doc, r, kEditErrorTitle, MsgIcon::Critical);
}

void EditCommands::pasteCommands()
{
    Document *doc = document();
    if (!doc)
        return;
    const QString keyBefore = selectedKey();
    core::EditContext ctx = coreContext(*doc, m_documents);
    const core::EditResult r = core::pasteNodes(ctx, m_clipboard, selectedNode());
    finish(doc, r, kEditErrorTitle, MsgIcon::Critical, keyBefore);
}

void EditCommands::moveUp()
{
    Document *doc = document();
    if (!doc)
        return;
    const QString keyBefore = selectedKey();
    core::EditContext ctx = coreContext(*doc, m_documents);
    finish(doc, core::moveUp(ctx, selectedNode(), multiKeys()), kEditErrorTitle, MsgIcon::Critical, keyBefore);
}

void EditCommands::moveDown()
{
    Document *doc = document();
    if (!doc)
        return;
    const QString keyBefore = selectedKey();
    core::EditContext ctx = coreContext(*doc, m_documents);
    finish(doc, core::moveDown(ctx, selectedNode(), multiKeys()), kEditErrorTitle, MsgIcon::Critical, keyBefore);
}

void EditCommands::expandAll()
{
    Document *doc = document();
    if (!doc)
        return;
    // The spread can be cancelled part way; nodes already opened stay open.
    LongTask task(&m_window, kSpreadingLabel, LongTask::Cancel::Allowed);
    doc->view()->spreadFold(selectedNode(), true, task.progress());
}

void EditCommands::collapseAll()
{
    Document *doc = document();
    if (!doc)
        return;
    LongTask task(&m_window, kFoldingLabel, LongTask::Cancel::Allowed);
    doc->view()->spreadFold(selectedNode(), false, task.progress());
}

void EditCommands::undo()
{
    Document *doc = document();
    if (!doc)
        return;
    core::EditContext ctx = coreContext(*doc, m_documents);
    // Undo touches only what the step changed, but the undo of a replace all
    // with many hits in a large file takes a while: past the threshold it
    // shows its progress. A step is never stopped half-way.
    core::EditResult result;
    {
        // Scoped so the progress window is gone before finish shows a message.
        LongTask task(&m_window, kUndoingLabel, LongTask::Cancel::No);
        result = core::undo(ctx, task.progress());
    }
    // Undo and redo refusals use the quick error title and an exclamation.
    finish(doc, result, kQuickErrorTitle, MsgIcon::Exclamation);
}

void EditCommands::redo()
{
    Document *doc = document();
    if (!doc)
        return;
    core::EditContext ctx = coreContext(*doc, m_documents);
    core::EditResult result;
    {
        LongTask task(&m_window, kRedoingLabel, LongTask::Cancel::No);
        result = core::redo(ctx, task.progress());
    }
    finish(doc, result, kQuickErrorTitle, MsgIcon::Exclamation);
}

void EditCommands::previewDuel()
{
    if (!document())
        return;
    EditContext ctx = dialogContext();
    runDuelPreview(ctx);
}

void EditCommands::placeWholeArmy()
{
    if (!document())
        return;
    EditContext ctx = dialogContext();
    runWholeArmyPlacement(ctx);
    refreshCommandState();
}

void EditCommands::showVariableList()
{
    if (!document())
        return;
    EditContext ctx = dialogContext();
    showVariableListDialog(ctx);
}

// --- other menus ---------------------------------------------------------------

void EditCommands::editQuickAddSettings() { add_dialogs::AddDialogs::instance().editFastAdd(&m_window); }

void EditCommands::editDuelSpeed()
{
    // Works without a document: dialogContext then targets the empty tree.
    EditContext ctx = dialogContext();
    editDuelPreviewSpeed(ctx);
}

void EditCommands::editSettings()
{
    SettingsDialog::open(&m_window, &m_window.gameData());
    // The counts the captions read may have changed.
    m_window.captionSettings() = loadCaptionSettings();
}

void EditCommands::showAbout() { AboutDialog::open(&m_window); }

void EditCommands::showMultiSelectionWindow()
{
    // raise brings the window forward when it is already open behind others.
    m_mirror->show();
    m_mirror->raise();
}

// --- tree events -----------------------------------------------------------------

void EditCommands::handleNodeClick(NodeId node, Qt::KeyboardModifiers modifiers)
{
    Document *doc = document();
    if (!doc || !doc->tree().isValid(node))
        return;
    const core::OptionMarks marks = m_window.optionMarks();
    // Shift and Ctrl flags are passed with the option marks; the multi-selection decides what the
    // click means.
    const QString status = m_multi.click(doc->tree(), node, modifiers.testFlag(Qt::ShiftModifier),
                                         modifiers.testFlag(Qt::ControlModifier), marks.ctrlClick, marks.shiftClick);
    // A null status leaves the line as it is, while an empty but non-null one clears it.
    if (!status.isNull())
        m_window.setStatusText(status);
    refreshMirror();
    refreshCommandState();
}

void EditCommands::showEditPopup(const QPoint &globalPos)
{
    Document *doc = document();
    if (!doc)
        return;
    // The tree pop-up is the Edit menu itself; these two items appear only in the pop-up and only
    // when the selected node allows them.
    QAction *vs = m_window.actions().duelPreview;
    QAction *whole = m_window.actions().placeWholeArmy;
    const NodeId sel = selectedNode();
    // States are refreshed first so the pop-up's enabled items match the current selection.
    refreshCommandState();
    vs->setVisible(showDuelPreviewItem(doc->tree(), sel));
    whole->setVisible(showWholeArmyItem(doc->tree(), sel));
    QMenu *menu = m_window.actions().editMenu->menu();
    if (m_popupHook)
        m_popupHook(menu, globalPos);
    else
        menu->exec(globalPos);
    // Hidden again after the menu closes, so the Edit menu in the menu bar never shows them.
    vs->setVisible(false);
    whole->setVisible(false);
}

bool EditCommands::handleTreeKey(QKeyEvent *event)
{
    // The keypad flag is dropped so Ctrl with the keypad arrows moves nodes the same way.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::ControlModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        const CommandState s = state();
        if (key == Qt::Key_Up && s.moveUp)
            moveUp();
        else if (key == Qt::Key_Down && s.moveDown)
            moveDown();
        // Ctrl+Up and Ctrl+Down are consumed even when the move is disabled, so the view never
        // moves its own cursor on them.
        return true;
    }
    // Ctrl and Alt combinations belong to the menus' shortcuts.
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key == Qt::Key_Space) {
        editSelected();
        return true;
    }
    // U, I, O and P run quick-add slots 0 to 3 in that order; quickAdd still checks each slot
    // against the table size.
    static constexpr int kQuickKeys[] = {Qt::Key_U, Qt::Key_I, Qt::Key_O, Qt::Key_P};
    for (int slot = 0; slot < 4; ++slot) {
        if (key == kQuickKeys[slot]) {
            quickAdd(slot);
            return true;
        }
    }
    return false;
}

// --- multi-selection -------------------------------------------------------------

void EditCommands::clearMultiSelection()
{
    m_multi.clear();
    m_mirror->clearNodes();
}

void EditCommands::endMultiSelection(Document *doc)
{
    // The anchor becomes the node selected after the edit, before the keys are cleared.
    m_multi.setAnchorKey(doc->tree().key(doc->tree().selected()));
    m_window.setStatusText(multiSelectHelpText());
    clearMultiSelection();
    refreshCommandState();
}

void EditCommands::refreshMirror()
{
    Document *doc = document();
    std::vector<core::NodeSnapshot> nodes;
    if (doc) {
        // Keys no longer found in the tree, such as deleted nodes, are skipped; with no document
        // the mirror is emptied.
        for (const QString &key : m_multi.keys()) {
            const NodeId n = doc->tree().find(key);
            if (n != core::kNoNode)
                nodes.push_back(core::takeSnapshot(doc->tree(), n, true));
        }
    }
    m_mirror->setNodes(nodes);
}

} // namespace workspace
