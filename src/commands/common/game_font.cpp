/*
 * Turns stored bytes and shown characters into glyph codes and draws those codes with the game's
 * two bitmap fonts. gameText and gameTextOf make codes, glyphLookup maps a code to a record in one
 * font file, and GameFont copies that record out of its byte arrays and sets pixels. scanMarkup
 * walks a line past colour mark-up one drawn character at a time. The caller keeps the colour
 * variable between calls and resumes at step.pos + 1.
 */
#include "commands/common/game_font.h"

#include "core/color_table.h"
#include "core/game/game_files.h"
#include "core/key_codec.h"
#include "platform/cp949.h"

#include <QFile>

namespace commands {

namespace {

// The full-width font is about 100 KB; nothing past this can hold a glyph
// that a CP949 code reaches, so a stray huge file is not read whole.
constexpr qint64 kMaxFontBytes = 1 << 20;

// A file that cannot be opened gives an empty array. A larger file is cut at kMaxFontBytes, not
// rejected.
QByteArray readFont(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kMaxFontBytes);
}

// Red comes from the low byte: kFontBlue 0xFF0000 gives red 0, green 0, blue 255.
QRgb toRgb(FontColor c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void setPixel(QImage &surface, int x, int y, QRgb rgb)
{
    if (x >= 0 && y >= 0 && x < surface.width() && y < surface.height())
        surface.setPixel(x, y, rgb);
}

} // namespace

GameText gameText(const QByteArray &bytes)
{
    GameText out;
    out.reserve(bytes.size());
    // Example: bytes B0 A1 41 give codes 0xB0A1 and 0x41. A lead byte with no byte after it, such
    // as a trailing 0x81, becomes a code of its own.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const std::uint32_t b = quint8(bytes[i]);
        if (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size()) {
            out << (b * 256u + quint8(bytes[i + 1]));
            ++i;
        } else {
            out << b;
        }
    }
    return out;
}

std::uint32_t glyphCode(QChar c)
{
    // U+FFFD is not encoded; 0x80 falls outside 32..127 in glyphLookup, so it draws glyph 0.
    if (c == QChar::ReplacementCharacter)
        return kUnreadableCode;
    const QByteArray bytes = platform::Cp949::encode(QString(c));
    if (bytes.size() >= 2)
        return std::uint32_t(quint8(bytes[0])) * 256u + quint8(bytes[1]);
    if (bytes.size() == 1)
        return quint8(bytes[0]);
    // A character that encodes to no bytes gives code 0, which also draws glyph 0.
    return 0;
}

GameText gameTextOf(QStringView text)
{
    GameText out;
    out.reserve(text.size());
    // Iterates UTF-16 units, so code positions match QString positions; scanMarkup's QString
    // overload relies on this.
    for (QChar c : text)
        out << glyphCode(c);
    return out;
}

QString gameTextString(const GameText &text)
{
    QString out;
    for (std::uint32_t code : text) {
        // ASCII codes skip the decoder.
        if (code < 0x80) {
            out += QChar(char16_t(code));
            continue;
        }
        QByteArray bytes;
        // A code 0x80..0xFF is decoded as one byte. Any decode that does not give exactly one
        // character shows as U+FFFD.
        if (code > 0xFF)
            bytes.append(char(code >> 8));
        bytes.append(char(code & 0xFF));
        const QString decoded = platform::Cp949::decode(bytes);
        out += decoded.size() == 1 ? decoded : QString(QChar::ReplacementCharacter);
    }
    return out;
}

// Example: 0xB0A1 and 0xA1A1 are full-width. 0xAEFE is full-width, but 0xAEFF and the 0xAF.. and
// 0xB0A0 codes are half-width.
bool isFullWidthCode(std::uint32_t code)
{
    return code > 0xA1A0 && (code < 0xAEFF || (code > 0xB0A0 && code < 0xC8FF));
}

GlyphLocation glyphLookup(std::uint32_t code)
{
    GlyphLocation g;
    if (isFullWidthCode(code)) {
        const int lead = int(code >> 8);
        const int trail = int(code & 0xFF);
        // Worked example: 0xB0A1 gives row 0xB0 - 0xA4 = 12 and index 12 * 94 + 0 = 1128. Its
        // offset is 30 * 1128 + 2 = 33842, past the 2-byte head.
        const int row = lead < 0xB0 ? lead - 0xA1 : lead - 0xA4;
        g.fullWidth = true;
        // A trail byte below 0xA1 gives a smaller or negative index. For example, 0xA141 gives -96
        // and offset -2878, which glyphRecord reads as zeros.
        g.index = row * 94 + (trail - 0xA1);
        g.offset = 30 * qint64(g.index) + 2;
        g.recordLength = 28;
        g.advance = 16;
        return g;
    }
    // Only printable ASCII has its own glyph: 'A' (0x41) gives index 33 and offset 528. Every
    // other half-width code uses glyph 0.
    g.index = (code >= 32 && code <= 127) ? int(code) - 32 : 0;
    g.offset = 16 * qint64(g.index);
    return g;
}

GameFont::GameFont(QByteArray halfFont, QByteArray fullFont)
    : m_half(std::move(halfFont)), m_full(std::move(fullFont))
{
}

GameFont GameFont::fromFolder(const QString &folder)
{
    return GameFont(readFont(core::game::gameFilePath(folder, kHalfFontFile)),
                    readFont(core::game::gameFilePath(folder, kFullFontFile)));
}

GameFont GameFont::fromSettings()
{
    return fromFolder(core::game::folderLoad());
}

QByteArray GameFont::glyphRecord(const GlyphLocation &glyph) const
{
    // Each byte is range-checked, so a negative offset, a short file or a missing file gives a
    // blank glyph of full length.
    const QByteArray &file = glyph.fullWidth ? m_full : m_half;
    QByteArray record(glyph.recordLength, '\0');
    for (int i = 0; i < glyph.recordLength; ++i) {
        const qint64 at = glyph.offset + i;
        if (at >= 0 && at < file.size())
            record[i] = file[at];
    }
    return record;
}

int GameFont::drawGlyph(QImage &surface, int x, int y, std::uint32_t code, FontColor color,
                        int fullDrop) const
{
    const GlyphLocation glyph = glyphLookup(code);
    const QByteArray record = glyphRecord(glyph);
    const QRgb rgb = toRgb(color);
    // Full-width records interleave: byte k fills row k / 2, left half when k is even and right
    // half when odd, for 14 rows. Half-width byte k is row k. Bit 0x80 is the leftmost pixel.
    for (int k = 0; k < glyph.recordLength; ++k) {
        const quint8 bits = quint8(record[k]);
        if (!bits)
            continue;
        const int px = glyph.fullWidth ? x + 8 * (k % 2) : x;
        const int py = glyph.fullWidth ? y + fullDrop + k / 2 : y + k;
        for (int i = 0; i < 8; ++i) {
            if (bits & (0x80 >> i))
                setPixel(surface, px + i, py, rgb);
        }
    }
    return glyph.advance;
}

int GameFont::drawText(QImage &surface, int x, int y, const GameText &text, FontColor color,
                       int fullDrop) const
{
    // The pen moves by each glyph's advance whether or not it inked anything.
    for (std::uint32_t code : text)
        x += drawGlyph(surface, x, y, code, color, fullDrop);
    return x;
}

// Needs no font data: "A" followed by 0xB0A1 measures 8 + 16 = 24.
int textAdvance(const GameText &text)
{
    int width = 0;
    for (std::uint32_t code : text)
        width += glyphLookup(code).advance;
    return width;
}

GameText nameUpToDigit(const GameText &name)
{
    // Only codes 0x30..0x39 match, so a double-byte code never ends the name.
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] >= '0' && name[i] <= '9')
            return name.first(i);
    }
    return name;
}

QString nameUpToDigit(const QString &name)
{
    for (int i = 0; i < name.size(); ++i) {
        if (name[i] >= u'0' && name[i] <= u'9')
            return name.left(i);
    }
    return name;
}

FontColor markupColor(int index, FontColor defaultColor)
{
    // markupIndex gives at most 0xFF, so anything past the table falls back to the default colour.
    if (index < 0 || index >= core::kColorTableSize)
        return defaultColor;
    return core::colorTable()[std::size_t(index)];
}

namespace {

int hexValue(std::uint32_t code)
{
    // Codes 0x80 and above are never hex digits.
    return code < 0x80 ? core::hexDigitValue(QChar(char16_t(code))) : -1;
}

// The two codes after "[C" read as hex as far as they are hex digits.
int markupIndex(const GameText &line, qsizetype at)
{
    // Example: "[C1A" gives 0x1A = 26, "[C1x" gives 1 and "[Cxy" gives 0.
    int value = 0;
    for (qsizetype i = at; i < at + 2 && i < line.size(); ++i) {
        const int d = hexValue(line[i]);
        if (d < 0)
            break;
        value = value * 16 + d;
    }
    return value;
}

} // namespace

MarkupStep scanMarkup(const GameText &line, int pos, FontColor &current, FontColor defaultColor)
{
    for (;;) {
        if (pos >= line.size())
            return {};
        if (line[pos] == '[' && pos + 1 < line.size() && line[pos + 1] == 'C') {
            current = markupColor(markupIndex(line, pos + 2), defaultColor);
            // The four codes are skipped even when the digits are not hex. A line that ends inside
            // them ends the scan.
            pos += 4;
            if (pos >= line.size())
                return {};
        }
        if (line[pos] == ']') {
            ++pos;
            // Loops rather than returning, so a run of "]" is consumed and never drawn.
            current = defaultColor;
            continue;
        }
        // Trace from pos 0 of "[C05AB]C": the colour becomes table entry 5 and 'A' is returned at
        // 4. Pos 5 gives 'B'. Pos 6 resets the colour at ']' and returns 'C' at 7 in the default
        // colour.
        MarkupStep step;
        step.end = false;
        step.code = line[pos];
        step.pos = pos;
        step.color = current;
        return step;
    }
}

MarkupStep scanMarkup(const QString &line, int pos, FontColor &current, FontColor defaultColor)
{
    // One code per character, so the positions are the same.
    MarkupStep step = scanMarkup(gameTextOf(line), pos, current, defaultColor);
    // step.pos indexes the QString directly because the codes line up with its UTF-16 units.
    if (!step.end)
        step.ch = line[step.pos];
    return step;
}

} // namespace commands
