// The drawing passes of the text previews and their windows, with pauses off.
#include "commands/common/typing_wait.h"
#include "commands/text/information_preview.h"
#include "commands/text/choice_preview.h"
#include "commands/text/dialogue_preview.h"
#include "commands/text/preview_passes.h"
#include "core/color_table.h"
#include "core/game/game_data.h"
#include "fixtures/font_fixtures.h"
#include "preview_support.h"
#include "commands/common/game_text_support.h"
#include "support/pointer.h"

#include <QCursor>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace commands;
using texttest::onePerson;

namespace {

// Builds the font every pass here draws with from the two fixture fonts, so glyph widths and row
// breaks are the same on each run.
GameFont fixtureFont()
{
    return GameFont(fixtures::FixtureHalfFont(), fixtures::FixtureFullFont());
}

// The glyph pause returns true at once, so each pass draws its whole page without waiting; the
// typing test below shows that returning true lets the pass go on to the next glyph.
const GlyphPause kNoPause = [] { return true; };

// Holds everything one talk pass reads and writes: the cut pages, the view state that carries the
// page, the row and the drawn rows from one pass to the next, and the two images drawn into.
struct Talk
{
    DialoguePages pages;
    TalkViewState state;
    QImage bubble{321, 80, QImage::Format_RGB32};
    QImage narration{305, 106, QImage::Format_RGB32};
    // Holds pointers to this struct's own bubble and narration images, so a Talk must stay where
    // it was built; a copy would still point at the first one's images.
    TalkSurfaces surfaces;
    GameFont font = fixtureFont();

    Talk()
    {
        surfaces.bubble = &bubble;
        surfaces.narration = &narration;
        // The narration backdrop is a separate image filled with one known colour, so the
        // narration image can be told apart from untouched memory.
        surfaces.narrationBackground = QImage(305, 106, QImage::Format_RGB32);
        surfaces.narrationBackground.fill(qRgb(200, 180, 140));
    }
    // An ASSERT inside a helper returns only from the helper, so a failed pass stops here and the
    // test goes on to check the state it left.
    void pass() { ASSERT_TRUE(runTalkPass(pages, state, surfaces, font, kNoPause)); }
};

} // namespace

TEST(TalkPass, FacePageOfFiveLinesNeedsTwoPasses)
{
    Talk t;
    // A face page shows three rows a pass, so five lines take two passes: 1 to 3 first, then 4 and
    // 5 after a Continue click.
    fillTalkPage(t.pages, QStringLiteral("1\r\n2\r\n3\r\n4\r\n5"), 4, nullptr);
    t.pass();
    EXPECT_EQ(t.state.rowsDrawn, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(t.state.row, 3);
    // Continue means rows are left on the same page; once none are left, the click answers Close.
    EXPECT_EQ(talkClick(t.pages, t.state), ClickStep::Continue);
    t.pass();
    EXPECT_EQ(t.state.rowsDrawn, (QStringList{"4", "5"}));
    EXPECT_EQ(talkClick(t.pages, t.state), ClickStep::Close);
}

TEST(TalkPass, DialoguePagesTurnAndEmptyLastRowsAreNotDrawn)
{
    const auto data = onePerson();
    Talk t;
    // The line starting with "&" opens a new page for that speaker, so "Hello" stands alone on a
    // narration page 0 and "Hi" on page 1.
    cutDialoguePages(t.pages, QStringLiteral("Hello\r\n&병정\r\nHi\r\n"), &data);
    t.pass();
    EXPECT_TRUE(isNarrationPage(t.pages, 0));
    EXPECT_EQ(t.state.rowsDrawn, QStringList{"Hello"});
    // The click moves to the next page and sets the state's page index, which the next pass reads.
    EXPECT_EQ(talkClick(t.pages, t.state), ClickStep::NextPage);
    EXPECT_EQ(t.state.page, 1);
    t.pass();
    // "Hi", then the empty last line ends the pass without a row.
    EXPECT_EQ(t.state.rowsDrawn, QStringList{"Hi"});
    EXPECT_EQ(t.state.row, 0);
    EXPECT_EQ(talkClick(t.pages, t.state), ClickStep::Close);
}

TEST(TalkPass, NarrationOfFourLinesFillsThePanel)
{
    Talk t;
    // Four lines fill a narration panel, and "&x" then starts the next page, so the click after
    // the pass answers NextPage.
    cutDialoguePages(t.pages, QStringLiteral("a\r\nb\r\nc\r\nd\r\n&x\r\ny"), nullptr);
    t.pass();
    EXPECT_EQ(t.state.rowsDrawn, (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(talkClick(t.pages, t.state), ClickStep::NextPage);
}

TEST(TalkPass, ColourRunsOnFacePagesOnly)
{
    const auto data = onePerson();
    // "[C28" names table index 0x28, which is 40 in decimal, so this is the colour a well-formed
    // run must leave in the image.
    const QRgb red = core::toQColor(core::colorTable()[40]).rgb();
    // Scans every pixel, so a single pixel in the colour is enough to count as coloured.
    auto hasColour = [](const QImage &img, QRgb c) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == c)
                    return true;
        return false;
    };
    Talk face;
    // On a face page the run's mark-up is dropped from the drawn row, "Redx", and its letters are
    // drawn in the table colour.
    fillTalkPage(face.pages, QStringLiteral("[C28Red]x"), 4, &data);
    face.pass();
    EXPECT_EQ(face.state.rowsDrawn, QStringList{"Redx"});
    EXPECT_TRUE(hasColour(face.bubble, red));

    Talk narration;
    // On a narration page the same mark-up is drawn as plain characters and no pixel takes the
    // run's colour.
    cutDialoguePages(narration.pages, QStringLiteral("[C28Red]"), nullptr);
    narration.pass();
    EXPECT_EQ(narration.state.rowsDrawn, QStringList{"[C28Red]"});
    EXPECT_FALSE(hasColour(narration.narration, red));
}

TEST(TalkPass, ClickWhileTypingOnlySetsSkip)
{
    Talk t;
    fillTalkPage(t.pages, QStringLiteral("abc"), 0, nullptr);
    int glyphs = 0;
    ClickStep during = ClickStep::Close;
    // The pause callback clicks on the first glyph, while the pass is still typing, and still
    // returns true so the pass goes on.
    ASSERT_TRUE(runTalkPass(t.pages, t.state, t.surfaces, t.font, [&] {
        if (++glyphs == 1)
            during = talkClick(t.pages, t.state);
        return true;
    }));
    // A click during typing neither turns the page nor closes; it only sets skip, and the pass
    // still ends with the whole row drawn.
    EXPECT_EQ(during, ClickStep::None);
    EXPECT_TRUE(t.state.skip);
    EXPECT_EQ(t.state.rowsDrawn, QStringList{"abc"});
}

TEST(ExplanationPass, PagesOfFourRows)
{
    const GameFont font = fixtureFont();
    QImage bg(305, 106, QImage::Format_RGB32);
    bg.fill(Qt::white);
    QImage surface;
    // Five lines at four rows a page: the first pass draws 1 to 4 and answers Continue, the second
    // draws 5 and answers Close.
    const GameLines five = texttest::lines({"1\r\n", "2\r\n", "3\r\n", "4\r\n", "5\r\n"});
    ExplanationState s;
    ASSERT_TRUE(runExplanationPass(five, s, surface, bg, font, kNoPause));
    EXPECT_EQ(s.rowsDrawn, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(explanationClick(s), ClickStep::Continue);
    ASSERT_TRUE(runExplanationPass(five, s, surface, bg, font, kNoPause));
    EXPECT_EQ(s.rowsDrawn, QStringList{"5"});
    EXPECT_EQ(explanationClick(s), ClickStep::Close);

    ExplanationState four;
    // An empty line still takes a row, drawn as an empty string, and exactly four lines close
    // after one pass with no empty page after them.
    const GameLines lines = texttest::lines({"1\r\n", "\r\n", "3\r\n", "4\r\n"});
    ASSERT_TRUE(runExplanationPass(lines, four, surface, bg, font, kNoPause));
    EXPECT_EQ(four.rowsDrawn, (QStringList{"1", "", "3", "4"}));
    EXPECT_EQ(explanationClick(four), ClickStep::Close);
}

TEST(ChoiceLine, PrefixInLineColourAndRunInItsEntry)
{
    const GameFont font = fixtureFont();
    QImage box(305, 18, QImage::Format_RGB32);
    // Draws "1." then a run in white on a blue highlight; the loops below check white in the first
    // 16 columns, the run's colour in the next 16, and the highlight at column 300.
    drawChoiceLine(box, font, texttest::codes("1.[C28ab]"), kFontWhite, qRgb(0, 0, 255));
    const QRgb red = core::toQColor(core::colorTable()[40]).rgb();
    bool white = false, run = false;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 16; ++x)
            white = white || box.pixel(x, y) == qRgb(255, 255, 255);
    for (int y = 0; y < 18; ++y)
        for (int x = 16; x < 32; ++x)
            run = run || box.pixel(x, y) == red;
    EXPECT_TRUE(white);
    EXPECT_TRUE(run);
    EXPECT_EQ(box.pixel(300, 0), qRgb(0, 0, 255));
}

TEST(PreviewWindows, TalkViewTypesClicksAndCloses)
{
    // Keeps typing instant for this scope, so activate finishes the first page before it returns.
    ScopedInstantTyping instant;
    DialoguePages pages;
    fillTalkPage(pages, QStringLiteral("1\r\n2\r\n3\r\n4"), 0, nullptr);
    DialoguePreview view(pages, QString());
    view.show();
    // Starts the view's first pass: four lines give three rows, and each click then runs the next
    // step.
    view.activate();
    EXPECT_EQ(view.state().rowsDrawn, (QStringList{"1", "2", "3"}));
    view.click();
    EXPECT_EQ(view.state().rowsDrawn, QStringList{"4"});
    view.click();
    // The second click has no rows left, so it accepts the dialog and hides it.
    EXPECT_EQ(view.result(), QDialog::Accepted);
    EXPECT_FALSE(view.isVisible());
}

TEST(PreviewWindows, EscClosesTheTalkViewWhileTyping)
{
    ScopedInstantTyping instant;
    DialoguePages pages;
    fillTalkPage(pages, QStringLiteral("abcdef"), 0, nullptr);
    DialoguePreview view(pages, QString());
    view.show();
    // A zero-delay timer only fires once an event loop runs, so the Escape arrives while activate
    // is typing rather than before it.
    QTimer::singleShot(0, &view, [&view] { QTest::keyClick(&view, Qt::Key_Escape); });
    view.activate();
    EXPECT_FALSE(view.isVisible());
    // Fewer than the six characters drawn shows that Escape stopped the typing before the row was
    // finished.
    EXPECT_LT(view.state().rowsDrawn.join(QString()).size(), 6);
}

TEST(PreviewWindows, SelectViewHighlightsOnlyWhenReady)
{
    ScopedInstantTyping instant;
    ChoicePreview view(texttest::lines({"1.a", "2.b"}), 0, QString());
    view.show();
    // The pointer already stands on the second line while the lines are
    // written: no highlight then, and none once all stand until it moves.
    QCursor::setPos(view.mapToGlobal(ChoicePreview::boxRect(1).center()));
    view.activate();
    ASSERT_TRUE(view.ready());
    // Column 300 of a box shows its state: white when plain, blue when highlighted, red while
    // pressed, as the checks below read it.
    EXPECT_EQ(view.box(1).pixel(300, 1), qRgb(255, 255, 255));
    EXPECT_TRUE(view.lineShown(0));
    EXPECT_TRUE(view.lineShown(1));
    EXPECT_FALSE(view.lineShown(2));
    // Only a real pointer move after the lines are shown gives the highlight.
    testsupport::hover(&view, ChoicePreview::boxRect(1).center());
    EXPECT_EQ(view.box(1).pixel(300, 1), qRgb(0, 0, 255));
    EXPECT_EQ(view.box(0).pixel(300, 1), qRgb(255, 255, 255));
    // Pressing on the first box marks it pressed; the release then accepts the dialog.
    QTest::mousePress(&view, Qt::LeftButton, {}, ChoicePreview::boxRect(0).center());
    EXPECT_EQ(view.box(0).pixel(300, 1), qRgb(255, 0, 0));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, ChoicePreview::boxRect(0).center());
    EXPECT_EQ(view.result(), QDialog::Accepted);
}
