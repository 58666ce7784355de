/*
 * Draws DuelFont glyphs onto images. drawGlyph sets each inked pixel in one colour.
 * drawOutlinedName draws the drawn part of a name in white and paints outline pixels next to the
 * ink. BlankDuelFont returns empty glyphs with the sizes glyphLookup would give, so layout and
 * advances hold without font files.
 */
#include "commands/duel/duel_glyphs.h"

#include "commands/common/game_font.h"

namespace commands::duel {

namespace {

void setPixel(QImage &image, int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        image.setPixel(x, y, colour);
}

} // namespace

bool isFullWidthChar(QChar ch)
{
    // Goes through glyphCode, so U+FFFD (code 0x80) counts as half-width.
    return isFullWidthCode(glyphCode(ch));
}

GlyphBits BlankDuelFont::glyph(std::uint32_t code) const
{
    GlyphBits g;
    g.fullWidth = isFullWidthCode(code);
    g.rows = g.fullWidth ? 14 : 16;
    return g;
}

int drawGlyph(QImage &surface, const GlyphBits &glyph, int x, int y, QRgb colour)
{
    for (int r = 0; r < glyph.rows; ++r)
        for (int c = 0; c < glyph.columns(); ++c)
            if (glyph.inked(r, c))
                setPixel(surface, x + c, y + r, colour);
    return glyph.advance();
}

GameText drawnName(const GameText &name)
{
    return nameUpToDigit(name);
}

int drawOutlinedName(QImage &surface, const DuelFont &font, const GameText &name, int x, int y, QRgb outline)
{
    const QRgb white = qRgb(255, 255, 255);
    const GameText shown = drawnName(name);
    // One flag per glyph column: the pixel above in that column was inked.
    // They carry over from one character to the next.
    bool above[16] = {};
    int pen = x;
    for (std::uint32_t ch : shown) {
        const GlyphBits g = font.glyph(ch);
        for (int r = 0; r < g.rows; ++r) {
            bool firstInRow = true;
            for (int c = 0; c < g.columns(); ++c) {
                const int px = pen + c, py = y + r;
                if (!g.inked(r, c)) {
                    // An uninked pixel clears the flag, so the next inked pixel below it in that
                    // column gets an outline on top.
                    above[c] = false;
                    continue;
                }
                // White goes down first, then outline below and to the right. A later inked pixel
                // in the next row or column paints white over that outline.
                setPixel(surface, px, py, white);
                setPixel(surface, px, py + 1, outline);
                setPixel(surface, px + 1, py, outline);
                if (!above[c])
                    setPixel(surface, px, py - 1, outline);
                // The right byte of a full-width row never draws it.
                if (firstInRow && c < 8)
                    setPixel(surface, px - 1, py, outline);
                firstInRow = false;
                above[c] = true;
            }
        }
        pen += g.advance();
    }
    // The count is of codes, not pixels or width.
    return int(shown.size());
}

} // namespace commands::duel
