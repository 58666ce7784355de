// The duel animations without a window: a surface that records what is
// drawn and a sleeper that records every wait instead of waiting. Checked:
// the waits of each sequence, the fighter fields it leaves, the guards, the
// speed divisor and the speech's rows, balloons and pauses.
#include "commands/duel/duel_stage.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

using namespace commands::duel;

namespace {

// This test surface logs every call as a line so that sequences can be compared as text. It also
// keeps drawn frames and glyph pen positions in structured form for exact checks.
struct Recorder : DuelSurface
{
    QStringList log;
    std::vector<std::tuple<FrameSet, int, int, int>> frames;  // set, index, x, y
    int balloons = 0;
    std::vector<std::pair<int, int>> glyphs;  // pen positions
    void restoreStrip() override { log << QStringLiteral("restore"); }
    void drawFrame(FrameSet set, int index, int x, int y) override
    {
        frames.emplace_back(set, index, x, y);
        log << QStringLiteral("frame %1/%2 %3,%4").arg(int(set)).arg(index).arg(x).arg(y);
    }
    void drawBrightened(FrameSet set, int index, int x, int y, float level) override
    {
        log << QStringLiteral("bright %1/%2 %3,%4 %5").arg(int(set)).arg(index).arg(x).arg(y).arg(double(level));
    }
    void show() override { log << QStringLiteral("show"); }
    void grayFrames(int f) override { log << QStringLiteral("gray %1").arg(f); }
    void grayFace(int f) override { log << QStringLiteral("grayface %1").arg(f); }
    void setLabelVisible(bool v) override { log << QStringLiteral("label %1").arg(v); }
    void drawBalloon(int f) override
    {
        ++balloons;
        log << QStringLiteral("balloon %1").arg(f);
    }
    // It returns the real advance from commands::glyphLookup, so the recorded pen positions follow
    // actual glyph widths: "A" moves the pen from 160 to 168.
    int drawSpeechGlyph(std::uint32_t code, int x, int y) override
    {
        glyphs.emplace_back(x, y);
        log << QStringLiteral("glyph %1").arg(code);
        return commands::glyphLookup(code).advance;
    }
};

// Plays sequences with no window. The sleeper records each wait in 1/10,000 ms instead of
// sleeping, then runs duringWait, which lets a case change stage state or sample positions between
// waits.
struct Play
{
    Recorder surface;
    std::vector<std::int64_t> waits;  // 1/10,000 ms
    std::function<void()> duringWait;
    // surface and waits are declared before stage, so both exist when stage is built with a
    // reference to surface and a lambda that captures this.
    DuelStage stage{surface, [this](std::int64_t amount) {
                        waits.push_back(amount);
                        if (duringWait)
                            duringWait();
                    }};

    // Both fighters on stage where they enter.
    Play()
    {
        // These are the places 360 and 168 and the directions 0 and 1 that the attack cases
        // assume: fighter 0 faces fighter 1.
        stage.fighters[0] = {360, true, 0, false, 0};
        stage.fighters[1] = {168, true, 1, false, 0};
    }
    // Waits are converted to milliseconds as doubles. Whole amounts divided by 10,000 compare
    // exactly against the millisecond literals in the cases.
    std::vector<double> ms() const
    {
        std::vector<double> out;
        for (auto w : waits)
            out.push_back(double(w) / 10000.0);
        return out;
    }
    double total() const { return std::accumulate(waits.begin(), waits.end(), 0.0) / 10000.0; }
    // Only log, frames and waits are reset; balloons and glyphs keep their contents.
    void clear()
    {
        waits.clear();
        surface.log.clear();
        surface.frames.clear();
    }
};

using Ms = std::vector<double>;

// Whatever the result, the attacker keeps x 360, direction 0 and pose 1. Results 2 and 3 push the
// defender back 96 to 72. Result 4 carries him to 360 (168 + 192) and turns him to direction 0.
// The defender's pose after each result is 7, 4, 4, 8 and 0.
TEST(DuelAttacks, FirstKindWaitsAndWhatEachResultLeaves)
{
    const struct {
        int result;
        Ms waits;
        int activeD;
        int xD;
        int dirD;
    } cases[] = {
        // Fighter 0 at 360 facing 0 attacks fighter 1 at 168 facing 1.
        {0, {80, 80, 80, 80, 150}, 7, 168, 1},
        {1, {70, 80, 80, 80, 150}, 4, 168, 1},
        {2, {80, 80, 50, 50, 50, 50, 50, 150}, 4, 168 - 96, 1},
        {3, {80, 80, 50, 40, 40, 40, 40, 150}, 8, 168 - 96, 1},
        {4, {80, 80, 150, 150}, 0, 168 + 192, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        Play p;
        p.stage.attack1(0, c.result, false);
        EXPECT_EQ(p.ms(), c.waits);
        EXPECT_EQ(p.stage.fighters[0].active, 1);
        EXPECT_EQ(p.stage.fighters[1].active, c.activeD);
        EXPECT_EQ(p.stage.fighters[1].x, c.xD);
        EXPECT_EQ(p.stage.fighters[1].dir, c.dirD);
        EXPECT_EQ(p.stage.fighters[0].x, 360);
        EXPECT_EQ(p.stage.fighters[0].dir, 0);
    }
}

// A defender facing direction 0 is turned toward the attacker for the blow. After a parry (result
// 1) he stays turned. After result 3 his walk back leaves him at direction 0 again and at x 72.
TEST(DuelAttacks, DefenderFacingAwayIsTurnedAndSetBack)
{
    Play p;
    p.stage.fighters[1].dir = 0;  // faces away from fighter 0
    p.stage.attack1(0, 1, false);
    EXPECT_EQ(p.stage.fighters[1].dir, 1);  // a parry leaves him turned
    Play q;
    q.stage.fighters[1].dir = 0;
    q.stage.attack1(0, 3, false);
    EXPECT_EQ(q.stage.fighters[1].dir, 0);  // the walk back sets it back
    EXPECT_EQ(q.stage.fighters[1].x, 168 - 96);
}

// A bow troop adds 120 ms (470 to 590). A power attack adds 270 ms and nine brightened draws. The
// flashes fall on the Atk1 frames without a bow and on the Atk2 frames with one.
TEST(DuelAttacks, CriticalFlashAndBowTroopHold)
{
    const struct {
        bool bow, power;
        int flashesOnFrame1, flashesOnFrame2;
        double total;
    } cases[] = {
        {false, false, 0, 0, 470},
        {true, false, 0, 0, 590},
        {false, true, 9, 0, 470 + 270},
        {true, true, 0, 9, 590 + 270},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bow << c.power);
        Play p;
        p.stage.bowTroop[0] = c.bow;
        p.stage.attack1(0, 0, c.power);
        EXPECT_DOUBLE_EQ(p.total(), c.total);
        int f1 = 0, f2 = 0;
        for (const QString &line : p.surface.log) {
            // Brightened lines are counted by the frame set number at the start of their log text.
            f1 += line.startsWith(QStringLiteral("bright %1/").arg(int(FrameSet::Atk1)));
            f2 += line.startsWith(QStringLiteral("bright %1/").arg(int(FrameSet::Atk2)));
        }
        EXPECT_EQ(f1, c.flashesOnFrame1);
        EXPECT_EQ(f2, c.flashesOnFrame2);
        // The last flash pass is at level 0.9.
        if (c.power) {
            EXPECT_TRUE(std::any_of(p.surface.log.begin(), p.surface.log.end(),
                                    [](const QString &l) { return l.startsWith(u"bright") && l.endsWith(u" 0.9"); }));
        }
    }
}

// Either guard, off stage (show false) or retreated (out true), must stop every attack1 result
// 0..4 and every attack2 kind 0..2. Nothing may be drawn or waited, and the defender's place and
// pose must stay as they were.
TEST(DuelAttacks, AnAttackerOffStageOrRetreatedDoesNothing)
{
    for (bool retreated : {false, true}) {
        Play p;
        if (retreated)
            p.stage.fighters[0].out = true;
        else
            p.stage.fighters[0].show = false;
        const auto before = p.stage.fighters;
        for (int r = 0; r <= 4; ++r)
            p.stage.attack1(0, r, true);
        for (int k = 0; k <= 2; ++k)
            p.stage.attack2(0, k, true);
        EXPECT_TRUE(p.surface.log.isEmpty());
        EXPECT_TRUE(p.waits.empty());
        EXPECT_EQ(p.stage.fighters[1].x, before[1].x);
        EXPECT_EQ(p.stage.fighters[1].active, before[1].active);
    }
}

// Kind 0 moves both fighters back 32. Kind 1 moves the attacker 192, onto the defender's place of
// 168. Kind 2 takes 1480 ms and leaves the fighters at 72 and 456, both in pose 8. For kinds 0 and
// 1 the hit flag gives the defender pose 7 on a hit and 4 otherwise.
TEST(DuelAttacks, SecondKindWaitsAndMoves)
{
    const struct {
        int kind;
        bool hit;
        bool bow;
        double total;
        int xA, xD, activeA, activeD;
    } cases[] = {
        {0, true, false, 390, 360 - 32, 168 - 32, 1, 7},
        {0, false, true, 510, 360 - 32, 168 - 32, 1, 4},
        {1, true, false, 310, 360 - 192, 168, 1, 7},
        {1, false, true, 310, 360 - 192, 168, 1, 4},
        {2, true, false, 1480, 72, 456, 8, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        Play p;
        p.stage.bowTroop[0] = c.bow;
        p.stage.attack2(0, c.kind, c.hit);
        EXPECT_DOUBLE_EQ(p.total(), c.total);
        EXPECT_EQ(p.stage.fighters[0].x, c.xA);
        EXPECT_EQ(p.stage.fighters[1].x, c.xD);
        EXPECT_EQ(p.stage.fighters[0].active, c.activeA);
        EXPECT_EQ(p.stage.fighters[1].active, c.activeD);
        // In every case the defender ends facing direction 1.
        EXPECT_EQ(p.stage.fighters[1].dir, 1);
    }
}

// The charge makes 13 waits for either attacker. After the fourth wait both fighters stand at 264,
// halfway between 360 and 168. After the twelfth they stand at 72 and 456, the same places kind 2
// of attack2 leaves.
TEST(DuelAttacks, ChargeMeetsAtTheMiddleAfterFourPasses)
{
    for (int attacker : {0, 1}) {
        Play p;
        std::vector<std::pair<int, int>> places;
        // Samples both x positions at each wait, so places[i] is the state at wait i.
        p.duringWait = [&] { places.emplace_back(p.stage.fighters[0].x, p.stage.fighters[1].x); };
        p.stage.eachAttack(attacker);
        ASSERT_EQ(places.size(), 13u);
        EXPECT_EQ(places[3], std::make_pair(264, 264));
        EXPECT_EQ(places[11], std::make_pair(72, 456));
    }
}

TEST(DuelAttacks, MoveAttackLeavesATrailUntilTheBlow)
{
    Play p;
    // The trail is counted as the frames drawn before the first restoreStrip: frames pile up on
    // the strip until the blow restores it.
    p.stage.moveAttack(0, true);
    // Six attack frames drawn before the first strip restore.
    int framesBeforeRestore = 0;
    for (const QString &line : p.surface.log) {
        if (line == u"restore")
            break;
        framesBeforeRestore += line.startsWith(u"frame");
    }
    EXPECT_EQ(framesBeforeRestore, 6);
}

// Every case starts from pose 4. Action 2 walks 96 in three 60 ms steps (360 to 264), action 3
// steps back 32 to 328 and action 4 steps forward 32 to 392. Action 7 sets pose 7 without waiting,
// and action 12 waits five times 500 ms before its final 150.
TEST(DuelActions, WaitsPosesAndMoves)
{
    const struct {
        int action;
        Ms waits;
        int pose;
        int x;
    } cases[] = {
        {1, {150}, 0, 360},
        {2, {60, 60, 60}, 8, 264},
        {3, {75, 150}, 8, 328},
        {4, {70, 150}, 8, 392},
        {5, {150}, 3, 360},
        {6, {150}, 4, 360},
        {7, {}, 7, 360},
        {8, {150}, 2, 360},
        {9, {50, 50, 50, 50}, 1, 360},
        {10, {100, 100, 100, 100, 100, 100, 100, 100}, 1, 360},
        {11, {150}, 5, 360},
        {12, {500, 500, 500, 500, 500, 150}, 6, 360},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        Play p;
        p.stage.fighters[0].active = 4;
        p.stage.active(0, c.action);
        EXPECT_EQ(p.ms(), c.waits);
        EXPECT_EQ(p.stage.fighters[0].active, c.pose);
        EXPECT_EQ(p.stage.fighters[0].x, c.x);
    }
}

// Actions 3 then 4 cancel out (-32, +32) and leave x 360. Action 1 turns the fighter to direction
// 1, so the walk of action 2 that follows goes +96, to 456.
TEST(DuelActions, TurnThenGoWalksTheOtherWayAndSmallStepsReturn)
{
    Play p;
    p.stage.active(0, 3);
    p.stage.active(0, 4);
    EXPECT_EQ(p.stage.fighters[0].x, 360);
    p.stage.active(0, 1);
    p.stage.active(0, 2);
    EXPECT_EQ(p.stage.fighters[0].dir, 1);
    EXPECT_EQ(p.stage.fighters[0].x, 456);
}

// Actions 14 and 15 log nothing.
TEST(DuelActions, DancesDoNothingAndTheStandDrawsWithoutWaiting)
{
    Play p;
    p.stage.active(0, 14);
    p.stage.active(0, 15);
    EXPECT_TRUE(p.surface.log.isEmpty());
    // A fighter who has not entered is drawn standing at his place (0).
    p.stage.fighters[1] = Fighter{};
    p.stage.fighters[1].dir = 1;
    // A default Fighter, turned to direction 1, is drawn as Waiting frame 3 at x 0 and y 144 with
    // no wait.
    p.stage.active(1, 0);
    EXPECT_TRUE(p.waits.empty());
    ASSERT_FALSE(p.surface.frames.empty());
    EXPECT_EQ(p.surface.frames.back(), std::make_tuple(FrameSet::Waiting, 3, 0, 144));
}

TEST(DuelActions, EntranceRetreatAndReentry)
{
    Play p;
    p.stage.resetFighters();
    // From the reset state, the entrance takes ten waits of 60 ms and ends at x 360, shown.
    p.stage.advent(0);
    EXPECT_EQ(p.ms(), Ms(10, 60.0));
    EXPECT_EQ(p.stage.fighters[0].x, 360);
    EXPECT_TRUE(p.stage.fighters[0].show);
    p.clear();
    p.stage.advent(0);  // already on stage
    EXPECT_TRUE(p.surface.log.isEmpty());
    // Retreat sets out and clears show. After the re-entry that follows, action 2 and die still
    // draw nothing for this fighter.
    p.stage.retreat(0);
    EXPECT_TRUE(p.stage.fighters[0].out);
    EXPECT_FALSE(p.stage.fighters[0].show);
    p.clear();
    p.stage.advent(0);  // enters again, drawn at his start
    EXPECT_EQ(p.waits.size(), 10u);
    p.clear();
    p.stage.active(0, 2);
    p.stage.die(0);
    EXPECT_TRUE(p.surface.log.isEmpty());
}

// Death is one 1000 ms wait. It greys the frames first and the face later, and leaves the pose and
// show fields as they were.
TEST(DuelActions, DeathGreysWithoutChangingFields)
{
    Play p;
    p.stage.fighters[1].active = 5;
    const auto before = p.stage.fighters;
    p.stage.die(1);
    EXPECT_EQ(p.ms(), Ms{1000});
    EXPECT_EQ(p.surface.log.first(), QStringLiteral("gray 1"));
    EXPECT_TRUE(p.surface.log.contains(QStringLiteral("grayface 1")));
    EXPECT_EQ(p.stage.fighters[1].active, before[1].active);
    EXPECT_TRUE(p.stage.fighters[1].show);
}

TEST(DuelWaits, SpeedDividesEveryWaitAndDelayCounts)
{
    Play p;
    // Speed divides each base wait: 50 ms at speed 2 gives 25 ms, and labelShow's 1500 ms gives
    // 750, between turning the label on and off.
    p.stage.speed = 2.0;
    p.stage.active(0, 9);
    EXPECT_EQ(p.ms(), Ms(4, 25.0));
    p.clear();
    p.stage.labelShow();
    EXPECT_EQ(p.ms(), Ms{750});
    EXPECT_EQ(p.surface.log, QStringList({QStringLiteral("label 1"), QStringLiteral("label 0")}));

    p.clear();
    p.stage.speed = 1.5;
    // timeDelay counts in units of 100 ms: 15 units at speed 1.5 give 1000 ms, and 10 units at
    // speed 0.5 give 2000 ms.
    p.stage.timeDelay(15);
    p.stage.speed = 0.5;
    p.stage.timeDelay(10);
    EXPECT_EQ(p.ms(), (Ms{1000, 2000}));
    // Fractions are kept to 1/10,000 ms.
    EXPECT_EQ(waitAmount(50, 3.0), 166667);
    EXPECT_EQ(waitAmount(150, -1.0), 0);
}

// Speeds that are tiny, zero, denormal or NaN give the int64 maximum and the int maximum in ms,
// while a speed of 1e300 gives 0. Milliseconds round half up: 0.5 ms gives 1, 0.4999 gives 0 and
// 1.5 gives 2.
TEST(DuelWaits, AbsurdSpeedsSaturateWithoutOverflow)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr int kLongest = std::numeric_limits<int>::max();
    const struct {
        double base, speed;
        std::int64_t amount;
        int ms;
    } cases[] = {
        {50, 0.00000000000001, kMax, kLongest},   // what the speed box accepts
        {1000, 1e-300, kMax, kLongest},
        {50, 0.0, kMax, kLongest},
        {50, std::numeric_limits<double>::denorm_min(), kMax, kLongest},
        {50, 1e300, 0, 0},
        {50, 1.0, 500000, 50},
        {0.5, 1.0, 5000, 1},        // half a millisecond rounds up
        {0.4999, 1.0, 4999, 0},
        {1.5, 1.0, 15000, 2},
        {50, std::nan(""), kMax, kLongest},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + " / " + std::to_string(c.speed));
        EXPECT_EQ(waitAmount(c.base, c.speed), c.amount);
        EXPECT_EQ(waitMilliseconds(waitAmount(c.base, c.speed)), c.ms);
    }
    // waitMilliseconds clamps amounts near the int64 maximum to the int maximum, and negative
    // amounts to 0.
    EXPECT_EQ(waitMilliseconds(kMax - 1), kLongest);
    EXPECT_EQ(waitMilliseconds(-1), 0);

    // The stage hands the saturated amount to its sleeper for every wait.
    Play p;
    p.stage.speed = 0.00000000000001;
    p.stage.wordShow(0, commands::gameTextOf(QStringLiteral("A")), true);
    ASSERT_FALSE(p.waits.empty());
    for (const std::int64_t w : p.waits)
        EXPECT_EQ(w, kMax);
}

// The stage reads speed at each wait. The first two waits of action 9 are 50 ms at speed 1, and
// the two after speed becomes 100 are 0.5 ms.
TEST(DuelWaits, ACloseRequestHurriesEveryLaterWait)
{
    Play p;
    int calls = 0;
    p.duringWait = [&] {
        if (++calls == 2)
            p.stage.speed = 100;
    };
    p.stage.active(0, 9);
    EXPECT_EQ(p.ms(), (Ms{50, 50, 0.5, 0.5}));
}

TEST(DuelSpeech, FourLinesFillOneBalloonAndStartAnother)
{
    Play p;
    // The text is A, CR LF, B, CR LF, C, CR LF, D and a NUL. Three lines fill the first balloon,
    // so D begins a second one.
    p.stage.wordShow(0, commands::gameTextOf(QStringLiteral("A\r\nB\r\nC\r\nD") + QChar(0)), true);
    EXPECT_EQ(p.surface.balloons, 2);
    // Every character but the line feeds is drawn, CR and the final NUL too.
    EXPECT_EQ(p.surface.glyphs.size(), 8u);
    // The pen starts at 160,302 and moves by the glyph's advance. Each line starts again at x 160,
    // 20 pixels lower (302, 322, 342).
    EXPECT_EQ(p.surface.glyphs[0], std::make_pair(160, 302));
    EXPECT_EQ(p.surface.glyphs[1], std::make_pair(168, 302));
    EXPECT_EQ(p.surface.glyphs[2], std::make_pair(160, 322));
    EXPECT_EQ(p.surface.glyphs[4], std::make_pair(160, 342));
    EXPECT_EQ(p.surface.glyphs[6], std::make_pair(160, 302));  // D on the fresh balloon
    // There are six 50 ms pauses for A, CR, B, CR, C and CR, then 500 before the new balloon, 50
    // each for D and the NUL, then 500 and the closing 250.
    Ms expected(6, 50.0);
    expected.push_back(500);  // before the new balloon
    expected.push_back(50);
    expected.push_back(50);
    expected.push_back(500);
    expected.push_back(250);
    EXPECT_EQ(p.ms(), expected);
}

TEST(DuelSpeech, WithoutDelayOnlyGlyphPausesAndTheLastQuarter)
{
    Play p;
    p.stage.wordShow(1, commands::gameTextOf(QStringLiteral("가A")), false);
    // With delay off, each glyph still pauses 50 ms and the closing 250 remains. Fighter 1's
    // speech is drawn on row 30, and the pen after the Korean glyph is at x 176.
    EXPECT_EQ(p.ms(), (Ms{50, 50, 250}));
    EXPECT_EQ(p.surface.glyphs[1], std::make_pair(176, 30));
}

TEST(DuelSpeech, AClickSkipsTheRestOfTheBalloonOnly)
{
    Play p;
    int calls = 0;
    // The skip is set during the first wait, the pause after A.
    p.duringWait = [&] {
        if (++calls == 1)
            p.stage.talkSkip = true;
    };
    p.stage.wordShow(0, commands::gameTextOf(QStringLiteral("AB\r\nC\r\nD\r\nEF")), true);
    // A's pause, then B, CR, C, CR, D, CR without; the 500 and the new
    // balloon's E and F pause again.
    EXPECT_EQ(p.ms(), (Ms{50, 500, 50, 50, 500, 250}));
}

// The first line feed starts a new row. The second is drawn as a glyph at the start of that row
// (160,322), and B follows it at 168.
TEST(DuelSpeech, ALineFeedRightAfterALineFeedIsDrawn)
{
    Play p;
    p.stage.wordShow(0, commands::gameTextOf(QStringLiteral("A\n\nB")), false);
    EXPECT_EQ(p.surface.glyphs.size(), 3u);
    EXPECT_EQ(p.surface.glyphs[1], std::make_pair(160, 322));
    EXPECT_EQ(p.surface.glyphs[2], std::make_pair(168, 322));
}

} // namespace
