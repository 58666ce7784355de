/*
 * Plays the duel's steps as animation on a DuelSurface. Most frames follow one pattern: restore
 * the strip, redraw the other fighter in its held pose, draw the acting fighter, show, and wait.
 * `fighters` keeps each fighter's shown and out flags, position, direction and held pose between
 * calls, and backDraw relies on that state. Waits are given in milliseconds, scaled by `speed` and
 * passed to the sleeper in ten-thousandths of a millisecond. Frame-run actions come from a table
 * of Step lists. Attacks are built from swing, showDefender and closingBlow, with faceOff turning
 * the defender towards the attacker and back afterwards.
 */
#include "commands/duel/duel_stage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace commands::duel {

namespace {

// Standing frames are drawn at (x, 144); attack frames are drawn at (x − 16, 128).
constexpr int kStandY = 144;
constexpr int kAttackY = 128;
constexpr int kStartX[2] = {360, 168};

// Indexed by the held pose in fighters[].active. Pose 1 redraws as Atk4, 4 as Defence, 7 as Hited
// and 8 as Move2, which is why the attacks store those numbers.
constexpr FrameSet kPoseSets[] = {
    FrameSet::Waiting, FrameSet::Atk4, FrameSet::Atk1, FrameSet::HandUp, FrameSet::Defence,
    FrameSet::Breath1, FrameSet::Breath2, FrameSet::Hited, FrameSet::Move2,
};

// Indexed by k − 1 for attack frames k = 1..4.
constexpr FrameSet kAttackSets[] = {FrameSet::Atk1, FrameSet::Atk2, FrameSet::Atk3, FrameSet::Atk4};

int other(int c) { return c == 0 ? 1 : 0; }

} // namespace

// Mirrored sets hold four frames indexed 2 × fighter + direction; the others hold one frame per
// fighter.
bool isMirrored(FrameSet set)
{
    switch (set) {
    case FrameSet::Breath1:
    case FrameSet::Breath2:
    case FrameSet::Hited:
    case FrameSet::HandUp:
        return false;
    default:
        return true;
    }
}

bool isAttackSet(FrameSet set)
{
    return set == FrameSet::Atk1 || set == FrameSet::Atk2 || set == FrameSet::Atk3 || set == FrameSet::Atk4;
}

// For example, base 150 at speed 2 gives 750,000. nearbyint uses the current rounding mode, which
// rounds halves to even by default.
std::int64_t waitAmount(double base, double speed)
{
    const double amount = std::nearbyint(base / speed * 10000.0);
    // A speed of 0 (only a hand-edited setting gives it) waits as long as the
    // fixed-point amount can hold; a negative one not at all.
    if (!(amount < 9.2e18))
        return std::numeric_limits<std::int64_t>::max();
    if (!(amount > 0))
        return 0;
    return std::int64_t(amount);
}

int waitMilliseconds(std::int64_t tenThousandths)
{
    if (tenThousandths <= 0)
        return 0;
    // Rounds halves up: 15,000 gives 1 + 1 = 2 ms, and 14,999 gives 1 ms.
    const std::int64_t ms = tenThousandths / 10000 + (tenThousandths % 10000 >= 5000 ? 1 : 0);
    return int(std::min<std::int64_t>(ms, std::numeric_limits<int>::max()));
}

DuelStage::DuelStage(DuelSurface &surface, Sleeper sleeper) : m_surface(surface), m_sleep(std::move(sleeper))
{
    resetFighters();
}

void DuelStage::wait(double base)
{
    m_sleep(waitAmount(base, speed));
}

void DuelStage::resetFighters()
{
    for (int c = 0; c < 2; ++c) {
        fighters[c].show = false;
        fighters[c].out = false;
        fighters[c].active = 0;
        fighters[c].dir = c;
    }
}

int DuelStage::frameIndex(int c, FrameSet set) const
{
    // Fighter 1 facing direction 0 uses frame 2 of a mirrored set, but frame 1 of a non-mirrored
    // one.
    return isMirrored(set) ? 2 * c + fighters[c].dir : c;
}

void DuelStage::drawSet(int c, FrameSet set)
{
    const int x = fighters[c].x;
    if (isAttackSet(set))
        m_surface.drawFrame(set, frameIndex(c, set), x - 16, kAttackY);
    else
        m_surface.drawFrame(set, frameIndex(c, set), x, kStandY);
}

void DuelStage::charDraw(int c, int pose)
{
    // A held pose outside the table draws nothing.
    if (pose < 0 || pose >= int(std::size(kPoseSets)))
        return;
    drawSet(c, kPoseSets[pose]);
}

void DuelStage::backDraw(int c)
{
    // Only fighter c is redrawn; the caller then draws the acting fighter over the restored strip.
    m_surface.restoreStrip();
    if (fighters[c].show)
        charDraw(c, fighters[c].active);
}

void DuelStage::move(int c, int dx)
{
    // The position is a 16-bit field; a walk beyond it stops at its end.
    fighters[c].x = std::clamp(fighters[c].x + dx, -32768, 32767);
}

bool DuelStage::canAct(int c) const
{
    return !fighters[c].out && fighters[c].show;
}

bool DuelStage::attackerReady(int a) const
{
    return canAct(a);
}

// For each Step: redraw the other fighter, move by s.move scaled by sign(c), draw, show, and wait
// unless the wait is 0. The pose is stored only after the last frame.
void DuelStage::steps(int c, std::span<const Step> list, int pose)
{
    for (const Step &s : list) {
        backDraw(other(c));
        move(c, s.move * sign(c));
        drawSet(c, s.set);
        m_surface.show();
        if (s.wait > 0)
            wait(s.wait);
    }
    fighters[c].active = pose;
}

// --- the actions that are frames in a row ---------------------------------------

namespace {

using S = DuelStage::Step;
using F = FrameSet;

// Each Step is a frame set, a move in pixels and a wait; kGo walks 3 × 32 = 96 pixels.
constexpr S kGo[] = {{F::Move1, 32, 60}, {F::Move2, 32, 60}, {F::Move2, 32, 60}};
constexpr S kSmallGo[] = {{F::Move1, 16, 75}, {F::Move2, 16, 150}};
constexpr S kSmallBack[] = {{F::Move1, -16, 70}, {F::Move2, -16, 150}};
constexpr S kHandUp[] = {{F::HandUp, 0, 150}};
constexpr S kDefence[] = {{F::Defence, 0, 150}};
constexpr S kHited[] = {{F::Hited, 0, 0}};
constexpr S kReadyAttack[] = {{F::Atk1, 0, 150}};
constexpr S kAttack[] = {{F::Atk1, 0, 50}, {F::Atk2, 0, 50}, {F::Atk3, 0, 50}, {F::Atk4, 0, 50}};
constexpr S kDoubleAttack[] = {{F::Atk1, 0, 100}, {F::Atk2, 0, 100}, {F::Atk3, 0, 100}, {F::Atk4, 0, 100}};
constexpr S kBreath1[] = {{F::Breath1, 0, 150}};
// Lasts 5 × 500 + 150 = 2650 before speed scaling.
constexpr S kBreath2[] = {{F::Breath1, 0, 500}, {F::Breath2, 0, 500}, {F::Breath1, 0, 500},
                          {F::Breath2, 0, 500}, {F::Breath1, 0, 500}, {F::Breath2, 0, 150}};

// By action code: the frames, the pose the fighter keeps, and how often.
constexpr DuelStage::StepAction kStepActions[] = {
    {2, kGo, 8},          {3, kSmallGo, 8},      {4, kSmallBack, 8},        {5, kHandUp, 3},
    {6, kDefence, 4},     {7, kHited, 7},        {8, kReadyAttack, 2},      {9, kAttack, 1},
    {10, kDoubleAttack, 1, 2}, {11, kBreath1, 5}, {12, kBreath2, 6},
};

} // namespace

// A linear search; actions 0, 1 and 13, which active() handles itself, and unknown codes give
// nullptr.
const DuelStage::StepAction *DuelStage::stepAction(int action)
{
    for (const StepAction &a : kStepActions)
        if (a.action == action)
            return &a;
    return nullptr;
}

// --- the script's calls -------------------------------------------------------

void DuelStage::advent(int c)
{
    Fighter &f = fighters[c];
    // A fighter already on stage does not enter again, so it keeps its position.
    if (f.show)
        return;
    f.x = kStartX[c];
    f.show = true;
    const int i = frameIndex(c, FrameSet::Waiting);
    // Single precision, as the fade was timed with: ten passes, the last
    // one just above 0.
    for (float level = 1.0f; level >= 0.0f; level -= 0.1f) {
        m_surface.drawBrightened(FrameSet::Waiting, i, f.x, kStandY, level);
        m_surface.show();
        wait(60);
    }
    // The fade ends on the plain frame at full strength.
    m_surface.drawFrame(FrameSet::Waiting, i, f.x, kStandY);
    m_surface.show();
}

void DuelStage::active(int c, int action)
{
    switch (action) {
    // Unlike the other actions, this one draws even when the fighter is out or not shown, and it
    // makes no show() call of its own.
    case 0:
        backDraw(other(c));
        m_surface.drawFrame(FrameSet::Waiting, frameIndex(c, FrameSet::Waiting), fighters[c].x, kStandY);
        fighters[c].active = 0;
        return;
    case 1: turn(c); return;
    case 13: retreat(c); return;
    default:
        // Needs both a table entry and canAct. Action 10 runs its four frames twice because its
        // rounds value is 2.
        if (const StepAction *a = stepAction(action); a && canAct(c)) {
            for (int round = 0; round < a->rounds; ++round)
                steps(c, a->steps, a->pose);
        }
        return;  // 14, 15 (the two dances) show nothing
    }
}

void DuelStage::die(int c)
{
    if (!canAct(c))
        return;
    // The frames are grayed first, so the redraw that follows shows the held pose in gray; the
    // face follows after the show.
    m_surface.grayFrames(c);
    backDraw(other(c));
    charDraw(c, fighters[c].active);
    m_surface.show();
    m_surface.grayFace(c);
    wait(1000);
}

void DuelStage::labelShow()
{
    m_surface.setLabelVisible(true);
    wait(1500);
    m_surface.setLabelVisible(false);
}

void DuelStage::attack1(int c, int result, bool power)
{
    switch (result) {
    case 0: strikeAttack(c, power); return;
    case 1: defenceAttack(c, power); return;
    case 2: defenceBackAttack(c, power); return;
    case 3: backAttack(c, power); return;
    case 4: evadeAttack(c, power); return;
    default: return;
    }
}

void DuelStage::attack2(int c, int kind, bool hit)
{
    switch (kind) {
    case 0: standAttack(c, hit); return;
    case 1: moveAttack(c, hit); return;
    case 2: eachAttack(c); return;
    default: return;
    }
}

// For example, count 15 gives wait(1500), which is 1.5 s at speed 1.
void DuelStage::timeDelay(std::int32_t count)
{
    // count × 100 in 32 bits; beyond that the count no dialog stores.
    const std::int64_t ms = std::int64_t(count) * 100;
    wait(double(std::clamp<std::int64_t>(ms, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max())));
}

void DuelStage::wordShow(int c, const GameText &text, bool delay)
{
    // Each speech starts with its per-glyph waits on; a click during it turns them off until the
    // next balloon.
    talkSkip = false;
    m_surface.drawBalloon(c);
    int x = kSpeechX;
    int row = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        std::uint32_t ch = text[i];
        if (ch == kLineFeed) {
            ++row;
            x = kSpeechX;
            // When the balloon is full, it is redrawn empty and writing continues from its first
            // row, after the pause if one was asked for.
            if (row == kSpeechRows) {
                if (delay)
                    wait(500);
                m_surface.drawBalloon(c);
                talkSkip = false;
                row = 0;
            }
            // The character after a line feed is drawn in the same pass, so a
            // second line feed right after one is a glyph, not a row.
            if (++i >= text.size())
                break;
            ch = text[i];
        }
        // The surface returns the glyph's advance, and x moves by that amount for the next glyph.
        const int advance = m_surface.drawSpeechGlyph(ch, x, kSpeechY[c] + kSpeechPitch * row);
        if (!talkSkip)
            wait(50);
        x += advance;
    }
    if (delay)
        wait(500);
    wait(250);
    m_surface.show();
}

// --- single actions -----------------------------------------------------------

void DuelStage::turn(int c)
{
    if (!canAct(c))
        return;
    // Flips the direction, then redraws in the waiting pose, so a turn always drops the held pose.
    fighters[c].dir = fighters[c].dir == 0 ? 1 : 0;
    backDraw(other(c));
    charDraw(c, 0);
    m_surface.show();
    wait(150);
    fighters[c].active = 0;
}

void DuelStage::retreat(int c)
{
    if (!canAct(c))
        return;
    // Draws only the other fighter, so this one disappears; after `out` is set, canAct refuses
    // every later action for it.
    backDraw(other(c));
    m_surface.show();
    wait(150);
    fighters[c].out = true;
    fighters[c].show = false;
}

// --- attacks ----------------------------------------------------------------

void DuelStage::turnTo(int d, int a)
{
    // The defender faces away from the attacker's direction value, that is, towards it.
    fighters[d].dir = fighters[a].dir == 1 ? 0 : 1;
}

void DuelStage::attackFrame(int a, int k)
{
    const FrameSet set = kAttackSets[k - 1];
    m_surface.drawFrame(set, frameIndex(a, set), fighters[a].x - 16, kAttackY);
}

void DuelStage::flash(int a, int k)
{
    const FrameSet set = kAttackSets[k - 1];
    // Single precision from 0.1 in steps of 0.1: the tenth value lies just
    // above 1, so there are nine passes.
    for (float t = 0.1f; t <= 1.0f; t += 0.1f) {
        m_surface.drawBrightened(set, frameIndex(a, set), fighters[a].x - 16, kAttackY, t);
        m_surface.show();
        wait(30);
    }
}

// Draws attack frames 1, 2 and 3. With both `flashes` and `power` set, frame 1 flashes for troops
// without bows and frame 2 for bow troops. The wait after frame 2 is 200 for bows and 80
// otherwise. Frame 3 is left on screen for the caller.
void DuelStage::swing(int a, double firstWait, bool power, bool flashes)
{
    const int d = other(a);
    const bool bow = bowTroop[a];
    backDraw(d);
    attackFrame(a, 1);
    m_surface.show();
    wait(firstWait);
    if (flashes && power && !bow)
        flash(a, 1);
    backDraw(d);
    attackFrame(a, 2);
    m_surface.show();
    if (flashes && power && bow)
        flash(a, 2);
    wait(bow ? 200 : 80);
    backDraw(d);
    attackFrame(a, 3);
    m_surface.show();
}

void DuelStage::closingBlow(int a)
{
    backDraw(other(a));
    attackFrame(a, 4);
    m_surface.show();
    wait(150);
}

void DuelStage::showDefender(int a, FrameSet set, int x, double ms)
{
    const int d = other(a);
    // Restores the strip with the attacker in its held pose, which the callers set to 1 (Atk4)
    // before this call.
    backDraw(a);
    m_surface.drawFrame(set, frameIndex(d, set), x, kStandY);
    m_surface.show();
    wait(ms);
}

void DuelStage::faceOff(int a, const std::function<void(int d)> &attack)
{
    if (!attackerReady(a))
        return;
    const int d = other(a);
    // The defender faces the attacker only for the attack; its own direction comes back
    // afterwards.
    const int remembered = fighters[d].dir;
    turnTo(d, a);
    attack(d);
    fighters[d].dir = remembered;
}

void DuelStage::strikeAttack(int a, bool power)
{
    if (!attackerReady(a))
        return;
    const int d = other(a);
    swing(a, 80, power, true);
    wait(80);
    fighters[a].active = 1;
    fighters[d].active = 7;
    backDraw(a);
    // Hited is not mirrored, so d is already its frame index.
    m_surface.drawBrightened(FrameSet::Hited, d, fighters[d].x - 16 * sign(d), kStandY, 0.8f);
    m_surface.show();
    wait(80);
    closingBlow(a);
}

void DuelStage::defenceAttack(int a, bool power)
{
    if (!attackerReady(a))
        return;
    const int d = other(a);
    // Without faceOff the defender keeps facing the attacker after the attack.
    turnTo(d, a);
    swing(a, 70, power, true);
    wait(80);
    fighters[a].active = 1;
    fighters[d].active = 4;
    showDefender(a, FrameSet::Defence, fighters[d].x - 16 * sign(d), 80);
    closingBlow(a);
}

void DuelStage::defenceBackAttack(int a, bool power)
{
    faceOff(a, [&](int d) {
        swing(a, 80, power, true);
        fighters[a].active = 1;
        fighters[d].active = 4;
        // Five passes that fade the defender out over the last two, moving it back 24 pixels after
        // each of the first four, 96 in all.
        const float levels[] = {1.0f, 0.9f, 0.8f, 0.0f, 0.0f};
        for (int pass = 0; pass < 5; ++pass) {
            backDraw(a);
            m_surface.drawBrightened(FrameSet::Defence, frameIndex(d, FrameSet::Defence), fighters[d].x, kStandY,
                                     levels[pass]);
            m_surface.show();
            wait(50);
            if (pass < 4)
                move(d, -24 * sign(d));
        }
        closingBlow(a);
    });
}

void DuelStage::backAttack(int a, bool power)
{
    faceOff(a, [&](int d) {
        swing(a, 80, power, true);
        fighters[a].active = 1;
        fighters[d].active = 8;
        // The defender steps back 32 pixels after each of the first three pictures, 96 in all,
        // then walks in place for two more.
        const struct {
            FrameSet set;
            double wait;
            bool back;
        } pictures[] = {
            {FrameSet::Waiting, 50, true}, {FrameSet::Move1, 40, true}, {FrameSet::Move2, 40, true},
            {FrameSet::Move1, 40, false},  {FrameSet::Move2, 40, false},
        };
        for (const auto &p : pictures) {
            showDefender(a, p.set, fighters[d].x, p.wait);
            if (p.back)
                move(d, -32 * sign(d));
        }
        closingBlow(a);
    });
}

void DuelStage::evadeAttack(int a, bool power)
{
    if (!attackerReady(a))
        return;
    const int d = other(a);
    swing(a, 80, power, true);
    fighters[a].active = 1;
    fighters[d].active = 0;
    // The defender lands 192 pixels away on the attacker's far side and faces the attacker's
    // direction.
    move(d, -192 * sign(a));
    fighters[d].dir = fighters[a].dir;
    backDraw(a);
    m_surface.show();
    wait(150);
    showDefender(a, FrameSet::Waiting, fighters[d].x, 150);
}

void DuelStage::standAttack(int a, bool hit)
{
    faceOff(a, [&](int d) {
        swing(a, 80, false, false);
        // Attacker and defender are both pushed 32 pixels in the attacker's direction.
        const int shift = 32 * sign(a);
        move(a, shift);
        move(d, shift);
        fighters[a].active = 1;
        fighters[d].active = hit ? 7 : 4;
        backDraw(a);
        const FrameSet set = hit ? FrameSet::Hited : FrameSet::Defence;
        m_surface.drawBrightened(set, frameIndex(d, set), fighters[d].x - 16 * sign(d), kStandY, 0.8f);
        m_surface.show();
        wait(80);
        closingBlow(a);
    });
}

void DuelStage::moveAttack(int a, bool hit)
{
    faceOff(a, [&](int d) {
        // The strip is not restored during the dash: each frame stays as a trail.
        for (int k : {1, 1, 2, 2, 3, 3}) {
            move(a, 24 * sign(a));
            attackFrame(a, k);
            m_surface.show();
            wait(20);
        }
        fighters[a].active = 1;
        fighters[d].active = hit ? 7 : 4;
        showDefender(a, hit ? FrameSet::Hited : FrameSet::Defence, fighters[d].x - 16 * sign(d), 20);
        move(a, 24 * sign(a));
        attackFrame(a, 3);
        m_surface.show();
        wait(20);
        move(a, 24 * sign(a));
        closingBlow(a);
    });
}

void DuelStage::eachAttack(int a)
{
    faceOff(a, [&](int d) {
        fighters[0].active = 8;
        fighters[1].active = 8;
        // Both fighters run 24 pixels per pass, 288 each over 12 passes; pass 6 draws the defender
        // brightened instead of plain.
        for (int pass = 1; pass <= 12; ++pass) {
            move(a, 24 * sign(a));
            move(d, 24 * sign(d));
            if (pass == 6) {
                backDraw(a);
                m_surface.drawBrightened(FrameSet::Move2, frameIndex(d, FrameSet::Move2), fighters[d].x, kStandY,
                                         0.8f);
                m_surface.show();
                wait(40);
            } else {
                showDefender(a, pass % 2 == 1 ? FrameSet::Move1 : FrameSet::Move2, fighters[d].x, 40);
            }
        }
        wait(1000);
    });
}

} // namespace commands::duel
