/*
 * Runs a modal dialog that shows the battle map shrunk by an integer scale with its markers
 * painted in, and answers with the cell, rectangle or list of cells the user clicked. create
 * refuses with a message box when the map number, the picture or its size fails; the constructor
 * paints the load-time markers and wires the view's move and press signals to the handlers.
 * Presses choose by request mode: one cell, two corners in mode 3, or, when mode is 5 and whole is
 * set, a run of placed squares up to the run's unit count. A choice is stored in m_answer before
 * the dialog accepts.
 */
#include "pickers/battle_map_picker.h"

#include "core/game/game_files.h"
#include "pickers/battle_map_picture.h"
#include "pickers/map_view.h"
#include "pickers/run_picker.h"
#include "workspace/dialog_registry.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace pickers {

namespace {

QSize screenSize(const QWidget *parent)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 1024 × 768 size is assumed for choosing the scale.
    return screen ? screen->size() : QSize(1024, 768);
}

} // namespace

std::unique_ptr<BattleMapPicker> BattleMapPicker::create(const workspace::EditContext &ctx,
                                                         const workspace::BattleMapRequest &request)
{
    // Each refusal shows an Ok-only error box, and create then returns null.
    const auto refuse = [&ctx](const QString &text) {
        ctx.ask().message(ctx.parent, text, QStringLiteral("Error!"), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation);
    };
    const std::optional<int> mapNumber = findBattleMapNumber(ctx.doc());
    if (!mapNumber) {
        refuse(kBattleMapMissingText);
        return nullptr;
    }
    const QString folder = core::game::folderLoad();
    const BattleMapPicture picture = loadBattleMapPicture(folder, *mapNumber);
    if (picture.image.isNull()) {
        refuse(picture.problem);
        return nullptr;
    }
    const QImage &plain = picture.image;
    // The size check below uses this same scale, so the refusal matches what would be shown.
    const int scale = battleMapScale(plain.size(), screenSize(ctx.parent));
    // A map that leaves no shown pixel would open an empty window.
    if (const QString tooSmall = battleMapTooSmallText(folder, *mapNumber, plain.size(), scale); !tooSmall.isEmpty()) {
        refuse(tooSmall);
        return nullptr;
    }
    return std::unique_ptr<BattleMapPicker>(new BattleMapPicker(ctx, plain, request, scale));
}

std::optional<workspace::BattleMapPick> BattleMapPicker::pick(workspace::EditContext &ctx,
                                                              const workspace::BattleMapRequest &request)
{
    return showPicker<BattleMapPicker>(ctx, request);
}

BattleMapPicker::BattleMapPicker(const workspace::EditContext &ctx, const QImage &plain,
                                 const BattleMapRequest &request, int scale)
    : QDialog(ctx.parent), m_tree(ctx.doc()), m_request(request), m_plain(plain), m_scale(scale)
{
    setWindowTitle(QStringLiteral("맵 좌표 찍기"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A fixed-size constraint gives the dialog its layout's size hint and keeps the user from
    // resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_view = new MapView(this);
    layout->addWidget(m_view);
    // The view calls back into paintOverlay to draw the hover square and the rectangle on top of
    // the background.
    m_view->setOverlay([this](QPainter &p) { paintOverlay(p); });
    connect(m_view, &MapView::pointerMoved, this, &BattleMapPicker::onMove);
    connect(m_view, &MapView::pressed, this, &BattleMapPicker::onPress);

    QImage full = m_plain;
    paintMarkers(full, m_plain, battleMapMarkers(m_tree, m_request, ReplayPass::Load));
    setBackFromFull(full);
    // Kept so redrawPlaced can start again from the loading markers without the run's squares.
    m_loadTime = m_back;

    // The run covers the own units its opener named.
    if (m_request.mode == 5 && m_request.whole)
        m_runUnits = m_request.runUnits;
    m_view->setFocus();
}

// A 641-pixel-wide map at scale 2 shows 320 pixels, because integer division drops the odd pixel.
void BattleMapPicker::setBackFromFull(const QImage &full)
{
    // Pixel art: every shown pixel is one pixel of the map, so marker edges
    // stay sharp on the cell lines the picker's arithmetic expects.
    m_back = full.scaled(full.width() / m_scale, full.height() / m_scale, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
    m_view->setPicture(m_back);
}

void BattleMapPicker::paintOverlay(QPainter &p) const
{
    if (!m_hover)
        return;
    const int h = shownCellSize(m_scale);
    // If h is 16, hover cell (3, 2) puts the square's top-left corner at (48, 32).
    const int l = h * m_hover->x(), t = h * m_hover->y();
    const QColor red(255, 0, 0);
    // Two rings of one pixel.
    p.fillRect(l, t, h, 2, red);
    p.fillRect(l, t + h - 2, h, 2, red);
    p.fillRect(l, t, 2, h, red);
    p.fillRect(l + h - 2, t, 2, h, red);
    if (m_cornerSet) {
        // Ordering the corners makes the rectangle the same whichever way the pointer went, and
        // the +1 takes in the far cell: corners (4, 1) and (2, 3) outline x from 2h to 5h and y
        // from h to 4h.
        const int xa = std::min(m_corner1.x(), m_corner2.x()), xb = std::max(m_corner1.x(), m_corner2.x());
        const int ya = std::min(m_corner1.y(), m_corner2.y()), yb = std::max(m_corner1.y(), m_corner2.y());
        p.setPen(QPen(QColor(0, 255, 0), 3));
        p.drawLine(h * xa, h * ya, h * (xb + 1), h * ya);
        p.drawLine(h * xa, h * ya, h * xa, h * (yb + 1));
        p.drawLine(h * xa, h * (yb + 1), h * (xb + 1), h * (yb + 1));
        p.drawLine(h * (xb + 1), h * ya, h * (xb + 1), h * (yb + 1));
    }
}

void BattleMapPicker::onMove(QPointF pos)
{
    const QPoint cell = cellAt(pos, m_scale);
    m_hover = cell;
    // After the first corner is set, the second corner follows the pointer so the rectangle
    // previews live.
    if (m_cornerSet)
        m_corner2 = cell;
    m_view->update();
    setWindowTitle(QStringLiteral("(%1, %2)").arg(cell.x()).arg(cell.y()));
}

void BattleMapPicker::answerWith(workspace::BattleMapPick pick)
{
    // Stored before accept so the answer is already there when the modal run returns.
    m_answer = std::move(pick);
    accept();
}

void BattleMapPicker::onPress(Qt::MouseButton button, QPointF pos)
{
    const QPoint cell = cellAt(pos, m_scale);
    // Run mode is handled first, so there a right click withdraws a square instead of closing the
    // dialog.
    if (m_request.mode == 5 && m_request.whole) {
        runClick(button, cell);
        return;
    }
    if (button == Qt::RightButton) {
        reject();
        return;
    }
    if (m_request.mode == 3) {
        if (!m_cornerSet) {
            // The first press fixes a one-cell rectangle and repaints the markers with the
            // CornerSet pass; the second press answers.
            m_corner1 = m_corner2 = cell;
            m_cornerSet = true;
            // Redraw without the rectangle that loading drew.
            QImage full = m_plain;
            paintMarkers(full, m_plain, battleMapMarkers(m_tree, m_request, ReplayPass::CornerSet));
            setBackFromFull(full);
            return;
        }
        m_corner2 = cell;
        answerWith({m_corner1, m_corner2, {}});
        return;
    }
    // Every other mode answers with the single cell.
    answerWith({cell, std::nullopt, {}});
}

void BattleMapPicker::redrawPlaced()
{
    // From the load-time map with every square still placed, so a withdrawn
    // square leaves no trace even where it overhangs its cell.
    m_back = m_loadTime;
    for (const QPoint &c : m_placed)
        paintPlacedSquare(m_back, c, m_scale);
    m_view->setPicture(m_back);
}

void BattleMapPicker::runClick(Qt::MouseButton button, QPoint cell)
{
    if (button == Qt::RightButton) {
        // A right click withdraws the last square, and only closes without an answer once no
        // squares remain.
        if (m_placed.empty()) {
            reject();
            return;
        }
        m_placed.pop_back();
        redrawPlaced();
        return;
    }
    // Any button but the right one places a square; with 3 units the third click reaches the count
    // and commits at once, and with m_runUnits 0 the first click commits an empty list.
    if (m_placed.size() < m_runUnits)
        m_placed.push_back(cell);
    if (m_placed.size() >= m_runUnits) {
        commitRun();
        return;
    }
    redrawPlaced();
}

void BattleMapPicker::commitRun()
{
    // Only the placed list is filled; the cell and the corner stay empty.
    answerWith({{}, std::nullopt, m_placed});
}

void BattleMapPicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Escape during a run answers with the squares placed so far, even fewer than the unit count
    // or none; in every other mode it closes without an answer.
    if (m_request.mode == 5 && m_request.whole) {
        commitRun();
        return;
    }
    reject();
}

} // namespace pickers
