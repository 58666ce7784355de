/*
 * Checks how game text becomes glyph codes and how glyphs become pixels. glyphCode turns a
 * character into its CP949 code, and gameText splits raw bytes into codes. glyphLookup maps a code
 * to a half-width record (16 bytes, 8-pixel advance) or a full-width one (28 bytes at 30 * index +
 * 2, 16-pixel advance); codes it does not place fall back to half-width glyph 0. GameFont reads
 * those records from two byte arrays, given directly or loaded from a folder, and draws them into
 * a QImage. scanMarkup walks a line and carries the colour of an open [C..] run into the next
 * call.
 */
#include "commands/common/game_font.h"

#include "core/color_table.h"
#include "core/game/demo_font_files.h"
#include "fixtures/font_fixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace commands;

namespace {

GameFont fixtureFont()
{
    // Built straight from fixture bytes, with no files involved.
    return GameFont(fixtures::FixtureHalfFont(), fixtures::FixtureFullFont());
}

QImage blank(int w = 64, int h = 32)
{
    // The fill qRgb(1, 2, 3) matches none of the inks used, so any pixel left unwritten can be
    // told apart.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    return image;
}

// The pixels a half-width glyph must set, from the fixture's pattern.
void expectHalfGlyph(const QImage &image, int x, int y, int glyph, QRgb ink)
{
    // A half-width glyph is 16 rows of one byte each. Bit 7 is the leftmost pixel, so 0x80 >> i
    // picks column i.
    for (int r = 0; r < 16; ++r)
        for (int i = 0; i < 8; ++i) {
            const bool set = fixtures::FixtureHalfByte(glyph, r) & (0x80 >> i);
            ASSERT_EQ(image.pixel(x + i, y + r), set ? ink : qRgb(1, 2, 3))
                << "glyph " << glyph << " row " << r << " bit " << i;
        }
}

} // namespace

TEST(GlyphLookup, FindsRecordsByCode)
{
    struct Row { std::uint32_t code; bool full; int index; qint64 offset; int advance; };
    // Half-width records are 16 bytes apart, so "A" at index 33 starts at 528. Full-width records
    // are 30 bytes apart after a 2-byte start, so index 1128 starts at 30 * 1128 + 2 = 33842.
    // 0xAEFF, 0xB0A0, 13 and 0x80 all resolve to half-width glyph 0 at offset 0.
    const Row rows[] = {
        {0x41, false, 33, 528, 8},          // A
        {0xB0A1, true, 1128, 33842, 16},    // first Hangul syllable
        {0xA3A1, true, 188, 5642, 16},      // full-width exclamation mark
        {0xAEFE, true, 13 * 94 + 93, 30 * (13 * 94 + 93) + 2, 16},
        {0xAEFF, false, 0, 0, 8},
        {0xB0A0, false, 0, 0, 8},
        {13, false, 0, 0, 8},               // carriage return
        {0x80, false, 0, 0, 8},
        {0xC8FE, true, 36 * 94 + 93, 30 * (36 * 94 + 93) + 2, 16},
        {0xC8FF, false, 0, 0, 8},
    };
    for (const Row &row : rows) {
        const GlyphLocation g = glyphLookup(row.code);
        EXPECT_EQ(g.fullWidth, row.full) << std::hex << row.code;
        EXPECT_EQ(g.index, row.index) << std::hex << row.code;
        EXPECT_EQ(g.offset, row.offset) << std::hex << row.code;
        EXPECT_EQ(g.advance, row.advance) << std::hex << row.code;
        // A full-width record is read as 28 of its 30 bytes.
        EXPECT_EQ(g.recordLength, row.full ? 28 : 16);
    }
}

TEST(GlyphLookup, CodesComeFromCp949Bytes)
{
    // Each code is the character's CP949 bytes, high byte first.
    EXPECT_EQ(glyphCode(u'A'), 0x41u);
    EXPECT_EQ(glyphCode(QChar(u'\r')), 13u);
    EXPECT_EQ(glyphCode(QStringLiteral("가")[0]), 0xB0A1u);
    EXPECT_EQ(glyphCode(QStringLiteral("！")[0]), 0xA3A1u);
}

TEST(GameText, ReadsBytesAsTheGameDoes)
{
    // A lead byte 81..FE takes the byte after it, whatever it is; every other
    // byte, and a lead byte at the very end, is a code of its own.
    const struct {
        const char *hex;
        GameText codes;
    } cases[] = {
        {"4142B0", {0x41, 0x42, 0xB0}},
        {"B02041", {0xB020, 0x41}},
        {"410D42", {0x41, 0x0D, 0x42}},
        {"41812042", {0x41, 0x8120, 0x42}},
        {"41A2E842", {0x41, 0xA2E8, 0x42}},
        {"41FF42", {0x41, 0xFF, 0x42}},
        {"80FF", {0x80, 0xFF}},
        {"B00A41", {0xB00A, 0x41}},       // the line feed goes with the lead byte
        {"FE00", {0xFE00}},
        {"81FE8141", {0x81FE, 0x8141}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(gameText(QByteArray::fromHex(c.hex)), c.codes) << c.hex;
    // A text held as characters: one code each; the mark of an unreadable
    // byte draws glyph 0, what CP949 cannot hold is written (and drawn) as "?".
    EXPECT_EQ(gameTextOf(QStringLiteral("A가\r") + QChar::ReplacementCharacter + QChar(0x00A0)),
              (GameText{0x41, 0xB0A1, 0x0D, kUnreadableCode, 0x3F}));
    EXPECT_EQ(glyphLookup(kUnreadableCode).index, 0);
    // A lead byte followed by a byte outside the table range makes a code no table holds. It draws
    // glyph 0 and keeps a half-width advance.
    EXPECT_EQ(glyphLookup(0xB020).index, 0);
    EXPECT_EQ(glyphLookup(0xB020).advance, 8);
    EXPECT_EQ(glyphLookup(0xFE00).advance, 8);
    // In 0xB031 the digit byte 0x31 is only a trail byte, so the cut comes at the 0x31 that stands
    // alone.
    EXPECT_EQ(nameUpToDigit(GameText{0x41, 0xB031, 0x31, 0x42}), (GameText{0x41, 0xB031}));
}

TEST(GameFont, DrawsHalfWidthGlyphPixels)
{
    const GameFont font = fixtureFont();
    QImage image = blank();
    const QRgb ink = qRgb(0, 0, 255);
    // kFontBlue draws as pure blue, and a half-width glyph advances 8.
    EXPECT_EQ(font.drawChar(image, 5, 3, u'A', kFontBlue), 8);
    expectHalfGlyph(image, 5, 3, 33, ink);
}

TEST(GameFont, DrawsFullWidthGlyphPixelsWithDrop)
{
    const GameFont font = fixtureFont();
    // drop moves the glyph down by that many rows without changing its advance.
    for (int drop : {0, 2}) {
        QImage image = blank();
        EXPECT_EQ(font.drawGlyph(image, 4, 1, 0xB0A1, kFontBlack, drop), 16);
        for (int k = 0; k < 28; ++k)
            for (int i = 0; i < 8; ++i) {
                const bool set = fixtures::FixtureFullByte(1128, k) & (0x80 >> i);
                const QRgb want = set ? qRgb(0, 0, 0) : qRgb(1, 2, 3);
                // Each pair of record bytes is one 16-pixel row: even bytes fill the left 8
                // columns and odd bytes the right 8, so 28 bytes give 14 rows.
                ASSERT_EQ(image.pixel(4 + 8 * (k % 2) + i, 1 + drop + k / 2), want) << k << "/" << i;
            }
        // Nothing outside the 16 x 14 cell (the step's two unread bytes are inked in the fixture).
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (x < 4 || x >= 20 || y < 1 + drop || y >= 15 + drop) {
                    ASSERT_EQ(image.pixel(x, y), qRgb(1, 2, 3)) << x << "," << y;
                }
    }
}

TEST(GameFont, ColourIsRedInTheLowByte)
{
    const GameFont font = fixtureFont();
    QImage image = blank();
    // rgbValue is given red, green and blue, and the drawn pixel must come out with the same three
    // values.
    font.drawChar(image, 0, 0, u'A', core::rgbValue(10, 20, 30));
    bool found = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            found = found || image.pixel(x, y) == qRgb(10, 20, 30);
    // This only checks that at least one set bit took the colour.
    EXPECT_TRUE(found);
}

TEST(GameFont, CarriageReturnDrawsGlyphZero)
{
    const GameFont font = fixtureFont();
    QImage image = blank();
    // A carriage return draws glyph 0, and drawPlain reports 10 for it rather than the 8 that
    // glyphLookup gives code 13.
    EXPECT_EQ(font.drawPlain(image, 2, 0, QStringLiteral("\r"), kFontBlack), 10);
    expectHalfGlyph(image, 2, 0, 0, qRgb(0, 0, 0));
}

TEST(GameFont, MissingFilesDrawNothingButAdvance)
{
    QTemporaryDir dir;
    // The folder holds no font files, so the font is empty.
    const GameFont font = GameFont::fromFolder(dir.path());
    EXPECT_TRUE(font.empty());
    QImage image = blank();
    // Drawing still advances 8 for "A" and 16 for "가", but writes no pixel.
    EXPECT_EQ(font.drawPlain(image, 0, 0, QStringLiteral("A가"), kFontBlack), 24);
    EXPECT_EQ(image, blank());
    // A folder that does not exist at all behaves the same, and no file appears.
    const GameFont none = GameFont::fromFolder(dir.filePath(QStringLiteral("nowhere")));
    EXPECT_EQ(none.drawPlain(image, 0, 0, QStringLiteral("A"), kFontBlack), 8);
    // Loading does not create the folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
}

TEST(GameFont, ReadsFolderFilesAndBlanksBeforeTheFileStart)
{
    QTemporaryDir dir;
    // The fixture bytes are written as files, so fromFolder reads the same data that fixtureFont
    // uses.
    fixtures::WriteFontFiles(dir.path());
    const GameFont font = GameFont::fromFolder(dir.path());
    QImage image = blank();
    font.drawChar(image, 0, 0, u'A', kFontBlack);
    expectHalfGlyph(image, 0, 0, 33, qRgb(0, 0, 0));
    // 0xA241 lies before the start of the full-width file: the record's
    // bytes before offset 0 read as zero.
    const GlyphLocation g = glyphLookup(0xA241);
    EXPECT_LT(g.offset, 0);
    const QByteArray record = font.glyphRecord(g);
    for (int i = 0; i < 28; ++i) {
        const qint64 at = g.offset + i;
        // Bytes at negative positions read as 0; the rest match the fixture at the same offset.
        EXPECT_EQ(quint8(record[i]), at < 0 ? 0 : quint8(fixtures::FixtureFullFont()[at]));
    }
}

TEST(GameFont, NamesStopAtTheFirstDigit)
{
    EXPECT_EQ(nameUpToDigit(QStringLiteral("은빛매2")), QStringLiteral("은빛매"));
    EXPECT_EQ(nameUpToDigit(QStringLiteral("무명")), QStringLiteral("무명"));
    // A name that starts with a digit leaves an empty string.
    EXPECT_EQ(nameUpToDigit(QStringLiteral("7")), QString());
}

namespace {

// The characters a scan draws, each paired with its colour, in order.
struct Drawn
{
    QString chars;
    QList<FontColor> colors;
};

// Calls scanMarkup until it reports the end, collecting each drawn character and its colour. pos
// resumes one past the character just returned, so markup skipped inside a step never shows. color
// is shared across the calls, so an open run goes on.
Drawn scanAll(const QString &line, FontColor start = kFontBlack)
{
    Drawn d;
    FontColor color = start;
    int pos = 0;
    for (;;) {
        const MarkupStep step = scanMarkup(line, pos, color, kFontBlack);
        if (step.end)
            break;
        d.chars += step.ch;
        d.colors << step.color;
        pos = step.pos + 1;
    }
    return d;
}

} // namespace

TEST(MarkupScan, ColourRunsAndStrayBrackets)
{
    const FontColor c40 = core::colorTable()[40];
    const FontColor c5 = core::colorTable()[5];
    const FontColor c1 = core::colorTable()[1];

    // Hex index 28 selects table entry 40. The closing bracket ends the run, and "x" goes back to
    // the default black.
    Drawn d = scanAll(QStringLiteral("[C28Red]x"));
    EXPECT_EQ(d.chars, QStringLiteral("Redx"));
    EXPECT_EQ(d.colors, (QList<FontColor>{c40, c40, c40, kFontBlack}));

    // An open bracket not followed by C is drawn as text, while a lone closing bracket draws
    // nothing.
    d = scanAll(QStringLiteral("[X]"));
    EXPECT_EQ(d.chars, QStringLiteral("[X"));

    d = scanAll(QStringLiteral("]"));
    EXPECT_EQ(d.chars, QString());

    d = scanAll(QStringLiteral("[C5Gab"));
    EXPECT_EQ(d.chars, QStringLiteral("ab"));
    EXPECT_EQ(d.colors.value(0), c5);

    // Only the first [C opens a run. The second is drawn as text in colour 1 until the bracket
    // closes the run.
    d = scanAll(QStringLiteral("[C01[C02ab]z"));
    EXPECT_EQ(d.chars, QStringLiteral("[C02abz"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.colors[i], c1) << i;
    EXPECT_EQ(d.colors[6], kFontBlack);

    // Non-hex digits are consumed and give entry 0; a run closed at once draws nothing.
    d = scanAll(QStringLiteral("[CZZq][C10]"));
    EXPECT_EQ(d.chars, QStringLiteral("q"));
    EXPECT_EQ(d.colors.value(0), core::colorTable()[0]);

    // "[C" at the very end of a line.
    EXPECT_EQ(scanAll(QStringLiteral("a[C")).chars, QStringLiteral("a"));
    // An index past the table draws black.
    EXPECT_EQ(scanAll(QStringLiteral("[CFFa")).colors.value(0), kFontBlack);
}

TEST(MarkupScan, OpenRunGoesOnIntoTheNextLine)
{
    FontColor color = kFontBlack;
    // color is updated in place. The run opened here is never closed, so the next line starts in
    // entry 40.
    scanMarkup(QStringLiteral("[C28ab"), 0, color, kFontBlack);
    const MarkupStep next = scanMarkup(QStringLiteral("cd"), 0, color, kFontBlack);
    EXPECT_EQ(next.color, core::colorTable()[40]);
}

TEST(DemoFonts, HaveTheGameLayoutAndInk)
{
    const QByteArray half = core::game::demoHalfFont();
    const QByteArray full = core::game::demoFullFont();
    // 256 half-width glyphs of 16 bytes each, and a 2-byte start plus 37 rows of 94 full-width
    // glyphs at 30 bytes each.
    EXPECT_EQ(half.size(), 256 * 16);
    EXPECT_EQ(full.size(), 2 + 37 * 94 * 30);
    const GameFont font(half, full);
    for (QChar c : QStringLiteral("A가")) {
        const QByteArray record = font.glyphRecord(glyphLookup(glyphCode(c)));
        // Both sample glyphs must have some ink rather than an all-zero record.
        EXPECT_NE(record.count('\0'), record.size()) << int(c.unicode());
    }
    // demoFontFiles gives two entries.
    EXPECT_EQ(core::game::demoFontFiles().size(), 2);
}
