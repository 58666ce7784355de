// Cutting dialogue texts into preview pages.
#include "commands/common/dialogue_pages.h"
#include "commands/common/game_text_support.h"
#include "core/game/game_data.h"

#include <gtest/gtest.h>

using namespace commands;
using texttest::codes;
using texttest::lines;

namespace {

// Person 3 (갑돌) and person 9 (을순) have person records with faces, index 1026 names a word past the
// 1024 records, and every other name is empty; the 1028 names leave room for tests to set index
// 1027.
core::game::GameData twoPersons()
{
    core::game::GameData data;
    data.names.charNames.fill(QString(), 1028);
    data.names.charNames[3] = QStringLiteral("갑돌");
    data.names.charNames[9] = QStringLiteral("을순");
    data.names.charNames[1026] = QStringLiteral("무리");
    data.persons.resize(1024);
    data.persons[3].face = 5;    // entry 12
    data.persons[9].face = 0;    // entry 0
    return data;
}

} // namespace

TEST(DialoguePages, NarrationThenSpeaker)
{
    const auto data = twoPersons();
    DialoguePages p;
    // The narration page keeps its line's CR LF. The speaker line opens page 1, whose face comes
    // from person 3. The text's last line "Hi" has no line end to keep.
    cutDialoguePages(p, QStringLiteral("Hello\r\n&갑돌\r\nHi"), &data);
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(p.pageFace[0], kNarrationFace);
    EXPECT_EQ(p.pageLines(0), lines({QStringLiteral("Hello\r\n")}));
    EXPECT_EQ(p.pageFace[1], 12);
    EXPECT_EQ(p.pageSpeaker[1], codes("갑돌"));
    EXPECT_EQ(p.pageLines(1), lines({QStringLiteral("Hi")}));
}

TEST(DialoguePages, TwoSpeakerLinesGiveTheFirstAnEmptyPage)
{
    const auto data = twoPersons();
    DialoguePages p;
    // A speaker line right after another gives the first speaker a page of one empty line, and
    // dialogueLines holds that empty line between the two speaker lines.
    cutDialoguePages(p, QStringLiteral("&갑돌\r\n&을순\r\nHi"), &data);
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(p.pageSpeaker[0], codes("갑돌"));
    EXPECT_EQ(p.pageLines(0), lines({QString()}));
    EXPECT_EQ(p.pageSpeaker[1], codes("을순"));
    EXPECT_EQ(p.pageFace[1], 0);
    EXPECT_EQ(p.pageLines(1), lines({QStringLiteral("Hi")}));
    EXPECT_EQ(p.dialogueLines, lines({QStringLiteral("&갑돌"), QString(), QStringLiteral("&을순"), QStringLiteral("Hi")}));
}

TEST(DialoguePages, SpeakerLineAtTheEndAndUnknownSpeakers)
{
    const auto data = twoPersons();
    DialoguePages p;
    // A speaker line as the last line still opens a page, with no lines. pageStart has one more
    // entry than there are pages, and pageStart[2] = 3 ends the last page after x, the speaker
    // line and the empty line that is drawn.
    cutDialoguePages(p, QStringLiteral("x\r\n&갑돌"), &data);
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_TRUE(p.pageLines(1).isEmpty());
    EXPECT_EQ(p.dialogueLines.last(), GameText());   // the line drawn, empty
    EXPECT_EQ(p.pageStart[2], 3);

    // The same pages object is cut again, and each cut replaces what the last one left. A name
    // that no person carries yields one narration page.
    cutDialoguePages(p, QStringLiteral("&아무도\r\nHi"), &data);
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(p.pageFace[0], kNarrationFace);
    // A group word has no person record: narration.
    cutDialoguePages(p, QStringLiteral("&무리\r\nHi"), &data);
    EXPECT_EQ(p.pageFace[0], kNarrationFace);
    // No game data at all: every page is narration.
    cutDialoguePages(p, QStringLiteral("&갑돌\r\nHi"), nullptr);
    EXPECT_EQ(p.pageFace[0], kNarrationFace);
}

TEST(DialoguePages, NarrationAfterAnEarlierPreviewStartsAtItsFirstLine)
{
    const auto data = twoPersons();
    DialoguePages p;
    cutDialoguePages(p, QStringLiteral("&갑돌\r\na\r\n&을순\r\nb"), &data);
    cutDialoguePages(p, QStringLiteral("one\r\ntwo"), &data);
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(p.pageStart[0], 0);
    EXPECT_EQ(p.pageLines(0), lines({QStringLiteral("one\r\n"), QStringLiteral("two")}));
}

TEST(DialoguePages, SpeakerOrderTriesBothEnds)
{
    auto data = twoPersons();
    data.names.charNames[1027] = QStringLiteral("갑돌");
    data.names.charNames[1] = QStringLiteral("갑돌");
    // With 갑돌 at 1, 3 and 1027, the highest index is found. Once index 0 also carries the name, 0
    // is found first. A name nobody carries gives -1.
    EXPECT_EQ(findSpeaker(&data, QStringLiteral("갑돌")), 1027);
    data.names.charNames[0] = QStringLiteral("갑돌");
    EXPECT_EQ(findSpeaker(&data, QStringLiteral("갑돌")), 0);
    EXPECT_EQ(findSpeaker(&data, QStringLiteral("없음")), -1);
}

TEST(DialoguePages, OneSpeakerPageForTheSecondDialogue)
{
    const auto data = twoPersons();
    DialoguePages p;
    // fillTalkPage makes one page for the given person and ends every line with CR LF, the last
    // line too.
    fillTalkPage(p, QStringLiteral("a\r\nb"), 3, &data);
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(p.pageLines(0), lines({QStringLiteral("a\r\n"), QStringLiteral("b\r\n")}));
    EXPECT_EQ(p.pageFace[0], 12);
    EXPECT_EQ(p.pageSpeaker[0], codes("갑돌"));
    fillTalkPage(p, QStringLiteral("a"), 0xFFFB, &data);   // a variable person: person 0
    // Name 0 is empty in twoPersons, so the speaker text is empty.
    EXPECT_EQ(p.pageSpeaker[0], GameText());
    EXPECT_EQ(p.pageFace[0], 0);
}

TEST(DialoguePages, LinesBreakAtLineFeedsAsTheGameReadsThem)
{
    // A CR right before a line feed is part of the line break; any other CR
    // stays in its line; a line feed taken by a lead byte breaks nothing.
    const struct {
        const char *hex;
        GameLines lines;
    } cases[] = {
        {"410A42", {{0x41}, {0x42}}},
        {"410D0A42", {{0x41}, {0x42}}},
        {"410D0D0A42", {{0x41, 0x0D}, {0x42}}},
        {"410D42", {{0x41, 0x0D, 0x42}}},
        {"B00A41", {{0xB00A, 0x41}}},
        {"0A", {{}, {}}},
        {"", {{}}},
    };
    // In B0 0A, the lead byte B0 takes 0A as its trail byte, so the one code 0xB00A breaks no
    // line. A lone 0A gives two empty lines, and no bytes give one empty line.
    for (const auto &c : cases)
        EXPECT_EQ(splitGameLines(gameText(QByteArray::fromHex(c.hex))), c.lines) << c.hex;

    // The dialogs' own line ends follow every line as separate codes, so a
    // lead byte at a line's end does not take their CR.
    DialoguePages p;
    // The 0A taken by B0 stays inside code 0xB00A, and the line gets its own 0D and 0A after it.
    fillTalkPage(p, gameText(QByteArray::fromHex("41B00A42")), 0, nullptr);
    EXPECT_EQ(p.dialogueLines, (GameLines{{0x41, 0xB00A, 0x42, 0x0D, 0x0A}}));
    // A lone B0 at the end stays the single code 0xB0 rather than pairing with the CR the dialog
    // appends.
    fillTalkPage(p, gameText(QByteArray::fromHex("41B0")), 0, nullptr);
    EXPECT_EQ(p.dialogueLines, (GameLines{{0x41, 0xB0, 0x0D, 0x0A}}));
}
