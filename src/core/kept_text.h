#pragma once
// A text item as a text box shows it, with the stored bytes behind each shown
// character. A box cannot show every stored byte: a byte that starts no CP949
// character shows as U+FFFD, and a carriage return is not shown at all (it
// goes with the character after it). Neither would survive encoding the
// box's text again, so a changed text is written as the stored bytes of the
// characters the user left alone, and only what the user brought in is
// encoded anew. Which characters those are comes from the box's own reports
// of each edit (TextOwners), not from comparing texts: two neighbours that
// look alike may hold different bytes.
#include <QByteArray>
#include <QList>
#include <QString>

#include <deque>
#include <utility>

namespace core {

// What a save of an edited text does with what CP949 cannot hold.
struct TextLoss
{
    // The edit holds a character CP949 has no code for: it is written as "?".
    bool replaced = false;
    // The text keeps stored bytes that are no CP949 character (shown as
    // U+FFFD): they are written as they were.
    bool keptUnreadable = false;
    // A stored byte that is no character, right beside the edit, would join
    // with its new neighbour (in the box or in the game, which reads a lead
    // byte 81..FE with whatever byte follows it): it is written as "?".
    bool unreadableReplaced = false;
    bool operator==(const TextLoss &) const = default;
};

// A stretch of a text being written: the stored bytes [from, to) as they
// were, or, when from == to, the bytes `added`.
struct TextStretch
{
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray added;
};

struct WrittenText
{
    QByteArray bytes;
    bool keptUnreadable = false;
    bool unreadableReplaced = false;
};

// Joins stored stretches and added bytes, in order. Where a stretch meets
// something other than the stored bytes that followed or preceded it, a
// lone lead byte at its edge is written as "?" when keeping it would change
// how its neighbours read: at its end when the game would read it with the
// new byte after it, or the box would (then the lone lead byte the game read
// it with goes too, or that one would take the "?"); at its start when the
// game read it as the second byte of a code (alone now, it would take the
// byte after it). Every other stored byte stays.
WrittenText joinStretches(const QByteArray &stored, const QList<TextStretch> &stretches);

// The characters of a box's text and the stored character each came from
// (its index in KeptText::shown(); -1 for one the user brought in), kept up
// to date from the box's reports of its edits.
class TextOwners
{
public:
    TextOwners() = default;
    // A text as loaded: each character is its own stored one.
    explicit TextOwners(const QString &shown);
    // A text whose characters came from the stored ones `owners` names.
    TextOwners(const QString &text, const QList<qsizetype> &owners);

    const QString &text() const { return m_text; }
    const QList<qsizetype> &owners() const { return m_owners; }

    // Characters [at, at + removed) were replaced by `added`.
    void replace(qsizetype at, qsizetype removed, const QString &added);
    // A box that reports where it changed (a text document: position,
    // characters removed and added, maybe more than it really changed) now
    // holds `now`. A report that does not fit the texts counts for nothing
    // but the change between them.
    void reported(qsizetype at, qsizetype removed, qsizetype added, const QString &now);
    // A box that reports no position (a line edit) now holds `now`, its
    // cursor at `cursor`: after typing, pasting, Delete or Backspace the
    // cursor stands at the end of what came in, and the text after it is
    // the old text's end.
    void follow(const QString &now, qsizetype cursor);

private:
    void changed(bool added);

    QString m_text;
    QList<qsizetype> m_owners;
    // Recent texts and their owners: an undo inside the box brings back an
    // earlier text, and with it the stored characters it had.
    std::deque<std::pair<QString, QList<qsizetype>>> m_states;
};

class KeptText
{
public:
    KeptText() : KeptText(QByteArray()) {}
    explicit KeptText(const QByteArray &stored);

    const QByteArray &stored() const { return m_stored; }
    // The text a box shows: line feeds as '\n', no carriage returns, one
    // U+FFFD for each byte that starts no character.
    const QString &shown() const { return m_shown; }

    // The bytes to store for `text`, whose characters came from the stored
    // ones `owners` names (-1, or a stored character that is not the one
    // shown, counts as brought in): the stored bytes of each owned
    // character, its carriage returns with it, and the new characters
    // encoded, a line break as one line feed, what CP949 cannot hold as "?".
    // The carriage returns at the very end always stay.
    QByteArray bytesFor(const QString &text, const QList<qsizetype> &owners) const;
    TextLoss loss(const QString &text, const QList<qsizetype> &owners) const;

    // The same for `edited`, made of `loaded` (what the box showed right
    // after loading) by edits nobody reported: the common head and tail
    // stay. When `loaded` is not shown() (the box could not show the text as
    // it is), no stored byte can be placed and the whole of `edited` is new.
    QByteArray bytesFor(const QString &loaded, const QString &edited) const;
    TextLoss loss(const QString &loaded, const QString &edited) const;

private:
    struct Written
    {
        WrittenText text;
        bool replaced = false;
    };
    Written write(const QString &text, const QList<qsizetype> &owners) const;
    QList<qsizetype> guessOwners(const QString &loaded, const QString &edited) const;

    QByteArray m_stored;
    QString m_shown;
    // For each shown character, and once more for the end: where the bytes
    // that go with it begin (the carriage returns before it first).
    QList<qsizetype> m_groupStart;
};

} // namespace core
