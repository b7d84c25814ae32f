/*
 * Drives the player list in a shown main window with fake URL opening and message boxes, and
 * checks what each pick does to the address box, the note box, the opened URLs and the notices,
 * with or without the jump-to-page tick. The pick cases are data-driven. The other slots cover
 * repeat picks, reading the profile prefix at each pick, ticking after a pick, the header in
 * room-number mode, and the order of note and notice.
 */
#include "support/listpick.h"
#include "support/shownmainwindow.h"

#include "ui_mainwindow.h"

#include "app/notes/playernotetable.h"
#include "toolkit/controls.h"

#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// Written into the note box before a pick, so a pick that leaves the note alone can be told from
// one that writes it.
const QString kEarlierNote = QStringLiteral("earlier note");

} // namespace

class TestPlayerList : public QObject
{
    Q_OBJECT

private slots:
    void pick_data();
    void pick();
    void pickingTheShownEntryAgainActsAgain();
    void profilePrefixIsReadAtEveryPick();
    void tickingAfterAPickOpensNothing();
    void headerInRoomNumberModeKeepsTheModesLook();
    void separatorBlanksTheNoteBeforeTheNotice();
};

void TestPlayerList::pick_data()
{
    // Each case gives the list row, whether jump-to-page is ticked, the URLs expected to open in
    // order, and whether a notice appears; no unticked case opens anything.
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("jump");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("notice");

    const auto table = PlayerNoteTable();
    // Profile rows expect this prefix followed by the row's user number.
    const QString profile = QStringLiteral(
        "https://lumora.test/cterm/ssr/profile/pc/views/ssrindex.html?page=userinfo&userId=");
    const QStringList none;

    QTest::newRow("header, ticked") << 0 << true << none << false;
    QTest::newRow("guild, unticked") << 1 << false << none << false;
    QTest::newRow("guild, ticked") << 1 << true << QStringList{QStringLiteral("https://lumora.test/index.php?action=clan&id=10482")} << false;
    QTest::newRow("second guild, ticked") << 2 << true << QStringList{QStringLiteral("https://lumora.test/index.php?action=clan&id=27315")} << false;
    QTest::newRow("separator, unticked") << 3 << false << none << false;
    QTest::newRow("separator, ticked") << 3 << true << none << true;
    QTest::newRow("first player, unticked") << 4 << false << none << false;
    QTest::newRow("first player, ticked") << 4 << true << QStringList{profile + table[4].userNumber.toString()} << false;
    QTest::newRow("player with the blank note, ticked") << 6 << true << QStringList{profile + table[6].userNumber.toString()} << false;
    QTest::newRow("follows page over http") << 8 << true
        << QStringList{QStringLiteral("http://lumora.test/index.php?action=userFollows&id=67733588")} << false;
    QTest::newRow("last player, ticked") << 78 << true << QStringList{profile + table[78].userNumber.toString()} << false;
}

void TestPlayerList::pick()
{
    QFETCH(int, row);
    QFETCH(bool, jump);
    QFETCH(QStringList, opened);
    QFETCH(bool, notice);

    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    // Nothing is selected at first, so a first pick of any row, row 0 included, is a change of
    // index.
    QCOMPARE(ui.PlayerList->currentIndex(), -1);
    QCOMPARE(ui.PlayerList->count(), 79);
    ui.NoteBox->setPlainText(kEarlierNote);
    // The room pick puts a room address into the box, so a header reset to the home URL is visible
    // and other picks must leave that text as it is.
    pickListItem(ui.RoomListPrimary, 2); // the address box holds a room
    if (jump)
        QTest::mouseClick(ui.JumpToPageCheck, Qt::LeftButton);
    // Written again after the room pick, because that pick writes its own note.
    ui.NoteBox->setPlainText(kEarlierNote);
    const QString address = ui.AddressBox->text();

    pickListItem(ui.PlayerList, row);

    const PlayerNoteRow& entry = PlayerNoteTable()[std::size_t(row)];
    // The header resets the address and keeps the note; every other row keeps the address and
    // writes its note as `shownNote` shows it.
    if (row == 0) {
        QCOMPARE(ui.AddressBox->text(), w.window.HomeUrl());
        QCOMPARE(ui.NoteBox->toPlainText(), kEarlierNote);
    } else {
        QCOMPARE(ui.AddressBox->text(), address);
        QCOMPARE(ui.NoteBox->toPlainText(), shownNote(entry.note));
    }
    QCOMPARE(w.fakes.urlOpener.opened, opened);
    // Only the ticked separator shows a notice, owned by the main window.
    QCOMPARE(w.fakes.messageBoxes.shown.size(), notice ? 1 : 0);
    if (notice) {
        QCOMPARE(w.fakes.messageBoxes.shown[0].text, QStringLiteral("信息不存在"));
        QCOMPARE(w.fakes.messageBoxes.shown[0].owner.data(), &w.window);
    }
    QCOMPARE(ui.PlayerList->currentIndex(), row);
    // A pick leaves the jump tick as it was.
    QCOMPARE(ui.JumpToPageCheck->isChecked(), jump);
}

// Picking the row already shown still acts: the note is rewritten and the same page opens a second
// time.
void TestPlayerList::pickingTheShownEntryAgainActsAgain()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QTest::mouseClick(ui.JumpToPageCheck, Qt::LeftButton);
    pickListItem(ui.PlayerList, 2);
    ui.NoteBox->setPlainText(kEarlierNote);
    pickListItem(ui.PlayerList, 2);
    QCOMPARE(ui.NoteBox->toPlainText(), shownNote(PlayerNoteTable()[2].note));
    QCOMPARE(w.fakes.urlOpener.opened.size(), 2);
    QCOMPARE(w.fakes.urlOpener.opened[0], w.fakes.urlOpener.opened[1]);
}

// Three picks of row 5 open with the default prefix, then the edited prefix, then only the number
// once the box is cleared, so the prefix is read from the box at each pick.
void TestPlayerList::profilePrefixIsReadAtEveryPick()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QTest::mouseClick(ui.JumpToPageCheck, Qt::LeftButton);
    const QString number = PlayerNoteTable()[5].userNumber.toString();

    pickListItem(ui.PlayerList, 5);
    ui.ProfilePrefixBox->setText(QStringLiteral("https://mirror.test/p?id="));
    pickListItem(ui.PlayerList, 5);
    ui.ProfilePrefixBox->clear();
    pickListItem(ui.PlayerList, 5);

    QCOMPARE(w.fakes.urlOpener.opened,
             (QStringList{w.window.ProfilePrefix() + number, QStringLiteral("https://mirror.test/p?id=") + number,
                          number}));
}

// Ticking after a pick opens nothing for that pick; only the next pick opens a page.
void TestPlayerList::tickingAfterAPickOpensNothing()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    pickListItem(ui.PlayerList, 10);
    QTest::mouseClick(ui.JumpToPageCheck, Qt::LeftButton);
    QVERIFY(w.fakes.urlOpener.opened.isEmpty());
    pickListItem(ui.PlayerList, 10);
    QCOMPARE(w.fakes.urlOpener.opened.size(), 1);
}

// In room-number mode the address box is editable and takes the mode's colour and point size; a
// header pick replaces the typed text with the home URL but keeps that look and the tick.
void TestPlayerList::headerInRoomNumberModeKeepsTheModesLook()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QTest::mouseClick(ui.RoomNumberCheck, Qt::LeftButton);
    QTest::mouseClick(ui.AddressBox, Qt::LeftButton);
    QTest::keyClicks(ui.AddressBox, QStringLiteral("123"));

    pickListItem(ui.PlayerList, 0);

    QCOMPARE(ui.AddressBox->text(), w.window.HomeUrl());
    QVERIFY(!ui.AddressBox->isReadOnly());
    QCOMPARE(textColour(ui.AddressBox), 0xFF0000u);
    QCOMPARE(fontPointSize(ui.AddressBox), 14);
    QVERIFY(ui.RoomNumberCheck->isChecked());
}

void TestPlayerList::separatorBlanksTheNoteBeforeTheNotice()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QTest::mouseClick(ui.JumpToPageCheck, Qt::LeftButton);
    pickListItem(ui.PlayerList, 4);
    QString noteWhileShown;
    // Captures the note box at the moment the notice appears.
    w.fakes.messageBoxes.onShow = [&] { noteWhileShown = ui.NoteBox->toPlainText(); };

    pickListItem(ui.PlayerList, 3);

    // The blank note is already in the box, shown with a plain newline, before the notice,
    // replacing row 4's note.
    QCOMPARE(noteWhileShown, QStringLiteral(" \n "));
    QCOMPARE(w.fakes.messageBoxes.shown.size(), 1);
}

QTEST_MAIN(TestPlayerList)
#include "tst_playerlist.moc"
