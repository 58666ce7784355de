/*
 * Builds and drives the modeless replace window: two text boxes, three buttons, and two handlers
 * that ask the provider for the current target, run the core replace functions on its edit
 * context, and report the outcome. open() reuses the owner's direct child named FrmReplace, so
 * repeated calls bring back the same window instead of building another. Both handlers follow the
 * same order: select the match, stop on a refusal, mark the tab modified and signal the history,
 * then report the matches left alone or, for a single replace, that nothing was found. Activation
 * changes switch the window between opaque and half-transparent.
 */
#include "workspace/replace_dialog.h"

#include "core/find_replace.h"
#include "platform/number_box.h"
#include "platform/prompts.h"
#include "platform/window_helpers.h"
#include "workspace/long_task.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace workspace {

namespace {
// Opacity levels handed to setTransparent as the window gains or loses activation.
constexpr int kOpaque = 255;
constexpr int kHalfTransparent = 128;
// Caps how many unchanged commands reportTooLong names: with 13 of them, 10 are listed and a last
// line counts the other 3.
constexpr int kListedAtMost = 10;
const QString kErrorTitle = QStringLiteral("Error！");
} // namespace

// The provider is called anew at each button press, so each replace works on whatever target it
// yields at that moment.
ReplaceDialog::ReplaceDialog(FindTargetProvider provider, QWidget *owner)
    : QDialog(owner), m_provider(std::move(provider))
{
    // open() searches for this name; with another name, every open() would build one more window.
    setObjectName(QStringLiteral("FrmReplace"));
    setWindowTitle(kReplaceTitle);
    // Closing deletes the window, so the next open() finds no child and builds a fresh one with
    // empty boxes.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto *findLabel = new QLabel(QStringLiteral("찾을 내용"), this);
    findLabel->setObjectName(QStringLiteral("Label1"));
    m_findBox = new QLineEdit(this);
    m_findBox->setObjectName(QStringLiteral("tFind"));
    findLabel->setBuddy(m_findBox);
    auto *replaceLabel = new QLabel(QStringLiteral("바꿀 내용 "), this);
    replaceLabel->setObjectName(QStringLiteral("Label2"));
    m_replaceBox = new QLineEdit(this);
    m_replaceBox->setObjectName(QStringLiteral("tReplace"));
    replaceLabel->setBuddy(m_replaceBox);
    platform::selectAllOnFocus(m_findBox);
    platform::selectAllOnFocus(m_replaceBox);

    m_replaceButton = new QPushButton(QStringLiteral("바꾸기"), this);
    m_replaceButton->setObjectName(QStringLiteral("cReplace"));
    m_replaceButton->setAutoDefault(false);
    m_replaceAllButton = new QPushButton(QStringLiteral("모두 바꾸기"), this);
    m_replaceAllButton->setObjectName(QStringLiteral("cAllReplace"));
    // Enter runs replaceAll. The other two buttons have autoDefault off, so taking the focus does
    // not let them take Enter over.
    m_replaceAllButton->setDefault(true);
    m_replaceAllButton->setAutoDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("취소"), this);
    m_cancelButton->setObjectName(QStringLiteral("cCancel"));
    m_cancelButton->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_findBox, 0, 1);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(m_replaceBox, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_replaceButton);
    buttons->addWidget(m_replaceAllButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_replaceButton, &QPushButton::clicked, this, &ReplaceDialog::replaceOne);
    connect(m_replaceAllButton, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
    // Esc reaches the same place through reject().
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);
}

// Only direct children of owner are searched. A null owner searches nothing, so each call builds a
// new window. An existing window keeps its first provider, and the one passed now is dropped.
ReplaceDialog *ReplaceDialog::open(QWidget *owner, FindTargetProvider provider)
{
    ReplaceDialog *w =
        owner ? owner->findChild<ReplaceDialog *>(QStringLiteral("FrmReplace"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!w)
        w = new ReplaceDialog(std::move(provider), owner);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void ReplaceDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            activated();
        else
            deactivated();
    }
    QDialog::changeEvent(event);
}

void ReplaceDialog::activated() { platform::setTransparent(this, kOpaque); }
void ReplaceDialog::deactivated() { platform::setTransparent(this, kHalfTransparent); }

void ReplaceDialog::replaceOne()
{
    // Nothing happens when there is no provider, when it returns no target, or when the target
    // refuses edits.
    const std::optional<FindTarget> target = m_provider ? m_provider() : std::nullopt;
    if (!target || !target->canEdit())
        return;
    core::EditContext ctx = target->editContext();
    const core::ReplaceOutcome out = core::replaceNext(ctx, m_findBox->text(), m_replaceBox->text());
    // The match is selected before the refusal check, so even a refused replace shows which
    // command it stopped at.
    if (out.found != core::kNoNode)
        target->select(out.found);
    if (!out.refused.isEmpty()) {
        showRefusal(*target, out);
        return;
    }
    // Both hooks are optional and are called only when the outcome reports a change.
    if (out.changed()) {
        if (target->markModified)
            target->markModified();
        if (target->historyChanged)
            target->historyChanged();
    }
    // Too-long matches are reported instead of the not-found message, which appears only when
    // nothing was too long and no node matched.
    if (!out.tooLong.empty())
        reportTooLong(*target->tree, out.tooLong);
    else if (out.found == core::kNoNode)
        platform::Prompts::instance().message(this, kReplaceNotFoundMessage, QStringLiteral("Not Found!"),
                                              platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

void ReplaceDialog::replaceAll()
{
    const std::optional<FindTarget> target = m_provider ? m_provider() : std::nullopt;
    // Unlike replaceOne, an empty find text stops here.
    if (!target || !target->canEdit() || m_findBox->text().isEmpty())
        return;
    setWindowTitle(kReplacingTitle);
    core::EditContext ctx = target->editContext();
    core::ReplaceOutcome out;
    {
        // The LongTask lives only in this block, so it has ended before the title goes back and
        // before any message box appears.
        LongTask task(this, kReplacingLabel, LongTask::Cancel::No);
        out = core::replaceAll(ctx, m_findBox->text(), m_replaceBox->text(), task.progress());
    }
    setWindowTitle(kReplaceTitle);
    if (!out.refused.isEmpty()) {
        // Taken back whole: the document is as it was.
        showRefusal(*target, out);
        return;
    }
    // The tab counts as modified after every run, as the user asked for a change.
    if (target->markModified)
        target->markModified();
    // Unlike the modified mark above, the history is signalled only for a real change.
    if (out.changed() && target->historyChanged)
        target->historyChanged();
    if (!out.tooLong.empty())
        reportTooLong(*target->tree, out.tooLong);
}

// The refusal text comes from the outcome. When the target's openWarned hook says its open warned
// of the refused Section, a note follows on a new line.
void ReplaceDialog::showRefusal(const FindTarget &target, const core::ReplaceOutcome &out)
{
    QString text = out.refused;
    if (target.openWarned && target.openWarned(out.refusedSection))
        text += QStringLiteral("\r\n") + core::kOpenWarnedNote;
    platform::Prompts::instance().message(this, text, kErrorTitle, platform::MsgButtons::Ok,
                                          platform::MsgIcon::Exclamation);
}

void ReplaceDialog::reportTooLong(const core::DocTree &tree, const std::vector<core::NodeId> &nodes)
{
    QString text = core::kTooLongMessage + QStringLiteral("\n\n바꾸지 않은 명령어:\n");
    // Example: 13 nodes give listed = 10 and a tail line counting 3; 4 nodes are all listed with
    // no tail.
    const int listed = std::min(int(nodes.size()), kListedAtMost);
    for (int i = 0; i < listed; ++i)
        text += tree.text(nodes[std::size_t(i)]) + u'\n';
    if (int(nodes.size()) > listed)
        text += QStringLiteral("… 외 %1개\n").arg(int(nodes.size()) - listed);
    // trimmed() drops the newline after the last listed line.
    platform::Prompts::instance().message(this, text.trimmed(), kErrorTitle, platform::MsgButtons::Ok,
                                          platform::MsgIcon::Exclamation);
}

} // namespace workspace
