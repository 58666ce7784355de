/*
 * Wraps a multi-line or single-line box with a State shared by its signal handlers and the note.
 * load fills core::KeptText from the stored bytes and core::TextOwners from its shown text, then
 * fills the box with loading set. Every later edit goes to owners: a position/removed/added change
 * for the document box, the new text and cursor for the line box. bytes and loss both ask kept
 * with the owners' current text and owners.
 */
#include "commands/common/kept_text_box.h"

#include "commands/common/encoding_note.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace commands {

QString boxDocumentText(QString raw)
{
    // U+2029 and U+2028 become '\n' one for one, so positions keep their values and the string
    // keeps its length.
    for (QChar &c : raw)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return raw;
}

QString boxDocumentText(const QTextDocument *doc)
{
    return boxDocumentText(doc->toRawText());
}

KeptTextBox::KeptTextBox(QPlainTextEdit *box)
{
    m_state->lines = box;
    // The box is the context object, so the handler goes away with the box. The State is held by
    // shared_ptr and stays alive as long as the handler.
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [state = m_state](int at, int removed, int added) {
                         if (!state->loading)
                             state->owners.reported(at, removed, added, state->text());
                     });
}

KeptTextBox::KeptTextBox(QLineEdit *box)
{
    m_state->line = box;
    QObject::connect(box, &QLineEdit::textChanged, box, [state = m_state](const QString &now) {
        if (!state->loading)
            state->owners.follow(now, state->line->cursorPosition());
    });
}

QString KeptTextBox::State::text() const
{
    return lines ? boxDocumentText(lines->document()) : line->text();
}

void KeptTextBox::load(const QByteArray &stored)
{
    State &s = *m_state;
    s.kept = core::KeptText(stored);
    s.owners = core::TextOwners(s.kept.shown());
    // With loading set, both handlers ignore the changes that setPlainText and setText cause.
    s.loading = true;
    if (s.lines)
        s.lines->setPlainText(s.kept.shown());
    else
        s.line->setText(s.kept.shown());
    s.loading = false;
    // A box that cannot hold the text as it is (a length limit) shows less.
    // The note read the owners while the box filled, so it is up to date
    // unless the box shows less.
    const QString shown = s.text();
    if (shown == s.kept.shown())
        return;
    // Reports the whole loaded text as replaced by what the box holds. For example, 40 loaded
    // characters cut to 32 give reported(0, 40, 32, shown).
    s.owners.reported(0, s.kept.shown().size(), shown.size(), shown);
    // Emitted by hand so the note and other listeners read the corrected owners.
    if (s.lines)
        emit s.lines->textChanged();
    else
        emit s.line->textChanged(shown);
}

QString KeptTextBox::text() const
{
    return m_state->text();
}

QByteArray KeptTextBox::bytes() const
{
    const State &s = *m_state;
    return s.kept.bytesFor(s.owners.text(), s.owners.owners());
}

core::TextLoss KeptTextBox::loss() const
{
    const State &s = *m_state;
    return s.kept.loss(s.owners.text(), s.owners.owners());
}

QLabel *KeptTextBox::addNote(QBoxLayout *layout) const
{
    // Captures the shared State, not this, so the note keeps working after this object is gone.
    const auto loss = [state = m_state] { return state->kept.loss(state->owners.text(), state->owners.owners()); };
    return m_state->lines ? addEncodingNote(layout, m_state->lines, loss) : addEncodingNote(layout, m_state->line, loss);
}

} // namespace commands
