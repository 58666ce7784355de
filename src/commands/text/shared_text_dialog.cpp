/*
 * Edits, in one form, the text carried inside the key of several text commands. The constructor
 * builds the box, colour toolbar, encoding note and preview action. It loads the stored text from
 * the key only when hasText finds "0500" just before kTextPos. saveFields writes the box's bytes
 * back at that place and reports the change in key length. preview passes the same bytes to the
 * shared dialogue pages for menu 0x14, or as a line list for 0x16, and opens the matching
 * previewer.
 */
#include "commands/text/shared_text_dialog.h"

#include "commands/text/text_dialogs.h"
#include "commands/common/encoding_note.h"
#include "commands/common/dialogue_pages.h"
#include "commands/text/markup_text_box.h"
#include "commands/text/text_previews.h"
#include "core/catalogue.h"
#include "core/key_codec.h"
#include "workspace/dialog_registry.h"

#include <QAction>
#include <QLabel>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace commands {

SharedTextDialog::SharedTextDialog(workspace::EditContext &ctx, int code) : CommandDialog(ctx, code)
{
    setObjectName(QStringLiteral("FrmString"));
    const QString menuName = ctx.menuName;
    setWindowTitle(QStringLiteral("수정 - ") + menuName);

    m_box = makeTextBox(this);
    body()->addWidget(makeColorToolbar(this, m_box));
    auto *label = new QLabel(QStringLiteral("글자"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(m_box);
    body()->addWidget(label);
    body()->addWidget(m_box);
    // The note works out its loss from the box each time it is asked.
    addEncodingNote(body(), m_box, [box = m_box] { return storedBoxLoss(box); });
    resize(265, 245);
    m_preview = addPreviewMenu(this);
    connect(m_preview, &QAction::triggered, this, [this] { preview(); });

    // The text comes from the key: the caption writes a line feed as "\n",
    // which a stored backslash and n would read as too.
    if (hasText(key())) {
        m_loadedText = text(kTextPos);
        loadStoredText(m_box, core::keyTextAt(key(), kTextPos).bytes, isMenu(0x14));
    }
}

bool SharedTextDialog::hasText(const QString &key)
{
    // The four characters ending one before kTextPos must read "0500", e.g. with kTextPos 20 it
    // checks characters 15 to 18.
    return key.mid(kTextPos - 5, 4) == QStringLiteral("0500");
}

bool SharedTextDialog::isMenu(int code) const
{
    // A code is matched by comparing the context's menu name with the catalogue's name for it.
    return context().menuName == core::menuName(code);
}

void SharedTextDialog::preview()
{
    if (m_box->toPlainText().isEmpty())
        return;
    DialoguePages &pages = sharedDialoguePages();
    if (isMenu(0x14)) {
        // Menu 0x14 is cut into pages, 0x16 becomes lines with line ends appended, and any other
        // menu opens nothing.
        cutDialoguePages(pages, gameText(storedBoxBytes(m_box)), context().gameData);
        openTextPreview(kTalkViewTool, context());
    } else if (isMenu(0x16)) {
        pages.dialogueLines = splitGameLines(gameText(storedBoxBytes(m_box)));
        appendLineEnds(pages.dialogueLines);
        openTextPreview(kExplanationTool, context());
    }
}

bool SharedTextDialog::saveFields(QString &key, int &lengthDelta)
{
    // A key without text is left as it is, with a length change of 0.
    lengthDelta = hasText(key) ? core::keyReplaceTextBytes(key, kTextPos, storedBoxBytes(m_box)) : 0;
    return true;
}

namespace {

constexpr int kTextCommands[] = {0x02, 0x14, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x69};

} // namespace

void registerSharedTextDialog(workspace::DialogRegistry &registry)
{
    for (int code : kTextCommands) {
        registry.registerDialog(code, workspace::kSharedTextForm,
                                [](workspace::EditContext &ctx) -> std::unique_ptr<QDialog> {
                                    // The dialog gets the code read from the node's key, not the
                                    // loop's code.
                                    return std::make_unique<SharedTextDialog>(ctx, core::keyCode(ctx.doc().key(ctx.node)));
                                });
    }
}

} // namespace commands
