// A changed text keeps every stored byte outside the user's edit: bytes that
// are no CP949 character, carriage returns (lone or before a line feed) and
// the characters around them, wherever the edit is made.
#include "core/kept_text.h"
#include "fixtures/hex_bytes.h"
#include "platform/cp949.h"

#include <gtest/gtest.h>

#include <vector>

using core::KeptText;
using fixtures::hexBytes;
using fixtures::toHex;

namespace {

// Texts as real files hold them: bytes that start no character (before a
// line feed, a blank, a letter and at the very end), a bad lead byte before
// ASCII, a lone carriage return, CR LF, Hangul and a literal backslash-n.
const char *const kStored[] = {
    "41 A1 0A 42 C9 20 43 B0",
    "93BA E8 74 6D6E 94",
    "61 0D 62 0D0A 63 0D",
    "0D 0D0A B0A1 FE41 5C6E 0D",
    "",
};

} // namespace

TEST(KeptText, ShowsOneCharacterForEachByteItCannotReadAndNoCarriageReturn)
{
    EXPECT_EQ(KeptText(hexBytes("41 A1 0A 42 C9 20 43 B0")).shown(), QStringLiteral("A\uFFFD\nB\uFFFD C\uFFFD"));
    EXPECT_EQ(KeptText(hexBytes("93BA E8 74")).shown(), QString(QChar(0xBC9F)) + QStringLiteral("\uFFFDt"));
    EXPECT_EQ(KeptText(hexBytes("61 0D 62 0D0A 63 0D")).shown(), QStringLiteral("ab\nc"));
    EXPECT_EQ(KeptText().shown(), QString());
}

TEST(KeptText, UntouchedGivesTheStoredBytes)
{
    for (const char *hex : kStored) {
        const KeptText kept(hexBytes(hex));
        EXPECT_EQ(toHex(kept.bytesFor(kept.shown(), kept.shown())), toHex(hexBytes(hex))) << hex;
    }
}

// A byte 81..FE that the box shows as a character of its own: typed beside
// it, it would read with the typed byte.
bool loneLead(const QString &shown, qsizetype at)
{
    return at >= 0 && at < shown.size() && shown[at] == QChar(0xFFFD);
}

TEST(KeptText, ACharacterTypedAwayFromUnreadableBytesLeavesEveryStoredByte)
{
    for (const char *hex : kStored) {
        const QByteArray stored = hexBytes(hex);
        const KeptText kept(stored);
        const QString shown = kept.shown();
        // Where the bytes of each shown character begin, its carriage
        // returns first: a carriage return goes with what follows it.
        QList<qsizetype> starts;
        const QString decoded = platform::Cp949::decode(stored, &starts);
        QList<qsizetype> groups;
        qsizetype group = 0;
        for (qsizetype i = 0; i < decoded.size(); ++i) {
            if (decoded[i] == u'\r')
                continue;
            groups.append(group);
            group = starts[i + 1];
        }
        groups.append(group);
        ASSERT_EQ(groups.size(), shown.size() + 1) << hex;
        for (qsizetype at = 0; at <= shown.size(); ++at) {
            for (const QString &typed : {QStringLiteral("Z"), QStringLiteral("가"), QStringLiteral("\n")}) {
                // Beside such a byte (the table below, and every dialog's),
                // also past a run of characters like the typed one.
                qsizetype lo = at, hi = at;
                while (lo > 0 && shown[lo - 1] == typed[0])
                    --lo;
                while (hi < shown.size() && shown[hi] == typed[0])
                    ++hi;
                if (loneLead(shown, lo - 1) || loneLead(shown, hi))
                    continue;
                const QByteArray saved = kept.bytesFor(shown, QString(shown).insert(at, typed));
                const QByteArray typedBytes = platform::Cp949::encode(typed);
                // Typed beside the same character, it may count as typed on
                // either side of it; elsewhere it lands just where it was.
                const bool beside = (at > 0 && shown[at - 1] == typed[0]) || (at < shown.size() && shown[at] == typed[0]);
                bool found = false;
                for (qsizetype k = 0; k <= stored.size() && !found; ++k)
                    found = (beside || k == groups[at]) && saved == stored.left(k) + typedBytes + stored.mid(k);
                EXPECT_TRUE(found) << hex << " at " << at << ": " << toHex(saved).toStdString();
            }
        }
    }
}

TEST(KeptText, ADeletedCharacterTakesItsBytesAndItsCarriageReturnsAlone)
{
    struct Case
    {
        const char *stored;
        qsizetype at;  // shown character deleted
        const char *expected;
    };
    const Case cases[] = {
        {"41 A1 0A 42", 1, "41 0A 42"},        // the unreadable byte
        // The line break after it: A1 would read with the "B" after it.
        {"41 A1 0A 42", 2, "41 3F 42"},
        {"61 0D0A 62", 1, "61 62"},            // a line break goes with its CR
        {"61 0D 62 63", 1, "61 63"},           // a lone CR goes with what follows it
        {"61 0D 62 63", 0, "0D 62 63"},
        // The letter after a bad lead byte: left at the end, the lead byte
        // would take the text's closing 00 in the game.
        {"93BA E8 74", 2, "93BA 3F"},
        {"93BA E8 74", 0, "E8 74"},
    };
    for (const Case &c : cases) {
        const KeptText kept(hexBytes(c.stored));
        const QString edited = QString(kept.shown()).remove(c.at, 1);
        EXPECT_EQ(toHex(kept.bytesFor(kept.shown(), edited)).toStdString(), toHex(hexBytes(c.expected)).toStdString())
            << c.stored << " without " << c.at;
    }
}

TEST(KeptText, KeepsTheStoredTextAroundAnEdit)
{
    // Texts of one byte a character: stored, shown when loaded, edited, saved.
    struct Case
    {
        const char *stored, *loaded, *edited, *expected;
    };
    const Case cases[] = {
        {"a\r\nb", "a\nb", "a\nb", "a\r\nb"},     // untouched
        {"a\r\nb", "a\nb", "ax\nb", "ax\r\nb"},   // a CR goes with what follows it
        {"a\r\nb", "a\nb", "ab", "ab"},           // the line break goes with its CR
        {"a\rb", "ab", "Zab", "Za\rb"},
        {"a\r", "a", "ab", "ab\r"},
        {"[C00x]\r\n", "[C00x]\n", "Z[C00x]\n", "Z[C00x]\r\n"},
        {"abc", "xyz", "xyzq", "xyzq"},           // not the stored text: as edited
        {"abc", "xyz", "xyz", "abc"},             // ... but untouched, as stored
    };
    for (const Case &c : cases) {
        const KeptText kept(QByteArray(c.stored));
        EXPECT_EQ(kept.bytesFor(QString::fromLatin1(c.loaded), QString::fromLatin1(c.edited)), QByteArray(c.expected))
            << c.stored << " -> " << c.edited;
    }
}

TEST(KeptText, ReplacedTextIsEncodedAndWhatCannotBeStoredBecomesAQuestionMark)
{
    const KeptText kept(hexBytes("41 E8 42 43"));
    const QString shown = kept.shown();
    // The unreadable byte covered by the edit: the new text replaces it.
    EXPECT_EQ(toHex(kept.bytesFor(shown, QStringLiteral("A가C"))), toHex(hexBytes("41 B0A1 43")));
    // A typed character CP949 has no code for.
    EXPECT_EQ(toHex(kept.bytesFor(shown, shown + QStringLiteral("ก"))), toHex(hexBytes("41 E8 42 43 3F")));
    EXPECT_EQ(kept.loss(shown, shown), (core::TextLoss{false, true, false}));
    EXPECT_EQ(kept.loss(shown, shown + QStringLiteral("ก")), (core::TextLoss{true, true, false}));
    EXPECT_EQ(kept.loss(shown, QStringLiteral("A가C")), (core::TextLoss{false, false, false}));
    EXPECT_EQ(kept.loss(shown, QStringLiteral("ก")), (core::TextLoss{true, false, false}));
    // Typed right after it, the byte E8 is written as "?".
    EXPECT_EQ(kept.loss(shown, QStringLiteral("A\uFFFDxBC")), (core::TextLoss{false, false, true}));
    EXPECT_EQ(KeptText(hexBytes("41")).loss(QStringLiteral("A"), QStringLiteral("A")), (core::TextLoss{}));
}

namespace {

// One edit a box reports: characters [at, at + removed) replaced by `added`.
struct Step
{
    int at;
    int removed;
    const char16_t *added;
};

QByteArray afterSteps(const char *stored, const std::vector<Step> &steps)
{
    const KeptText kept(hexBytes(stored));
    core::TextOwners owners(kept.shown());
    for (const Step &s : steps)
        owners.replace(s.at, s.removed, QString::fromUtf16(s.added));
    return kept.bytesFor(owners.text(), owners.owners());
}

} // namespace

TEST(TextOwners, OfTwoLookAlikesTheOneTheBoxDeletedGoes)
{
    struct Case
    {
        const char *stored;
        std::vector<Step> steps;
        const char *expected;
    };
    const Case cases[] = {
        {"61 80 FF 62", {{1, 1, u""}}, "61 FF 62"},
        {"61 80 FF 62", {{2, 1, u""}}, "61 80 62"},
        {"61 0D0A 0A 62", {{1, 1, u""}}, "61 0A 62"},
        {"61 0D0A 0A 62", {{2, 1, u""}}, "61 0D0A 62"},
        // Enter after "a": the new break is the one without carriage returns.
        {"61 0D0D0A 62", {{1, 0, u"\n"}}, "61 0A 0D0D0A 62"},
        // Undone inside the box, the byte comes back with its stored bytes ...
        {"61 80 FF 62", {{1, 1, u""}, {1, 0, u"\uFFFD"}}, "61 80 FF 62"},
        // ... and a later delete of the other look-alike is that one's.
        {"61 80 FF 62", {{1, 1, u""}, {1, 0, u"\uFFFD"}, {2, 1, u""}}, "61 80 62"},
        // Brought in anew, what CP949 cannot hold is "?", a CR LF one LF.
        {"61 62", {{1, 0, u"\u00A0"}}, "61 3F 62"},
        {"61 62", {{2, 0, u"x\r\ny\rz"}}, "61 62 78 0A 79 0A 7A"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toHex(afterSteps(c.stored, c.steps)).toStdString(), toHex(hexBytes(c.expected)).toStdString())
            << c.stored;
}

TEST(TextOwners, FollowsADocumentsReportsAndALineEditsCursor)
{
    const KeptText kept(hexBytes("61 80 FF 62"));
    const QString shown = kept.shown();
    const auto bytes = [&](const core::TextOwners &o) { return toHex(kept.bytesFor(o.text(), o.owners())); };
    const QString oneGone = QStringLiteral("a\uFFFDb");
    {
        // A document counts its closing paragraph mark: one more each way.
        core::TextOwners o(shown);
        o.reported(1, 2, 1, oneGone);
        EXPECT_EQ(bytes(o), toHex(hexBytes("61 FF 62")));
    }
    {
        // A report taking in more than changed (a pasted "x" at the start
        // reported over the whole text) keeps the characters that stayed.
        core::TextOwners o(shown);
        o.reported(0, 5, 6, QStringLiteral("x") + shown);
        EXPECT_EQ(bytes(o), toHex(hexBytes("78 61 80 FF 62")));
    }
    {
        // A line edit: Delete before the first look-alike leaves the cursor
        // at 1, Backspace after the second at 2.
        core::TextOwners del(shown), back(shown);
        del.follow(oneGone, 1);
        back.follow(oneGone, 2);
        EXPECT_EQ(bytes(del), toHex(hexBytes("61 FF 62")));
        EXPECT_EQ(bytes(back), toHex(hexBytes("61 80 62")));
    }
    {
        // A report that does not fit the texts counts as the change between them.
        core::TextOwners o(shown);
        o.reported(7, 0, 1, shown + QStringLiteral("z"));
        EXPECT_EQ(bytes(o), toHex(hexBytes("61 80 FF 62 7A")));
    }
}

namespace {

// Where the game starts reading a code: a lead byte 81..FE takes the byte
// after it, whatever it is.
std::vector<bool> gameStarts(const QByteArray &bytes)
{
    std::vector<bool> starts(std::size_t(bytes.size()) + 2, false);
    qsizetype i = 0;
    while (i < bytes.size()) {
        starts[std::size_t(i)] = true;
        const auto b = quint8(bytes[i]);
        i += b >= 0x81 && b <= 0xFE ? 2 : 1;
    }
    starts[std::size_t(i)] = true;
    return starts;
}

} // namespace

TEST(KeptText, AnyOneEditOnDamagedBytesReadsBackAsShownAndKeepsTheRest)
{
    // Seeded damaged texts: ASCII, Hangul, line breaks with and without CRs,
    // lone lead bytes and 80/FF, side by side in every order.
    const char *const pieces[] = {"61", "20", "B0A1", "0A", "0D0A", "0D", "B0", "81", "FE", "AD", "80", "FF", "C9", "E8"};
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 2000; ++round) {
        QByteArray stored;
        for (std::uint32_t k = 0, n = 1 + next(8); k < n; ++k)
            stored += hexBytes(pieces[next(std::size(pieces))]);
        const KeptText kept(stored);
        const QString shown = kept.shown();
        core::TextOwners owners(shown);
        const qsizetype at = qsizetype(next(std::uint32_t(shown.size()) + 1));
        const bool remove = at < shown.size() && next(2) == 0;
        const QString typed = remove ? QString() : QString(QStringList{"Z", "가", "\n"}[next(3)]);
        owners.replace(at, remove ? 1 : 0, typed);
        const QByteArray written = kept.bytesFor(owners.text(), owners.owners());
        const core::TextLoss loss = kept.loss(owners.text(), owners.owners());
        SCOPED_TRACE(toHex(stored).toStdString() + (remove ? " without " : " typed at ") + std::to_string(at) + ": " +
                     toHex(written).toStdString());

        // The box reads back its text, "?" only where it showed U+FFFD.
        const QString read = KeptText(written).shown();
        const QString text = owners.text();
        ASSERT_EQ(read.size(), text.size());
        bool questions = false;
        for (qsizetype i = 0; i < read.size(); ++i) {
            const bool question = read[i] == u'?' && text[i] == QChar(0xFFFD);
            questions = questions || question;
            EXPECT_TRUE(read[i] == text[i] || question) << i;
        }
        EXPECT_EQ(loss.unreadableReplaced, questions);

        // The game starts a code where the edit is, and after what was typed,
        // unless it did not start one there before either: a lone lead byte
        // further back, not beside the edit, threw its reading out of step
        // with the box's through the characters up to the edit, and stays.
        QList<qsizetype> starts;
        platform::Cp949::decode(stored, &starts);
        qsizetype group = 0;  // the stored byte where the edited character's bytes begin
        for (qsizetype i = 0, c = 0; i < qsizetype(starts.size()) - 1 && c < at; ++i)
            if (stored[starts[i]] != '\r' && ++c == at)
                group = starts[i + 1];
        if (at == 0)
            group = 0;
        const QByteArray typedBytes = platform::Cp949::encode(typed);
        const std::vector<bool> game = gameStarts(written);
        const bool loneBefore = group > 0 && starts.contains(group - 1) && quint8(stored[group - 1]) >= 0x80;
        if (gameStarts(stored)[std::size_t(group)] || loneBefore) {
            EXPECT_TRUE(game[std::size_t(group)]);
            EXPECT_TRUE(game[std::size_t(group + typedBytes.size())]);
        }
        // Only the edit and at most one code on each side changed.
        const qsizetype removed = stored.size() + typedBytes.size() - written.size();
        EXPECT_GE(removed, 0);
        const qsizetype head = std::max<qsizetype>(0, group - 2);
        EXPECT_EQ(written.left(head), stored.left(head));
        const qsizetype tail = std::max<qsizetype>(0, stored.size() - group - removed - 1);
        EXPECT_EQ(written.right(tail), stored.right(tail));
    }
}
