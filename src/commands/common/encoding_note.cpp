/*
 * Adds a note label under a text box and keeps it in step with the box. The attach template puts a
 * word-wrapped label into the layout. It connects the box's textChanged signal to a lambda that
 * asks the loss function again, sets the label from encodingNoteText and hides it when that text
 * is empty. It runs the lambda once straight away. The three public overloads only pick the box
 * type for the template.
 */
#include "commands/common/encoding_note.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace commands {

namespace {

template <class Box>
QLabel *attach(QBoxLayout *layout, Box *box, TextLossFunction loss)
{
    // The label's parent is the box's parent widget, so Qt deletes the label along with that
    // widget.
    auto *note = new QLabel(box->parentWidget());
    note->setObjectName(QStringLiteral("lblEncoding"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #b00000;"));
    layout->addWidget(note);
    // The loss function is moved into the lambda and called on every run, so the note always
    // reflects the state at the moment the text changes.
    const auto update = [note, loss = std::move(loss)] {
        const QString text = encodingNoteText(loss());
        note->setText(text);
        note->setVisible(!text.isEmpty());
    };
    // The label is the connection's context object, so the connection ends when the label is
    // destroyed.
    QObject::connect(box, &Box::textChanged, note, update);
    // Run once now so the note matches the text already in the box before any edit.
    update();
    return note;
}

} // namespace

QString encodingNoteText(const core::TextLoss &loss)
{
    // Up to three sentences, in a fixed order, joined by single spaces. A loss with no flags set
    // gives an empty string, which hides the note.
    QString text;
    if (loss.replaced)
        text = QStringLiteral("이 글에는 게임 글자(CP949)로 저장할 수 없는 글자가 있습니다. "
                              "저장하면 그 글자는 '?'로 바뀝니다.");
    if (loss.unreadableReplaced) {
        if (!text.isEmpty())
            text += u' ';
        text += QStringLiteral("고친 곳 바로 옆의 '\uFFFD'는 그대로 두면 옆 글자와 이어 읽히므로, "
                               "저장하면 '?'로 바뀝니다.");
    }
    if (loss.keptUnreadable) {
        if (!text.isEmpty())
            text += u' ';
        text += QStringLiteral("'\uFFFD'로 보이는 곳은 게임 글자(CP949)로 읽을 수 없는 바이트입니다. "
                               "고치지 않으면 저장된 그대로 남습니다.");
    }
    return text;
}

QLabel *addEncodingNote(QBoxLayout *layout, QTextEdit *box, TextLossFunction loss)
{
    return attach(layout, box, std::move(loss));
}

QLabel *addEncodingNote(QBoxLayout *layout, QPlainTextEdit *box, TextLossFunction loss)
{
    return attach(layout, box, std::move(loss));
}

QLabel *addEncodingNote(QBoxLayout *layout, QLineEdit *box, TextLossFunction loss)
{
    return attach(layout, box, std::move(loss));
}

} // namespace commands
