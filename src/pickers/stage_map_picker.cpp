/*
 * Builds the story-stage picker and turns pointer moves, clicks and keys into either one picked
 * cell with a facing or the two corners of a zone. create finds the inner background before the
 * edited node, paints it together with the replayed persons into one picture, builds the dialog
 * and reports every read failure in one message. The constructor gives that picture to a MapView
 * and draws the pointer's layer through paintOverlay. onMove keeps the cell, the sprite, the
 * person line and the zone up to date, while onPress and keyPressEvent steer or end the pick.
 * m_answer holds the result that the caller reads after the dialog closes.
 */
#include "pickers/stage_map_picker.h"

#include "core/game/game_files.h"
#include "core/game/unit_sprites.h"
#include "core/settings.h"
#include "pickers/battle_map_model.h"
#include "pickers/map_view.h"
#include "pickers/run_picker.h"
#include "workspace/dialog_registry.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace pickers {

namespace {

// Used when MMap1Max is missing or does not start with a number.
constexpr int kDefaultMMap1Max = 40;

// Clamps before the cast so that a value such as 1e12 cannot overflow int, and the cast drops any
// fraction, so 40.9 gives 40.
int mmap1Max(const workspace::EditContext &ctx)
{
    double v = 0;
    if (!core::parseLeadingNumber(ctx.readSetting(QStringLiteral("Setting"), QStringLiteral("MMap1Max")), &v))
        return kDefaultMMap1Max;
    return int(std::clamp<double>(v, -65536, 65536));
}

// The context's node when the tree knows it, else the tree's selection. Its key ends the replay.
core::NodeId editedNode(const workspace::EditContext &ctx)
{
    const core::DocTree &tree = ctx.doc();
    return tree.isValid(ctx.node) ? ctx.node : tree.selected();
}

} // namespace

std::unique_ptr<StageMapPicker> StageMapPicker::create(const workspace::EditContext &ctx,
                                                       const workspace::StageMapRequest &request)
{
    const core::NodeId edited = editedNode(ctx);
    // With no inner background there is nothing to pick on, so the user is told and no picker is
    // made.
    const std::optional<InnerBackground> bg = findInnerBackground(ctx.doc(), edited);
    if (!bg) {
        ctx.ask().message(ctx.parent, kInnerBackgroundMissingText, QStringLiteral("Error!"), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation);
        return nullptr;
    }
    const QString folder = core::game::folderLoad();
    // What cannot be read leaves the stage dark or a person unseen; picking
    // still works, and one message says which file and entry failed.
    QImage background(kStageSize, QImage::Format_RGB32);
    // Black shows wherever the background picture is missing or smaller than 640 by 400.
    background.fill(Qt::black);
    const StageBackground picture = innerBackground(folder, mmap1Max(ctx), bg->number);
    if (!picture.picture.isNull()) {
        QPainter p(&background);
        p.drawImage(0, 0, picture.picture);
    }
    // Replays from the background node up to the edited node, so the stage shows the persons as
    // they stand just before this command.
    Stage stage = replayStage(ctx.doc(), bg->node, ctx.doc().key(edited));
    QStringList spriteProblems;
    paintStage(background, folder, stage, &spriteProblems);
    // The constructor builds the sprite of the person being placed. Its failure reason is added
    // only when it is not already listed, so each reason is told once.
    std::unique_ptr<StageMapPicker> picker(new StageMapPicker(ctx, request, background, std::move(stage)));
    if (!picker->m_spriteProblem.isEmpty() && !spriteProblems.contains(picker->m_spriteProblem))
        spriteProblems << picker->m_spriteProblem;
    if (const QString text = stageProblemText(folder, picture.problem, spriteProblems); !text.isEmpty())
        ctx.ask().message(ctx.parent, text, QStringLiteral("Error!"), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation);
    return picker;
}

std::optional<workspace::StageMapPick> StageMapPicker::pick(workspace::EditContext &ctx,
                                                            const workspace::StageMapRequest &request)
{
    return showPicker<StageMapPicker>(ctx, request);
}

// The fixed-size layout sizes the dialog to the view's picture. A two-point pick places no person,
// so it builds no sprite. The title starts with the requested cell.
StageMapPicker::StageMapPicker(const workspace::EditContext &ctx, const workspace::StageMapRequest &request,
                               const QImage &background, Stage stage)
    : QDialog(ctx.parent), m_request(request), m_folder(core::game::folderLoad()), m_stage(std::move(stage))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_view = new MapView(this);
    layout->addWidget(m_view);
    m_view->setPicture(background);
    m_view->setOverlay([this](QPainter &p) { paintOverlay(p); });
    connect(m_view, &MapView::pointerMoved, this, &StageMapPicker::onMove);
    connect(m_view, &MapView::pressed, this, &StageMapPicker::onPress);

    if (!m_request.twoPoint)
        buildSprite(placingFacing(m_request.facingIndex));
    setWindowTitle(QStringLiteral("(%1, %2)").arg(m_request.start.x()).arg(m_request.start.y()));
}

// Stores the facing even when the person number is outside 0..1027. A later pick then reports that
// facing while m_sprite stays null, and m_spriteProblem keeps whatever it held before.
void StageMapPicker::buildSprite(int facing)
{
    m_facing = facing;
    const int person = m_request.person;
    m_sprite = person >= 0 && person < kStagePersons
        ? core::game::personSprite(m_folder, person, facing, 0, &m_spriteProblem)
        : QImage();
}

QImage StageMapPicker::composed() const
{
    return m_view->composed();
}

// The zone is outlined by mapping its four corner cells through stageMapPoint and joining each
// corner to the two corners that share its x or its y.
void StageMapPicker::paintOverlay(QPainter &p) const
{
    if (m_spriteAt && !m_sprite.isNull())
        core::game::drawUnitSprite(p, *m_spriteAt, m_sprite);
    if (m_zone) {
        const QPoint a = m_zone->first, c = m_zone->second;
        p.setPen(QPen(QColor(255, 0, 0), 1));
        const QPoint corner = stageMapPoint(a), acrossEnd = stageMapPoint({c.x(), a.y()}),
                     downEnd = stageMapPoint({a.x(), c.y()}), far = stageMapPoint(c);
        p.drawLine(corner, acrossEnd);
        p.drawLine(corner, downEnd);
        p.drawLine(acrossEnd, far);
        p.drawLine(downEnd, far);
    }
    if (m_personLine) {
        p.setPen(QPen(QColor(255, 255, 255), 1));
        // Joins the pointer's unsnapped position to the point where the person stands after the
        // replay.
        p.drawLine(m_personLine->first, QPointF(m_personLine->second));
    }
}

void StageMapPicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs only on the first show, so showing the dialog again does not move the pointer.
    if (m_activated)
        return;
    m_activated = true;
    // A start cell with x 0 counts as no start, so the pointer is left where it is and no sprite
    // is shown until the pointer moves.
    if (m_request.start.x() == 0)
        return;
    const QPoint point = stageMapPoint(m_request.start);
    QCursor::setPos(m_view->mapToGlobal(point));
    if (!m_request.twoPoint) {
        m_spriteAt = point;
        m_view->update();
    }
}

// Snaps the pointer to a cell. For one person, the sprite stands on that cell's point and a line
// is drawn only when the person is already on the stage. For a zone, the outline follows the
// pointer only after the first corner is set. The title shows the cell under the pointer.
void StageMapPicker::onMove(QPointF pos)
{
    m_cell = stageCellAt(pos);
    const QPoint point = stageMapPoint(m_cell);
    if (!m_request.twoPoint) {
        m_spriteAt = point;
        const int person = m_request.person;
        if (person >= 0 && person < kStagePersons && m_stage[size_t(person)].onStage()) {
            const StagePerson &s = m_stage[size_t(person)];
            m_personLine = std::make_pair(pos, stageMapPoint({s.x, s.y}));
        } else {
            m_personLine.reset();
        }
    } else if (m_cornerSet && m_answer) {
        m_zone = std::make_pair(m_answer->first, m_cell);
    }
    m_view->update();
    setWindowTitle(QStringLiteral("(%1, %2)").arg(m_cell.x()).arg(m_cell.y()));
}

void StageMapPicker::onPress(Qt::MouseButton button, QPointF pos)
{
    // A right click cancels in both modes.
    if (button == Qt::RightButton) {
        reject();
        return;
    }
    m_cell = stageCellAt(pos);
    // A one-point pick takes the cell together with the current facing and closes at once.
    if (!m_request.twoPoint) {
        m_answer = workspace::StageMapPick{m_cell, std::nullopt, m_facing};
        accept();
        return;
    }
    if (!m_cornerSet) {
        // The first corner counts even if the picker is closed before the
        // second.
        m_answer = workspace::StageMapPick{m_cell, std::nullopt, std::nullopt};
        m_cornerSet = true;
        return;
    }
    // m_cornerSet turns true only after m_answer holds the first corner, so m_answer has a value
    // here.
    m_answer->second = m_cell;
    accept();
}

// Esc cancels in both modes. In one-point mode, W, D, S and A rebuild the sprite facing 0 to 3
// (north, east, south, west, as placingFacing numbers them). Any other key still moves the sprite
// to the pointer.
void StageMapPicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (m_request.twoPoint)
        return;
    static const std::pair<int, int> kFacingKeys[] = {{Qt::Key_W, 0}, {Qt::Key_D, 1}, {Qt::Key_S, 2}, {Qt::Key_A, 3}};
    for (const auto &[key, facing] : kFacingKeys)
        if (event->key() == key)
            buildSprite(facing);
    // The sprite stands at the pointer itself, not snapped to a cell.
    m_spriteAt = m_view->mapFromGlobal(QCursor::pos());
    m_view->update();
}

} // namespace pickers
