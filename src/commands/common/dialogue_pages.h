#pragma once
// What a text dialog hands to its preview: the lines of the text, cut into
// pages with a face and a speaker each (dialogue), or the lines of a choice.
// One shared set lives for the whole run; a writer resizes what it uses and
// keeps entries it does not set, as later previews may still read them.
#include "commands/common/game_font.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace core::game {
struct GameData;
}

namespace commands {

// A page face of this value is narration: no face, no name.
constexpr int kNarrationFace = 10000;

// The lines are held as the game reads the text's bytes, so the previews
// draw what the game draws.
using GameLines = QList<GameText>;

struct DialoguePages
{
    GameLines dialogueLines;
    QList<int> pageFace;        // face.e5 entry per page, or kNarrationFace
    GameLines pageSpeaker;      // speaker's name per page
    QList<int> pageStart;       // first line per page, then one final entry
    GameLines choiceLines;

    // The final entry of pageStart is no page.
    int pageCount() const { return int(pageStart.size()) - 1; }
    // The lines of page p (the entry before the next page's start is the next
    // speaker line, or one past the last line, and is never part of page p).
    GameLines pageLines(int p) const;
};

DialoguePages &sharedDialoguePages();

// The lines of a text, cut at each line feed; a carriage return right
// before it is part of the line break (the dialogs hand on CR LF instead).
// A carriage return anywhere else stays, and draws as glyph 0.
GameLines splitGameLines(const GameText &text);
// Each line followed by CR LF, as the dialogs hand their lines on.
void appendLineEnds(GameLines &lines);

// The face entry shown for a person (face number + 7, 0 stays 0); 0 for a
// person without a record (the groups 1024..1027, or no game data).
int personFaceEntry(const core::game::GameData *data, int person);
// The person whose name equals `name`, tried in the order 0, 1027, 1, 1026,
// ..., 513, 514; -1 when none.
int findSpeaker(const core::game::GameData *data, const QString &name);
int findSpeaker(const core::game::GameData *data, const GameText &name);

// A dialogue text (the bytes as written, mark-up kept) cut into pages: text
// before the first "&" line is narration; each "&name" line starts a page of
// that speaker (narration when the name is no person's). Two speaker lines in
// a row give the first an empty page.
void cutDialoguePages(DialoguePages &pages, const GameText &text, const core::game::GameData *data);
inline void cutDialoguePages(DialoguePages &pages, const QString &text, const core::game::GameData *data)
{
    cutDialoguePages(pages, gameTextOf(text), data);
}

// One page of one speaker: every line ends with CR LF; a speaker number from
// 1028 on (variables, none) shows person 0.
void fillTalkPage(DialoguePages &pages, const GameText &text, int speaker, const core::game::GameData *data);
inline void fillTalkPage(DialoguePages &pages, const QString &text, int speaker, const core::game::GameData *data)
{
    fillTalkPage(pages, gameTextOf(text), speaker, data);
}

} // namespace commands
