#include "commands/text/markup_text_box.h"

#include "commands/common/kept_text_box.h"
#include "commands/text/color_markup.h"
#include "core/color_table.h"
#include "platform/cp949.h"

#include <QAction>
#include <QLayout>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include <numeric>

namespace commands {

namespace {

QString crlf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// The loaded run a coloured character belongs to, and its stored head.
constexpr int kRunNumber = QTextFormat::UserProperty + 1;
constexpr int kRunHead = QTextFormat::UserProperty + 2;

void colourRun(QTextEdit *box, const ColorSpan &span, int run)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(span.start);
    cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(core::toQColor(core::colorTable()[std::size_t(span.index)]));
    format.setProperty(kRunNumber, run);
    format.setProperty(kRunHead, span.head);
    cursor.mergeCharFormat(format);
}

// A stretch of the box in one format, with its colour and loaded run.
ColoredPiece pieceOf(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    std::optional<std::uint32_t> color;
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        color = core::fromQColor(format.foreground().color());
    const bool loadedRun = format.hasProperty(kRunNumber);
    return {fragment.text(), color, false, loadedRun ? format.intProperty(kRunNumber) : -1,
            format.stringProperty(kRunHead)};
}

} // namespace

QTextEdit *makeTextBox(QWidget *parent)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(QStringLiteral("tString"));
    box->setAcceptRichText(false);
    box->setTabChangesFocus(true);
    return box;
}

QToolBar *makeColorToolbar(QWidget *parent, QTextEdit *box)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setIconSize(QSize(16, 16));
    // Ten buttons side by side in the narrowest text dialog: no handle, no
    // gaps, so none of them goes behind the overflow arrow.
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setSpacing(0);
    for (const ColorButton &button : colorButtons()) {
        const QString key = QString::fromUtf16(button.key);
        QPixmap swatch(16, 16);
        swatch.fill(core::toQColor(colorButtonColor(button)));
        QAction *action = bar->addAction(QIcon(swatch), key);
        action->setObjectName(key);
        action->setToolTip(key);
        const std::uint32_t color = colorButtonColor(button);
        QObject::connect(action, &QAction::triggered, box, [box, color] { paintSelection(box, color); });
    }
    return bar;
}

QString boxPlainText(const QTextEdit *box)
{
    return crlf(box->toPlainText());
}

void setMarkupBoxText(QTextEdit *box, const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.remove(u'\r');
    // setPlainText gives the whole text the format at the cursor: start
    // uncoloured, whatever the box held before.
    box->setCurrentCharFormat(QTextCharFormat());
    box->setPlainText(plain);
}

void applyColorRuns(QTextEdit *box)
{
    const QString text = box->toPlainText();
    if (text.isEmpty())
        return;
    const LoadedMarkup loaded = loadColorMarkup(text);
    if (loaded.spans.isEmpty())
        return;
    box->setPlainText(loaded.text);
    // The colouring is part of loading: Ctrl+Z must not take it back.
    box->document()->setUndoRedoEnabled(false);
    for (int k = 0; k < loaded.spans.size(); ++k)
        colourRun(box, loaded.spans[k], k);
    box->document()->setUndoRedoEnabled(true);
    QTextCursor end(box->document());
    end.movePosition(QTextCursor::Start);
    box->setTextCursor(end);
}

QString colorTextFromBox(const QTextEdit *box)
{
    QList<ColoredPiece> pieces;
    const QTextDocument *doc = box->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin())
            pieces.append({QStringLiteral("\r\n"), std::nullopt, true, -1, {}});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                pieces.append(pieceOf(fragment));
        }
    }
    return markupFromPieces(pieces);
}

namespace {

// What loadStoredText leaves on the box: the stored text and, for each of the
// box's characters, the stored character it came from, kept up to date from
// the document's reports of each edit. A box filled some other way has none.
class StoredTextTrack : public QObject
{
public:
    StoredTextTrack(QTextEdit *box, const QByteArray &stored) : QObject(box), kept(stored)
    {
        setObjectName(QStringLiteral("storedTextTrack"));
    }
    core::KeptText kept;
    core::TextOwners owners;
};

StoredTextTrack *trackOf(const QTextEdit *box)
{
    return dynamic_cast<StoredTextTrack *>(
        box->findChild<QObject *>(QStringLiteral("storedTextTrack"), Qt::FindDirectChildrenOnly));
}

// Hands the mark-up's own characters (a run's head and end) the stored ones
// they stand for: between two characters of the box that kept their stored
// ones, the heads and ends that match the stored text there, from either side.
void adoptMarkup(const QString &markup, QList<qsizetype> &owners, const QString &shown)
{
    const qsizetype n = markup.size();
    for (qsizetype a = 0; a < n;) {
        if (owners[a] >= 0) {
            ++a;
            continue;
        }
        qsizetype b = a;
        while (b < n && owners[b] < 0)
            ++b;
        qsizetype lo = a > 0 ? owners[a - 1] + 1 : 0;
        qsizetype hi = b < n ? owners[b] : shown.size();
        qsizetype i = a;
        while (i < b && lo < hi && owners[i] == kMarkupOwner && markup[i] == shown[lo])
            owners[i++] = lo++;
        qsizetype j = b;
        while (j > i && lo < hi && owners[j - 1] == kMarkupOwner && markup[j - 1] == shown[hi - 1])
            owners[--j] = --hi;
        a = b;
    }
}

// The box's text as stored mark-up, with the stored character behind each
// of its characters.
QString ownedMarkup(const QTextEdit *box, StoredTextTrack &track, QList<qsizetype> &owners)
{
    const QTextDocument *doc = box->document();
    const QString now = boxDocumentText(doc);
    if (now != track.owners.text())
        track.owners.reported(0, track.owners.text().size(), now.size(), now);
    const QList<qsizetype> &own = track.owners.owners();
    QList<ColoredPiece> pieces;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin())
            pieces.append({QStringLiteral("\n"), std::nullopt, true, -1, {}, {own.value(block.position() - 1, -1)}});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            ColoredPiece piece = pieceOf(fragment);
            piece.text = boxDocumentText(piece.text);
            piece.owners = own.mid(fragment.position(), fragment.length());
            pieces.append(piece);
        }
    }
    const QString markup = markupFromPieces(pieces, &owners);
    adoptMarkup(markup, owners, track.kept.shown());
    return markup;
}

} // namespace

void loadStoredText(QTextEdit *box, const QByteArray &stored, bool colourRuns)
{
    delete trackOf(box);
    auto *track = new StoredTextTrack(box, stored);
    const QString shown = track->kept.shown();
    // The half-loaded box is nobody's business: one textChanged at the end.
    const bool blocked = box->blockSignals(true);
    setMarkupBoxText(box, shown);
    QString loaded = shown;
    QList<qsizetype> owners(shown.size());
    std::iota(owners.begin(), owners.end(), qsizetype(0));
    if (colourRuns) {
        applyColorRuns(box);
        LoadedMarkup runs = loadColorMarkup(shown);
        if (!runs.spans.isEmpty()) {
            loaded = runs.text;
            owners = runs.source;
        }
    }
    track->owners = core::TextOwners(loaded, owners);
    const QString now = boxDocumentText(box->document());
    if (now != loaded)
        track->owners.reported(0, loaded.size(), now.size(), now);
    QObject::connect(box->document(), &QTextDocument::contentsChange, track, [track, box](int at, int removed, int added) {
        track->owners.reported(at, removed, added, boxDocumentText(box->document()));
    });
    box->blockSignals(blocked);
    emit box->textChanged();
}

QByteArray storedBoxBytes(const QTextEdit *box)
{
    StoredTextTrack *track = trackOf(box);
    if (!track)
        return platform::Cp949::encode(storedTextFromBox(colorTextFromBox(box)));
    QList<qsizetype> owners;
    const QString markup = ownedMarkup(box, *track, owners);
    return track->kept.bytesFor(markup, owners);
}

core::TextLoss storedBoxLoss(const QTextEdit *box)
{
    StoredTextTrack *track = trackOf(box);
    if (!track) {
        const QString edited = storedTextFromBox(colorTextFromBox(box));
        return {!platform::Cp949::canEncode(edited), false, false};
    }
    QList<qsizetype> owners;
    const QString markup = ownedMarkup(box, *track, owners);
    return track->kept.loss(markup, owners);
}

void paintSelection(QTextEdit *box, std::uint32_t color)
{
    QTextCursor cursor = box->textCursor();
    if (!cursor.hasSelection())
        return;
    QTextCharFormat format;
    format.setForeground(core::toQColor(color));
    cursor.mergeCharFormat(format);
    box->mergeCurrentCharFormat(format);
}

} // namespace commands
