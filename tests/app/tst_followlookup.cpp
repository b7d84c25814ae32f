/*
 * Tests the main window's follow-ID box: its placeholder and entry looks, its white background
 * under any palette, what happens to typed text when the focus leaves and returns, and how a
 * lookup is started. Every test builds its own ShownMainWindow and drives it with QTest mouse and
 * key events. Looks are compared whole through lookOf against kPlaceholderLook or entryLook. A
 * lookup is checked through w.fakes.urlOpener.opened, which must hold exactly the addresses
 * opened, in order. enterText is the one entry path the tests share: a click into the box, then
 * typing or pasting.
 */
#include "support/boxlook.h"
#include "support/shownmainwindow.h"

#include "ui_mainwindow.h"

#include "toolkit/controls.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// The text an unfocused, empty box shows. A box that holds exactly this text is emptied when it
// takes the focus again, as the row "the placeholder itself" checks.
const QString kPlaceholder = QStringLiteral("<请输入LumoraID查关注>");
// The opened address is this prefix with the box's text appended unchanged. For example, "5201314"
// opens kFollows + "5201314", and "张三&x=1#" goes in with nothing escaped.
const QString kFollows = QStringLiteral("http://lumora.test/index.php?action=userFollows&id=");
// Used in place of kFollows once SecondSiteFollowsCheck is ticked.
const QString kSecondFollows = QStringLiteral("https://zentra.test/index.php?action=userFollows&id=");

// Compared whole against lookOf, so text, flag, colour and size must all match the unfocused
// placeholder state.
const BoxLook kPlaceholderLook{kPlaceholder, false, 0x808080, 9};

// The look of a box that has the focus or holds typed text. Only the text varies between cases;
// the flag, the black colour and the size 14 stay fixed.
BoxLook entryLook(const QString& text)
{
    return {text, false, 0x000000, 14};
}

// Clicks into the box and types; a long or non-ASCII text is pasted.
void enterText(QLineEdit* box, const QString& text)
{
    // The click comes first, so that the box has the focus and has dropped its placeholder before
    // any text arrives.
    QTest::mouseClick(box, Qt::LeftButton);
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // Pasting through the clipboard keeps the 100000-character row to one key event instead of one
    // event per character.
    if (text.size() > 100 || !ascii) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(box, text);
    }
}

// Stored in the test rows as an int and cast back in lookUp; Button is the only value that does
// not send its key to the box.
enum Trigger { Button, Enter, KeypadEnter, CtrlEnter, ShiftEnter, AltEnter };

} // namespace

class TestFollowLookup : public QObject
{
    Q_OBJECT

private slots:
    void placeholderGivesWayToEntry();
    void boxStaysWhiteUnderADarkPalette();
    void typedTextStaysWhenLeaving_data();
    void typedTextStaysWhenLeaving();
    void lookUp_data();
    void lookUp();
    void heldEnterOpensOncePerRepeat();
    void secondSiteCheckHandsTheFocusOn();
    void contextMenuKeepsTheEntryState();
};

void TestFollowLookup::placeholderGivesWayToEntry()
{
    ShownMainWindow w;
    QLineEdit* box = w.window.ui().FollowIdBox;
    // A new window's box has no focus, so it shows the placeholder.
    QCOMPARE(lookOf(box), kPlaceholderLook);

    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(lookOf(box), entryLook(QString()));
    // Tab moves the focus out of the box; the box is still empty, so the placeholder comes back.
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
    QCOMPARE(lookOf(box), kPlaceholderLook);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(lookOf(box), entryLook(QString()));
}

void TestFollowLookup::boxStaysWhiteUnderADarkPalette()
{
    // The application palette is restored by the scope guard even when a check below ends the test
    // early.
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });

    ShownMainWindow w;
    QLineEdit* box = w.window.ui().FollowIdBox;
    // The box's base stays white against the black palette, both before and after it takes the
    // focus.
    QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(textColour(box), 0x000000u);
}

void TestFollowLookup::typedTextStaysWhenLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterReturning");

    QTest::newRow("number") << QStringLiteral("123") << QStringLiteral("123");
    QTest::newRow("blanks") << QStringLiteral("  ") << QStringLiteral("  ");
    // After Tab the typed placeholder is still shown in the entry look, but clicking back in
    // empties the box, because its text equals kPlaceholder exactly.
    QTest::newRow("the placeholder itself") << kPlaceholder << QString();
}

void TestFollowLookup::typedTextStaysWhenLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, afterReturning);

    ShownMainWindow w;
    QLineEdit* box = w.window.ui().FollowIdBox;
    enterText(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(lookOf(box), entryLook(typed));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(lookOf(box), entryLook(afterReturning));
}

void TestFollowLookup::lookUp_data()
{
    QTest::addColumn<bool>("secondSite");
    QTest::addColumn<bool>("enterBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<QString>("opened");

    // At this length enterText takes the clipboard path.
    const QString longText(100000, u'9');
    QTest::newRow("number, button") << false << true << "5201314" << int(Button) << kFollows + "5201314";
    QTest::newRow("number, Enter, second site") << true << true << "5201314" << int(Enter) << kSecondFollows + "5201314";
    QTest::newRow("number, button, second site") << true << true << "88" << int(Button) << kSecondFollows + "88";
    QTest::newRow("blanks kept, keypad Enter") << false << true << " 12 " << int(KeypadEnter) << kFollows + " 12 ";
    QTest::newRow("not digits, Ctrl+Enter") << false << true << "张三&x=1#" << int(CtrlEnter) << kFollows + "张三&x=1#";
    QTest::newRow("placeholder typed, Shift+Enter") << false << true << kPlaceholder << int(ShiftEnter)
                                                    << kFollows + kPlaceholder;
    // With the empty box focused, a key opens the bare prefix.
    QTest::newRow("empty box, Alt+Enter") << false << true << "" << int(AltEnter) << kFollows;
    QTest::newRow("empty box, Enter, second site") << true << true << "" << int(Enter) << kSecondFollows;
    // The button, which is clicked outside the box, appends the placeholder text instead, the same
    // as when the box was never entered.
    QTest::newRow("empty box, button") << false << true << "" << int(Button) << kFollows + kPlaceholder;
    QTest::newRow("never entered, button") << false << false << "" << int(Button) << kFollows + kPlaceholder;
    QTest::newRow("100000 characters, Enter") << true << true << longText << int(Enter) << kSecondFollows + longText;
}

void TestFollowLookup::lookUp()
{
    QFETCH(bool, secondSite);
    QFETCH(bool, enterBox);
    QFETCH(QString, typed);
    QFETCH(int, trigger);
    QFETCH(QString, opened);

    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QLineEdit* box = ui.FollowIdBox;
    // Ticking the check moves the focus away from the box (see secondSiteCheckHandsTheFocusOn), so
    // it happens before enterText clicks back in.
    if (secondSite)
        QTest::mouseClick(ui.SecondSiteFollowsCheck, Qt::LeftButton);
    if (enterBox)
        enterText(box, typed);

    switch (Trigger(trigger)) {
    case Button:
        QTest::mouseClick(ui.FollowLookupButton, Qt::LeftButton);
        break;
    case Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case KeypadEnter:
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case CtrlEnter:
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        break;
    case ShiftEnter:
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        break;
    case AltEnter:
        QTest::keyClick(box, Qt::Key_Return, Qt::AltModifier);
        break;
    }

    // Exactly one address is opened, whichever trigger was used.
    QCOMPARE(w.fakes.urlOpener.opened, QStringList{opened});
    if (trigger != Button) {
        // The key stopped before the box: nothing inserted, nothing lost.
        QCOMPARE(box->text(), typed);
        QVERIFY(box->hasFocus());
    }
}

void TestFollowLookup::heldEnterOpensOncePerRepeat()
{
    ShownMainWindow w;
    QLineEdit* box = w.window.ui().FollowIdBox;
    enterText(box, QStringLiteral("42"));
    for (int i = 0; i < 3; ++i) {
        // The last argument marks every press after the first as an auto-repeat; each one still
        // opens the address, so three presses give three entries.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), i > 0);
        QApplication::sendEvent(box, &press);
    }
    QCOMPARE(w.fakes.urlOpener.opened, QStringList(3, kFollows + QStringLiteral("42")));
    // No "\r" is inserted by the repeats.
    QCOMPARE(box->text(), QStringLiteral("42"));
}

void TestFollowLookup::secondSiteCheckHandsTheFocusOn()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QTest::mouseClick(ui.FollowIdBox, Qt::LeftButton);
    QCOMPARE(lookOf(ui.FollowIdBox), entryLook(QString()));

    QTest::mouseClick(ui.SecondSiteFollowsCheck, Qt::LeftButton);

    QVERIFY(ui.SecondSiteFollowsCheck->isChecked());
    // The check hands the focus to FocusSinkBox, so the empty box leaves the entry look and shows
    // the placeholder again.
    QCOMPARE(QApplication::focusWidget(), ui.FocusSinkBox);
    QCOMPARE(lookOf(ui.FollowIdBox), kPlaceholderLook);
    QVERIFY(w.fakes.urlOpener.opened.isEmpty());
}

void TestFollowLookup::contextMenuKeepsTheEntryState()
{
    ShownMainWindow w;
    QLineEdit* box = w.window.ui().FollowIdBox;
    QTest::mouseClick(box, Qt::LeftButton);
    QGuiApplication::clipboard()->setText(QStringLiteral("777"));

    // The box's own menu takes no keyboard focus from it: "粘贴" pastes into
    // the empty entry box.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &request);
    // The box's context menu is found as the active popup.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // While the menu is open, the box keeps its entry look and does not turn back into the
    // placeholder.
    QCOMPARE(lookOf(box), entryLook(QString()));
    const QList<QAction*> actions = menu->actions();
    const QString pasteKeys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    // The paste action is found by its label ending with the platform's text for the Paste
    // shortcut, so the match does not depend on the menu's language.
    const auto paste = std::find_if(actions.cbegin(), actions.cend(),
                                    [&](const QAction* a) { return a->text().endsWith(pasteKeys); });
    QVERIFY(paste != actions.cend());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*paste).center());
    // The test waits, retrying, until the menu has closed before it looks at the box.
    QTRY_VERIFY(!QApplication::activePopupWidget());

    QCOMPARE(lookOf(box), entryLook(QStringLiteral("777")));
    QVERIFY(box->hasFocus());
    // Enter after the paste opens kFollows + "777": the pasted text is what the lookup uses.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(w.fakes.urlOpener.opened, QStringList{kFollows + QStringLiteral("777")});
}

QTEST_MAIN(TestFollowLookup)
#include "tst_followlookup.moc"
