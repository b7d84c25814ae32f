/*
 * Covers the two room lists and the address-box modes. A room pick writes the home URL with one
 * room number and the row's note; the header resets the address; primary row 1 widens the window
 * only when the box holds exactly the administrator code. Switching online users swaps the shown
 * list, and returning to read-only reapplies the hidden primary pick. The helpers reach each mode
 * through clicks and keys as a user would.
 */
#include "support/boxlook.h"
#include "support/listpick.h"
#include "support/shownmainwindow.h"

#include "ui_mainwindow.h"

#include "app/notes/roomnotetables.h"
#include "toolkit/windowgeometry.h"

#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// Replaces the address box's text by typing, as the user would.
void typeAddress(Ui::MainWindow& ui, const QString& text)
{
    // Select-all then Delete clears whatever the box holds, so the text replaces it rather than
    // appending; typing needs an editable box, and an empty text leaves the box empty.
    QTest::mouseClick(ui.AddressBox, Qt::LeftButton);
    QTest::keyClick(ui.AddressBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(ui.AddressBox, Qt::Key_Delete);
    QTest::keyClicks(ui.AddressBox, text);
}

enum Mode { ReadOnly, Editable, RoomNumber, ListReset };

// Brings the address box into a mode through the user's clicks.
void enterMode(Ui::MainWindow& ui, Mode mode)
{
    switch (mode) {
    // The start state, so no clicks are needed.
    case ReadOnly:
        break;
    case Editable:
        QTest::mouseClick(ui.ReadOnlyCheck, Qt::LeftButton);
        break;
    case RoomNumber:
        QTest::mouseClick(ui.RoomNumberCheck, Qt::LeftButton);
        break;
    // Room-number mode, then the primary list is dropped down and closed with Escape without
    // choosing a row.
    case ListReset:
        QTest::mouseClick(ui.RoomNumberCheck, Qt::LeftButton);
        QTest::mouseClick(ui.RoomListPrimary, Qt::LeftButton); // drops the list down
        QTest::keyClick(ui.RoomListPrimary->view(), Qt::Key_Escape);
        break;
    }
}

} // namespace

class TestRoomLists : public QObject
{
    Q_OBJECT

private slots:
    void roomPickWritesNoteAndOneRoomNumber_data();
    void roomPickWritesNoteAndOneRoomNumber();
    void headerPickResetsAddressAndKeepsNote();
    void administratorCode_data();
    void administratorCode();
    void administratorCodeForARoomNumberIsResetByThePress();
    void secondaryPickInRoomNumberMode();
    void onlineUsersSwitchesTheShownList();
    void returnToReadOnlyReappliesHiddenPrimary_data();
    void returnToReadOnlyReappliesHiddenPrimary();
};

void TestRoomLists::roomPickWritesNoteAndOneRoomNumber_data()
{
    // Each case gives the list, the row, text typed first (empty: none) and how many times the row
    // is picked.
    QTest::addColumn<bool>("secondary");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("picks");

    QTest::newRow("primary first room") << false << 2 << QString() << 1;
    QTest::newRow("primary last room over a typed address") << false << 33 << QStringLiteral("http://x.test/9") << 1;
    // A repeat pick must not append a second room number.
    QTest::newRow("primary room picked again") << false << 7 << QString() << 2;
    QTest::newRow("primary room with the blank note") << false << 17 << QString() << 1;
    QTest::newRow("secondary room") << true << 1 << QString() << 1;
    QTest::newRow("secondary room over a typed text") << true << 26 << QStringLiteral(" 42 ") << 2;
}

void TestRoomLists::roomPickWritesNoteAndOneRoomNumber()
{
    QFETCH(bool, secondary);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(int, picks);

    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QComboBox* list = ui.RoomListPrimary;
    auto table = PrimaryRoomNoteTable();
    if (secondary) {
        // The click unticks online users, which shows the secondary list.
        QTest::mouseClick(ui.OnlineUsersCheck, Qt::LeftButton);
        list = ui.RoomListSecondary;
        table = SecondaryRoomNoteTable();
    }
    if (!typed.isEmpty()) {
        enterMode(ui, Editable);
        typeAddress(ui, typed);
    }
    for (int i = 0; i < picks; ++i) {
        // Reset before each pick, so each pick must write the note again.
        ui.NoteBox->setPlainText(QStringLiteral("earlier note"));
        pickListItem(list, row);
        // The typed text is replaced, not kept: the box holds only the home URL and this row's
        // room number.
        QCOMPARE(ui.AddressBox->text(), w.window.HomeUrl() + table[std::size_t(row)].roomNumber.toString());
        QCOMPARE(ui.NoteBox->toPlainText(), shownNote(table[std::size_t(row)].note));
    }
    // The note went into the box although it lies beyond the narrow window.
    QCOMPARE(outerSize(&w.window).width(), MainWindow::kNormalWidth);
    // The note box starts beyond the window's width, outside what is shown.
    QVERIFY(ui.NoteBox->x() >= w.window.width());
    QVERIFY(w.fakes.urlOpener.opened.isEmpty());
}

void TestRoomLists::headerPickResetsAddressAndKeepsNote()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    pickListItem(ui.RoomListPrimary, 5);
    const QString note = ui.NoteBox->toPlainText();
    enterMode(ui, Editable);
    typeAddress(ui, QStringLiteral("typed"));

    // The header replaces typed text with the home URL and keeps room 5's note.
    pickListItem(ui.RoomListPrimary, 0);
    QCOMPARE(ui.AddressBox->text(), w.window.HomeUrl());
    QCOMPARE(ui.NoteBox->toPlainText(), note);
}

void TestRoomLists::administratorCode_data()
{
    // Each case gives the mode, the text typed, and whether picking row 1 widens the window; any
    // change of case or blanks, a part of the code, or empty text does not widen.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("widens");

    QTest::newRow("editable, the code") << int(Editable) << QStringLiteral("Open Sesame 7") << true;
    QTest::newRow("list reset, the code") << int(ListReset) << QStringLiteral("Open Sesame 7") << true;
    QTest::newRow("other case") << int(Editable) << QStringLiteral("open sesame 7") << false;
    QTest::newRow("leading blank") << int(Editable) << QStringLiteral(" Open Sesame 7") << false;
    QTest::newRow("trailing blank") << int(Editable) << QStringLiteral("Open Sesame 7 ") << false;
    QTest::newRow("part of it") << int(Editable) << QStringLiteral("Open Sesame") << false;
    QTest::newRow("empty") << int(Editable) << QString() << false;
}

void TestRoomLists::administratorCode()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(bool, widens);

    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    ui.NoteBox->setPlainText(QStringLiteral("earlier note"));
    enterMode(ui, Mode(mode));
    typeAddress(ui, typed);
    const BoxLook look = lookOf(ui.AddressBox);
    // Recorded so that a widening pick must set the read-only tick and any other pick must leave
    // it as it was.
    const bool ticked = ui.ReadOnlyCheck->isChecked();

    pickListItem(ui.RoomListPrimary, 1);

    const QSize size = outerSize(&w.window);
    QCOMPARE(size, QSize(widens ? MainWindow::kFullWidth : MainWindow::kNormalWidth, MainWindow::kHeight));
    QCOMPARE(ui.ReadOnlyCheck->isChecked(), widens || ticked);
    // Only the tick, not the read-only look.
    QCOMPARE(lookOf(ui.AddressBox), look.withText(w.window.HomeUrl()));
    QCOMPARE(ui.NoteBox->toPlainText(), QStringLiteral("earlier note"));
    if (widens) {
        // The version box's right edge fits inside the widened window.
        QVERIFY(ui.FetchedVersionBox->x() + ui.FetchedVersionBox->width() <= w.window.width());
        // Any other pick treats the code as any text: it is replaced.
        typeAddress(ui, typed);
        pickListItem(ui.RoomListPrimary, 3);
        QCOMPARE(ui.AddressBox->text(), w.window.HomeUrl() + PrimaryRoomNoteTable()[3].roomNumber.toString());
    }
}

void TestRoomLists::administratorCodeForARoomNumberIsResetByThePress()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    enterMode(ui, RoomNumber);
    // The code comes from the test settings, so this case follows whatever code is configured.
    typeAddress(ui, testSettings().adminCode);

    pickListItem(ui.RoomListPrimary, 1);

    // In room-number mode the code does not widen; the press resets the address, unticks
    // room-number, and leaves the box editable.
    QCOMPARE(outerSize(&w.window), QSize(MainWindow::kNormalWidth, MainWindow::kHeight));
    QCOMPARE(ui.AddressBox->text(), w.window.HomeUrl());
    QVERIFY(!ui.RoomNumberCheck->isChecked());
    QVERIFY(!ui.AddressBox->isReadOnly());
}

void TestRoomLists::secondaryPickInRoomNumberMode()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QTest::mouseClick(ui.OnlineUsersCheck, Qt::LeftButton);
    enterMode(ui, RoomNumber);
    const BoxLook look = lookOf(ui.AddressBox);

    pickListItem(ui.RoomListSecondary, 4);

    // In room-number mode a secondary pick writes home URL plus room number and keeps the look.
    QCOMPARE(lookOf(ui.AddressBox),
             look.withText(w.window.HomeUrl() + SecondaryRoomNoteTable()[4].roomNumber.toString()));
    QVERIFY(ui.RoomNumberCheck->isChecked());
    QVERIFY(!ui.ReadOnlyCheck->isChecked());
    // Pins that look: not read-only, with the mode's colour and 14-point size.
    QCOMPARE(look.withText(QString()), (BoxLook{QString(), false, 0xFF0000, 14}));
}

void TestRoomLists::onlineUsersSwitchesTheShownList()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    pickListItem(ui.RoomListPrimary, 9);
    const QString note = ui.NoteBox->toPlainText();
    const QRect primaryPlace = ui.RoomListPrimary->geometry();
    QCOMPARE(primaryPlace, QRect(88, 80, 185, 20));

    // Unticking shows the secondary list at the primary's place at its header, keeps primary row
    // 9, resets the address, keeps the note and moves focus to the sink box.
    QTest::mouseClick(ui.OnlineUsersCheck, Qt::LeftButton); // unticked
    QVERIFY(ui.RoomListSecondary->isVisible());
    QVERIFY(!ui.RoomListPrimary->isVisible());
    QCOMPARE(ui.RoomListSecondary->geometry(), primaryPlace);
    QCOMPARE(ui.RoomListSecondary->currentIndex(), 0);
    QCOMPARE(ui.RoomListSecondary->currentText(), QStringLiteral("请选择以下帐号↓"));
    QCOMPARE(ui.RoomListPrimary->currentIndex(), 9);
    QCOMPARE(ui.AddressBox->text(), w.window.HomeUrl());
    QCOMPARE(ui.NoteBox->toPlainText(), note);
    QCOMPARE(QApplication::focusWidget(), ui.FocusSinkBox);

    pickListItem(ui.RoomListSecondary, 2);
    // Ticking again resets the primary list to its header, keeps secondary row 2, resets the
    // address, and leaves the read-only mode with room-number unticked.
    QTest::mouseClick(ui.OnlineUsersCheck, Qt::LeftButton); // ticked again
    QVERIFY(ui.RoomListPrimary->isVisible());
    QVERIFY(!ui.RoomListSecondary->isVisible());
    QCOMPARE(ui.RoomListPrimary->currentIndex(), 0);
    QCOMPARE(ui.RoomListPrimary->geometry(), primaryPlace);
    QCOMPARE(ui.RoomListSecondary->geometry(), primaryPlace);
    QCOMPARE(ui.RoomListSecondary->currentIndex(), 2);
    QCOMPARE(ui.AddressBox->text(), w.window.HomeUrl());
    QCOMPARE(QApplication::focusWidget(), ui.FocusSinkBox);
    QVERIFY(ui.ReadOnlyCheck->isChecked());
    QVERIFY(!ui.RoomNumberCheck->isChecked());
}

void TestRoomLists::returnToReadOnlyReappliesHiddenPrimary_data()
{
    QTest::addColumn<bool>("throughRoomNumber");
    QTest::newRow("read-only box") << false;
    QTest::newRow("room-number box") << true;
}

// The primary pick is made, the primary list is hidden by a secondary pick, then the mode is left
// and entered again by two clicks on either check.
void TestRoomLists::returnToReadOnlyReappliesHiddenPrimary()
{
    QFETCH(bool, throughRoomNumber);

    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    pickListItem(ui.RoomListPrimary, 12);
    QTest::mouseClick(ui.OnlineUsersCheck, Qt::LeftButton); // the primary list hides
    pickListItem(ui.RoomListSecondary, 1);

    QCheckBox* check = throughRoomNumber ? ui.RoomNumberCheck : ui.ReadOnlyCheck;
    QTest::mouseClick(check, Qt::LeftButton);
    QTest::mouseClick(check, Qt::LeftButton); // back to read-only

    const RoomNoteRow& room = PrimaryRoomNoteTable()[12];
    // Back in read-only mode the box shows primary room 12 again, read-only, with that mode's
    // colour and 9-point size, and the note box holds that room's note.
    QCOMPARE(lookOf(ui.AddressBox), (BoxLook{w.window.HomeUrl() + room.roomNumber.toString(), true, 0x0000FF, 9}));
    QCOMPARE(ui.NoteBox->toPlainText(), shownNote(room.note));
}

QTEST_MAIN(TestRoomLists)
#include "tst_roomlists.moc"
