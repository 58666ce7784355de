// Reading a duel from the children of a node: which fighter a flag names,
// the speech text as the player builds it, the fields of every command with
// out-of-range values replaced, and which children are played.
#include "commands/duel/duel_script.h"
#include "fixtures/duel_fixtures.h"

#include <gtest/gtest.h>

using namespace commands::duel;

namespace {

// Each case gives a command code, the flag read from its record and the fighter index expected.
// For 0x60, 0x63, 0x64, 0x65 and 0x66, flag 0 names fighter 1 and any other flag (1, 2, 7, 255)
// names fighter 0. For 0x62 the sense is reversed: flag 1 names fighter 1, while 0 and 2 name
// fighter 0.
TEST(DuelScript, FighterFlagSenseDependsOnTheCommand)
{
    const struct {
        int code, flag, fighter;
    } cases[] = {
        {0x60, 0, 1}, {0x60, 1, 0}, {0x60, 2, 0}, {0x60, 255, 0}, {0x63, 0, 1}, {0x64, 1, 0},
        {0x65, 0, 1}, {0x66, 7, 0}, {0x62, 0, 0}, {0x62, 1, 1},  {0x62, 2, 0},
    };
    // std::hex stays set for the rest of the message, so both code and flag are printed in hex
    // when a case fails.
    for (const auto &c : cases)
        EXPECT_EQ(fighterOf(c.code, c.flag), c.fighter) << std::hex << c.code << " " << c.flag;
}

TEST(DuelScript, SpeechTextTurnsLineFeedsIntoCrLfAndKeepsTheNul)
{
    // speechText writes through this pointer where the text stopped in the key; 27 is the value
    // this record must give.
    int end = 0;
    // The expected text keeps 0xB0A1 as one code, turns the single 0x0A into the pair 0x0D 0x0A,
    // and keeps the terminating 0.
    const commands::GameText text = speechText(QStringLiteral("6300260001000500B0A10A410026000100_9"), &end);
    EXPECT_EQ(text, (commands::GameText{0xB0A1, 0x0D, 0x0A, 0x41, 0}));
    EXPECT_EQ(end, 27);
    // A text cut off by the record's end stops there.
    EXPECT_EQ(speechText(QStringLiteral("6300260001000500B0_9")), commands::GameText());
}

// Each record gets the "_5" suffix that keys carry after the record, and is read by stepOf with
// its command code.
TEST(DuelScript, StepsReadTheirFieldsAndReplaceOutOfRangeValues)
{
    // The cases come in pairs that differ in one field, so each expected DuelStep shows a value
    // read as stored or replaced. For example, the two Say records differ only in their last field
    // and give true and false.
    const struct {
        const char *record;
        DuelStep step;
    } cases[] = {
        {"60002600010005004100" "4C00FFFF", {StepKind::Advent, 0, 0, true, commands::GameText{0x41, 0}, 0}},
        {"60002600000005004100" "4C000D00", {StepKind::Advent, 1, 13, true, commands::GameText{0x41, 0}, 0}},
        {"6100", {StepKind::Label, 0, 0, false, {}, 0}},
        {"620026000100", {StepKind::Die, 1, 0, false, {}, 0}},
        {"63002600010005004100" "26000100", {StepKind::Say, 0, 0, true, commands::GameText{0x41, 0}, 0}},
        {"63002600010005004100" "26000200", {StepKind::Say, 0, 0, false, commands::GameText{0x41, 0}, 0}},
        {"6400260001004C001000", {StepKind::Active, 0, 0, false, {}, 0}},
        {"6500260000004D000700" "26000100", {StepKind::Attack1, 1, 0, true, {}, 0}},
        {"6500260001004D000400" "26000200", {StepKind::Attack1, 0, 4, false, {}, 0}},
        {"6600260001004E000100" "26000100", {StepKind::Attack2, 0, 1, false, {}, 0}},
        {"6600260001004E000300" "26000000", {StepKind::Attack2, 0, 0, true, {}, 0}},
        {"090004000F000000", {StepKind::Delay, 0, 0, false, {}, 15}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.record);
        const QString key = QString::fromLatin1(c.record) + QStringLiteral("_5");
        // A Delay record is passed the code 0x09; every other record passes its first two hex
        // digits as the code.
        const auto step = stepOf(key.left(4) == u"0900" ? 0x09 : key.left(2).toInt(nullptr, 16), key);
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(*step, c.step);
    }
    // Code 0x5F and a duel-start record passed as 0x68 both yield no step, so the walk drops them.
    EXPECT_FALSE(stepOf(0x5F, QStringLiteral("5F00_1")).has_value());
    EXPECT_FALSE(stepOf(0x68, fixtures::duelStartRecord(1, 2) + QStringLiteral("_1")).has_value());
}

TEST(DuelScript, TheWalkStartsAfterTheFirstDuelStartAndSkipsNestedLists)
{
    // A child event (0x02, a block with a nested duel command) and a second
    // duel start are passed over; the first duel's persons stay.
    fixtures::DuelDocument doc({
        QStringLiteral("6100"),
        fixtures::duelStartRecord(5, 6),
        QStringLiteral("620026000100"),
        QStringLiteral("0200050000"),
        fixtures::duelStartRecord(7, 8),
        QStringLiteral("5F00"),
        QStringLiteral("6400260000004C000200"),
    });
    // The added child sits under the 0x02 block and opens the nested list that the walk must skip.
    doc.tree.add(doc.nodes[3], core::Relation::LastChild, QStringLiteral("6100_n1"), QStringLiteral("61 : x"));
    // startIndex 1 is the position of the first duel start among the children, and persons 5 and 6
    // come from it. The block, the second start and the 0x5F record yield no steps, which leaves
    // only Die and Active.
    const auto script = scriptOf(childrenOf(doc.tree, doc.parent));
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->startIndex, 1);
    EXPECT_EQ(script->persons[0], 5);
    EXPECT_EQ(script->persons[1], 6);
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(script->steps[0].kind, StepKind::Die);
    EXPECT_EQ(script->steps[1].kind, StepKind::Active);
    EXPECT_EQ(script->steps[1].value, 2);
}

TEST(DuelScript, AStartRightBeforeTheEndPlaysNothingAndNoStartIsNoScript)
{
    // A duel start that is the last child still gives a script, but one with no steps.
    fixtures::DuelDocument doc({QStringLiteral("6100"), fixtures::duelStartRecord(1, 2)});
    const auto script = scriptOf(childrenOf(doc.tree, doc.parent));
    ASSERT_TRUE(script.has_value());
    EXPECT_TRUE(script->steps.empty());
    // Without any duel start, scriptOf returns no script at all.
    fixtures::DuelDocument none({QStringLiteral("6100")});
    EXPECT_FALSE(scriptOf(childrenOf(none.tree, none.parent)).has_value());
}

} // namespace
