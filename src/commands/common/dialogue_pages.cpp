/*
 * Builds the shared preview pages from game text. splitGameLines cuts the text at line feeds.
 * cutDialoguePages walks the lines, opening a page at each "&name" line and recording the page's
 * first line, face and speaker. fillTalkPage makes a single page for one speaker. pageStart always
 * ends with one entry past the last page, so pageLines can take page p as the lines from
 * pageStart[p] through pageStart[p+1] - 2.
 */
#include "commands/common/dialogue_pages.h"

#include "commands/common/face_picture.h"
#include "core/game/game_data.h"

namespace commands {

namespace {

const GameText kCrLf{kCarriageReturn, kLineFeed};

template <typename T>
void ensureSize(QList<T> &list, int size)
{
    // Grow or shrink to `size`, keeping what stays.
    list.resize(size);
}

constexpr int kLastNamedSlot = 1027;   // persons 0..1023 and the four groups

bool isSpeakerLine(const GameText &line)
{
    return !line.isEmpty() && line.first() == '&';
}

} // namespace

GameLines DialoguePages::pageLines(int p) const
{
    GameLines out;
    if (p < 0 || p + 1 >= pageStart.size())
        return out;
    for (int i = pageStart[p]; i <= pageStart[p + 1] - 2 && i < dialogueLines.size(); ++i)
        if (i >= 0)
            out << dialogueLines[i];
    return out;
}

DialoguePages &sharedDialoguePages()
{
    static DialoguePages pages;
    return pages;
}

GameLines splitGameLines(const GameText &text)
{
    // Starts with one empty line, so empty text gives one empty line and a trailing line feed
    // gives a trailing empty line; "a\r\nb\n" gives "a", "b", "".
    GameLines lines(1);
    for (std::uint32_t code : text) {
        if (code != kLineFeed) {
            lines.last() << code;
            continue;
        }
        if (!lines.last().isEmpty() && lines.last().last() == kCarriageReturn)
            lines.last().removeLast();
        lines.append(GameText());
    }
    return lines;
}

void appendLineEnds(GameLines &lines)
{
    for (GameText &line : lines)
        line += kCrLf;
}

int personFaceEntry(const core::game::GameData *data, int person)
{
    if (!data || person < 0 || person >= int(data->persons.size()))
        return 0;
    return faceEntryOf(data->persons[std::size_t(person)].face);
}

int findSpeaker(const core::game::GameData *data, const GameText &name)
{
    if (!data)
        return -1;
    const QStringList &names = data->names.charNames;
    // j runs from 0 to 513 and pairs j with 1027 - j, so each number 0..1027 is tried once;
    // numbers past the end of the name list are skipped.
    for (int j = 0; j <= kLastNamedSlot / 2; ++j) {
        for (int person : {j, kLastNamedSlot - j}) {
            if (person < names.size() && gameTextOf(names[person]) == name)
                return person;
        }
    }
    return -1;
}

int findSpeaker(const core::game::GameData *data, const QString &name)
{
    return findSpeaker(data, gameTextOf(name));
}

void cutDialoguePages(DialoguePages &pages, const GameText &text, const core::game::GameData *data)
{
    GameLines &lines = pages.dialogueLines;
    lines = splitGameLines(text);
    int k = 0;
    auto beginPage = [&](int start, int face, const GameText &speaker) {
        // pageStart is cut to exactly k+1 entries, while the face and speaker lists only grow,
        // keeping entries from earlier texts.
        ensureSize(pages.pageStart, k + 1);
        ensureSize(pages.pageFace, std::max(int(pages.pageFace.size()), k + 1));
        ensureSize(pages.pageSpeaker, std::max(int(pages.pageSpeaker.size()), k + 1));
        pages.pageStart[k] = start;
        pages.pageFace[k] = face;
        pages.pageSpeaker[k] = speaker;
        ++k;
    };
    // The walk follows the lines as they grow (an empty page line put in).
    for (int i = 0; i < lines.size(); ++i) {
        if (!isSpeakerLine(lines[i])) {
            if (k == 0)
                beginPage(0, kNarrationFace, k < pages.pageSpeaker.size() ? pages.pageSpeaker[0] : GameText());
            // The last line gets no CR LF.
            if (i != lines.size() - 1)
                lines[i] += kCrLf;
            continue;
        }
        if (i > 0 && isSpeakerLine(lines[i - 1])) {
            // The earlier speaker gets an empty page.
            lines.insert(i, GameText());
            ++i;
        }
        const GameText speaker = lines[i].mid(1);
        const int person = findSpeaker(data, speaker);
        // A group word names no person record: shown as narration.
        const int face = (person < 0 || person >= core::game::kPersonCount) ? kNarrationFace
                                                                            : personFaceEntry(data, person);
        beginPage(i + 1, face, speaker);
    }
    // An empty line appended after a closing speaker line lies past `walked`, so no page reads it;
    // "&A" alone gives pageStart [1, 2] and one empty page.
    const int walked = int(lines.size());
    if (!lines.isEmpty() && isSpeakerLine(lines.last()))
        lines.append(GameText());
    ensureSize(pages.pageStart, k + 1);
    // One past the last line, so the final page ends at walked - 1; four lines end with pageStart
    // 5.
    pages.pageStart[k] = walked + 1;
}

void fillTalkPage(DialoguePages &pages, const GameText &text, int speaker, const core::game::GameData *data)
{
    pages.dialogueLines = splitGameLines(text);
    appendLineEnds(pages.dialogueLines);
    // Negative speakers also show person 0.
    const int person = (speaker >= 0 && speaker < 1028) ? speaker : 0;
    ensureSize(pages.pageStart, 2);
    ensureSize(pages.pageFace, std::max(int(pages.pageFace.size()), 2));
    ensureSize(pages.pageSpeaker, std::max(int(pages.pageSpeaker.size()), 2));
    pages.pageStart[0] = 0;
    pages.pageFace[0] = personFaceEntry(data, person);
    pages.pageSpeaker[0] =
        (data && person < data->names.charNames.size()) ? gameTextOf(data->names.charNames[person]) : GameText();
    // The line count plus one makes page 0 cover every line.
    pages.pageStart[1] = int(pages.dialogueLines.size()) + 1;
}

} // namespace commands
