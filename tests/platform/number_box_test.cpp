/*
 * Runs NumberBox and the helpers beside it (`filterDigitKey`, `zeroIfEmpty`, `selectAllText`,
 * `selectAllOnFocus`) through a shown dialog. It checks that only digits get in, whether typed,
 * pasted or dropped, and that Enter and Escape still reach the dialog's buttons. It also covers
 * the focus-out step that writes 0 or pulls a value into range, select-all on the click that gives
 * focus, and hex mode. Tests that depend on focus use the Dialog fixture, which makes its dialog
 * the application's active window before anything is typed.
 */
#include "platform/number_box.h"
#include "support/active_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using platform::NumberBox;

namespace {

// A dialog like the command dialogs: two number boxes, OK as the default
// button and Cancel.
struct Dialog {
    // The dialog is shown and made the active window here, so each test starts with focus events
    // able to reach the boxes. The result of `qWaitForWindowActive` is discarded; `isActive` is
    // what records a failure.
    Dialog()
    {
        auto *layout = new QVBoxLayout(&dialog);
        first = new NumberBox(&dialog);
        first->setObjectName("tFirst");
        second = new NumberBox(&dialog);
        second->setObjectName("tSecond");
        ok = new QPushButton("OK", &dialog);
        ok->setObjectName("cConfig");
        // OK is the default button, so an Enter that a box does not consume clicks it;
        // EnterAndEscReachTheDialogButtons depends on this.
        ok->setDefault(true);
        cancel = new QPushButton("Cancel", &dialog);
        cancel->setObjectName("cCancel");
        // `accept` and `reject` set `dialog.result()`, which the Enter and Escape tests read.
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second),
                           static_cast<QWidget *>(ok), static_cast<QWidget *>(cancel)})
            layout->addWidget(w);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        (void)QTest::qWaitForWindowActive(&dialog);
        EXPECT_TRUE(testsupport::isActive(dialog));
    }
    // The events are pumped after `setFocus` so that the focus-out of the box being left (and any
    // commit it makes) and the focus-in of `w` have run before the caller reads text.
    void focus(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QDialog dialog;
    NumberBox *first;
    NumberBox *second;
    QPushButton *ok;
    QPushButton *cancel;
};

// Pastes through the application clipboard and the box's own `paste()`, so the box's paste
// filtering decides what goes in.
void pasteInto(NumberBox *box, const QString &text)
{
    QApplication::clipboard()->setText(text);
    box->paste();
}

// Sends a text drop straight to the box at a point near its right edge, past the existing text. If
// the box accepted a rejected string, it would show up as extra characters after "5".
void dropInto(NumberBox *box, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    QDropEvent drop(QPointF(box->width() - 2, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
}

TEST(NumberBox, RejectsWhatIsNotADigitTypedPastedOrDropped)
{
    Dialog d;
    d.focus(d.first);
    d.first->setText("5");
    // Puts the cursor at the end without a selection, so an accepted paste would append to "5"
    // rather than replace it.
    d.first->end(false);
    // These cover a sign, a letter, a space, a digit run with a letter, a plus sign, a decimal
    // point and a fullwidth digit. Each must be refused whole, leaving "5".
    for (const char *bad : {"-", "a", " ", "12a", "+3", "1.5", "１"}) {
        pasteInto(d.first, QString::fromUtf8(bad));
        EXPECT_EQ(d.first->text(), "5") << "pasted " << bad;
        dropInto(d.first, QString::fromUtf8(bad));
        EXPECT_EQ(d.first->text(), "5") << "dropped " << bad;
    }
    // Only one-character strings are typed here, because `keyClicks` sends one key per character
    // and a longer string would let its digits through, as "12a" below shows.
    for (const char *bad : {"-", "a", " "}) {
        QTest::keyClicks(d.first, bad);
        EXPECT_EQ(d.first->text(), "5") << "typed " << bad;
    }
    // Typed one key at a time, the digits of "12a" go in and the letter not.
    QTest::keyClicks(d.first, "12a");
    EXPECT_EQ(d.first->text(), "512");
    pasteInto(d.first, "34");
    EXPECT_EQ(d.first->text(), "51234");
    QTest::keyClick(d.first, Qt::Key_Backspace);
    EXPECT_EQ(d.first->text(), "5123");
}

TEST(NumberBox, EnterAndEscReachTheDialogButtons)
{
    {
        Dialog d;
        d.focus(d.first);
        QTest::keyClicks(d.first, "7");
        QSignalSpy clicked(d.ok, &QPushButton::clicked);
        QTest::keyClick(d.first, Qt::Key_Return);
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    }
    {
        Dialog d;
        d.focus(d.first);
        d.first->clear(); // an empty box must not hold Enter back either
        QTest::keyClick(d.first, Qt::Key_Enter);
        EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    }
    {
        Dialog d;
        d.focus(d.second);
        QTest::keyClick(d.second, Qt::Key_Escape);
        EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(d.dialog.isVisible());
    }
}

TEST(NumberBox, AnEmptiedBoxShowsZeroWhenLeft)
{
    Dialog d;
    d.first->setText("42");
    d.focus(d.second);
    // Coming back with `TabFocusReason` selects the whole "42", so a single Delete empties the
    // box.
    d.focus(d.first);
    EXPECT_EQ(d.first->selectedText(), "42");
    QTest::keyClick(d.first, Qt::Key_Delete);
    EXPECT_EQ(d.first->text(), "");
    d.focus(d.second);
    EXPECT_EQ(d.first->text(), "0");
    EXPECT_EQ(d.first->value(), 0);
}

TEST(NumberBox, AClickThatGivesTheFocusSelectsEverything)
{
    Dialog d;
    d.first->setText("1234");
    d.focus(d.second);
    // The click lands on the unfocused box. A plain line edit would place the cursor there, but
    // NumberBox selects all of "1234".
    QTest::mouseClick(d.first, Qt::LeftButton, {}, QPoint(3, d.first->height() / 2));
    ASSERT_TRUE(d.first->hasFocus());
    EXPECT_EQ(d.first->selectedText(), "1234");
    // A second click inside the focused box places the cursor as usual.
    QTest::mouseClick(d.first, Qt::LeftButton, {}, QPoint(3, d.first->height() / 2));
    EXPECT_EQ(d.first->selectedText(), "");
}

TEST(NumberBox, PlainTextBoxesCanSelectOnFocusToo)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new QLineEdit("이름", &dialog);
    auto *other = new QLineEdit(&dialog);
    layout->addWidget(text);
    layout->addWidget(other);
    platform::selectAllOnFocus(text);
    platform::selectAllOnFocus(text); // wiring twice is harmless
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    (void)QTest::qWaitForWindowActive(&dialog);
    ASSERT_TRUE(testsupport::isActive(dialog));
    other->setFocus();
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(3, text->height() / 2));
    ASSERT_TRUE(text->hasFocus());
    EXPECT_EQ(text->selectedText(), "이름");
    other->setFocus();
    // A focus reason other than a mouse click or Tab still selects all, once `selectAllOnFocus` is
    // wired.
    text->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(text->selectedText(), "이름");
}

TEST(NumberBox, HexModeAndRange)
{
    Dialog d;
    d.first->setHexMode(true);
    d.focus(d.first);
    // Lowercase hex digits come out in uppercase, and "g" and "-" are dropped: "1fg-" ends as
    // "1F", value 31.
    QTest::keyClicks(d.first, "1fg-");
    EXPECT_EQ(d.first->text(), "1F");
    EXPECT_EQ(d.first->value(), 0x1F);
    // The "x" makes the whole paste refused, so "1F" stays.
    pasteInto(d.first, "0x2");
    EXPECT_EQ(d.first->text(), "1F");

    d.second->setRange(1, 255);
    d.focus(d.second);
    // The typed "999" is held until focus leaves. Only then is it pulled down to the range's top,
    // 255.
    QTest::keyClicks(d.second, "999");
    d.focus(d.first);
    EXPECT_EQ(d.second->text(), "255");
    d.second->clear();
    d.focus(d.second);
    d.focus(d.first);
    EXPECT_EQ(d.second->text(), "1"); // "0" pulled up to the range

    d.second->clearRange();
    d.second->setValue(123456);
    EXPECT_EQ(d.second->value(), 123456);
}

TEST(NumberBox, TakesNoInputMethodComposition)
{
    NumberBox box;
    // With input-method composition off, an IME cannot compose non-digit text into the box.
    EXPECT_FALSE(box.testAttribute(Qt::WA_InputMethodEnabled));
}

TEST(NumberBoxHandlers, FilterDigitKeyKeepsDigitsAndBackspaceOnly)
{
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(platform::filterDigitKey(c), (c >= '0' && c <= '9') || c == 8) << c;
}

TEST(NumberBoxHandlers, ZeroIfEmptyAndSelectAllOnAPlainLineEdit)
{
    QLineEdit box;
    platform::zeroIfEmpty(&box);
    EXPECT_EQ(box.text(), "0");
    box.setText("-");
    // Only empty text becomes "0"; a non-digit "-" is left as it is.
    platform::zeroIfEmpty(&box);
    EXPECT_EQ(box.text(), "-");
    platform::selectAllText(&box);
    EXPECT_EQ(box.selectedText(), "-");
    // A null box must be tolerated without a crash.
    platform::zeroIfEmpty(nullptr);
}

} // namespace
