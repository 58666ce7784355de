/*
 * Plays a duel preview inside a dialog. When the dialog is first shown it queues run(). run()
 * reads the selected node's children into a script, loads the fighters' pictures through
 * prepareDuel while painting a loading cover, and then hands each step to DuelStage, which draws
 * into m_pictures and waits through this window's sleep(). Closing, hiding or ending the dialog
 * sets m_stopped and drops m_waitGuard, so the wait in progress or the next one throws StopPlay,
 * which run() catches before finishing the dialog. A file-wide counter stops the registry from
 * opening a second preview while one is playing.
 */
#include "commands/duel/duel_preview_window.h"

#include "commands/duel/duel_dialogs.h"
#include "commands/duel/duel_game_font.h"
#include "commands/duel/duel_preparation.h"
#include "core/game/game_data.h"
#include "platform/time_sleep.h"
#include "workspace/dialog_registry.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace commands::duel {

namespace {

// These are window coordinates. paintEvent draws each face clipped to its box, and a click inside
// either box does not skip the speech.
constexpr QRect kFace2Box(0, 0, 120, 120);    // fighter 1
constexpr QRect kFace1Box(488, 248, 120, 120); // fighter 0
// waitAmount(1000, 1.0) gives 10,000,000 ten-thousandths, and waitMilliseconds turns that into
// 1000 ms.
constexpr int kLoadedPause = 1000;

// Thrown from the waits once the window is closed; run() catches it, so it
// only ever crosses the stage's own code, never an event loop.
struct StopPlay {};

// Raised when run() begins and lowered in its finish step, so it counts the previews that are
// currently playing.
int g_playing = 0;

// Gives an empty name when there are no name tables or when the person number is outside them.
QString charName(const workspace::ProgramServices &ctx, int person)
{
    const core::NameTables *names = ctx.nameTables();
    if (!names || person < 0 || person >= names->charNames.size())
        return {};
    return names->charNames[person];
}

// Draws the copies from the last to the first, so copy 0 lands on top; only the first `copies`
// entries of `at` and `colours` are used. For "VS", black at (275,163) is drawn first and white at
// (272,160) last.
void drawShadowed(QPainter &p, const QString &text, const QFont &font, const QPoint (&at)[4], const QColor (&colours)[4],
                  int copies, QSize size)
{
    p.setFont(font);
    for (int i = copies - 1; i >= 0; --i) {
        p.setPen(colours[i]);
        p.drawText(QRect(at[i], size), Qt::AlignLeft | Qt::AlignTop, text);
    }
}

} // namespace

DuelPreviewWindow::DuelPreviewWindow(workspace::EditContext &ctx, Sleeper sleeper)
    : QDialog(ctx.parent), m_ctx(ctx), m_sleeper(std::move(sleeper))
{
    setObjectName(QStringLiteral("FrmVSView"));
    setWindowTitle(QStringLiteral("일기토 미리보기"));
    setFixedSize(kStageWidth, kStageHeight);
    // Every wait the stage makes goes through this window's sleep(), so a close is noticed at each
    // wait.
    m_stage = std::make_unique<DuelStage>(m_pictures, [this](std::int64_t amount) { sleep(amount); });
    m_pictures.onShow = [this] { update(); };
}

DuelPreviewWindow::~DuelPreviewWindow() = default;

bool DuelPreviewWindow::anyPlaying()
{
    return g_playing > 0;
}

void DuelPreviewWindow::sleep(std::int64_t tenThousandths)
{
    // Checked before waiting, so a stop that came between waits also ends the play.
    if (m_stopped)
        throw StopPlay{};
    if (m_sleeper) {
        m_sleeper(tenThousandths);
        // An injected sleeper cannot be cut short, so the stop is checked again after it returns.
        if (m_stopped)
            throw StopPlay{};
        return;
    }
    if (tenThousandths <= 0)
        return;
    // Rounds to whole milliseconds: 4999 gives 0, which only lets events run, and 15000 gives 2.
    const int ms = waitMilliseconds(tenThousandths);
    if (ms == 0) {
        QCoreApplication::processEvents();
        return;
    }
    // False when the window was closed meanwhile or the program is quitting.
    if (!platform::timeSleep(ms, m_waitGuard.get()) || m_stopped)
        throw StopPlay{};
}

// Lets the window repaint between loading steps, but with an injected sleeper no events are
// processed; a close seen here throws StopPlay from inside the loading callback.
void DuelPreviewWindow::keepAlive()
{
    if (!m_sleeper)
        QCoreApplication::processEvents();
    if (m_stopped)
        throw StopPlay{};
}

void DuelPreviewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_started keeps a later re-show from queueing a second run. The zero-delay timer lets the
    // show finish and paint before the play blocks inside its waits.
    if (!m_started) {
        m_started = true;
        QTimer::singleShot(0, this, &DuelPreviewWindow::run);
    }
}

void DuelPreviewWindow::run()
{
    // m_ran is also set by done(), so a dialog ended before this queued call arrives never starts
    // playing.
    if (m_ran)
        return;
    m_ran = true;
    m_started = true;
    m_playing = true;
    ++g_playing;
    m_waitGuard = std::make_unique<QObject>();
    // Runs on both a normal end and a stop. It restores the counter, drops the guard, and reports
    // Rejected only when the play was stopped.
    const auto finish = [this] {
        m_playing = false;
        --g_playing;
        m_waitGuard.reset();
        done(m_stopped ? QDialog::Rejected : QDialog::Accepted);
    };
    try {
        playAll();
    } catch (const StopPlay &) {
        // Closed: nothing more is drawn or waited for.
    }
    finish();
}

void DuelPreviewWindow::playAll()
{

    // A missing duel start returns quietly, and run() then ends the dialog as Accepted.
    const std::vector<ScriptNode> children = childrenOf(m_ctx.doc(), m_ctx.doc().selected());
    const std::optional<DuelScript> script = scriptOf(children);
    if (!script) {
        return;
    }
    for (int m = 0; m < 2; ++m) {
        if (!previewablePerson(script->persons[m])) {
            m_ctx.ask().message(this, kNoPersonMessage, QStringLiteral("Error!"), platform::MsgButtons::Ok,
                                platform::MsgIcon::Exclamation);
            return;
        }
    }
    for (int m = 0; m < 2; ++m)
        m_names[m] = charName(m_ctx, script->persons[m]);

    const DuelSettings settings = readDuelSettings(m_ctx.readSetting);
    // The window owns the font, and m_pictures keeps only the raw pointer, so the font must
    // outlive the play.
    m_font = std::make_unique<GameFontGlyphs>(GameFont::fromFolder(settings.folder.folder));
    m_pictures.setFont(m_font.get());
    const QString error = prepareDuel(settings, script->persons, m_pictures, *m_stage, [this](LoadingStep step) {
        switch (step) {
        case LoadingStep::FacesLoaded:
            break;
        case LoadingStep::EnemyShown:
            // The enemy's loading name is painted together with face 1, and the own side's name
            // with face 0.
            m_loading.enemy = true;
            m_loading.faces[1] = true;
            break;
        case LoadingStep::ArmyShown:
            m_loading.army = true;
            m_loading.faces[0] = true;
            break;
        case LoadingStep::VsShown:
            m_loading.vs = true;
            break;
        case LoadingStep::FrameSetReady:
            break;
        }
        update();
        keepAlive();
    });
    if (!error.isEmpty()) {
        m_ctx.ask().message(this, QStringLiteral("일기토 미리보기를 준비하지 못했습니다.\n%1").arg(error),
                            QStringLiteral("일기토 미리보기"), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    // The pause after loading is the one wait the speed does not scale.
    sleep(waitAmount(kLoadedPause, 1.0));
    // The loading names, the VS text and the cover go; only the two faces stay painted over the
    // stage.
    m_loading = Loading{};
    m_loading.faces[0] = m_loading.faces[1] = true;
    m_loading.cover = false;
    m_pictures.nameShow(0, m_names[0]);
    m_pictures.nameShow(1, m_names[1]);

    play(*script);
}

void DuelPreviewWindow::play(const DuelScript &script)
{
    for (const DuelStep &step : script.steps)
        playStep(step);
}

void DuelPreviewWindow::playStep(const DuelStep &s)
{
    // Each step is played to its end, waits included, before the next one starts.
    DuelStage &stage = *m_stage;
    switch (s.kind) {
    case StepKind::Advent:
        // Enters with its fade-in, then takes the stored action, then speaks with the pause always
        // on.
        stage.advent(s.fighter);
        stage.active(s.fighter, s.value);
        stage.wordShow(s.fighter, s.text, true);
        return;
    case StepKind::Label:
        stage.labelShow();
        return;
    case StepKind::Die:
        stage.die(s.fighter);
        return;
    case StepKind::Say:
        stage.wordShow(s.fighter, s.text, s.flag);
        return;
    case StepKind::Active:
        stage.active(s.fighter, s.value);
        return;
    case StepKind::Attack1:
        stage.attack1(s.fighter, s.value, s.flag);
        return;
    case StepKind::Attack2:
        stage.attack2(s.fighter, s.value, s.flag);
        return;
    case StepKind::Delay:
        stage.timeDelay(s.count);
        return;
    }
}

void DuelPreviewWindow::stopPlay()
{
    // When nothing is playing there is no wait to interrupt, so the close or done proceeds
    // normally.
    if (!m_playing)
        return;
    // The play runs inside this window's waits: the wait in progress ends
    // now, the play stops there and run() finishes the window.
    m_stopped = true;
    m_waitGuard.reset();
}

void DuelPreviewWindow::closeEvent(QCloseEvent *event)
{
    // While playing, the close is refused and the window only hides; the play stops at its wait
    // and run()'s finish ends the dialog.
    if (!m_playing) {
        QDialog::closeEvent(event);
        return;
    }
    stopPlay();
    event->ignore();
    hide();
}

void DuelPreviewWindow::done(int result)
{
    // Escape and every other way of ending the dialog stop the play as the
    // close box does, so the call that opened it returns.
    stopPlay();
    m_ran = true;  // ended before its play began: it never begins
    QDialog::done(result);
}

void DuelPreviewWindow::hideEvent(QHideEvent *event)
{
    // Hidden by the program (not minimised): nothing plays unseen.
    if (!event->spontaneous())
        stopPlay();
    QDialog::hideEvent(event);
}

void DuelPreviewWindow::mousePressEvent(QMouseEvent *event)
{
    // A click outside both face boxes makes the current speech draw its remaining glyphs without
    // the per-glyph wait; wordShow clears the flag again.
    const QPoint at = event->position().toPoint();
    if (!kFace1Box.contains(at) && !kFace2Box.contains(at))
        m_stage->talkSkip = true;
    QDialog::mousePressEvent(event);
}

void DuelPreviewWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Paint order: the stage, then the cover, then the faces over both, then the loading names and
    // VS, then the result label on top.
    p.drawImage(0, 0, m_pictures.stage());
    if (m_loading.cover)
        paintLoading(p);
    // A face box shows its picture at its own size, cut at the box.
    for (int m = 0; m < 2; ++m) {
        const QRect box = m == 0 ? kFace1Box : kFace2Box;
        if (m_loading.faces[m] && !m_pictures.face(m).isNull()) {
            p.save();
            p.setClipRect(box);
            p.fillRect(box, palette().window());
            p.drawImage(box.topLeft(), m_pictures.face(m));
            p.restore();
        }
    }
    if (m_loading.cover) {
        // The enemy's name goes in blue near the top left, the own fighter's in red near the
        // bottom right, and VS in the middle with a four-step shadow.
        QFont big(QStringLiteral("Gulim"), 48, QFont::Bold);
        if (m_loading.enemy)
            drawShadowed(p, m_names[1], big, {{128, 37}, {128, 37}, {128, 34}, {}},
                         {QColor(0, 0, 255), QColor(128, 128, 128), QColor(0, 0, 192), {}}, 3, QSize(128, 64));
        if (m_loading.army)
            drawShadowed(p, m_names[0], big, {{344, 288}, {344, 290}, {344, 293}, {}},
                         {QColor(255, 0, 0), QColor(192, 0, 0), QColor(128, 128, 128), {}}, 3, QSize(128, 64));
        if (m_loading.vs)
            drawShadowed(p, QStringLiteral("VS"), big, {{272, 160}, {273, 161}, {274, 162}, {275, 163}},
                         {Qt::white, QColor(224, 224, 224), QColor(128, 128, 128), Qt::black}, 4, QSize(80, 64));
    }
    if (m_pictures.labelVisible()) {
        QFont label(QStringLiteral("Gulim"), 72, QFont::Bold);
        // The label shows only between the two setLabelVisible calls in DuelStage::labelShow.
        drawShadowed(p, QStringLiteral("승 부"), label, {{200, 144}, {201, 145}, {202, 146}, {}},
                     {Qt::white, QColor(192, 192, 192), QColor(64, 64, 64), {}}, 3, QSize(225, 96));
    }
}

void DuelPreviewWindow::paintLoading(QPainter &p)
{
    // The cover: a grey panel with a fine pattern and a bevelled edge.
    const QRect all(0, 0, 624, 384);
    // A plain grey fill, then a denser grey pattern over it; the white top and left edges and dark
    // bottom and right edges give the bevel.
    p.fillRect(all, QColor(192, 192, 192));
    p.fillRect(all, QBrush(QColor(176, 176, 176), Qt::Dense6Pattern));
    p.setPen(Qt::white);
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(QColor(96, 96, 96));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void registerDuelPreviewWindow(workspace::DialogRegistry &registry)
{
    // The factory returning nullptr means no window is opened.
    registry.registerTool(
        workspace::kDuelPreviewTool,
        [](workspace::EditContext &ctx) -> std::unique_ptr<QDialog> {
            // A preview already playing (its window closing) is not joined by another.
            if (DuelPreviewWindow::anyPlaying())
                return nullptr;
            return std::make_unique<DuelPreviewWindow>(ctx);
        });
}

} // namespace commands::duel
