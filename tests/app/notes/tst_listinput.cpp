// What reaches the handlers of the four lists: a pick that the user confirms
// in the dropped list, with Enter or a click, the entry already selected
// included. A wheel turn or a key on the closed list moves the selection and
// nothing more: no page opens, no notice shows, no note or address is written.
#include "support/listpick.h"
#include "support/shownmainwindow.h"

#include "ui_mainwindow.h"

#include "app/notes/playernotetable.h"
#include "app/notes/roomnotetables.h"

#include <QTest>
#include <QWheelEvent>

using namespace lumora;
using namespace lumora::test;

namespace {

// Written into the boxes before the input so that any overwrite shows up in the comparison.
const QString kEarlierNote = QStringLiteral("earlier note");
const QString kEarlierAddress = QStringLiteral("http://earlier.test/1");

// Brings the named list into view, as the user does, with the jump box
// ticked, so that a pick in any list has something to show.
QComboBox* showList(Ui::MainWindow& ui, const QString& name)
{
    // Every list needs the jump box ticked; the secondary room list and the quick links also need
    // their own check box before they appear.
    QTest::mouseClick(ui.JumpToPageCheck, Qt::LeftButton);
    if (name == QLatin1String("RoomListSecondary"))
        QTest::mouseClick(ui.OnlineUsersCheck, Qt::LeftButton);
    if (name == QLatin1String("QuickLinkList"))
        QTest::mouseClick(ui.OtherPlatformsCheck, Qt::LeftButton);
    auto* list = ui.RoomListPrimary->window()->findChild<QComboBox*>(name);
    // Null when no such list exists or it stayed hidden, and the test's QVERIFY catches that.
    return list && list->isVisible() ? list : nullptr;
}

// A turn of the mouse wheel over the list by whole notches, down when
// positive.
void turnWheel(QComboBox* list, int notches)
{
    const QPoint centre = list->rect().center();
    for (int i = 0; i < std::abs(notches); ++i) {
        // One event per notch with a 120-unit angle delta, negative for down: three notches down
        // sends three events of -120.
        QWheelEvent turn(centre, list->mapToGlobal(centre), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers each turn at once, before the checks that follow.
        QApplication::sendEvent(list, &turn);
    }
}

// Everything a pick could change that the user would see.
struct Seen
{
    QString address;
    QString note;
    // The frame size, so a change of layout triggered by a pick is caught.
    QSize size;
    // Addresses recorded by the fake URL opener.
    QStringList opened;
    qsizetype notices;
    // The defaulted comparison lets QCOMPARE compare whole snapshots.
    bool operator==(const Seen&) const = default;
};

Seen seen(ShownMainWindow& w)
{
    Ui::MainWindow& ui = w.window.ui();
    return {ui.AddressBox->text(), ui.NoteBox->toPlainText(), w.window.frameGeometry().size(),
            w.fakes.urlOpener.opened, w.fakes.messageBoxes.shown.size()};
}

// QCOMPARE finds this overload through argument-dependent lookup because it shares Seen's
// namespace, and prints both snapshots when they differ.
char* toString(const Seen& s)
{
    return QTest::toString(QStringLiteral("address \"%1\", note \"%2\", %3x%4, opened [%5], %6 notices")
                               .arg(s.address, s.note)
                               .arg(s.size.width())
                               .arg(s.size.height())
                               .arg(s.opened.join(QLatin1String(", ")))
                               .arg(s.notices));
}

} // namespace

class TestListInput : public QObject
{
    Q_OBJECT

private slots:
    void closedListInputActsNot_data();
    void closedListInputActsNot();
    void confirmedPickActs_data();
    void confirmedPickActs();
};

void TestListInput::closedListInputActsNot_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("notches"); // of the wheel, down when positive
    QTest::addColumn<int>("key");     // pressed when no notches
    QTest::addColumn<int>("to");

    // A wheel row sets key to 0 and a key row sets notches to 0; the test reads a non-zero notches
    // value as a wheel turn.
    auto wheel = [](const char* name, const char* list, int from, int notches, int to) {
        QTest::newRow(name) << QString::fromLatin1(list) << from << notches << 0 << to;
    };
    auto press = [](const char* name, const char* list, int from, Qt::Key pressed, int to) {
        QTest::newRow(name) << QString::fromLatin1(list) << from << 0 << int(pressed) << to;
    };
    // Starting at index 0, three notches down are expected to leave the selection at 3.
    wheel("player list, three notches down from the header", "PlayerList", 0, 3, 3);
    wheel("player list, a notch up to the separator", "PlayerList", 4, -1, 3);
    press("player list, Down to the separator", "PlayerList", 2, Qt::Key_Down, 3);
    press("player list, Up to a guild", "PlayerList", 2, Qt::Key_Up, 1);
    // End is expected to reach index 78, the last entry this row assumes.
    press("player list, End", "PlayerList", 0, Qt::Key_End, 78);
    wheel("quick links, a notch down", "QuickLinkList", 0, 1, 1);
    press("quick links, Down", "QuickLinkList", 3, Qt::Key_Down, 4);
    press("quick links, PageDown to a page", "QuickLinkList", 9, Qt::Key_PageDown, 10);
    press("quick links, a typed 1", "QuickLinkList", 0, Qt::Key_1, 1);
    wheel("primary rooms, two notches down", "RoomListPrimary", 0, 2, 2);
    press("primary rooms, Up to the wide layout's row", "RoomListPrimary", 2, Qt::Key_Up, 1);
    press("primary rooms, Down", "RoomListPrimary", 5, Qt::Key_Down, 6);
    wheel("secondary rooms, a notch up", "RoomListSecondary", 4, -1, 3);
    press("secondary rooms, Down", "RoomListSecondary", 0, Qt::Key_Down, 1);
    press("secondary rooms, Home", "RoomListSecondary", 9, Qt::Key_Home, 0);
}

void TestListInput::closedListInputActsNot()
{
    QFETCH(QString, list);
    QFETCH(int, from);
    QFETCH(int, notches);
    QFETCH(int, key);
    QFETCH(int, to);

    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QComboBox* shown = showList(ui, list);
    QVERIFY(shown);
    // The start entry is picked before the baseline is taken, so that pick's own effects don't
    // count.
    pickListItem(shown, from);
    // The administrator code in the box, so that even the wide layout's row
    // would show.
    ui.AddressBox->setText(testSettings().adminCode);
    ui.NoteBox->setPlainText(kEarlierNote);
    // The fakes are cleared so that the baseline holds only what the input itself could add.
    w.fakes.urlOpener.opened.clear();
    w.fakes.messageBoxes.shown.clear();
    const Seen before = seen(w);

    if (notches != 0)
        turnWheel(shown, notches);
    else
        QTest::keyClick(shown, Qt::Key(key));

    // The input must not have dropped the list open.
    QVERIFY(!shown->view()->isVisible());
    QCOMPARE(shown->currentIndex(), to);
    // Only the selection moved; nothing the user sees has changed.
    QCOMPARE(seen(w), before);
}

void TestListInput::confirmedPickActs_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("click"); // otherwise Enter
    QTest::addColumn<bool>("again"); // the entry is already selected
    QTest::addColumn<QString>("address"); // empty: left as it was
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("notices");

    const QString home = QStringLiteral("https://lumora.test/");
    // The table entries match the rows picked below: 5 for the primary rooms and 3 for the
    // secondary rooms.
    const auto primary = PrimaryRoomNoteTable()[5];
    const auto secondary = SecondaryRoomNoteTable()[3];
    const QString separatorNote = shownNote(PlayerNoteTable()[3].note);
    // Two ways to confirm times two selection states give four rows per list, sixteen in all.
    for (const bool click : {false, true}) {
        for (const bool again : {false, true}) {
            const QString how = QLatin1String(click ? "click" : "Enter") + QLatin1String(again ? ", again" : "");
            QTest::addRow("primary rooms, %s", qPrintable(how))
                << "RoomListPrimary" << 5 << click << again << home + primary.roomNumber.toString()
                << shownNote(primary.note) << QStringList() << 0;
            QTest::addRow("secondary rooms, %s", qPrintable(how))
                << "RoomListSecondary" << 3 << click << again << home + secondary.roomNumber.toString()
                << shownNote(secondary.note) << QStringList() << 0;
            QTest::addRow("player list separator, %s", qPrintable(how))
                << "PlayerList" << 3 << click << again << QString() << separatorNote << QStringList() << 1;
            QTest::addRow("quick links, %s", qPrintable(how))
                << "QuickLinkList" << 1 << click << again << QString() << kEarlierNote
                << QStringList{QStringLiteral("https://ks.test")} << 0;
        }
    }
}

void TestListInput::confirmedPickActs()
{
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(bool, click);
    QFETCH(bool, again);
    QFETCH(QString, address);
    QFETCH(QString, note);
    QFETCH(QStringList, opened);
    QFETCH(int, notices);

    ShownMainWindow w;
    Ui::MainWindow& ui = w.window.ui();
    QComboBox* shown = showList(ui, list);
    QVERIFY(shown);
    if (again)
        pickListItem(shown, row);
    // Written after the pre-pick, so whatever that pick wrote is replaced by the known earlier
    // values.
    ui.AddressBox->setText(kEarlierAddress);
    ui.NoteBox->setPlainText(kEarlierNote);
    w.fakes.urlOpener.opened.clear();
    w.fakes.messageBoxes.shown.clear();

    if (click)
        clickListItem(shown, row);
    else
        pickListItem(shown, row);

    // An empty expected address means the earlier one must still be there.
    QCOMPARE(ui.AddressBox->text(), address.isEmpty() ? kEarlierAddress : address);
    QCOMPARE(ui.NoteBox->toPlainText(), note);
    QCOMPARE(w.fakes.urlOpener.opened, opened);
    QCOMPARE(w.fakes.messageBoxes.shown.size(), notices);
}

QTEST_MAIN(TestListInput)
#include "tst_listinput.moc"
