/*
 * Draws the text-preview artwork in code. The parchment is a per-pixel tone from a position hash,
 * framed by two rectangles. The surface is cut from a freshly built panel, so it matches the
 * panel's texture at (24, 21). The bubble pieces and the face are painted onto a caller's painter.
 */
#include "commands/text/preview_art.h"

#include <algorithm>

#include <QPainter>
#include <QPolygon>

namespace commands {

namespace {

constexpr int kPanelW = 356, kPanelH = 147;
constexpr int kSurfaceX = 24, kSurfaceY = 21, kSurfaceW = 305, kSurfaceH = 106;

QRgb parchmentAt(int x, int y)
{
    // A quiet grain: a fixed hash of the position around a warm paper tone.
    const unsigned h = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u);
    // (h >> 7) % 13 gives 0..12, so grain runs from -6 to 6. Blue takes only half of it. Rows 0,
    // 7, 14… darken by 4 more, e.g. grain 6 on row 7 gives red 228.
    const int grain = int((h >> 7) % 13) - 6;
    const int band = (y % 7 == 0) ? -4 : 0;
    return qRgb(226 + grain + band, 204 + grain + band, 158 + grain / 2 + band);
}

} // namespace

QImage parchmentPanel()
{
    QImage panel(kPanelW, kPanelH, QImage::Format_RGB32);
    for (int y = 0; y < kPanelH; ++y)
        for (int x = 0; x < kPanelW; ++x)
            panel.setPixel(x, y, parchmentAt(x, y));
    QPainter p(&panel);
    p.setPen(QColor(120, 84, 40));
    // An outlined rect covers width + 1 pixels. The -3 and -9 widths therefore leave a margin of 1
    // and 4 columns on both sides.
    p.drawRect(1, 1, kPanelW - 3, kPanelH - 3);
    p.setPen(QColor(168, 128, 72));
    p.drawRect(4, 4, kPanelW - 9, kPanelH - 9);
    return panel;
}

QImage parchmentSurface()
{
    return parchmentPanel().copy(kSurfaceX, kSurfaceY, kSurfaceW, kSurfaceH);
}

void paintBubblePointer(QPainter &p, int x, int y, int w, int h)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(x, y + h / 2), QPoint(x + w, y), QPoint(x + w, y + h)}));
    p.restore();
}

void paintBubbleEnd(QPainter &p, int x, int y, int w, int h, bool right)
{
    p.save();
    p.fillRect(x, y, w, h, Qt::white);
    // The corners rounded off in black, 5, 3, 2, 1 and 1 pixels from the edge.
    static constexpr int kCut[5] = {5, 3, 2, 1, 1};
    // Row i from the top and from the bottom gets kCut[i] black pixels. These start at x on the
    // left, or end at x + w when mirrored.
    for (int i = 0; i < 5; ++i) {
        const int cx = right ? x + w - kCut[i] : x;
        p.fillRect(cx, y + i, kCut[i], 1, Qt::black);
        p.fillRect(cx, y + h - 1 - i, kCut[i], 1, Qt::black);
    }
    p.restore();
}

void paintFace(QPainter &p, QPoint boxAt, const QImage &face)
{
    if (face.isNull())
        return;
    // Only the top-left kFaceBox square is drawn, so a 150 x 100 face shows its left 120 x 100
    // part.
    p.drawImage(boxAt, face, QRect(0, 0, std::min(face.width(), kFaceBox), std::min(face.height(), kFaceBox)));
}

} // namespace commands
