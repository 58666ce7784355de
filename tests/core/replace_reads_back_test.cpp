// Replace all through a document that holds every text command of the
// catalogue, each with the same stored text: a match right beside a stored
// byte that is no CP949 character writes bytes that read back as the replaced
// text, in the box and in the game (which reads a lead byte 81..FE with
// whatever byte follows it). Such a byte whose neighbours would read
// differently is written as "?"; every other stored byte stays, the commands
// replace does not rewrite stay whole, and the nested lengths stay right.
#include "commands/text_item_dialogs.h"
#include "core/edit_units.h"
#include "core/find_replace.h"
#include "core/key_codec.h"
#include "core/tree_queries.h"
#include "core/undo_redo.h"
#include "edit_history_test_doc.h"
#include "platform/cp949.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace core;
using namespace edit_test;
using fixtures::hexBytes;
using fixtures::toHex;
using textitems::kDialogs;
using textitems::TextDialog;

namespace {

struct Row
{
    const char *stored;
    // As typed in the replace window: "\n" stands for a line break.
    const char *find;
    const char *replace;
    const char *expected;
    // A stored byte that is no character was written as "?".
    bool question;
};

#define NBSP "\u00A0"
#define UNREADABLE "\uFFFD"

// A no-break space is written as 3F. Replace reads a carriage return as a
// character of its own, as the caption shows it, so a line feed it precedes
// can be matched and go without it.
const Row kRows[] = {
    // A lone lead byte at the end.
    {"61 62 B0", "b", "Z", "61 5A B0", false},
    {"61 62 B0", "b", "", "61 B0", false},
    {"61 62 B0", "ab", "xy", "78 79 B0", false},
    {"61 62 B0", "b", NBSP, "61 3F B0", false},
    {"61 62 B0", UNREADABLE, "Z", "61 62 5A", false},

    // A lone lead byte before ASCII (the game reads B0 20 as one code).
    {"61 B0 20 62", "a", "Z", "5A B0 20 62", false},
    {"61 B0 20 62", "a", "", "B0 20 62", false},
    {"61 B0 20 62", "a", "\uAC00", "B0A1 B0 20 62", false},
    {"61 B0 20 62", " ", "Z", "61 3F 5A 62", true},
    {"61 B0 20 62", " ", "", "61 3F 62", true},
    {"61 B0 20 62", " ", "\uAC00", "61 3F B0A1 62", true},
    {"61 B0 20 62", " b", "Z", "61 3F 5A", true},
    {"61 B0 20 62", " ", NBSP, "61 3F 3F 62", true},

    // A lone lead byte before Hangul (the game reads AD B0, then A1 62).
    {"61 AD B0A1 62", "a", "Z", "5A AD B0A1 62", false},
    {"61 AD B0A1 62", "a", "", "AD B0A1 62", false},
    {"61 AD B0A1 62", "\uAC00", "Z", "61 3F 5A 62", true},
    {"61 AD B0A1 62", "\uAC00", "", "61 3F 62", true},
    // Left at the end, AD would take the terminator in the game.
    {"61 AD B0A1 62", "\uAC00b", "", "61 3F", true},
    {"61 AD B0A1 62", "\uAC00", NBSP, "61 3F 3F 62", true},

    // Two unreadable bytes side by side (the game reads FE 81 as one code).
    {"61 FE 81 20 62", "a", "Z", "5A FE 81 20 62", false},
    {"61 FE 81 20 62", "a", "", "FE 81 20 62", false},
    // The box would read 81 62 (81 5A) as one character; as "?" the 81
    // would leave FE to take the "?" in the game, so FE goes too: one byte
    // more than the match's neighbour, as no other bytes read alike.
    {"61 FE 81 20 62", " ", "", "61 3F 3F 62", true},
    {"61 FE 81 20 62", " ", "Z", "61 3F 3F 5A 62", true},
    {"61 FE 81 20 62", " b", "", "61 FE 81", false},
    {"61 FE 81 20 62", " ", NBSP, "61 FE 81 3F 62", false},
    // Alone, 81 would take the 20.
    {"61 FE 81 20 62", "a" UNREADABLE, "Z", "5A 3F 20 62", true},
    {"61 FE 81 20 62", UNREADABLE, "", "61 20 62", false},

    // 80 and FF take no byte after them.
    {"61 80 FF 62", "a", "x", "78 80 FF 62", false},
    {"61 80 FF 62", "b", "y", "61 80 FF 79", false},
    {"61 80 FF 62", "a", "", "80 FF 62", false},
    {"61 80 FF 62", "b", NBSP, "61 80 FF 3F", false},
    {"61 80 FF 62", UNREADABLE UNREADABLE, "Z", "61 5A 62", false},

    // CR LF then LF.
    {"61 0D0A 0A 62", "a", "Z", "5A 0D0A 0A 62", false},
    {"61 0D0A 0A 62", "\\n\\n", "Z", "61 0D 5A 62", false},
    {"61 0D0A 0A 62", "\\nb", "Z", "61 0D0A 5A", false},
    {"61 0D0A 0A 62", "\\n", " ", "61 0D 20 20 62", false},
    {"61 0D0A 0A 62", "b", NBSP, "61 0D0A 0A 3F", false},

    // CR CR LF.
    {"61 0D0D0A 62", "b", "Z", "61 0D0D0A 5A", false},
    {"61 0D0D0A 62", "\\nb", "Z", "61 0D0D 5A", false},
    {"61 0D0D0A 62", "a", "", "0D0D0A 62", false},
    {"61 0D0D0A 62", "\\n", "\\n\\n", "61 0D0D 0A0A 62", false},
    {"61 0D0D0A 62", "a", NBSP, "3F 0D0D0A 62", false},

    // A colour run spanning CR LF.
    {"5B433238 61 0D0A 62 5D 63", "a", "Z", "5B433238 5A 0D0A 62 5D 63", false},
    {"5B433238 61 0D0A 62 5D 63", "\\nb", "Z", "5B433238 61 0D 5A 5D 63", false},
    {"5B433238 61 0D0A 62 5D 63", "b]", "", "5B433238 61 0D0A 63", false},
    {"5B433238 61 0D0A 62 5D 63", "[C28a", "Z", "5A 0D0A 62 5D 63", false},
    {"5B433238 61 0D0A 62 5D 63", "b", NBSP, "5B433238 61 0D0A 3F 5D 63", false},
};

#undef NBSP
#undef UNREADABLE

bool replaceRewrites(int code) { return replaceTextStart(code).has_value(); }

const TextDialog *dialogOf(int code)
{
    for (const TextDialog &d : kDialogs)
        if (d.code == code)
            return &d;
    return nullptr;
}

QByteArray recordOf(const TextDialog &d, const QByteArray &text)
{
    return hexBytes(d.before) + text + hexBytes(d.after);
}

// One Section whose choice (0x12) opens a child event holding every other
// text command: those replace rewrites hold `replaced`, the others `stored`.
QByteArray fileWith(const QByteArray &stored, const QByteArray &replaced)
{
    const auto textFor = [&](int code) { return replaceRewrites(code) ? replaced : stored; };
    QByteArray nested;
    for (const TextDialog &d : kDialogs)
        if (d.code != 0x12)
            nested += recordOf(d, textFor(d.code));
    return eexFile(childEvent(recordOf(*dialogOf(0x12), textFor(0x12)), nested));
}

// The text bytes of a command node, its terminator left out.
QByteArray textOf(const DocTree &tree, NodeId n, const TextDialog &d)
{
    QString rec = recordPart(tree.key(n)).toString();
    if (tree.childCount(n) > 0)
        rec.chop(4);  // the nested-length word
    const QString head = QString::fromLatin1(d.before);
    const QString tail = QString::fromLatin1(d.after);
    EXPECT_TRUE(rec.startsWith(head) && rec.endsWith(tail)) << rec.toStdString();
    return QByteArray::fromHex(rec.mid(head.size(), rec.size() - head.size() - tail.size()).toLatin1());
}

// The written bytes read as the replaced text, with "?" only for a
// no-break space and, when the row says so, for a byte that is no character.
void expectReadsAsReplaced(const QByteArray &written, const QString &replaced, bool question)
{
    const QString read = platform::Cp949::decode(written);
    ASSERT_EQ(read.size(), replaced.size()) << read.toStdString() << " / " << replaced.toStdString();
    int unreadableAsQuestion = 0;
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (read[i] == replaced[i])
            continue;
        const bool mark = read[i] == u'?';
        if (mark && replaced[i] == QChar(0xFFFD))
            ++unreadableAsQuestion;
        EXPECT_TRUE(mark && (replaced[i] == QChar(0xFFFD) || replaced[i] == QChar(0x00A0)))
            << "at " << i << ": " << read.toStdString();
    }
    EXPECT_EQ(unreadableAsQuestion > 0, question) << read.toStdString();
}

} // namespace

TEST(ReplaceReadsBack, ReplaceAllBesideAByteThatIsNoCharacterWritesWhatReadsAsReplaced)
{
    for (const Row &row : kRows) {
        const QString find = QString::fromUtf8(row.find);
        const QString replace = QString::fromUtf8(row.replace);
        SCOPED_TRACE(QStringLiteral("%1: \"%2\" by \"%3\"").arg(QLatin1String(row.stored), find, replace).toStdString());
        const QByteArray stored = hexBytes(row.stored);
        const QByteArray expected = hexBytes(row.expected);
        const QByteArray original = fileWith(stored, stored);
        Doc d(original);

        const ReplaceOutcome out = replaceAll(d.ctx, find, replace);
        EXPECT_TRUE(out.refused.isEmpty()) << out.refused.toStdString();
        EXPECT_TRUE(out.tooLong.empty());
        int rewritten = 0;
        for (const TextDialog &dl : kDialogs)
            rewritten += replaceRewrites(dl.code);
        EXPECT_EQ(int(out.replaced.size()), rewritten);

        // Every command: its text as expected (as stored where replace does
        // not rewrite), reading back as the replaced text.
        const QString replacedText =
            platform::Cp949::decode(stored).replace(userLineBreaks(find), userLineBreaks(replace));
        // The choice and the commands of its child event, in order.
        std::vector<NodeId> nodes{d.byRecordPrefix(recordOf(*dialogOf(0x12), stored).left(4))};
        for (NodeId n = d.tree.firstChild(nodes.front()); n != kNoNode; n = d.tree.next(n))
            nodes.push_back(n);
        int seen = 0;
        for (NodeId n : nodes) {
            const TextDialog *dl = isCommandNode(d.tree, n) ? dialogOf(keyCode(d.tree.key(n))) : nullptr;
            if (!dl)
                continue;
            ++seen;
            SCOPED_TRACE(dl->code);
            const QByteArray written = textOf(d.tree, n, *dl);
            if (replaceRewrites(dl->code)) {
                EXPECT_EQ(toHex(written).toStdString(), toHex(expected).toStdString());
                expectReadsAsReplaced(written, replacedText, row.question);
            } else {
                EXPECT_EQ(toHex(written).toStdString(), toHex(stored).toStdString());
            }
        }
        EXPECT_EQ(seen, int(std::size(kDialogs)));

        // The whole file: nothing else moved, and it reads back alike.
        EXPECT_TRUE(fixtures::nestedLengthsConsistent(d.tree));
        const QByteArray saved = d.bytes();
        EXPECT_EQ(toHex(saved).toStdString(), toHex(fileWith(stored, expected)).toStdString());
        Doc again(saved);
        EXPECT_TRUE(fixtures::nestedLengthsConsistent(again.tree));
        EXPECT_EQ(again.bytes(), saved);

        // One undo gives the stored bytes back.
        EXPECT_TRUE(undo(d.ctx).ok);
        EXPECT_EQ(toHex(d.bytes()).toStdString(), toHex(original).toStdString());
    }
}
