#pragma once
// The dialogs that write a command's text item, with the record bytes around
// the text, and the ways to reach their text box.
#include <QByteArray>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTextEdit>

#include "fixtures/hex_bytes.h"

namespace textitems {

// A dialog writing a text item: the record before and after the text's
// bytes (its 00 included in `after`).
struct TextDialog
{
    int code;
    const char *before;
    const char *after;
};

inline const TextDialog kDialogs[] = {
    {0x02, "02000500", "00"},
    {0x12, "12000500", "00" "0200" "0400"},
    {0x14, "14000500", "00"},
    {0x15, "1500" "0200" "0400" "0200" "FFFF" "0500", "00"},
    {0x16, "16000500", "00"},
    {0x17, "17000500", "00"},
    {0x18, "18000500", "00"},
    {0x19, "19000500", "00"},
    {0x1A, "1A000500", "00"},
    {0x2C, "2C000500", "00" "26000100" "26000200" "26000000"},
    {0x60, "6000" "2600" "0100" "0500", "00" "4C00" "0300"},
    {0x63, "6300" "2600" "0000" "0500", "00" "2600" "0100"},
    {0x67, "6700" "0400" "05000000" "0500", "00"},
    {0x69, "69000500", "00"},
    {0x72, "7200" "0400" "07000000" "0500", "00"},
};

inline QString record(const TextDialog &d, const QByteArray &text)
{
    return QString::fromLatin1(d.before) + fixtures::toHex(text) + QString::fromLatin1(d.after);
}

inline QWidget *textBox(QDialog &d)
{
    return d.findChild<QWidget *>(QStringLiteral("tString"));
}

inline QString boxText(QWidget *box)
{
    if (auto *rich = qobject_cast<QTextEdit *>(box))
        return rich->toPlainText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return plain->toPlainText();
    return qobject_cast<QLineEdit *>(box)->text();
}

// The box's characters one for one, a no-break space as itself.
inline QString rawBoxText(QWidget *box)
{
    QString raw;
    if (auto *rich = qobject_cast<QTextEdit *>(box))
        raw = rich->document()->toRawText();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        raw = plain->document()->toRawText();
    else
        return qobject_cast<QLineEdit *>(box)->text();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw;
}

inline void placeCursor(QWidget *box, qsizetype at)
{
    if (auto *rich = qobject_cast<QTextEdit *>(box)) {
        QTextCursor c = rich->textCursor();
        c.setPosition(int(at));
        rich->setTextCursor(c);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        QTextCursor c = plain->textCursor();
        c.setPosition(int(at));
        plain->setTextCursor(c);
    } else {
        qobject_cast<QLineEdit *>(box)->setCursorPosition(int(at));
    }
}

} // namespace textitems
