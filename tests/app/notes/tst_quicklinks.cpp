/*
 * Drives the quick-link list, which takes the player list's place while other platforms is ticked,
 * and checks each pick's effects. With the tick a row opens its open address; without it the row
 * writes its fill address into the address box. Follows rows also write a note, and the header
 * resets the address either way. Other slots cover repeat picks, room-number mode and swapping the
 * two lists.
 */
#include "support/listpick.h"
#include "support/shownmainwindow.h"

#include "ui_mainwindow.h"

#include "app/notes/playernotetable.h"
#include "app/notes/quicklinktable.h"
#include "toolkit/controls.h"
#include "toolkit/windowgeometry.h"

#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

const QString kEarlierNote = QStringLiteral("earlier note");
// Set before each pick, so an address the pick leaves alone can be recognised.
const QString kRoomAddress = QStringLiteral("https://lumora.test/777");

// The quick links in view, the address box holding a room address.
void showQuickLinks(Ui::MainWindow& ui, bool jump)
{
    // The note is written before the clicks, so later only a pick can change it.
    ui.NoteBox->setPlainText(kEarlierNote);
    QTest::mouseClick(ui.OtherPlatformsCheck, Qt::LeftButton);
    if (jump)
        QTest::mouseClick(ui.JumpToPageCheck, Qt::LeftButton);
}

} // namespace

class TestQuickLinks : public QObject
{
    Q_OBJECT

private slots:
    void pick_data();
    void pick();
    void pickingTheShownEntryAgainActsAgain();
    void fillAddressInRoomNumberModeStaysInThatMode();
    void otherPlatformsSwapsTheLists();
};

void TestQuickLinks::pick_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("jump");
    QTest::addColumn<QStringList>("opened");
    // An empty value means the box must still hold `kRoomAddress`.
    QTest::addColumn<QString>("address"); // empty: unchanged
    QTest::addColumn<bool>("writesNote");

    const QStringList none;
    const QString unchanged;
    const QString home = QStringLiteral("https://lumora.test/");
    auto open = [](const char* address) { return QStringList{QString::fromUtf8(address)}; };

    // Row 0 resets to the home address whether or not the tick is set, and opens nothing.
    QTest::newRow("0 ticked") << 0 << true << none << home << false;
    QTest::newRow("0 unticked") << 0 << false << none << home << false;
    // Ticked rows open their page and leave the address; unticked rows write the fill address.
    QTest::newRow("1 ticked") << 1 << true << open("https://ks.test") << unchanged << false;
    QTest::newRow("1 unticked") << 1 << false << none << QStringLiteral("https://ks.test") << false;
    QTest::newRow("2 ticked") << 2 << true << open("https://huya.test") << unchanged << false;
    QTest::newRow("2 unticked") << 2 << false << none << QStringLiteral("https://huya.test") << false;
    QTest::newRow("3 ticked") << 3 << true << open("https://zentra.test/") << unchanged << false;
    QTest::newRow("3 unticked") << 3 << false << none << QStringLiteral("http://zentra.test") << false;
    QTest::newRow("4 ticked") << 4 << true << open("http://qiqi.test/room.html?roomid=880126") << unchanged << false;
    QTest::newRow("4 unticked") << 4 << false << none << QStringLiteral("http://qiqi.test") << false;
    QTest::newRow("5 ticked") << 5 << true
        << open("https://haixiu.test/sresource/html/haixiusearch.html?searchKey=%25E6%2599%259A%25E9%25A3%258E")
        << unchanged << false;
    QTest::newRow("5 unticked") << 5 << false << none << QStringLiteral("https://haixiu.test") << false;
    QTest::newRow("6 ticked") << 6 << true << open("https://haixiu.test/u/25307211_2") << unchanged << false;
    QTest::newRow("6 unticked") << 6 << false << none << QStringLiteral("http://haixiu.test/2550974") << false;
    QTest::newRow("8 unticked") << 8 << false << none << QStringLiteral("https://haixiu.test/2121102") << false;
    QTest::newRow("9 ticked") << 9 << true << open("https://haixiu.test/u/75954096_2") << unchanged << false;
    QTest::newRow("10 ticked") << 10 << true << open("https://zentra.test/1198582") << unchanged << false;
    // Row 10 has no fill address, so without the tick it changes nothing.
    QTest::newRow("10 unticked") << 10 << false << none << unchanged << false;
    // The no-action rows do nothing even when ticked.
    QTest::newRow("11 ticked") << 11 << true << none << unchanged << false;
    QTest::newRow("16 ticked") << 16 << true << none << unchanged << false;
    // Follows rows write their note with or without the tick but open only with it.
    QTest::newRow("17 unticked") << 17 << false << none << unchanged << true;
    QTest::newRow("17 ticked") << 17 << true
        << open("https://zentra.test/index.php?action=userFollows&id=1269787") << unchanged << true;
    QTest::newRow("18 ticked") << 18 << true
        << open("https://zentra.test/index.php?action=userFollows&id=41949086") << unchanged << true;
}

void TestQuickLinks::pick()
{
    QFETCH(int, row);
    QFETCH(bool, jump);
    QFETCH(QStringList, opened);
    QFETCH(QString, address);
    QFETCH(bool, writesNote);

    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QCOMPARE(ui.QuickLinkList->currentIndex(), -1);
    QCOMPARE(ui.QuickLinkList->count(), 19);
    showQuickLinks(ui, jump);
    // Set after the clicks, so this is the text the pick finds.
    ui.AddressBox->setText(kRoomAddress);

    pickListItem(ui.QuickLinkList, row);

    QCOMPARE(w.fakes.urlOpener.opened, opened);
    QCOMPARE(ui.AddressBox->text(), address.isEmpty() ? kRoomAddress : address);
    const QuickLink& link = QuickLinkTable()[std::size_t(row)];
    // Rows that write no note must leave the earlier note in place.
    QCOMPARE(ui.NoteBox->toPlainText(), writesNote ? shownNote(link.note) : kEarlierNote);
    // Written while the note box lies beyond the narrow window.
    QCOMPARE(outerSize(&w.window).width(), MainWindow::kNormalWidth);
    QCOMPARE(ui.QuickLinkList->currentIndex(), row);
    // Focus stays on the list after a pick.
    QCOMPARE(QApplication::focusWidget(), ui.QuickLinkList);
}

void TestQuickLinks::pickingTheShownEntryAgainActsAgain()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    showQuickLinks(ui, true);
    pickListItem(ui.QuickLinkList, 4);
    // A second pick of the shown row opens the same page again.
    pickListItem(ui.QuickLinkList, 4);
    QCOMPARE(w.fakes.urlOpener.opened,
             QStringList(2, QStringLiteral("http://qiqi.test/room.html?roomid=880126")));
}

void TestQuickLinks::fillAddressInRoomNumberModeStaysInThatMode()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QTest::mouseClick(ui.RoomNumberCheck, Qt::LeftButton);
    showQuickLinks(ui, false);

    // Without the tick, row 4 fills its address and leaves room-number mode and its look in place.
    pickListItem(ui.QuickLinkList, 4);

    QCOMPARE(ui.AddressBox->text(), QStringLiteral("http://qiqi.test"));
    QVERIFY(ui.RoomNumberCheck->isChecked());
    QVERIFY(!ui.AddressBox->isReadOnly());
    QCOMPARE(textColour(ui.AddressBox), 0xFF0000u);
    QCOMPARE(fontPointSize(ui.AddressBox), 14);
    QTest::mouseClick(ui.EnterRoomButton, Qt::LeftButton);
    // Entering the room joins the home URL and the box text, so the filled address is appended
    // after the home URL.
    QCOMPARE(w.fakes.urlOpener.opened, QStringList{QStringLiteral("https://lumora.test/http://qiqi.test")});
}

// Ticking swaps the lists in one place: the quick links appear at the header with a new label,
// focus goes to the sink box, and the address is kept. Unticking brings back the player list at
// row 0, keeps quick-link row 12, and resets the address to the home URL.
void TestQuickLinks::otherPlatformsSwapsTheLists()
{
    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    const QRect playerPlace = ui.PlayerList->geometry();
    QCOMPARE(playerPlace, QRect(85, 19, 185, 20));
    QCOMPARE(ui.QuickLinkList->parentWidget(), ui.PlayerInfoGroup);
    ui.NoteBox->setPlainText(kEarlierNote);
    ui.AddressBox->setText(kRoomAddress);
    pickListItem(ui.PlayerList, 5);

    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(ui.OtherPlatformsCheck, Qt::LeftButton); // ticked
        QVERIFY(ui.QuickLinkList->isVisible());
        QVERIFY(!ui.PlayerList->isVisible());
        QCOMPARE(ui.QuickLinkList->geometry(), playerPlace);
        QCOMPARE(ui.QuickLinkList->currentText(), QStringLiteral("请选择以下帐号↓"));
        QCOMPARE(ui.PlayerListLabel->text(), QStringLiteral("其它平台："));
        QCOMPARE(QApplication::focusWidget(), ui.FocusSinkBox);
        QCOMPARE(ui.AddressBox->text(), kRoomAddress);
        // In the second round the player list starts at 0 because the first untick reset it.
        QCOMPARE(ui.PlayerList->currentIndex(), round == 0 ? 5 : 0);
        // Row 12 does nothing, so no page opens and row 5's note stays in the box to the end.
        pickListItem(ui.QuickLinkList, 12);

        QTest::mouseClick(ui.OtherPlatformsCheck, Qt::LeftButton); // unticked
        QVERIFY(!ui.QuickLinkList->isVisible());
        QVERIFY(ui.PlayerList->isVisible());
        QCOMPARE(ui.PlayerList->currentIndex(), 0);
        QCOMPARE(ui.QuickLinkList->currentIndex(), 12);
        QCOMPARE(ui.QuickLinkList->geometry(), playerPlace);
        QCOMPARE(ui.AddressBox->text(), w.window.HomeUrl());
        QCOMPARE(ui.PlayerListLabel->text(), QStringLiteral("玩家Lumora号："));
        QCOMPARE(QApplication::focusWidget(), ui.FocusSinkBox);
        ui.AddressBox->setText(kRoomAddress);
    }
    QVERIFY(w.fakes.urlOpener.opened.isEmpty());
    QCOMPARE(ui.NoteBox->toPlainText(), shownNote(PlayerNoteTable()[5].note));
}

QTEST_MAIN(TestQuickLinks)
#include "tst_quicklinks.moc"
