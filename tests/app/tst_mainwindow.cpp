// The main window as the user first sees it, its address box in every mode,
// the two copy paths, Enter, the widths and the other small switches.
#include "app/mainwindow.h"
#include "platform/controls.h"
#include "platform/windowgeometry.h"
#include "support/enterkeys.h"
#include "support/fakeservices.h"
#include "support/shownmainwindow.h"
#include "ui_mainwindow.h"

#include <QScreen>
#include <QtTest>

using namespace lumora;
using lumora::test::FakeServices;
using lumora::test::ShownMainWindow;

namespace {

constexpr quint32 kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0x000000, kGrey = 0x808080;
const QString kHint = QStringLiteral("请输入房间ID号");

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstShownState();
    void addressBoxModes_data();
    void addressBoxModes();
    void enterOpensInEveryWay_data();
    void enterOpensInEveryWay();
    void enterRepeatsWhileHeld();
    void openingFollowsTheRoomNumberBox_data();
    void openingFollowsTheRoomNumberBox();
    void copying_data();
    void copying();
    void pressClearsOnlyTheExactHint_data();
    void pressClearsOnlyTheExactHint();
    void widths_data();
    void widths();
    void topmostKeepsPlaceAndParksFocus();
    void jumpBoxAndSupportLabel();
    void closingEndsTheProgram();

private:
    Ui::MainWindow& ui() { return m_window->ui(); }
    QString home() const { return m_window->HomeUrl(); }
    // One user action by name: RO / RN click the check boxes, LIST presses the
    // primary room list, BOX presses into the address box.
    void act(const QString& action);

    std::unique_ptr<ShownMainWindow> m_shown;
    FakeServices* m_fakes = nullptr;
    MainWindow* m_window = nullptr;
};

void TestMainWindow::init()
{
    m_shown = std::make_unique<ShownMainWindow>();
    m_fakes = &m_shown->fakes;
    m_window = &m_shown->window;
    QVERIFY(m_window->isActiveWindow());
}

void TestMainWindow::cleanup()
{
    m_shown.reset();
}

void TestMainWindow::act(const QString& action)
{
    if (action == QLatin1String("RO"))
        QTest::mouseClick(ui().ReadOnlyCheck, Qt::LeftButton);
    else if (action == QLatin1String("RN"))
        QTest::mouseClick(ui().RoomNumberCheck, Qt::LeftButton);
    else if (action == QLatin1String("LIST")) {
        QTest::mousePress(ui().RoomListPrimary, Qt::LeftButton);
        ui().RoomListPrimary->hidePopup();
    } else if (action == QLatin1String("BOX"))
        QTest::mouseClick(ui().AddressBox, Qt::LeftButton);
    else
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
}

void TestMainWindow::firstShownState()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Lumora+Zentra直播辅助V1.55.1 正式版"));
    QCOMPARE(outerSize(m_window), QSize(420, 362));
    QCOMPARE(m_window->frameGeometry().size(), QSize(420, 362));
    QCOMPARE(m_window->frameGeometry().topLeft(), QPoint((screen.width() - 696) / 2, (screen.height() - 362) / 2));

    QCOMPARE(ui().AddressBox->text(), QStringLiteral("https://lumora.test/"));
    QVERIFY(ui().AddressBox->isReadOnly());
    QCOMPARE(textColour(ui().AddressBox), kRed);
    QCOMPARE(ui().AddressBox->font().pointSize(), 9);
    QVERIFY(ui().ReadOnlyCheck->isChecked());
    QVERIFY(!ui().RoomNumberCheck->isChecked());
    QVERIFY(ui().RoomNumberCheck->isEnabled());
    QCOMPARE(ui().RoomNumberCheck->toolTip(), QStringLiteral("房间号进入直播间，先关闭只读模式再输入房间号"));

    QVERIFY(ui().OnlineUsersCheck->isChecked());
    QVERIFY(ui().RoomListPrimary->isVisible());
    QVERIFY(!ui().RoomListSecondary->isVisible());
    QVERIFY(!ui().QuickLinkList->isVisible());
    QCOMPARE(ui().PlayerList->currentIndex(), -1);
    QCOMPARE(ui().PlayerListLabel->text(), QStringLiteral("玩家Lumora号："));
    QCOMPARE(ui().FollowIdBox->text(), QStringLiteral("<请输入LumoraID查关注>"));
    QCOMPARE(textColour(ui().FollowIdBox), kGrey);
    for (QCheckBox* box : {ui().TopmostCheck, ui().JumpToPageCheck, ui().ShowNotesCheck, ui().OtherPlatformsCheck,
                           ui().SecondSiteFollowsCheck, ui().OddsLockCheck})
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    QVERIFY(ui().NoteBox->toPlainText().isEmpty());
    QCOMPARE(ui().ProfilePrefixBox->text(),
             QStringLiteral("https://lumora.test/cterm/ssr/profile/pc/views/ssrindex.html?page=userinfo&userId="));
    QCOMPARE(ui().SecondSiteFollowsPrefixBox->text(),
             QStringLiteral("https://zentra.test/index.php?action=userFollows&id="));
    QCOMPARE(ui().SupportLabel->text(), test::testSettings().supportName);

    // The release-text boxes and the notes lie beyond the right edge, cut off, not hidden.
    QVERIFY(ui().NoteBox->isVisible());
    QVERIFY(ui().LocalVersionBox->isVisible());
    QVERIFY(ui().NoteBox->geometry().left() > m_window->width());
    QCOMPARE(ui().LocalVersionBox->text(), QStringLiteral("V1.55"));

    // The focus rests in the hidden sink: no visible control has it, nothing is drawn for it.
    QCOMPARE(QApplication::focusWidget(), ui().FocusSinkBox);
    QCOMPARE(ui().FocusSinkBox->size(), QSize(0, 0));
    QCOMPARE(m_window->UpdateTimer().interval(), 5000);
    QVERIFY(m_window->UpdateTimer().isActive());
}

void TestMainWindow::addressBoxModes_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("text"); // "home" stands for HomeUrl
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("points");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("readOnlyTicked");
    QTest::addColumn<bool>("roomNumberTicked");
    QTest::addColumn<bool>("roomNumberEnabled");

    const QString h = QStringLiteral("home");
    QTest::newRow("read-only at start") << QStringList{} << h << true << 9 << kRed << true << false << true;
    QTest::newRow("read-only -> editable") << QStringList{"RO"} << h << false << 9 << kBlack << false << false << false;
    QTest::newRow("editable: room number cannot be clicked")
        << QStringList{"RO", "RN"} << h << false << 9 << kBlack << false << false << false;
    QTest::newRow("editable -> read-only") << QStringList{"RO", "RO"} << h << true << 9 << kRed << true << false << true;
    QTest::newRow("read-only -> room number") << QStringList{"RN"} << kHint << false << 14 << kBlue << false << true << true;
    QTest::newRow("room number: press clears the hint")
        << QStringList{"RN", "BOX"} << QString() << false << 14 << kBlue << false << true << true;
    QTest::newRow("room number -> read-only by its own box")
        << QStringList{"RN", "RN"} << h << true << 9 << kRed << true << false << true;
    QTest::newRow("room number -> read-only by the read-only box")
        << QStringList{"RN", "RO"} << h << true << 9 << kRed << true << false << true;
    QTest::newRow("room number -> list reset")
        << QStringList{"RN", "LIST"} << h << false << 14 << kRed << true << false << true;
    QTest::newRow("list reset -> editable at 14 points")
        << QStringList{"RN", "LIST", "RO"} << h << false << 14 << kBlack << false << false << false;
    QTest::newRow("list reset -> room number")
        << QStringList{"RN", "LIST", "RN"} << kHint << false << 14 << kBlue << false << true << true;
    QTest::newRow("read-only: list press changes nothing")
        << QStringList{"LIST"} << h << true << 9 << kRed << true << false << true;
}

void TestMainWindow::addressBoxModes()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(int, points);
    QFETCH(quint32, colour);
    QFETCH(bool, readOnlyTicked);
    QFETCH(bool, roomNumberTicked);
    QFETCH(bool, roomNumberEnabled);

    for (const QString& action : actions)
        act(action);

    QCOMPARE(ui().AddressBox->text(), text == QLatin1String("home") ? home() : text);
    QCOMPARE(ui().AddressBox->isReadOnly(), readOnly);
    QCOMPARE(ui().AddressBox->font().pointSize(), points);
    QCOMPARE(textColour(ui().AddressBox), colour);
    QCOMPARE(ui().ReadOnlyCheck->isChecked(), readOnlyTicked);
    QCOMPARE(ui().RoomNumberCheck->isChecked(), roomNumberTicked);
    QCOMPARE(ui().RoomNumberCheck->isEnabled(), roomNumberEnabled);
    if (!actions.isEmpty() && (actions.last() == QLatin1String("RO") || actions.last() == QLatin1String("RN")))
        QCOMPARE(QApplication::focusWidget(), ui().FocusSinkBox);
    QVERIFY(m_fakes->urlOpener.opened.isEmpty());
}

void TestMainWindow::enterOpensInEveryWay_data()
{
    test::addEnterKeyRows();
}

void TestMainWindow::enterOpensInEveryWay()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    act(QStringLiteral("RN"));
    act(QStringLiteral("BOX"));
    QCOMPARE(QApplication::focusWidget(), ui().AddressBox);
    QTest::keyClicks(ui().AddressBox, QStringLiteral("123"));
    QTest::keyClick(ui().AddressBox, Qt::Key(key), modifiers);

    QCOMPARE(m_fakes->urlOpener.opened, QStringList{home() + QStringLiteral("123")});
    QCOMPARE(ui().AddressBox->text(), QStringLiteral("123")); // the key never reached the box
    QCOMPARE(textColour(ui().AddressBox), kBlue);
    QCOMPARE(ui().AddressBox->font().pointSize(), 14);

    // In read-only mode too, once the box holds the focus.
    act(QStringLiteral("RN"));
    act(QStringLiteral("BOX"));
    QTest::keyClick(ui().AddressBox, Qt::Key(key), modifiers);
    QCOMPARE(m_fakes->urlOpener.opened.last(), home());
}

void TestMainWindow::enterRepeatsWhileHeld()
{
    act(QStringLiteral("BOX"));
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), i > 0);
        QApplication::sendEvent(ui().AddressBox, &repeat);
    }
    QCOMPARE(m_fakes->urlOpener.opened, QStringList(3, home()));
    // After a mode switch the focus is parked: Enter opens nothing.
    act(QStringLiteral("RO"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m_fakes->urlOpener.opened.size(), 3);
}

void TestMainWindow::openingFollowsTheRoomNumberBox_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened"); // "home" is replaced by HomeUrl
    const QString longText(100000, QLatin1Char('9'));
    QTest::newRow("read-only") << QStringList{} << QString() << QStringLiteral("home");
    QTest::newRow("room number untouched opens the hint")
        << QStringList{"RN"} << QString() << QStringLiteral("home请输入房间ID号");
    QTest::newRow("room number emptied") << QStringList{"RN", "BOX"} << QString() << QStringLiteral("home");
    QTest::newRow("room number keeps blanks")
        << QStringList{"RN", "BOX"} << QStringLiteral(" 12 3 ") << QStringLiteral("home 12 3 ");
    QTest::newRow("room number, hostile text")
        << QStringList{"RN", "BOX"} << QStringLiteral("-x;$(id)\"'`") << QStringLiteral("home-x;$(id)\"'`");
    QTest::newRow("editable, long text") << QStringList{"RO", "BOX"} << longText << longText;
    QTest::newRow("list reset keeps the address as it is")
        << QStringList{"RN", "LIST"} << QString() << QStringLiteral("home");
}

void TestMainWindow::openingFollowsTheRoomNumberBox()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    for (const QString& action : actions)
        act(action);
    if (!typed.isEmpty()) {
        if (actions.contains(QLatin1String("RO")))
            ui().AddressBox->selectAll(); // editable mode keeps HomeUrl; type over it
        QTest::keyClicks(ui().AddressBox, typed.size() > 1000 ? QString() : typed);
        if (typed.size() > 1000)
            ui().AddressBox->insert(typed); // as if pasted
    }
    QTest::mouseClick(ui().EnterRoomButton, Qt::LeftButton);
    QCOMPARE(m_fakes->urlOpener.opened.size(), 1);
    QCOMPARE(m_fakes->urlOpener.opened.first(), opened.replace(QStringLiteral("home"), home()));
}

void TestMainWindow::copying_data()
{
    QTest::addColumn<bool>("byLabel");
    QTest::addColumn<bool>("emptyBox");
    QTest::addColumn<bool>("copies");
    QTest::newRow("label, filled box") << true << false << true;
    QTest::newRow("label, empty box") << true << true << true;
    QTest::newRow("double click, filled box") << false << false << true;
    QTest::newRow("double click, empty box") << false << true << false;
}

void TestMainWindow::copying()
{
    QFETCH(bool, byLabel);
    QFETCH(bool, emptyBox);
    QFETCH(bool, copies);
    QString expected = home();
    if (emptyBox) {
        act(QStringLiteral("RN"));
        act(QStringLiteral("BOX")); // clears the hint
        expected.clear();
    }
    if (byLabel)
        QTest::mouseClick(ui().CopyAddressLabel, Qt::LeftButton);
    else
        QTest::mouseDClick(ui().AddressBox, Qt::LeftButton);

    if (!copies) {
        QVERIFY(m_fakes->clipboard.texts.isEmpty());
        QVERIFY(m_fakes->messageBoxes.shown.isEmpty());
        return;
    }
    QCOMPARE(m_fakes->clipboard.texts, QStringList{expected});
    QCOMPARE(m_fakes->messageBoxes.shown.size(), 1);
    QCOMPARE(m_fakes->messageBoxes.shown.first().text, QStringLiteral("已复制到剪贴板"));
    QCOMPARE(m_fakes->messageBoxes.shown.first().owner.data(), m_window);
}

void TestMainWindow::pressClearsOnlyTheExactHint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::newRow("the hint") << kHint << QString();
    QTest::newRow("the hint and a digit") << kHint + QLatin1Char('1') << kHint + QLatin1Char('1');
    QTest::newRow("the hint with a blank") << QLatin1Char(' ') + kHint << QLatin1Char(' ') + kHint;
}

void TestMainWindow::pressClearsOnlyTheExactHint()
{
    QFETCH(QString, text);
    QFETCH(QString, after);
    act(QStringLiteral("RN"));
    ui().AddressBox->setText(text);
    act(QStringLiteral("BOX"));
    QCOMPARE(ui().AddressBox->text(), after);
}

void TestMainWindow::widths_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("start") << 0 << 420 << false;
    QTest::newRow("notes shown") << 1 << 635 << true;
    QTest::newRow("notes hidden again") << 2 << 420 << false;
    QTest::newRow("notes shown again") << 3 << 635 << true;
}

void TestMainWindow::widths()
{
    QFETCH(int, clicks);
    QFETCH(int, width);
    QFETCH(bool, ticked);
    const QPoint corner = m_window->frameGeometry().topLeft();
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(ui().ShowNotesCheck, Qt::LeftButton);
    QCOMPARE(m_window->frameGeometry().size(), QSize(width, 362));
    QCOMPARE(m_window->frameGeometry().topLeft(), corner);
    QCOMPARE(ui().ShowNotesCheck->isChecked(), ticked);
    if (clicks > 0)
        QCOMPARE(QApplication::focusWidget(), ui().FocusSinkBox);
    // The notes column shows from 635 on, the release-text boxes never below 696.
    QCOMPARE(ui().NoteBox->geometry().right() < m_window->width(), width >= 635);
    QVERIFY(ui().LocalVersionBox->geometry().left() >= m_window->width());
}

void TestMainWindow::topmostKeepsPlaceAndParksFocus()
{
    const QRect before = m_window->frameGeometry();
    QTest::mouseClick(ui().TopmostCheck, Qt::LeftButton);
    QVERIFY(isAlwaysOnTop(m_window));
    QCOMPARE(m_window->frameGeometry(), before);
    QCOMPARE(QApplication::focusWidget(), ui().FocusSinkBox);
    QTest::mouseClick(ui().TopmostCheck, Qt::LeftButton);
    QVERIFY(!isAlwaysOnTop(m_window));
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->frameGeometry(), before);
}

void TestMainWindow::jumpBoxAndSupportLabel()
{
    QTest::mouseClick(ui().AddressBox, Qt::LeftButton);
    QTest::mouseClick(ui().JumpToPageCheck, Qt::LeftButton);
    QVERIFY(ui().JumpToPageCheck->isChecked());
    QCOMPARE(QApplication::focusWidget(), ui().FocusSinkBox);
    QVERIFY(m_fakes->urlOpener.opened.isEmpty());

    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(ui().SupportLabel, Qt::LeftButton);
    QCOMPARE(m_fakes->messageBoxes.shown.size(), 2);
    QCOMPARE(m_fakes->messageBoxes.shown.last().text, QStringLiteral("技术支持与帮助，自助服务"));
    QCOMPARE(m_fakes->messageBoxes.shown.last().owner.data(), m_window);
}

void TestMainWindow::closingEndsTheProgram()
{
    m_window->close();
    QCOMPARE(m_fakes->programEnd.exitCodes, QList<int>{0});
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
