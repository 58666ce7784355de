/*
 * Converts between stored colour mark-up and coloured text. loadColorMarkup scans for well-formed
 * runs, strips their heads and ends, and records each run's span, palette index and stored head,
 * plus the source position of every kept character. markupFromPieces goes the other way: it opens
 * a run where a piece's run mark changes and closes it at the next change or at the end. Line
 * breaks are held back, so a run that ends at a break closes ahead of it. runIndex and
 * paletteIndexOf tie both directions to the shared colour table.
 */
#include "commands/text/color_markup.h"

#include "core/color_table.h"
#include "core/key_codec.h"
#include "platform/cp949.h"

namespace commands {

namespace {

const QString kRunHead = QStringLiteral("[C");

// The palette entry named by the two characters after "[C"; -1 when they
// are not two hex digits or name no entry (FF).
int runIndex(const QString &text, int head)
{
    // A head needs "[C" plus two digits: at position 0, the text must hold at least four
    // characters.
    if (head + 4 > text.size())
        return -1;
    const int high = core::hexDigitValue(text[head + 2]);
    const int low = core::hexDigitValue(text[head + 3]);
    if (high < 0 || low < 0)
        return -1;
    // Example: "[C3A" gives 3 * 16 + 10 = 58; an index at or past kColorTableSize is rejected.
    const int index = high * 16 + low;
    return index < core::kColorTableSize ? index : -1;
}

} // namespace

LoadedMarkup loadColorMarkup(const QString &source)
{
    LoadedMarkup out;
    // take keeps `source` at one entry per character of `text`: each character's index in the
    // source.
    const auto take = [&](qsizetype from, qsizetype length) {
        out.text += source.mid(from, length);
        for (qsizetype k = 0; k < length; ++k)
            out.source.append(from + k);
    };
    int pos = 0;
    while (pos < source.size()) {
        const int head = source.indexOf(kRunHead, pos);
        if (head < 0)
            break;
        const int close = source.indexOf(u']', head + 2);
        // With no "]" after the head, the loop stops and the final take keeps the rest as it
        // stands.
        if (close < 0)
            break;
        const int index = runIndex(source, head);
        const int nested = source.indexOf(kRunHead, head + 2);
        // close > head + 4 rejects an empty run such as "[C12]". A second "[C" before the "]"
        // rejects nesting: "[C12a[C13b]" keeps the whole stretch through "]" uncoloured.
        const bool wellFormed = index >= 0 && close > head + 4 && (nested < 0 || nested > close);
        if (!wellFormed) {
            // The whole stretch up to its "]" stays as characters.
            take(pos, close + 1 - pos);
            pos = close + 1;
            continue;
        }
        take(pos, head - pos);
        const int innerLength = close - head - 4;
        // The span's start is where the inner text will begin in out.text, read before take
        // appends it.
        out.spans.append({int(out.text.size()), innerLength, index, source.mid(head, 4)});
        take(head + 4, innerLength);
        pos = close + 1;
    }
    take(pos, source.size() - pos);
    return out;
}

int paletteIndexOf(std::uint32_t color)
{
    const core::ColorTableArray &table = core::colorTable();
    int found = -1;
    for (int j = 0; j < int(table.size()); ++j) {
        // Only the low 24 bits are compared. Overwriting `found` on every match returns the last
        // of several equal entries.
        if ((table[std::size_t(j)] & 0xFFFFFFu) == (color & 0xFFFFFFu))
            found = j;
    }
    return found;
}

namespace {

// The run a piece is written in: its stored head while it keeps its run's
// colour, otherwise the palette entry of its colour (a new run).
struct RunMark
{
    int run = -1;
    QString head;
    bool operator==(const RunMark &) const = default;
};

std::optional<RunMark> runMarkOf(const ColoredPiece &piece)
{
    if (!piece.color)
        return std::nullopt;
    const std::uint32_t colour = *piece.color & 0xFFFFFFu;
    // A piece keeps its loaded run only while its colour still equals the colour its stored head
    // names; a recoloured piece falls through to a fresh head.
    if (piece.run >= 0) {
        const int stored = runIndex(piece.head, 0);
        if (stored >= 0 && (core::colorTable()[std::size_t(stored)] & 0xFFFFFFu) == colour)
            return RunMark{piece.run, piece.head};
    }
    const int index = paletteIndexOf(colour);
    // A colour with no palette entry is written uncoloured.
    if (index < 0)
        return std::nullopt;
    // Fresh marks carry run -1, so neighbouring recoloured pieces of the same entry compare equal
    // and share one run. Example: index 58 gives "[C3A".
    return RunMark{-1, kRunHead + QStringLiteral("%1").arg(index, 2, 16, QLatin1Char('0')).toUpper()};
}

} // namespace

QString markupFromPieces(const QList<ColoredPiece> &pieces, QList<qsizetype> *owners)
{
    QString out;
    QList<qsizetype> own;
    const auto put = [&](const QString &text, const QList<qsizetype> &from) {
        out += text;
        for (qsizetype k = 0; k < text.size(); ++k)
            own.append(k < from.size() ? from[k] : qsizetype(-1));
    };
    const auto mark = [&](const QString &text) {
        out += text;
        own.insert(own.size(), text.size(), kMarkupOwner);
    };
    std::optional<RunMark> current;   // the open run
    QString breaks;                   // line breaks not yet written
    QList<qsizetype> breakOwners;
    const auto putBreaks = [&] {
        put(breaks, breakOwners);
        breaks.clear();
        breakOwners.clear();
    };
    for (const ColoredPiece &piece : pieces) {
        // Breaks are buffered, not written, until the next non-empty piece shows whether the open
        // run ends.
        if (piece.lineBreak) {
            for (qsizetype k = 0; k < piece.text.size(); ++k)
                breakOwners.append(k < piece.owners.size() ? piece.owners[k] : qsizetype(-1));
            breaks += piece.text;
            continue;
        }
        // Empty pieces are skipped, so they neither close nor open a run.
        if (piece.text.isEmpty())
            continue;
        const std::optional<RunMark> next = runMarkOf(piece);
        // A run that ends at a line break closes before it; one that goes on
        // stays open across it.
        if (next != current && current)
            mark(QStringLiteral("]"));
        // Breaks are written after a close and before a new head. Example: red "a", a break, then
        // red "b" of the same run gives "[C28a\r\nb]", while a plain "b" gives "[C28a]\r\nb".
        putBreaks();
        if (next != current && next)
            mark(next->head);
        current = next;
        put(piece.text, piece.owners);
    }
    // The final close goes before any trailing breaks.
    if (current)
        mark(QStringLiteral("]"));
    putBreaks();
    if (owners)
        *owners = std::move(own);
    return out;
}

QString storedTextFromBox(const QString &boxText)
{
    QString t = boxText;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

int storedByteLength(const QString &storedText)
{
    // CP949 stores a Hangul syllable in two bytes and ASCII in one, so "가a" counts 3.
    return int(platform::Cp949::encode(storedText).size());
}

const QList<ColorButton> &colorButtons()
{
    static const QList<ColorButton> buttons = {
        {u"Black", -1}, {u"Red", 40},     {u"Orange", 37}, {u"Yellow", 69}, {u"Green", 85},
        {u"Blue", 58},  {u"Purple", 117}, {u"Gray", 24},   {u"Gal", 156},   {u"Pink", 124},
    };
    return buttons;
}

std::uint32_t colorButtonColor(const ColorButton &button)
{
    // An index of -1 maps to 0, plain black.
    return button.paletteIndex < 0 ? 0u : core::colorTable()[std::size_t(button.paletteIndex)];
}

} // namespace commands
