// In every dialog that writes a text item, what the box shows at OK is what
// the written bytes read as, in the box and in the game (which reads a lead
// byte 81..FE with whatever byte follows it), when real keys edit right beside
// a stored byte that is no character: such a byte whose neighbours would read
// differently is written as "?" (and the note says so first), and every other
// stored byte stays, also of two look-alike neighbours the one not deleted. A
// no-break space typed there is written as "?" too, with its own note.
#include "commands/text/color_markup.h"
#include "commands/text/text_dialog_support.h"
#include "core/kept_text.h"
#include "fixtures/hex_bytes.h"
#include "fixtures/nested_length_check.h"
#include "text_item_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>

using fixtures::hexBytes;
using fixtures::toHex;
using namespace textitems;

namespace {

// Stored texts and the box character the edits happen around: in a box that
// shows the text as its characters, and in one that shows colour runs as
// coloured words. Of two look-alikes each is edited around in turn.
struct StoredText
{
    const char *what;
    const char *hex;
    int at;
    int colouredAt;
};

enum Text {
    LeadAtEnd,
    LeadBeforeAscii,
    LeadBeforeHangul,
    TwoSideBySide,
    TwoSideBySideSecond,
    Bytes80FF,
    Bytes80FFSecond,
    CrLfThenLf,
    CrLfThenLfSecond,
    CrCrLf,
    ColourRun,
    ColourRunLineBreak,
    TextCount
};

const StoredText kTexts[] = {
    {"a lone lead byte at the end", "61 62 B0", 2, 2},
    {"a lone lead byte before ASCII", "61 B0 20 62", 1, 1},
    {"a lone lead byte before Hangul", "61 AD B0A1 62", 1, 1},
    {"two unreadable bytes side by side", "61 FE 81 20 62", 1, 1},
    {"two unreadable bytes side by side, the second", "61 FE 81 20 62", 2, 2},
    {"80 and FF", "61 80 FF 62", 1, 1},
    {"80 and FF, the FF", "61 80 FF 62", 2, 2},
    {"CR LF then LF", "61 0D0A 0A 62", 1, 1},
    {"CR LF then LF, the LF alone", "61 0D0A 0A 62", 2, 2},
    {"CR CR LF", "61 0D0D0A 62", 1, 1},
    {"a colour run spanning CR LF", "5B433238 61 0D0A 62 5D 63", 4, 0},
    {"a colour run spanning CR LF, its line break", "5B433238 61 0D0A 62 5D 63", 5, 1},
};
static_assert(std::size(kTexts) == TextCount);

enum class Edit {
    TypeBefore,         // "Z" typed with the cursor before the character
    TypeAfter,          // ... and after it
    BackspaceBefore,    // Backspace with the cursor before it
    BackspaceAfter,     // Backspace with the cursor after it: the character goes
    DeleteAfter,        // Delete with the cursor after it
    SelectUpToAndType,  // Shift+Right from the start up to it, then "Z"
    DeleteIt,           // Delete with the cursor before it
    NoBreakBefore,      // a no-break space typed before it
    NoBreakAfter,       // ... and after it
    EditCount
};

struct Row
{
    Text text;
    Edit edit;
    const char *expected;
    // The box said a stored byte is written as "?".
    bool question;
    // In a box of coloured words, when it differs.
    const char *colouredExpected = nullptr;
};

// Every stored text with every edit. A no-break space is written as 3F.
const Row kRows[] = {
    {LeadAtEnd, Edit::TypeBefore, "61 62 5A B0", false},
    {LeadAtEnd, Edit::TypeAfter, "61 62 3F 5A", true},
    {LeadAtEnd, Edit::BackspaceBefore, "61 B0", false},
    {LeadAtEnd, Edit::BackspaceAfter, "61 62", false},
    {LeadAtEnd, Edit::DeleteAfter, "61 62 B0", false},  // nothing after it to delete
    {LeadAtEnd, Edit::SelectUpToAndType, "5A B0", false},
    {LeadAtEnd, Edit::DeleteIt, "61 62", false},
    {LeadAtEnd, Edit::NoBreakBefore, "61 62 3F B0", false},
    {LeadAtEnd, Edit::NoBreakAfter, "61 62 3F 3F", true},

    {LeadBeforeAscii, Edit::TypeBefore, "61 5A B0 20 62", false},
    {LeadBeforeAscii, Edit::TypeAfter, "61 3F 5A 20 62", true},
    {LeadBeforeAscii, Edit::BackspaceBefore, "B0 20 62", false},
    {LeadBeforeAscii, Edit::BackspaceAfter, "61 20 62", false},
    {LeadBeforeAscii, Edit::DeleteAfter, "61 3F 62", true},
    {LeadBeforeAscii, Edit::SelectUpToAndType, "5A B0 20 62", false},
    {LeadBeforeAscii, Edit::DeleteIt, "61 20 62", false},
    {LeadBeforeAscii, Edit::NoBreakBefore, "61 3F B0 20 62", false},
    {LeadBeforeAscii, Edit::NoBreakAfter, "61 3F 3F 20 62", true},

    // The game reads AD B0 as one code (and A1 62 as the next); untouched, they stay.
    {LeadBeforeHangul, Edit::TypeBefore, "61 5A AD B0A1 62", false},
    {LeadBeforeHangul, Edit::TypeAfter, "61 3F 5A B0A1 62", true},
    {LeadBeforeHangul, Edit::BackspaceBefore, "AD B0A1 62", false},
    {LeadBeforeHangul, Edit::BackspaceAfter, "61 B0A1 62", false},
    {LeadBeforeHangul, Edit::DeleteAfter, "61 3F 62", true},
    {LeadBeforeHangul, Edit::SelectUpToAndType, "5A AD B0A1 62", false},
    {LeadBeforeHangul, Edit::DeleteIt, "61 B0A1 62", false},
    {LeadBeforeHangul, Edit::NoBreakBefore, "61 3F AD B0A1 62", false},
    {LeadBeforeHangul, Edit::NoBreakAfter, "61 3F 3F B0A1 62", true},

    // The game reads FE 81 as one code and 20 on its own; 81 left alone
    // would take the 20.
    {TwoSideBySide, Edit::TypeBefore, "61 5A FE 81 20 62", false},
    {TwoSideBySide, Edit::TypeAfter, "61 3F 5A 3F 20 62", true},
    {TwoSideBySide, Edit::BackspaceBefore, "FE 81 20 62", false},
    {TwoSideBySide, Edit::BackspaceAfter, "61 3F 20 62", true},
    {TwoSideBySide, Edit::DeleteAfter, "61 3F 20 62", true},
    {TwoSideBySide, Edit::SelectUpToAndType, "5A FE 81 20 62", false},
    {TwoSideBySide, Edit::DeleteIt, "61 3F 20 62", true},
    {TwoSideBySide, Edit::NoBreakBefore, "61 3F FE 81 20 62", false},
    {TwoSideBySide, Edit::NoBreakAfter, "61 3F 3F 3F 20 62", true},

    {TwoSideBySideSecond, Edit::TypeBefore, "61 3F 5A 3F 20 62", true},
    // The box would read 81 5A (after Delete: 81 62) as one character; as
    // "?" the 81 would leave FE to take the "?" in the game, so FE goes too:
    // one byte more than the edit's neighbour, as no other bytes read alike.
    {TwoSideBySideSecond, Edit::TypeAfter, "61 3F 3F 5A 20 62", true},
    {TwoSideBySideSecond, Edit::BackspaceBefore, "61 3F 20 62", true},
    {TwoSideBySideSecond, Edit::BackspaceAfter, "61 3F 20 62", true},
    {TwoSideBySideSecond, Edit::DeleteAfter, "61 3F 3F 62", true},  // as TypeAfter
    {TwoSideBySideSecond, Edit::SelectUpToAndType, "5A 3F 20 62", true},
    {TwoSideBySideSecond, Edit::DeleteIt, "61 3F 20 62", true},
    {TwoSideBySideSecond, Edit::NoBreakBefore, "61 3F 3F 3F 20 62", true},
    // 81 3F is no character to the box, and the game still reads FE 81.
    {TwoSideBySideSecond, Edit::NoBreakAfter, "61 FE 81 3F 20 62", false},

    // Neither 80 nor FF takes the byte after it: both stay.
    {Bytes80FF, Edit::TypeBefore, "61 5A 80 FF 62", false},
    {Bytes80FF, Edit::TypeAfter, "61 80 5A FF 62", false},
    {Bytes80FF, Edit::BackspaceBefore, "80 FF 62", false},
    {Bytes80FF, Edit::BackspaceAfter, "61 FF 62", false},
    {Bytes80FF, Edit::DeleteAfter, "61 80 62", false},
    {Bytes80FF, Edit::SelectUpToAndType, "5A 80 FF 62", false},
    {Bytes80FF, Edit::DeleteIt, "61 FF 62", false},
    {Bytes80FF, Edit::NoBreakBefore, "61 3F 80 FF 62", false},
    {Bytes80FF, Edit::NoBreakAfter, "61 80 3F FF 62", false},

    {Bytes80FFSecond, Edit::TypeBefore, "61 80 5A FF 62", false},
    {Bytes80FFSecond, Edit::TypeAfter, "61 80 FF 5A 62", false},
    {Bytes80FFSecond, Edit::BackspaceBefore, "61 FF 62", false},
    {Bytes80FFSecond, Edit::BackspaceAfter, "61 80 62", false},
    {Bytes80FFSecond, Edit::DeleteAfter, "61 80 FF", false},
    {Bytes80FFSecond, Edit::SelectUpToAndType, "5A FF 62", false},
    {Bytes80FFSecond, Edit::DeleteIt, "61 80 62", false},
    {Bytes80FFSecond, Edit::NoBreakBefore, "61 80 3F FF 62", false},
    {Bytes80FFSecond, Edit::NoBreakAfter, "61 80 FF 3F 62", false},

    // Of two line breaks the one with the CR is the one the keys touch.
    {CrLfThenLf, Edit::TypeBefore, "61 5A 0D0A 0A 62", false},
    {CrLfThenLf, Edit::TypeAfter, "61 0D0A 5A 0A 62", false},
    {CrLfThenLf, Edit::BackspaceBefore, "0D0A 0A 62", false},
    {CrLfThenLf, Edit::BackspaceAfter, "61 0A 62", false},
    {CrLfThenLf, Edit::DeleteAfter, "61 0D0A 62", false},
    {CrLfThenLf, Edit::SelectUpToAndType, "5A 0D0A 0A 62", false},
    {CrLfThenLf, Edit::DeleteIt, "61 0A 62", false},
    {CrLfThenLf, Edit::NoBreakBefore, "61 3F 0D0A 0A 62", false},
    {CrLfThenLf, Edit::NoBreakAfter, "61 0D0A 3F 0A 62", false},

    {CrLfThenLfSecond, Edit::TypeBefore, "61 0D0A 5A 0A 62", false},
    {CrLfThenLfSecond, Edit::TypeAfter, "61 0D0A 0A 5A 62", false},
    {CrLfThenLfSecond, Edit::BackspaceBefore, "61 0A 62", false},
    {CrLfThenLfSecond, Edit::BackspaceAfter, "61 0D0A 62", false},
    {CrLfThenLfSecond, Edit::DeleteAfter, "61 0D0A 0A", false},
    {CrLfThenLfSecond, Edit::SelectUpToAndType, "5A 0A 62", false},
    {CrLfThenLfSecond, Edit::DeleteIt, "61 0D0A 62", false},
    {CrLfThenLfSecond, Edit::NoBreakBefore, "61 0D0A 3F 0A 62", false},
    {CrLfThenLfSecond, Edit::NoBreakAfter, "61 0D0A 0A 3F 62", false},

    {CrCrLf, Edit::TypeBefore, "61 5A 0D0D0A 62", false},
    {CrCrLf, Edit::TypeAfter, "61 0D0D0A 5A 62", false},
    {CrCrLf, Edit::BackspaceBefore, "0D0D0A 62", false},
    {CrCrLf, Edit::BackspaceAfter, "61 62", false},
    {CrCrLf, Edit::DeleteAfter, "61 0D0D0A", false},
    {CrCrLf, Edit::SelectUpToAndType, "5A 0D0D0A 62", false},
    {CrCrLf, Edit::DeleteIt, "61 62", false},
    {CrCrLf, Edit::NoBreakBefore, "61 3F 0D0D0A 62", false},
    {CrCrLf, Edit::NoBreakAfter, "61 0D0D0A 3F 62", false},

    // Coloured, the run's first word is the character edited around; what
    // is typed at a run's start takes the run's colour.
    {ColourRun, Edit::TypeBefore, "5B433238 5A 61 0D0A 62 5D 63", false},
    {ColourRun, Edit::TypeAfter, "5B433238 61 5A 0D0A 62 5D 63", false},
    {ColourRun, Edit::BackspaceBefore, "5B4332 61 0D0A 62 5D 63", false, "5B433238 61 0D0A 62 5D 63"},
    {ColourRun, Edit::BackspaceAfter, "5B433238 0D0A 62 5D 63", false, "0D0A 5B433238 62 5D 63"},
    {ColourRun, Edit::DeleteAfter, "5B433238 61 62 5D 63", false},
    {ColourRun, Edit::SelectUpToAndType, "5A 61 0D0A 62 5D 63", false, "5B433238 5A 61 0D0A 62 5D 63"},
    {ColourRun, Edit::DeleteIt, "5B433238 0D0A 62 5D 63", false, "0D0A 5B433238 62 5D 63"},
    {ColourRun, Edit::NoBreakBefore, "5B433238 3F 61 0D0A 62 5D 63", false},
    {ColourRun, Edit::NoBreakAfter, "5B433238 61 3F 0D0A 62 5D 63", false},

    // A run that ends at a line break closes before it.
    {ColourRunLineBreak, Edit::TypeBefore, "5B433238 61 5A 0D0A 62 5D 63", false},
    {ColourRunLineBreak, Edit::TypeAfter, "5B433238 61 0D0A 5A 62 5D 63", false},
    {ColourRunLineBreak, Edit::BackspaceBefore, "5B433238 0D0A 62 5D 63", false, "0D0A 5B433238 62 5D 63"},
    {ColourRunLineBreak, Edit::BackspaceAfter, "5B433238 61 62 5D 63", false},
    {ColourRunLineBreak, Edit::DeleteAfter, "5B433238 61 0D0A 5D 63", false, "5B433238 61 5D 0D0A 63"},
    {ColourRunLineBreak, Edit::SelectUpToAndType, "5A 0D0A 62 5D 63", false, "5B433238 5A 0D0A 62 5D 63"},
    {ColourRunLineBreak, Edit::DeleteIt, "5B433238 61 62 5D 63", false},
    {ColourRunLineBreak, Edit::NoBreakBefore, "5B433238 61 3F 0D0A 62 5D 63", false},
    {ColourRunLineBreak, Edit::NoBreakAfter, "5B433238 61 0D0A 3F 62 5D 63", false},
};
static_assert(std::size(kRows) == std::size_t(TextCount) * std::size_t(Edit::EditCount));

QString editName(Edit e)
{
    static const char *const names[] = {
        "type before", "type after", "Backspace before", "Backspace after", "Delete after",
        "select up to it and type", "Delete it", "no-break space before", "no-break space after",
    };
    static_assert(std::size(names) == std::size_t(Edit::EditCount));
    return QString::fromLatin1(names[int(e)]);
}

bool typesNoBreakSpace(Edit e)
{
    return e == Edit::NoBreakBefore || e == Edit::NoBreakAfter;
}

void press(QWidget *box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(box, key, modifiers);
}

void apply(QWidget *box, Edit edit, int at)
{
    switch (edit) {
    case Edit::TypeBefore:
        placeCursor(box, at);
        QTest::keyClicks(box, QStringLiteral("Z"));
        break;
    case Edit::TypeAfter:
        placeCursor(box, at + 1);
        QTest::keyClicks(box, QStringLiteral("Z"));
        break;
    case Edit::BackspaceBefore:
        placeCursor(box, at);
        press(box, Qt::Key_Backspace);
        break;
    case Edit::BackspaceAfter:
        placeCursor(box, at + 1);
        press(box, Qt::Key_Backspace);
        break;
    case Edit::DeleteAfter:
        placeCursor(box, at + 1);
        press(box, Qt::Key_Delete);
        break;
    case Edit::SelectUpToAndType:
        placeCursor(box, 0);
        for (int k = 0; k < at; ++k)
            press(box, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(box, QStringLiteral("Z"));
        break;
    case Edit::DeleteIt:
        placeCursor(box, at);
        press(box, Qt::Key_Delete);
        break;
    case Edit::NoBreakBefore:
        placeCursor(box, at);
        QTest::keyClicks(box, QStringLiteral("\u00A0"));
        break;
    case Edit::NoBreakAfter:
        placeCursor(box, at + 1);
        QTest::keyClicks(box, QStringLiteral("\u00A0"));
        break;
    case Edit::EditCount:
        break;
    }
}

// Opens the dialog of `dialog` on `stored`, focuses its box, runs `act` on the
// box (told whether it shows colour runs as coloured words), clicks OK and
// returns the written text bytes; the note's text before OK goes to `note`.
template <class Act>
QByteArray editText(const TextDialog &dialog, const QByteArray &stored, Act act, QString *note, QString *shownAtOk,
                    bool *coloured)
{
    texttest::TextNode cmd(record(dialog, stored));
    const int enclosing = cmd.enclosingWord();
    cmd.edit([&](QDialog &d) {
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(QApplication::activeWindow(), &d);
        QWidget *box = textBox(d);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        *coloured = qobject_cast<QTextEdit *>(box) && boxText(box) != core::KeptText(stored).shown();
        act(box, *coloured);
        *shownAtOk = rawBoxText(box);
        if (auto *label = d.findChild<QLabel *>(QStringLiteral("lblEncoding")))
            *note = label->isHidden() ? QString() : label->text();
        enginetest::click(d, "cConfig");
    });
    const QString rec = cmd.record();
    const QString head = QString::fromLatin1(dialog.before);
    const QString tail = QString::fromLatin1(dialog.after);
    EXPECT_TRUE(rec.startsWith(head) && rec.endsWith(tail)) << rec.toStdString();
    const QByteArray written = QByteArray::fromHex(rec.mid(head.size(), rec.size() - head.size() - tail.size()).toLatin1());
    EXPECT_EQ(cmd.enclosingWord(), enclosing + int(written.size() - stored.size()));
    EXPECT_TRUE(fixtures::nestedLengthsConsistent(cmd.tree));
    return written;
}

// The written bytes read as the box showed them, with "?" only where the box
// showed a character CP949 cannot hold or, when the note said so, a byte it
// could not read.
void expectReadsAsShown(const QByteArray &written, const QString &shown, bool coloured, bool unreadableAsQuestion)
{
    QString read = core::KeptText(written).shown();
    if (coloured)
        read = commands::loadColorMarkup(read).text;
    ASSERT_EQ(read.size(), shown.size()) << read.toStdString() << " / " << shown.toStdString();
    for (qsizetype i = 0; i < read.size(); ++i) {
        const bool asShown = read[i] == shown[i];
        const bool question = read[i] == u'?' && ((unreadableAsQuestion && shown[i] == QChar(0xFFFD)) ||
                                                  shown[i] == QChar(0x00A0));
        EXPECT_TRUE(asShown || question) << "at " << i << ": " << read.toStdString();
    }
}

const QString kQuestionNote = QStringLiteral("저장하면 '?'로 바뀝니다");
const QString kCannotHoldNote = QStringLiteral("저장할 수 없는 글자");

} // namespace

TEST(TextReadsBack, TheTableHoldsEveryStoredTextWithEveryEditOnce)
{
    int seen[TextCount][int(Edit::EditCount)] = {};
    for (const Row &row : kRows)
        ++seen[row.text][int(row.edit)];
    for (int t = 0; t < TextCount; ++t)
        for (int e = 0; e < int(Edit::EditCount); ++e)
            EXPECT_EQ(seen[t][e], 1) << kTexts[t].what << ", " << editName(Edit(e)).toStdString();
}

TEST(TextReadsBack, KeysBesideAByteThatIsNoCharacterWriteWhatTheBoxShows)
{
    for (const TextDialog &dialog : kDialogs) {
        for (const Row &row : kRows) {
            const StoredText &text = kTexts[row.text];
            SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                             .arg(dialog.code, 2, 16, QLatin1Char('0'))
                             .arg(QLatin1String(text.what), editName(row.edit))
                             .toStdString());
            const QByteArray stored = hexBytes(text.hex);
            QString note, shown;
            bool coloured = false;
            const QByteArray written = editText(
                dialog, stored,
                [&](QWidget *box, bool isColoured) {
                    const QString loaded = core::KeptText(stored).shown();
                    if (!isColoured) {
                        ASSERT_EQ(rawBoxText(box), loaded);
                    }
                    apply(box, row.edit, isColoured ? text.colouredAt : text.at);
                },
                &note, &shown, &coloured);
            const char *expected = coloured && row.colouredExpected ? row.colouredExpected : row.expected;
            EXPECT_EQ(toHex(written).toStdString(), toHex(hexBytes(expected)).toStdString());
            EXPECT_EQ(note.contains(kQuestionNote), row.question) << note.toStdString();
            EXPECT_EQ(note.contains(kCannotHoldNote), typesNoBreakSpace(row.edit)) << note.toStdString();
            expectReadsAsShown(written, shown, coloured, row.question);
        }
    }
}

TEST(TextReadsBack, BytesThatStartNoCharacterShowAsUnreadableWithTheNote)
{
    for (const TextDialog &dialog : kDialogs) {
        SCOPED_TRACE(dialog.code);
        const QByteArray stored = hexBytes("FF 80");
        QString note, shown;
        bool coloured = false;
        const QByteArray written = editText(
            dialog, stored, [](QWidget *, bool) {}, &note, &shown, &coloured);
        EXPECT_EQ(shown, QStringLiteral("\uFFFD\uFFFD"));
        EXPECT_TRUE(note.contains(QStringLiteral("저장된 그대로"))) << note.toStdString();
        EXPECT_EQ(toHex(written), toHex(stored));
    }
}

TEST(TextReadsBack, ACharacterCp949CannotHoldIsWrittenAsAQuestionMarkWithTheNote)
{
    for (const TextDialog &dialog : kDialogs) {
        SCOPED_TRACE(dialog.code);
        QString note, shown;
        bool coloured = false;
        const QByteArray written = editText(
            dialog, hexBytes("61 62"),
            [](QWidget *box, bool) {
                placeCursor(box, 1);
                QTest::keyClicks(box, QStringLiteral("\u00A0"));
                ASSERT_EQ(rawBoxText(box), QStringLiteral("a\u00A0b"));
            },
            &note, &shown, &coloured);
        EXPECT_EQ(toHex(written), toHex(hexBytes("61 3F 62")));
        EXPECT_TRUE(note.contains(QStringLiteral("'?'로 바뀝니다"))) << note.toStdString();
    }
}

TEST(TextReadsBack, ALineBreakTypedOrPastedIsOneLineFeedBesideTheStoredOnes)
{
    // Pasted CR LF and Enter, beside a stored CR LF and a stored CR CR LF.
    QApplication::clipboard()->setText(QStringLiteral("x\r\ny"));
    for (const TextDialog &dialog : kDialogs) {
        SCOPED_TRACE(dialog.code);
        QString note, shown;
        bool coloured = false;
        const QByteArray pasted = editText(
            dialog, hexBytes("61 0D0A 62"),
            [](QWidget *box, bool) {
                placeCursor(box, 3);
                press(box, Qt::Key_V, Qt::ControlModifier);
            },
            &note, &shown, &coloured);
        EXPECT_EQ(toHex(pasted), toHex(hexBytes("61 0D0A 62 78 0A 79")));
    }
}

TEST(TextReadsBack, EnterBesideALineBreakWithItsCarriageReturnsLeavesThemWithIt)
{
    for (const TextDialog &dialog : kDialogs) {
        SCOPED_TRACE(dialog.code);
        QString note, shown;
        bool coloured = false;
        bool oneLine = false;
        const QByteArray written = editText(
            dialog, hexBytes("61 0D0D0A 62"),
            [&](QWidget *box, bool) {
                oneLine = qobject_cast<QLineEdit *>(box) != nullptr;
                placeCursor(box, 1);
                if (!oneLine)
                    press(box, Qt::Key_Return);
            },
            &note, &shown, &coloured);
        if (!oneLine) {
            EXPECT_EQ(toHex(written), toHex(hexBytes("61 0A 0D0D0A 62")));
        }
    }
}

TEST(TextReadsBack, AnUndoInsideTheBoxGivesBackTheStoredBytes)
{
    // Delete the first of two look-alikes, undo it with Ctrl+Z, delete the
    // second: the first is back with its own byte, the second is the one gone.
    for (const TextDialog &dialog : kDialogs) {
        SCOPED_TRACE(dialog.code);
        QString note, shown;
        bool coloured = false;
        const QByteArray written = editText(
            dialog, hexBytes("61 80 FF 62"),
            [](QWidget *box, bool) {
                placeCursor(box, 1);
                press(box, Qt::Key_Delete);
                press(box, Qt::Key_Z, Qt::ControlModifier);
                ASSERT_EQ(rawBoxText(box), QStringLiteral("a\uFFFD\uFFFDb"));
                placeCursor(box, 2);
                press(box, Qt::Key_Delete);
            },
            &note, &shown, &coloured);
        EXPECT_EQ(toHex(written), toHex(hexBytes("61 80 62")));
        EXPECT_TRUE(note.contains(QStringLiteral("저장된 그대로"))) << note.toStdString();
    }
}
