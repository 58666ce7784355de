/*
 * Runs the glyph-by-glyph drawing passes of the dialogue and text-page previews and decides what a
 * click does next. Each pass resets its state's row, skip, done and rowsDrawn and clears its
 * surface. It then draws through GameFont, calling the pause after every glyph and giving up as
 * soon as the pause returns false. The click functions read the row and done values the last pass
 * left, so a click is only meaningful after a pass over the same state. drawChoiceLine draws a
 * whole line at once, without pauses.
 */
#include "commands/text/preview_passes.h"

namespace commands {

namespace {

constexpr int kBubbleX = 4;
constexpr int kBubbleFirstY = 22;
constexpr int kBubblePitch = 20;
constexpr int kNarrationPitch = 30;

bool isBlankLine(const GameText &line)
{
    // Blank means empty or exactly a CR followed by an LF.
    return line.isEmpty() || line == GameText{kCarriageReturn, kLineFeed};
}

// The row as tests read it back.
void addDrawn(QString &drawn, std::uint32_t code)
{
    // Carriage returns are drawn but left out of the recorded row text.
    if (code != kCarriageReturn)
        drawn += gameTextString({code});
}

} // namespace

bool isNarrationPage(const DialoguePages &pages, int page)
{
    // A page with no entry in pageFace also counts as narration, because value() falls back to
    // kNarrationFace.
    return pages.pageFace.value(page, kNarrationFace) == kNarrationFace;
}

bool runTalkPass(const DialoguePages &pages, TalkViewState &state, const TalkSurfaces &surfaces,
                 const GameFont &font, const GlyphPause &pause)
{
    state.done = false;
    state.row = 0;
    state.skip = false;
    state.rowsDrawn.clear();
    const bool narration = isNarrationPage(pages, state.page);
    QImage &surface = narration ? *surfaces.narration : *surfaces.bubble;
    if (narration)
        surface = surfaces.narrationBackground;
    else
        surface.fill(Qt::white);
    if (surfaces.prepare)
        surfaces.prepare(narration);

    const int start = pages.pageStart.value(state.page);
    const int next = pages.pageStart.value(state.page + 1);
    const int leftX = narration ? 0 : kBubbleX;
    const int rowLimit = narration ? kNarrationRows : kFaceRows;
    FontColor color = narration ? kFontNavy : kFontBlack;
    bool running = true;
    while (running) {
        const GameText line = pages.dialogueLines.value(start + state.lineCounter);
        // Narration rows are 30 pixels apart from y 0. Bubble rows are 20 apart from y 22, e.g.
        // row 2 lies at 62.
        const int y = narration ? kNarrationPitch * state.row : kBubbleFirstY + kBubblePitch * state.row;
        int x = leftX;
        QString drawn;
        bool lineFeed = false;
        for (int pos = 0;;) {
            std::uint32_t c = 0;
            FontColor glyphColor = color;
            if (narration) {
                if (pos >= line.size())
                    break;
                c = line[pos];
            } else {
                // Bubble text is read through scanMarkup, which gives the code to draw, where it
                // sits and its colour. Narration draws every code as it is, in navy.
                const MarkupStep step = scanMarkup(line, pos, color, kFontBlack);
                if (step.end)
                    break;
                c = step.code;
                pos = step.pos;
                glyphColor = step.color;
            }
            ++pos;
            // The line feed ends the row and is not drawn.
            if (c == kLineFeed) {
                lineFeed = true;
                break;
            }
            x += font.drawGlyph(surface, x, y, c, glyphColor);
            addDrawn(drawn, c);
            if (!pause())
                return false;
        }
        state.rowsDrawn << drawn;
        if (!lineFeed)
            break;   // the characters ran out: the pass ends
        ++state.lineCounter;
        const int at = start + state.lineCounter;
        if (at == next - 1)
            break;
        if (!narration && at == next - 2 && isBlankLine(pages.dialogueLines.value(at)))
            break;
        ++state.row;
        // Stopping with row equal to the limit is what talkClick reads as a full page. lineCounter
        // stays where it is, so the next pass resumes from that line.
        if (state.row == rowLimit)
            break;
    }
    state.done = true;
    return true;
}

ClickStep talkClick(const DialoguePages &pages, TalkViewState &state)
{
    // The skip flag is set on every click, even one that does nothing.
    state.skip = true;
    const int limit = isNarrationPage(pages, state.page) ? kNarrationRows : kFaceRows;
    if (state.row == limit)
        return ClickStep::Continue;
    if (!state.done)
        return ClickStep::None;
    // On the last page the click closes; otherwise the page advances with its counter back at 0.
    if (state.page + 1 >= pages.pageCount())
        return ClickStep::Close;
    state.lineCounter = 0;
    ++state.page;
    return ClickStep::NextPage;
}

bool runExplanationPass(const GameLines &lines, ExplanationState &state, QImage &surface,
                        const QImage &background, const GameFont &font, const GlyphPause &pause)
{
    state.skip = false;
    state.row = 0;
    state.done = false;
    state.rowsDrawn.clear();
    surface = background;
    QString drawn;
    for (int i = state.firstLine; i < lines.size(); ++i) {
        int x = 0;
        for (std::uint32_t c : lines[i]) {
            // Each line feed records the row, even an empty one, and moves down a row.
            if (c == kLineFeed) {
                state.rowsDrawn << drawn;
                drawn.clear();
                ++state.row;
                // A line feed in the last line resets row to 0 and sets done, which
                // explanationClick turns into Close.
                if (i == lines.size() - 1) {
                    state.row = 0;
                    state.done = true;
                    return true;
                }
                // Four filled rows end the pass with row equal to kNarrationRows, which
                // explanationClick reads as more to come.
                if (state.row == kNarrationRows)
                    return true;
            } else {
                addDrawn(drawn, c);
            }
            // The line feed that did not end the pass is drawn too, as glyph
            // 0 on the new row.
            x += font.drawGlyph(surface, x, kNarrationPitch * state.row, c, kFontNavy);
            if (!pause())
                return false;
        }
    }
    // A last row without a closing line feed is still recorded.
    if (!drawn.isEmpty())
        state.rowsDrawn << drawn;
    state.done = true;
    return true;
}

ClickStep explanationClick(ExplanationState &state)
{
    state.skip = true;
    if (state.row == kNarrationRows) {
        // The next pass starts kNarrationRows lines further on.
        state.firstLine += kNarrationRows;
        return ClickStep::Continue;
    }
    return state.done ? ClickStep::Close : ClickStep::None;
}

void drawChoiceLine(QImage &box, const GameFont &font, const GameText &line, FontColor lineColor, QRgb background)
{
    box.fill(background);
    FontColor color = lineColor;
    int x = 0;
    for (int pos = 0;;) {
        const MarkupStep step = scanMarkup(line, pos, color, lineColor);
        if (step.end)
            break;
        x += font.drawGlyph(box, x, 0, step.code, step.color, 2);
        // The next scan starts past the code just drawn.
        pos = step.pos + 1;
    }
}

} // namespace commands
