/*
 * Shows the choice window preview. start() clears the three line boxes, then draws each available
 * choice line into its box in black on white, pausing between lines by pumping the event loop.
 * Only after that does it set m_ready, so the mouse handlers may start highlighting. Each box is
 * its own white QImage: showWord redraws it and paintEvent copies it over the bubble at boxRect's
 * position. Hovering shows a shown line white on blue, a press turns it red and records the box,
 * and the release closes the window if that press began over a box.
 */
#include "commands/text/choice_preview.h"

#include "commands/text/text_dialogs.h"
#include "commands/common/dialogue_pages.h"
#include "commands/common/face_picture.h"
#include "commands/common/typing_wait.h"
#include "commands/text/preview_art.h"
#include "commands/text/preview_passes.h"
#include "commands/text/text_previews.h"
#include "workspace/dialog_registry.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace commands {

namespace {

const QPoint kFaceAt(16, 24);   // the face box, 120 x 120
const QPoint kBodyAt(168, 64);
constexpr int kBoxW = 305, kBoxH = 18;
// The pause after each line: rounds of event processing, not time.
constexpr int kPauseRounds = 20001;

} // namespace

QRect ChoicePreview::boxRect(int i)
{
    // Boxes stack 16 pixels apart, 8 in from the body's corner: box 0 at (176, 72), box 1 at (176,
    // 88). Each is 18 high, so neighbours overlap by 2 rows, and boxAt, scanning upward from 0,
    // gives those rows to the lower index.
    return QRect(kBodyAt + QPoint(8, 8 + 16 * i), QSize(kBoxW, kBoxH));
}

QRect ChoicePreview::bodyRect()
{
    return QRect(kBodyAt, QSize(321, 64));
}

ChoicePreview::ChoicePreview(const GameLines &choiceLines, int faceEntry, const QString &gameFolder,
                             QWidget *parent)
    : PreviewWindow(parent, 513, 167, QStringLiteral("선택문 미리보기")),
      m_lines(choiceLines),
      m_faceEntry(faceEntry),
      m_folder(gameFolder),
      m_font(GameFont::fromFolder(gameFolder))
{
    setObjectName(QStringLiteral("FrmSelectView"));
    setMouseTracking(true);
    for (QImage &b : m_box) {
        b = QImage(kBoxW, kBoxH, QImage::Format_RGB32);
        b.fill(Qt::white);
    }
}

bool ChoicePreview::linePause()
{
    // Processing events may delete the window; the QPointer lets the loop stop before touching it,
    // and start() then returns without setting m_ready.
    const QPointer<ChoicePreview> self(this);
    // The pause is counted in event rounds, so its length depends on how fast the event queue
    // drains; instant typing cuts it to one round.
    const int rounds = instantTyping() ? 1 : kPauseRounds;
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        if (!self || closing())
            return false;
    }
    return true;
}

void ChoicePreview::start()
{
    m_face = facePicture(m_folder, m_faceEntry);
    for (int i = 0; i < kBoxes; ++i)
        m_box[std::size_t(i)].fill(Qt::white);
    // m_shown holds one entry more than there are boxes; fill clears every entry.
    m_shown.fill(false);
    m_ready = false;
    update();
    // The window has three line boxes; lines past them are not shown.
    const int count = std::min(int(m_lines.size()), kBoxes);
    for (int i = 0; i < count; ++i) {
        m_shown[std::size_t(i)] = true;
        showWord(i, kFontBlack, qRgb(255, 255, 255));
        if (!linePause())
            return;
    }
    // A close during any pause leaves m_ready false, so hovering and pressing never take effect on
    // a half-written window.
    m_ready = true;
}

void ChoicePreview::showWord(int line, FontColor color, QRgb background)
{
    drawChoiceLine(m_box[std::size_t(line)], m_font, m_lines.value(line), color, background);
    update();
}

void ChoicePreview::allPlain()
{
    // Resets every shown line to black on white; boxes never written stay blank white.
    for (int i = 0; i < kBoxes; ++i)
        if (m_shown[std::size_t(i)])
            showWord(i, kFontBlack, qRgb(255, 255, 255));
}

int ChoicePreview::boxAt(const QPoint &pos) const
{
    for (int i = 0; i < kBoxes; ++i)
        if (boxRect(i).contains(pos))
            return i;
    return -1;
}

void ChoicePreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    paintFace(p, kFaceAt, m_face);
    paintBubblePointer(p, 144, 96, 16, 14);
    paintBubbleEnd(p, 160, 64, 16, 64, false);
    p.fillRect(bodyRect(), Qt::white);
    paintBubbleEnd(p, 488, 64, 16, 64, true);
    for (int i = 0; i < kBoxes; ++i)
        p.drawImage(boxRect(i).topLeft(), m_box[std::size_t(i)]);
}

void ChoicePreview::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int i = boxAt(pos);
    // Between or around the boxes but inside the body, every highlight is cleared; outside the
    // body nothing changes.
    if (i < 0) {
        if (bodyRect().contains(pos))
            allPlain();
        return;
    }
    // Moving with the left button held keeps the pressed look.
    if (!m_ready || event->buttons() == Qt::LeftButton)
        return;
    // Clearing first keeps at most one line highlighted.
    allPlain();
    if (m_shown[std::size_t(i)])
        showWord(i, kFontWhite, qRgb(0, 0, 255));
}

void ChoicePreview::mousePressEvent(QMouseEvent *event)
{
    const int i = boxAt(event->position().toPoint());
    // Recorded even before m_ready or over an unshown box, and -1 outside all boxes; the release
    // decides on this value alone.
    m_pressedBox = i;
    if (i >= 0 && m_ready && m_shown[std::size_t(i)])
        showWord(i, kFontBlack, qRgb(255, 0, 0));
}

void ChoicePreview::keyPressEvent(QKeyEvent *event)
{
    // No key closes this window, Esc included: only a release over a line or
    // the close box do.
    event->accept();
}

void ChoicePreview::mouseReleaseEvent(QMouseEvent *)
{
    // The release belongs to the box the press began on, shown or not.
    if (m_pressedBox >= 0)
        accept();
    // Reset so that a later release without a fresh press over a box does nothing.
    m_pressedBox = -1;
}

void registerChoicePreview(workspace::DialogRegistry &registry)
{
    registry.registerTool(
        kSelectViewTool,
        [](workspace::EditContext &ctx) -> std::unique_ptr<QDialog> {
            // The lines come from the shared dialogue pages, and the face from the entry of page
            // 0.
            const DialoguePages &pages = sharedDialoguePages();
            return std::make_unique<ChoicePreview>(pages.choiceLines, pages.pageFace.value(0), previewFolder(ctx),
                                                   previewOwner(ctx));
        });
}

} // namespace commands
