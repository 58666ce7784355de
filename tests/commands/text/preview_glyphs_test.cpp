// Every window that draws with the game font draws the bytes the text is
// written as, read as the game reads them: a lead byte 81..FE takes the byte
// after it whatever it is, a byte or code outside the fonts and a carriage
// return draw glyph 0 in one 8-pixel cell. The fonts number their glyphs, so
// the pictures say which glyph landed where. Also: faces are drawn as they
// are, and no key closes the choice window.
#include "commands/common/dialogue_pages.h"
#include "commands/common/game_text_support.h"
#include "commands/common/typing_wait.h"
#include "commands/duel/duel_game_font.h"
#include "commands/duel/duel_pictures.h"
#include "commands/duel/duel_script.h"
#include "commands/duel/duel_stage.h"
#include "commands/text/choice_preview.h"
#include "commands/text/dialogue_preview.h"
#include "commands/text/information_preview.h"
#include "commands/text/text_previews.h"
#include "core/game/e5_writer.h"
#include "core/key_codec.h"
#include "fixtures/font_fixtures.h"
#include "fixtures/game_folder_builder.h"
#include "preview_support.h"
#include "text_dialog_support.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace commands;
using fixtures::ReadGlyph;

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kNavy = qRgb(0, 16, 112);

// Expected glyphs: "33@0 f165@8 | 34@0" is glyph 33 at x 0 and full-width
// glyph 165 at x 8 on row 0, then glyph 34 at x 0 on row 1.
QList<ReadGlyph> parseGlyphs(const char *text)
{
    QList<ReadGlyph> out;
    int row = 0;
    for (const QString &token : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts)) {
        if (token == u"|") {
            ++row;
            continue;
        }
        ReadGlyph g;
        g.row = row;
        QString t = token;
        if (t.startsWith(u'f')) {
            g.fullWidth = true;
            t.remove(0, 1);
        }
        const QStringList parts = t.split(u'@');
        g.glyph = parts.value(0).toInt();
        g.x = parts.value(1).toInt();
        out << g;
    }
    return out;
}

std::string describe(QList<ReadGlyph> glyphs)
{
    std::sort(glyphs.begin(), glyphs.end(),
              [](const ReadGlyph &a, const ReadGlyph &b) { return std::pair(a.row, a.x) < std::pair(b.row, b.x); });
    std::string out;
    int row = 0;
    for (const ReadGlyph &g : glyphs) {
        for (; row < g.row; ++row)
            out += "| ";
        out += (g.fullWidth ? "f" : "") + std::to_string(g.glyph) + "@" + std::to_string(g.x) + " ";
    }
    return out;
}

// One stored text and what each window draws of it. The 0x14 pages hand on
// every line but the last with CR LF; 0x15 and 0x16 every line; 0x16 also
// draws the line feed that starts a row as glyph 0 where the line ended; a
// choice line starts with its number and has no line end; the duel speech
// turns each stored line feed into CR LF and ends with the text's 00.
struct Row
{
    const char *stored;   // hex
    const char *talk;     // 0x14, narration and face page alike
    const char *talk15;
    const char *info;
    const char *choice;   // one row per choice box
    const char *duel;
};

const Row kRows[] = {
    // A lone lead byte at the end is one glyph-0 cell; the dialogs' CR
    // after it is a cell of its own. In the duel it takes the 00 that ends
    // the text, so the game reads on into the next field ("&" and its 00).
    {"4142B0", "33@0 34@8 0@16", "33@0 34@8 0@16 0@24", "33@0 34@8 0@16 0@24", "17@0 14@8 33@16 34@24 0@32",
     "33@0 34@8 0@16 6@24 0@32"},
    // A lead byte takes the space after it: one cell, A right after it.
    {"B02041", "0@0 33@8", "0@0 33@8 0@16", "0@0 33@8 0@16", "17@0 14@8 0@16 33@24", "0@0 33@8 0@16"},
    // A stored CR inside a line is a glyph-0 cell.
    {"410D42", "33@0 0@8 34@16", "33@0 0@8 34@16 0@24", "33@0 0@8 34@16 0@24", "17@0 14@8 33@16 0@24 34@32",
     "33@0 0@8 34@16 0@24"},
    // A stored CR LF is one line break with one CR cell (in the duel the
    // line feed brings its own CR besides the stored one).
    {"410D0A42", "33@0 0@8 | 34@0", "33@0 0@8 | 34@0 0@8", "33@0 0@8 | 34@0 0@8 0@16",
     "17@0 14@8 33@16 | 18@0 14@8 34@16", "33@0 0@8 0@16 | 34@0 0@8"},
    {"41812042", "33@0 0@8 34@16", "33@0 0@8 34@16 0@24", "33@0 0@8 34@16 0@24", "17@0 14@8 33@16 0@24 34@32",
     "33@0 0@8 34@16 0@24"},
    // A2 E8 is a full-width code: row 1, column 71.
    {"41A2E842", "33@0 f165@8 34@24", "33@0 f165@8 34@24 0@32", "33@0 f165@8 34@24 0@32",
     "17@0 14@8 33@16 f165@24 34@40", "33@0 f165@8 34@24 0@32"},
    {"41FF42", "33@0 0@8 34@16", "33@0 0@8 34@16 0@24", "33@0 0@8 34@16 0@24", "17@0 14@8 33@16 0@24 34@32",
     "33@0 0@8 34@16 0@24"},
};

struct NumberedFolder
{
    QTemporaryDir dir;
    NumberedFolder() { fixtures::WriteNumberedFontFiles(dir.path()); }
    QString path() const { return dir.path(); }
};

// Opens the text dialog on the record, asks it for its preview (kept from
// opening) and leaves what it handed on in sharedDialoguePages().
void fillFromDialog(const QString &record, const QString &tool, const core::game::GameData *data,
                    const QString &folder)
{
    workspace::ScopedDialogOverride fake(tool,
                                         [](workspace::EditContext &) -> std::unique_ptr<QDialog> { return nullptr; });
    texttest::TextNode cmd(record);
    cmd.ctx.gameData = data;
    cmd.settings.insert(QStringLiteral("Folder/Path"), folder);
    cmd.edit([](QDialog &d) {
        QAction *view = d.findChild<QAction *>(QStringLiteral("mnuview"));
        ASSERT_NE(view, nullptr);
        view->trigger();
        d.reject();
    });
}

QString textRecord(const char *code, const QString &hex)
{
    return QString::fromLatin1(code) + QStringLiteral("0500") + hex + QStringLiteral("00");
}

QList<ReadGlyph> talkGlyphs(const NumberedFolder &folder, bool facePage)
{
    ScopedInstantTyping instant;
    DialoguePreview view(sharedDialoguePages(), folder.path());
    view.show();
    view.activate();
    EXPECT_EQ(view.talkShown(), facePage);
    if (facePage)
        return fixtures::ReadNumberedGlyphs(view.bubble(), kBlack, 4, 22, 20, 3);
    return fixtures::ReadNumberedGlyphs(view.narration(), kNavy, 0, 0, 30, 4);
}

} // namespace

TEST(PreviewGlyphs, EveryWindowDrawsTheStoredBytesAsTheGameReadsThem)
{
    const NumberedFolder folder;
    const core::game::GameData data = texttest::onePerson();
    const GameFont font = GameFont::fromFolder(folder.path());
    const duel::GameFontGlyphs duelFont(font);

    for (const Row &row : kRows) {
        const QString hex = QString::fromLatin1(row.stored);
        SCOPED_TRACE(row.stored);
        auto check = [](const char *window, const QList<ReadGlyph> &drawn, const char *expected) {
            EXPECT_EQ(describe(drawn), describe(parseGlyphs(expected))) << window;
        };

        // 0x14 without a speaker: narration.
        fillFromDialog(textRecord("1400", hex), kTalkViewTool, &data, folder.path());
        check("0x14 narration", talkGlyphs(folder, false), row.talk);

        // 0x14 after a speaker line: a page with a face.
        fillFromDialog(textRecord("1400", core::wAscii(QStringLiteral("&병정\n")) + hex), kTalkViewTool, &data,
                       folder.path());
        check("0x14 face page", talkGlyphs(folder, true), row.talk);

        // 0x15: one page of its speaker.
        fillFromDialog(QStringLiteral("150002000400020000000500") + hex + QStringLiteral("00"), kTalkViewTool, &data,
                       folder.path());
        check("0x15", talkGlyphs(folder, true), row.talk15);

        // 0x16: text pages.
        fillFromDialog(textRecord("1600", hex), kExplanationTool, &data, folder.path());
        {
            ScopedInstantTyping instant;
            InformationPreview view(sharedDialoguePages().dialogueLines, folder.path());
            view.show();
            view.activate();
            check("0x16", fixtures::ReadNumberedGlyphs(view.surface(), kNavy, 0, 0, 30, 4), row.info);
        }

        // 0x12: the choice window, one box per line, full-width glyphs 2 lower.
        fillFromDialog(QStringLiteral("12000500") + hex + QStringLiteral("0002000400"), kSelectViewTool, &data,
                       folder.path());
        {
            ScopedInstantTyping instant;
            ChoicePreview view(sharedDialoguePages().choiceLines, 0, folder.path());
            view.show();
            view.activate();
            QList<ReadGlyph> drawn;
            for (int i = 0; i < ChoicePreview::kBoxes; ++i) {
                for (ReadGlyph g : fixtures::ReadNumberedGlyphs(view.box(i), kBlack, 0, 0, 18, 1, 2)) {
                    g.row = i;
                    drawn << g;
                }
            }
            check("0x12", drawn, row.choice);
        }

        // 0x63: fighter 0's speech, as the duel preview reads it from the key.
        {
            const QString key = QStringLiteral("6300260001000500") + hex + QStringLiteral("0026000000_5");
            const std::optional<duel::DuelStep> step = duel::stepOf(0x63, key);
            ASSERT_TRUE(step.has_value());
            duel::DuelPictures pictures;
            pictures.setFont(&duelFont);
            duel::DuelStage stage(pictures, [](std::int64_t) {});
            stage.wordShow(step->fighter, step->text, false);
            check("0x63",
                  fixtures::ReadNumberedGlyphs(pictures.stage(), kBlack, duel::DuelStage::kSpeechX,
                                               duel::DuelStage::kSpeechY[step->fighter], duel::DuelStage::kSpeechPitch,
                                               duel::DuelStage::kSpeechRows, 0, 400),
                  row.duel);
        }
    }
}

TEST(PreviewGlyphs, NamesDrawTheirCodesUpToTheFirstDigit)
{
    // The speaker's name on a page with a face, and a fighter's name; a name
    // holding a byte that starts no character draws glyph 0 there.
    const NumberedFolder folder;
    core::game::GameData data = texttest::onePerson();
    data.names.charNames[4] = QStringLiteral("A") + QChar::ReplacementCharacter + QStringLiteral("B7C");
    DialoguePages &pages = sharedDialoguePages();
    fillTalkPage(pages, gameText(QByteArray("x")), 4, &data);
    ScopedInstantTyping instant;
    DialoguePreview view(pages, folder.path());
    view.show();
    view.activate();
    EXPECT_EQ(describe(fixtures::ReadNumberedGlyphs(view.bubble(), qRgb(0, 0, 255), 4, 4, 20, 1)),
              describe(parseGlyphs("33@0 0@8 34@16")));

    const duel::GameFontGlyphs duelFont(GameFont::fromFolder(folder.path()));
    duel::DuelPictures pictures;
    pictures.setFont(&duelFont);
    pictures.nameShow(1, data.names.charNames[4]);
    // White glyphs inside the outline, from (152, 8).
    EXPECT_EQ(describe(fixtures::ReadNumberedGlyphs(pictures.stage(), qRgb(255, 255, 255), 152, 8, 20, 1, 0, 200)),
              describe(parseGlyphs("33@0 0@8 34@16")));
}

namespace {

// A face archive whose entry `entry` is a w x h picture: red, with a green
// right column and bottom row, so where it ends shows.
QString writeFaceArchive(const QString &folder, int entry, int w, int h)
{
    QImage face(w, h, QImage::Format_RGB32);
    face.fill(qRgb(255, 0, 0));
    for (int y = 0; y < h; ++y)
        face.setPixel(w - 1, y, qRgb(0, 255, 0));
    for (int x = 0; x < w; ++x)
        face.setPixel(x, h - 1, qRgb(0, 255, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    face.save(&buffer, "PNG");
    QList<core::game::E5StoredEntry> entries;
    for (int i = 0; i <= entry; ++i)
        entries << core::game::E5StoredEntry::raw(i == entry ? png : QByteArray("x"));
    core::game::E5Dictionary dict{};
    for (int i = 0; i < int(dict.size()); ++i)
        dict[std::size_t(i)] = quint8(i);
    fixtures::WriteFileBytes(QDir(folder).filePath(QStringLiteral("face.e5")), core::game::buildE5Archive(entries, dict));
    return folder;
}

QImage shown(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(PreviewFaces, DrawnAsTheyAreAtTheTopLeftOfTheBox)
{
    struct Size { int w, h; };
    // Smaller than the box (the demo's faces), and larger: cut at the box.
    for (const Size size : {Size{64, 80}, Size{150, 130}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        const NumberedFolder folder;
        writeFaceArchive(folder.path(), 8, size.w, size.h);   // person 4's face 1
        const core::game::GameData data = texttest::onePerson();
        const int lastX = std::min(size.w, 120) - 1, lastY = std::min(size.h, 120) - 1;
        const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), black = qRgb(0, 0, 0);
        auto expectFaceAt = [&](const QImage &window, QPoint box) {
            EXPECT_EQ(window.pixel(box), red);
            // The picture's own last column and row stand where it ends when it fits.
            EXPECT_EQ(window.pixel(box + QPoint(lastX, 0)), size.w <= 120 ? green : red);
            EXPECT_EQ(window.pixel(box + QPoint(0, lastY)), size.h <= 120 ? green : red);
            if (size.w < 120)
                EXPECT_EQ(window.pixel(box + QPoint(size.w, 0)), black);
            if (size.h < 120)
                EXPECT_EQ(window.pixel(box + QPoint(0, size.h)), black);
            // Nothing of it past the box.
            EXPECT_NE(window.pixel(box + QPoint(120, 0)), red);
            EXPECT_NE(window.pixel(box + QPoint(0, 120)), red);
        };

        ScopedInstantTyping instant;
        DialoguePages &pages = sharedDialoguePages();
        fillTalkPage(pages, gameText(QByteArray("x")), 4, &data);
        DialoguePreview talk(pages, folder.path());
        talk.show();
        talk.activate();
        ASSERT_FALSE(talk.face().isNull());
        expectFaceAt(shown(talk), QPoint(8, 24));

        ChoicePreview choice(texttest::lines({"a"}), 8, folder.path());
        choice.show();
        choice.activate();
        expectFaceAt(shown(choice), QPoint(16, 24));
    }
}

TEST(PreviewWindows, NoKeyClosesTheChoiceWindow)
{
    ScopedInstantTyping instant;
    ChoicePreview view(texttest::lines({"a", "b"}), 0, QString());
    view.show();
    view.activate();
    ASSERT_TRUE(view.ready());
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Space), int(Qt::Key_A)})
        QTest::keyClick(&view, Qt::Key(key));
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Rejected);
    // A release over a line still closes it.
    QTest::mouseClick(&view, Qt::LeftButton, {}, ChoicePreview::boxRect(0).center());
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Accepted);
}

namespace {

// The glyphs the game draws for `codes` on one row, read independently of
// the editor's lookup: a full-width glyph outside the font draws nothing.
QList<ReadGlyph> oracleRow(const GameText &codes)
{
    QList<ReadGlyph> out;
    int x = 0;
    for (const std::uint32_t code : codes) {
        const int lead = int(code >> 8), trail = int(code & 0xFF);
        if (code > 0xA1A0 && (code < 0xAEFF || (code > 0xB0A0 && code < 0xC8FF))) {
            const int index = (lead < 0xB0 ? lead - 0xA1 : lead - 0xA4) * 94 + trail - 0xA1;
            if (index >= 0 && index < fixtures::kFixtureFullGlyphs)
                out.append({index, x, 0, true});
            x += 16;
        } else {
            out.append({code >= 32 && code <= 127 ? int(code) - 32 : 0, x, 0, false});
            x += 8;
        }
    }
    return out;
}

// Bytes of one line: ASCII, valid and invalid pairs, lone lead bytes
// (also at the end), 80, FF and CR; no line feed, mark-up or 00.
QByteArray randomLine(QRandomGenerator &rng)
{
    static const quint8 kSingles[] = {0x41, 0x42, 0x20, 0x80, 0xFF, 0x0D, 0x7F, 0x01};
    QByteArray out;
    const int count = rng.bounded(1, 9);
    for (int i = 0; i < count; ++i) {
        switch (rng.bounded(4)) {
        case 0: out.append(char(kSingles[rng.bounded(int(std::size(kSingles)))])); break;
        case 1: out.append(char(rng.bounded(0xB0, 0xC9))).append(char(rng.bounded(0xA1, 0xFF))); break;
        case 2: out.append(char(rng.bounded(0x81, 0xFF))); break; // takes whatever follows
        default: out.append(char(rng.bounded(0xA1, 0xAF))).append(char(rng.bounded(0x41, 0x100))); break;
        }
        const char last = out.back();
        if (last == 0x0A || last == 0x00 || last == '[' || last == ']' || last == '&')
            out.back() = 'A';
    }
    return out;
}

} // namespace

// Seeded random lines through the text page preview and the duel speech:
// every glyph lands where the game's reading of the stored bytes puts it.
TEST(PreviewGlyphs, RandomLinesDrawAsTheGameReadsTheirBytes)
{
    const NumberedFolder folder;
    const core::game::GameData data = texttest::onePerson();
    const GameFont font = GameFont::fromFolder(folder.path());
    const duel::GameFontGlyphs duelFont(font);
    QRandomGenerator rng(4711);
    for (int n = 0; n < 400; ++n) {
        const QByteArray bytes = randomLine(rng);
        const QString hex = QString::fromLatin1(bytes.toHex().toUpper());
        SCOPED_TRACE(hex.toStdString());

        QList<ReadGlyph> info = oracleRow(gameText(bytes) << kCarriageReturn);
        fillFromDialog(textRecord("1600", hex), kExplanationTool, &data, folder.path());
        {
            ScopedInstantTyping instant;
            InformationPreview view(sharedDialoguePages().dialogueLines, folder.path());
            view.show();
            view.activate();
            ASSERT_EQ(describe(fixtures::ReadNumberedGlyphs(view.surface(), kNavy, 0, 0, 30, 4)), describe(info));
        }

        // The speech ends at its first 00 code; a lead byte at the end takes
        // the 00 and reads on into the next field.
        const QByteArray after = QByteArray::fromHex("0026000000");
        GameText speech;
        for (const std::uint32_t code : gameText(bytes + after)) {
            speech << code;
            if (code == 0)
                break;
        }
        const QString key = QStringLiteral("6300260001000500") + hex + QStringLiteral("0026000000_5");
        const std::optional<duel::DuelStep> step = duel::stepOf(0x63, key);
        ASSERT_TRUE(step.has_value());
        duel::DuelPictures pictures;
        pictures.setFont(&duelFont);
        duel::DuelStage stage(pictures, [](std::int64_t) {});
        stage.wordShow(step->fighter, step->text, false);
        ASSERT_EQ(describe(fixtures::ReadNumberedGlyphs(pictures.stage(), kBlack, duel::DuelStage::kSpeechX,
                                                        duel::DuelStage::kSpeechY[step->fighter],
                                                        duel::DuelStage::kSpeechPitch, duel::DuelStage::kSpeechRows, 0,
                                                        400)),
                  describe(oracleRow(speech)));
    }
}
