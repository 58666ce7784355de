/*
 * Preview of talk pages, with its own surfaces. typePass types through runTalkPass with the shared
 * page state, and clickStep hands clicks to talkClick. For a talk page, prepare loads the page's
 * face and writes the speaker's name in blue at the bubble's top. For a narration page it only
 * switches paintEvent to the parchment panel. Esc rejects the window.
 */
#include "commands/text/dialogue_preview.h"

#include "commands/text/text_dialogs.h"
#include "commands/common/face_picture.h"
#include "commands/text/preview_art.h"
#include "commands/text/text_previews.h"
#include "workspace/dialog_registry.h"

#include <QKeyEvent>
#include <QPainter>

namespace commands {

namespace {

constexpr int kGlyphMs = 10;
const QPoint kFaceAt(8, 24);   // the face box, 120 x 120
const QPoint kBubbleAt(160, 48);
const QPoint kPanelAt(64, 8);
const QPoint kNarrationAt(64 + 24, 8 + 21);

} // namespace

DialoguePreview::DialoguePreview(const DialoguePages &pages, const QString &gameFolder, QWidget *parent)
    : PagedPreview(parent, 497, 163, QStringLiteral("미리보기")),
      m_pages(pages),
      m_folder(gameFolder),
      m_font(GameFont::fromFolder(gameFolder)),
      m_bubble(321, 80, QImage::Format_RGB32),
      m_narration(parchmentSurface()),
      m_panel(parchmentPanel())
{
    setObjectName(QStringLiteral("FrmTalkView"));
    m_bubble.fill(Qt::white);
    // Set from page 0 so that a paint before any typing already shows the right layout.
    m_talkShown = !isNarrationPage(m_pages, 0);
}

void DialoguePreview::start()
{
    // Each start rewinds to the first page and line.
    m_state.page = 0;
    m_state.lineCounter = 0;
    showWord();
}

void DialoguePreview::prepare(bool narration)
{
    m_talkShown = !narration;
    // Narration pages keep the previous face and bubble untouched.
    if (narration)
        return;
    m_face = facePicture(m_folder, m_pages.pageFace.value(m_state.page));
    m_faceShown = true;
    m_font.drawText(m_bubble, 4, 4, nameUpToDigit(m_pages.pageSpeaker.value(m_state.page)), kFontBlue);
}

bool DialoguePreview::typePass()
{
    TalkSurfaces surfaces;
    surfaces.bubble = &m_bubble;
    surfaces.narration = &m_narration;
    // A fresh parchment copy each pass serves as the narration's background.
    surfaces.narrationBackground = parchmentSurface();
    surfaces.prepare = [this](bool narration) { prepare(narration); };
    return runTalkPass(m_pages, m_state, surfaces, m_font, [this] { return glyphPause(kGlyphMs, m_state.skip); });
}

ClickStep DialoguePreview::clickStep()
{
    return talkClick(m_pages, m_state);
}

void DialoguePreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // Talk pages draw the face (once one is loaded), the pointer, the bubble and its two ends;
    // narration draws the panel with the text surface inset.
    if (m_talkShown) {
        if (m_faceShown)
            paintFace(p, kFaceAt, m_face);
        paintBubblePointer(p, 136, 96, 16, 14);
        paintBubbleEnd(p, 152, 48, 8, 80, false);
        p.drawImage(kBubbleAt, m_bubble);
        paintBubbleEnd(p, 480, 48, 8, 80, true);
    } else {
        p.drawImage(kPanelAt, m_panel);
        p.drawImage(kNarrationAt, m_narration);
    }
}

void DialoguePreview::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        reject();
}

void registerDialoguePreview(workspace::DialogRegistry &registry)
{
    registry.registerTool(
        kTalkViewTool,
        [](workspace::EditContext &ctx) -> std::unique_ptr<QDialog> {
            return std::make_unique<DialoguePreview>(sharedDialoguePages(), previewFolder(ctx), previewOwner(ctx));
        });
}

} // namespace commands
