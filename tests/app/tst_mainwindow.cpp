// The main window as the user first sees it, its address box in every mode,
// the two copy paths, Enter, the widths and the other small switches.
#include "app/mainwindow.h"
#include "toolkit/controls.h"
#include "toolkit/windowgeometry.h"
#include "support/enterkeys.h"
#include "support/fakeservices.h"
#include "support/focusprobe.h"
#include "support/listpick.h"
#include "support/shownmainwindow.h"
#include "support/stackingorder.h"
#include "ui_mainwindow.h"

#include <QScreen>
#include <QtTest>

using namespace lumora;
using lumora::test::FakeServices;
using lumora::test::ShownMainWindow;
using namespace Qt::Literals::StringLiterals;

namespace {

// Colour values in the form textColour returns, compared against it directly in the rows below.
constexpr quint32 kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0x000000, kGrey = 0x808080;
// The hint the address box shows in room-number mode. A press into the box clears it only when the
// text equals this exactly.
const QString kHint = QStringLiteral("请输入房间ID号");

} // namespace

// init builds a new ShownMainWindow for every test and cleanup destroys it, so ticks, focus and
// the recorded fakes never carry from one test into the next.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstShownState();
    void layout_data();
    void layout();
    void stackingOrder_data();
    void stackingOrder();
    void addressBoxModes_data();
    void addressBoxModes();
    void focusMovesBeforeTheRoomNumberBox_data();
    void focusMovesBeforeTheRoomNumberBox();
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
    void backFromFullWidth_data();
    void backFromFullWidth();
    void topmostKeepsPlaceAndParksFocus();
    void jumpBoxAndSupportLabel();
    void closingEndsTheProgram();

private:
    // Valid only between init and cleanup, while m_window points into m_shown.
    Ui::MainWindow& ui() { return m_window->ui(); }
    // The rows write "home" where this value is meant; the tests substitute it when comparing.
    QString home() const { return m_window->HomeUrl(); }
    // One user action by name: RO / RN click the check boxes, LIST presses the
    // primary room list, BOX presses into the address box.
    void act(const QString& action);

    // Owns both the window and the fakes. m_fakes and m_window point into it and are left dangling
    // once cleanup resets it.
    std::unique_ptr<ShownMainWindow> m_shown;
    FakeServices* m_fakes = nullptr;
    MainWindow* m_window = nullptr;
};

void TestMainWindow::init()
{
    m_shown = std::make_unique<ShownMainWindow>();
    m_fakes = &m_shown->fakes;
    m_window = &m_shown->window;
    // The window must be active, or the focus checks below would not see the focus where the
    // window puts it.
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
        // The press opens the list's popup, and hidePopup closes it without picking an item, so
        // only the effect of pressing the list is tested.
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
    // The left edge is centred as though the window were 696 wide, although its frame is 420 wide.
    // On a 1920-pixel screen that puts it at (1920 − 696) / 2 = 612.
    QCOMPARE(m_window->frameGeometry().topLeft(), QPoint((screen.width() - 696) / 2, (screen.height() - 362) / 2));
    QVERIFY(!isAlwaysOnTop(m_window));

    QCOMPARE(ui().AddressBox->text(), QStringLiteral("https://lumora.test/"));
    QVERIFY(ui().AddressBox->isReadOnly());
    QCOMPARE(textColour(ui().AddressBox), kRed);
    QCOMPARE(fontPointSize(ui().AddressBox), 9);
    QCOMPARE(ui().AddressBox->font().pixelSize(), 12); // on a screen of any resolution
    QVERIFY(ui().ReadOnlyCheck->isChecked());
    QVERIFY(!ui().RoomNumberCheck->isChecked());
    // In read-only mode the room-number box starts enabled; leaving read-only mode disables it
    // (see addressBoxModes).
    QVERIFY(ui().RoomNumberCheck->isEnabled());
    QCOMPARE(ui().RoomNumberCheck->toolTip(), QStringLiteral("房间号进入直播间，先关闭只读模式再输入房间号"));

    QVERIFY(ui().OnlineUsersCheck->isChecked());
    QVERIFY(ui().RoomListPrimary->isVisible());
    QVERIFY(!ui().RoomListSecondary->isVisible());
    QVERIFY(!ui().QuickLinkList->isVisible());
    const QString header = QStringLiteral("请选择以下帐号↓");
    QCOMPARE(ui().RoomListPrimary->currentIndex(), 0);
    QCOMPARE(ui().RoomListPrimary->currentText(), header);
    QCOMPARE(ui().RoomListSecondary->currentIndex(), 0);
    QCOMPARE(ui().RoomListSecondary->currentText(), header);
    // -1: the player and quick-link lists start with no item selected.
    QCOMPARE(ui().PlayerList->currentIndex(), -1);
    QCOMPARE(ui().QuickLinkList->currentIndex(), -1);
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
    // The note box starts at x 422, past the 420-wide window, so it is visible but lies outside
    // the shown area.
    QVERIFY(ui().NoteBox->geometry().left() > m_window->width());
    QCOMPARE(ui().LocalVersionBox->text(), QStringLiteral("V1.55"));

    // The focus rests in the hidden sink: no visible control has it, nothing is drawn for it.
    QCOMPARE(QApplication::focusWidget(), ui().FocusSinkBox);
    // The sink has zero size, so taking the focus there draws nothing anywhere.
    QCOMPARE(ui().FocusSinkBox->size(), QSize(0, 0));
    // The update timer is already running at a 5000 ms interval when the window is first shown.
    QCOMPARE(m_window->UpdateTimer().interval(), 5000);
    QVERIFY(m_window->UpdateTimer().isActive());
}

void TestMainWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("caption"); // labels, buttons, check boxes and group boxes
    QTest::addColumn<quint32>("colour");  // text colour; the address box's is its mode's

    // The parent names used in the rows; MainWindow is matched against the window itself in
    // stackingOrder.
    const QString window = u"MainWindow"_s, room = u"LiveRoomGroup"_s, player = u"PlayerInfoGroup"_s,
                  footer = u"FooterGroup"_s;
    // caption defaults to empty and colour to black, so most rows give only name, unit, parent,
    // geometry and shown.
    const auto row = [](const char* name, const QString& unit, const QString& parent, QRect geometry, bool shown,
                        const QString& caption = {}, quint32 colour = kBlack) {
        // The row name doubles as the objectName that layout looks up with findChild.
        QTest::newRow(name) << QString::fromLatin1(name) << unit << parent << geometry << shown << caption << colour;
    };
    row("GiftLabel", u"标签14"_s, window, {211, 264, 64, 24}, true, u"礼物赠送"_s, 0x0080FF);
    row("PlayerImportLabel", u"标签13"_s, player, {112, 45, 72, 16}, true, u"自定义导入"_s);
    row("RoomImportLabel", u"标签12"_s, room, {108, 39, 72, 16}, true, u"自定义导入"_s);
    row("BlindBoxLabel", u"标签11"_s, window, {311, 200, 78, 16}, true, u"Tindra-屠龙"_s, kBlue);
    // Both version boxes lie at x 632, past 420 and 635, so they are reachable only at the 696
    // width.
    row("LocalVersionBox", u"版本编辑框2"_s, window, {632, 24, 40, 24}, true);
    row("FetchedVersionBox", u"版本编辑框"_s, window, {632, 117, 40, 24}, true);
    row("GameAssistLabel", u"标签10"_s, window, {308, 221, 100, 16}, true, u"Orvalis辅助V1.3"_s, kRed);
    row("SecondSiteFollowsPrefixBox", u"编辑框3"_s, window, {640, 176, 32, 16}, false);
    row("OddsLockCheck", u"选择框10"_s, window, {203, 205, 96, 16}, true, u"锁定玩家消费"_s, kBlue);
    row("RoomNumberCheck", u"选择框9"_s, window, {111, 36, 64, 20}, true, u"房间号"_s);
    row("UpdateLabel", u"标签8"_s, footer, {337, 11, 52, 16}, true, u"软件更新"_s, kBlue);
    row("QuickLinkList", u"组合框4"_s, player, {188, 40, 80, 20}, false);
    row("OtherPlatformsCheck", u"选择框8"_s, window, {12, 175, 72, 16}, true, u"其它平台"_s);
    row("RoomListSecondary", u"组合框3"_s, window, {201, 102, 72, 20}, false);
    row("OnlineUsersCheck", u"选择框7"_s, room, {8, 38, 73, 16}, true, u"在线用户"_s);
    row("JumpToPageCheck", u"选择框6"_s, window, {8, 203, 96, 20}, true, u"打勾跳转查询"_s);
    row("ShowNotesCheck", u"选择框5"_s, window, {128, 203, 70, 20}, true, u"显名跟踪"_s, 0xFF00FF);
    row("NoteBox", u"改名编辑框"_s, window, {422, 4, 206, 330}, true);
    // The divider runs from x 415 to 419, ending at the window's starting width of 420.
    row("DividerLabel", u"标签7"_s, window, {415, 0, 5, 345}, true, QString(), 0xFF8800);
    row("MemberQueryLabel", u"标签2"_s, window, {140, 230, 80, 16}, true, u"会员查询仓库"_s, kBlue);
    row("FollowLookupButton", u"按钮3"_s, window, {136, 257, 64, 32}, true, u"综合查询"_s);
    // The follow-ID box's row colour is grey because the window starts with the placeholder in it.
    row("FollowIdBox", u"关注编辑框"_s, window, {8, 257, 125, 32}, true, QString(), kGrey);
    row("ProfilePrefixBox", u"编辑框2"_s, window, {632, 154, 40, 16}, false);
    row("CopyAddressLabel", u"标签5"_s, window, {214, 8, 60, 20}, true, u"复制地址"_s, 0xFFFFFF);
    row("PlayerList", u"组合框2"_s, player, {85, 19, 185, 20}, true);
    row("PlayerListLabel", u"标签6"_s, window, {8, 147, 80, 20}, true, u"玩家Lumora号："_s);
    row("PlayerInfoGroup", u"分组框3"_s, window, {4, 128, 272, 68}, true, u"玩家信息"_s, 0x008000);
    row("SecondSiteFollowsCheck", u"选择框4"_s, window, {8, 232, 129, 16}, true, u"DorrinZentra查关注"_s);
    row("SupportLabel", u"标签4"_s, footer, {2, 9, 280, 20}, true, test::testSettings().supportName, kBlue);
    row("FooterGroup", u"分组框2"_s, window, {4, 299, 400, 32}, true);
    row("ReadOnlyCheck", u"选择框2"_s, window, {12, 36, 69, 20}, true, u"只读模式"_s);
    row("EnterRoomButton", u"按钮1"_s, window, {202, 36, 72, 30}, true, u"进入直播间"_s);
    row("AddressBox", u"编辑框1"_s, window, {2, 7, 210, 24}, true, QString(), kRed);
    row("TopmostCheck", u"选择框1"_s, window, {294, 7, 113, 20}, true, u"窗口置顶最前面"_s, kRed);
    row("RoomListLabel", u"标签1"_s, window, {9, 79, 71, 20}, true, u"直播房间号："_s);
    row("RoomListPrimary", u"组合框1"_s, window, {88, 80, 185, 20}, true);
    row("LiveRoomGroup", u"分组框1"_s, window, {4, 64, 272, 62}, true, u"直播间"_s, 0x0080FF);
}

void TestMainWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, shown);
    QFETCH(QString, caption);
    QFETCH(quint32, colour);

    auto* widget = m_window->findChild<QWidget*>(name);
    QVERIFY(widget);
    // unitName is the second column's name; stackingOrder identifies widgets by these same names.
    QCOMPARE(widget->property("unitName").toString(), unit);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    // isHidden rather than isVisible: the widget's own hidden flag, unaffected by whether its
    // parent is shown or by the widget lying past the window's edge.
    QCOMPARE(!widget->isHidden(), shown);
    // Checked for every widget, so a widget whose row gives no colour must report black.
    QCOMPARE(textColour(widget), colour);
    QVERIFY(widget->isEnabled());

    static const QStringList hand{u"GiftLabel"_s,   u"BlindBoxLabel"_s,    u"GameAssistLabel"_s,
                                  u"UpdateLabel"_s, u"MemberQueryLabel"_s, u"CopyAddressLabel"_s};
    // Line edits are skipped; every other widget must show the hand cursor if it is named in hand,
    // and the arrow otherwise.
    if (!qobject_cast<QLineEdit*>(widget)) // an edit box shows the text cursor where it can be typed into
        QCOMPARE(widget->cursor().shape(), hand.contains(name) ? Qt::PointingHandCursor : Qt::ArrowCursor);

    // Two labels paint their own background.
    static const QHash<QString, quint32> backgrounds{{u"CopyAddressLabel"_s, 0x008000}, {u"DividerLabel"_s, 0xFF8800}};
    // Only the two labels in backgrounds may fill their own background; every other widget must
    // not.
    QCOMPARE(widget->autoFillBackground(), backgrounds.contains(name));
    if (backgrounds.contains(name))
        QCOMPARE(bgrFromColour(widget->palette().color(QPalette::Window)), backgrounds.value(name));

    // Fonts as stored: character height in pixels, normal weight.
    static const QHash<QString, std::pair<int, QString>> fonts{{u"GiftLabel"_s, {16, u"黑体"_s}},
                                                                {u"GameAssistLabel"_s, {14, u"微软雅黑"_s}},
                                                                {u"FollowIdBox"_s, {12, QString()}}};
    // Only the three named widgets have their pixel size, normal weight and, where one is given,
    // font family checked.
    if (const auto font = fonts.find(name); font != fonts.end()) {
        QCOMPARE(widget->font().pixelSize(), font->first);
        QCOMPARE(widget->font().weight(), QFont::Normal);
        if (!font->second.isEmpty())
            QCOMPARE(widget->font().families().value(0), font->second);
    }

    if (auto* label = qobject_cast<QLabel*>(widget)) {
        static const QStringList centred{u"GiftLabel"_s, u"GameAssistLabel"_s, u"CopyAddressLabel"_s,
                                         u"SupportLabel"_s};
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->wordWrap());
        // Labels are centred horizontally only if they are named in centred; all labels are
        // centred vertically.
        QCOMPARE(label->alignment(), (centred.contains(name) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Buttons and check boxes compare their text, and group boxes compare their title, with
        // the caption column.
        QCOMPARE(button->text(), caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(group->title(), caption);
    }
}

void TestMainWindow::stackingOrder_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("topToBottom");
    // The order lists unitName values from the top of the stack to the bottom, as
    // test::stackingOrder returns them.
    QTest::newRow("window") << u"MainWindow"_s
                            << QStringList{u"标签14"_s,   u"标签11"_s,    u"版本编辑框2"_s, u"版本编辑框"_s,  u"标签10"_s,
                                           u"编辑框3"_s,  u"定位编辑框"_s, u"选择框10"_s,   u"选择框9"_s,    u"选择框8"_s,
                                           u"组合框3"_s,  u"选择框6"_s,   u"选择框5"_s,    u"改名编辑框"_s, u"标签7"_s,
                                           u"标签2"_s,    u"按钮3"_s,     u"关注编辑框"_s, u"编辑框2"_s,    u"标签5"_s,
                                           u"标签6"_s,    u"分组框3"_s,   u"选择框4"_s,    u"分组框2"_s,    u"选择框2"_s,
                                           u"按钮1"_s,    u"编辑框1"_s,   u"选择框1"_s,    u"标签1"_s,      u"组合框1"_s,
                                           u"分组框1"_s};
    QTest::newRow("直播间") << u"LiveRoomGroup"_s << QStringList{u"标签12"_s, u"选择框7"_s};
    QTest::newRow("玩家信息") << u"PlayerInfoGroup"_s << QStringList{u"标签13"_s, u"组合框4"_s, u"组合框2"_s};
    QTest::newRow("footer") << u"FooterGroup"_s << QStringList{u"标签8"_s, u"标签4"_s};
}

void TestMainWindow::stackingOrder()
{
    QFETCH(QString, parent);
    QFETCH(QStringList, topToBottom);
    // The window itself is matched by its own objectName, because findChild does not search the
    // object it is called on.
    QWidget* holder = parent == m_window->objectName() ? m_window : m_window->findChild<QWidget*>(parent);
    QVERIFY(holder);
    QCOMPARE(test::stackingOrder(holder), topToBottom);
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
    // Leaving read-only mode keeps the text HomeUrl and turns it black at 9 points, and disables
    // the room-number box.
    QTest::newRow("read-only -> editable") << QStringList{"RO"} << h << false << 9 << kBlack << false << false << false;
    // The RN click lands on a disabled box and changes nothing.
    QTest::newRow("editable: room number cannot be clicked")
        << QStringList{"RO", "RN"} << h << false << 9 << kBlack << false << false << false;
    QTest::newRow("editable -> read-only") << QStringList{"RO", "RO"} << h << true << 9 << kRed << true << false << true;
    // From read-only mode, RN shows kHint in blue at 14 points, unticks read-only and ticks room
    // number.
    QTest::newRow("read-only -> room number") << QStringList{"RN"} << kHint << false << 14 << kBlue << false << true << true;
    QTest::newRow("room number: press clears the hint")
        << QStringList{"RN", "BOX"} << QString() << false << 14 << kBlue << false << true << true;
    QTest::newRow("room number -> read-only by its own box")
        << QStringList{"RN", "RN"} << h << true << 9 << kRed << true << false << true;
    QTest::newRow("room number -> read-only by the read-only box")
        << QStringList{"RN", "RO"} << h << true << 9 << kRed << true << false << true;
    // The list press resets the ticks and the text and turns the text red, but the box stays
    // editable at 14 points, a state no check-box click reaches.
    QTest::newRow("room number -> list reset")
        << QStringList{"RN", "LIST"} << h << false << 14 << kRed << true << false << true;
    // From that state, RO makes the box editable, black and still at 14 points, because the list
    // reset left the size unchanged.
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
    QCOMPARE(fontPointSize(ui().AddressBox), points);
    QCOMPARE(textColour(ui().AddressBox), colour);
    QCOMPARE(ui().ReadOnlyCheck->isChecked(), readOnlyTicked);
    QCOMPARE(ui().RoomNumberCheck->isChecked(), roomNumberTicked);
    QCOMPARE(ui().RoomNumberCheck->isEnabled(), roomNumberEnabled);
    // Focus is checked only when the last action was a check-box click, since each such click
    // parks the focus in the sink.
    if (!actions.isEmpty() && (actions.last() == QLatin1String("RO") || actions.last() == QLatin1String("RN")))
        QCOMPARE(QApplication::focusWidget(), ui().FocusSinkBox);
    // No mode switch or list press opens an address.
    QVERIFY(m_fakes->urlOpener.opened.isEmpty());
}

// Leaving or entering read-only mode, this window moves the focus first and
// enables or disables its room-number box after it.
void TestMainWindow::focusMovesBeforeTheRoomNumberBox_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("enabledWhenFocused");

    QTest::newRow("read-only -> editable: still enabled") << QStringList{} << true;
    QTest::newRow("editable -> read-only: still disabled") << QStringList{u"RO"_s} << false;
}

void TestMainWindow::focusMovesBeforeTheRoomNumberBox()
{
    QFETCH(QStringList, before);
    QFETCH(bool, enabledWhenFocused);

    for (const QString& action : before)
        act(action);
    // While RO is clicked, the probe records RoomNumberCheck's enabled state at the moment the
    // sink receives the focus.
    lumora::test::FocusProbe sink(ui().FocusSinkBox, [this] { return ui().RoomNumberCheck->isEnabled(); });
    act(u"RO"_s);
    // A single entry means the sink got the focus once. For example, from read-only mode it
    // records true: the box was still enabled when the focus arrived, and it is disabled only
    // afterwards.
    QCOMPARE(sink.seen, QList<bool>{enabledWhenFocused});
    QCOMPARE(ui().RoomNumberCheck->isEnabled(), !enabledWhenFocused);
}

void TestMainWindow::enterOpensInEveryWay_data()
{
    // Supplies the key and modifiers columns read below, one row per Enter variant.
    test::addEnterKeyRows();
}

void TestMainWindow::enterOpensInEveryWay()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    act(QStringLiteral("RN"));
    // The press clears the hint, so the box is empty and focused before the digits are typed.
    act(QStringLiteral("BOX"));
    QCOMPARE(QApplication::focusWidget(), ui().AddressBox);
    QTest::keyClicks(ui().AddressBox, QStringLiteral("123"));
    QTest::keyClick(ui().AddressBox, Qt::Key(key), modifiers);

    // In room-number mode the box's text is appended to HomeUrl: "123" opens HomeUrl + "123".
    QCOMPARE(m_fakes->urlOpener.opened, QStringList{home() + QStringLiteral("123")});
    QCOMPARE(ui().AddressBox->text(), QStringLiteral("123")); // the key never reached the box
    QCOMPARE(textColour(ui().AddressBox), kBlue);
    QCOMPARE(fontPointSize(ui().AddressBox), 14);
    // 14 points give 19 pixels, the same ratio as 9 points to 12 pixels in firstShownState: points
    // × 4 / 3, rounded.
    QCOMPARE(ui().AddressBox->font().pixelSize(), 19);

    // In read-only mode too, once the box holds the focus.
    act(QStringLiteral("RN"));
    act(QStringLiteral("BOX"));
    QTest::keyClick(ui().AddressBox, Qt::Key(key), modifiers);
    // In read-only mode Enter opens HomeUrl alone.
    QCOMPARE(m_fakes->urlOpener.opened.last(), home());
}

void TestMainWindow::enterRepeatsWhileHeld()
{
    act(QStringLiteral("BOX"));
    for (int i = 0; i < 3; ++i) {
        // Every press after the first carries the auto-repeat flag; each one opens HomeUrl again.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), i > 0);
        QApplication::sendEvent(ui().AddressBox, &repeat);
    }
    QCOMPARE(m_fakes->urlOpener.opened, QStringList(3, home()));
    // After a mode switch the focus is parked: Enter opens nothing.
    act(QStringLiteral("RO"));
    // The key goes to whatever widget holds the focus, which is the sink after the RO click, so
    // nothing more is opened.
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
    // A room-number box nobody pressed into still holds the hint, which is appended as it stands.
    QTest::newRow("room number untouched opens the hint")
        << QStringList{"RN"} << QString() << QStringLiteral("home请输入房间ID号");
    QTest::newRow("room number emptied") << QStringList{"RN", "BOX"} << QString() << QStringLiteral("home");
    QTest::newRow("room number keeps blanks")
        << QStringList{"RN", "BOX"} << QStringLiteral(" 12 3 ") << QStringLiteral("home 12 3 ");
    // Shell and quote characters are appended unchanged.
    QTest::newRow("room number, hostile text")
        << QStringList{"RN", "BOX"} << QStringLiteral("-x;$(id)\"'`") << QStringLiteral("home-x;$(id)\"'`");
    // In editable mode the box's whole text is opened as the address, so it replaces HomeUrl
    // rather than being appended to it.
    QTest::newRow("editable, long text") << QStringList{"RO", "BOX"} << longText << longText;
    // After the list reset the box holds HomeUrl, and that is opened unchanged.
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
        // Texts over 1000 characters are not typed key by key but inserted on the next line.
        QTest::keyClicks(ui().AddressBox, typed.size() > 1000 ? QString() : typed);
        if (typed.size() > 1000)
            ui().AddressBox->insert(typed); // as if pasted
    }
    QTest::mouseClick(ui().EnterRoomButton, Qt::LeftButton);
    QCOMPARE(m_fakes->urlOpener.opened.size(), 1);
    // replace rewrites the "home" token in the expected string before the comparison.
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
    // A double click on an empty box copies nothing and shows no message, while the label copies
    // even an empty text.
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
    // Each copy shows exactly one confirmation, owned by the main window.
    QCOMPARE(m_fakes->messageBoxes.shown.first().text, QStringLiteral("已复制到剪贴板"));
    QCOMPARE(m_fakes->messageBoxes.shown.first().owner.data(), m_window);
}

void TestMainWindow::pressClearsOnlyTheExactHint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::newRow("the hint") << kHint << QString();
    // Any text other than the exact hint is kept: one added digit or one leading blank is enough.
    QTest::newRow("the hint and a digit") << kHint + QLatin1Char('1') << kHint + QLatin1Char('1');
    QTest::newRow("the hint with a blank") << QLatin1Char(' ') + kHint << QLatin1Char(' ') + kHint;
}

void TestMainWindow::pressClearsOnlyTheExactHint()
{
    QFETCH(QString, text);
    QFETCH(QString, after);
    act(QStringLiteral("RN"));
    // setText fills the box directly, without the press whose effect is being tested.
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
    // The top-left corner taken before the clicks must be unchanged afterwards: widening or
    // narrowing keeps the window's left and top edges fixed.
    const QPoint corner = m_window->frameGeometry().topLeft();
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(ui().ShowNotesCheck, Qt::LeftButton);
    QCOMPARE(m_window->frameGeometry().size(), QSize(width, 362));
    QCOMPARE(m_window->frameGeometry().topLeft(), corner);
    QCOMPARE(ui().ShowNotesCheck->isChecked(), ticked);
    // Focus is checked only after at least one click, since the first-shown state already puts it
    // in the sink.
    if (clicks > 0)
        QCOMPARE(QApplication::focusWidget(), ui().FocusSinkBox);
    // The notes column shows from 635 on, the release-text boxes never below 696.
    QCOMPARE(ui().NoteBox->geometry().right() < m_window->width(), width >= 635);
    QVERIFY(ui().LocalVersionBox->geometry().left() >= m_window->width());
}

void TestMainWindow::backFromFullWidth_data()
{
    QTest::addColumn<bool>("notesTicked"); // ShowNotesCheck before the window widens to 696
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("focus");

    const QString local = u"LocalVersionBox"_s, fetched = u"FetchedVersionBox"_s, sink = u"FocusSinkBox"_s;
    QTest::newRow("press on the local version") << false << QStringList{"LOCAL"} << 420 << false << local;
    QTest::newRow("press on the local version keeps the tick") << true << QStringList{"LOCAL"} << 420 << true << local;
    // After LOCAL the window is back at 420 with the tick still set, so the first notes click only
    // unticks and the width stays at 420.
    QTest::newRow("then a click unticks at 420")
        << true << QStringList{"LOCAL", "NOTES"} << 420 << false << sink;
    QTest::newRow("and the next one widens") << true << QStringList{"LOCAL", "NOTES", "NOTES"} << 635 << true << sink;
    // A press on the fetched-version box keeps the full 696 width and leaves the focus there.
    QTest::newRow("press on the fetched version") << false << QStringList{"FETCHED"} << 696 << false << fetched;
    QTest::newRow("ticking the notes box") << false << QStringList{"NOTES"} << 635 << true << sink;
    QTest::newRow("unticking the notes box") << true << QStringList{"NOTES"} << 420 << false << sink;
}

void TestMainWindow::backFromFullWidth()
{
    QFETCH(bool, notesTicked);
    QFETCH(QStringList, actions);
    QFETCH(int, width);
    QFETCH(bool, ticked);
    QFETCH(QString, focus);

    if (notesTicked)
        QTest::mouseClick(ui().ShowNotesCheck, Qt::LeftButton);
    // The administrator code picked with the first room entry widens the window.
    act(QStringLiteral("RO"));
    act(QStringLiteral("BOX"));
    ui().AddressBox->selectAll();
    // The admin code replaces HomeUrl in the editable box before a room is picked.
    QTest::keyClicks(ui().AddressBox, test::testSettings().adminCode);
    // Item 1 is the first entry after the header at index 0; picking it widens the window to 696.
    test::pickListItem(ui().RoomListPrimary, 1);
    QCOMPARE(m_window->frameGeometry().size(), QSize(696, 362));
    const QPoint corner = m_window->frameGeometry().topLeft();

    for (const QString& action : actions) {
        if (action == QLatin1String("LOCAL"))
            QTest::mouseClick(ui().LocalVersionBox, Qt::LeftButton);
        else if (action == QLatin1String("FETCHED"))
            QTest::mouseClick(ui().FetchedVersionBox, Qt::LeftButton);
        else
            QTest::mouseClick(ui().ShowNotesCheck, Qt::LeftButton);
    }
    QCOMPARE(m_window->frameGeometry().size(), QSize(width, 362));
    QCOMPARE(m_window->frameGeometry().topLeft(), corner);
    QCOMPARE(ui().ShowNotesCheck->isChecked(), ticked);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Cut off, not hidden: the release-text boxes keep their place and take what is typed.
    QVERIFY(ui().LocalVersionBox->isVisible());
    // Only when the local box holds the focus is it typed into: End and then "9" turn "V1.55" into
    // "V1.559".
    if (focus == QLatin1String("LocalVersionBox")) {
        QTest::keyClick(ui().LocalVersionBox, Qt::Key_End);
        QTest::keyClicks(ui().LocalVersionBox, u"9"_s);
        QCOMPARE(ui().LocalVersionBox->text(), u"V1.559"_s);
    }
}

void TestMainWindow::topmostKeepsPlaceAndParksFocus()
{
    const QRect before = m_window->frameGeometry();
    QTest::mouseClick(ui().TopmostCheck, Qt::LeftButton);
    QVERIFY(isAlwaysOnTop(m_window));
    // Going always-on-top must not move or resize the window.
    QCOMPARE(m_window->frameGeometry(), before);
    QCOMPARE(QApplication::focusWidget(), ui().FocusSinkBox);
    QTest::mouseClick(ui().TopmostCheck, Qt::LeftButton);
    QVERIFY(!isAlwaysOnTop(m_window));
    // Changing a Qt window's flags hides it until it is shown again, so its visibility is checked
    // after unticking.
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->frameGeometry(), before);
}

void TestMainWindow::jumpBoxAndSupportLabel()
{
    // The box takes the focus first, so the check's move of the focus to the sink can be seen.
    QTest::mouseClick(ui().AddressBox, Qt::LeftButton);
    QTest::mouseClick(ui().JumpToPageCheck, Qt::LeftButton);
    QVERIFY(ui().JumpToPageCheck->isChecked());
    QCOMPARE(QApplication::focusWidget(), ui().FocusSinkBox);
    QVERIFY(m_fakes->urlOpener.opened.isEmpty());

    // Each click on the support label shows one message, so two clicks give two entries.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(ui().SupportLabel, Qt::LeftButton);
    QCOMPARE(m_fakes->messageBoxes.shown.size(), 2);
    QCOMPARE(m_fakes->messageBoxes.shown.last().text, QStringLiteral("技术支持与帮助，自助服务"));
    QCOMPARE(m_fakes->messageBoxes.shown.last().owner.data(), m_window);
}

void TestMainWindow::closingEndsTheProgram()
{
    m_window->close();
    // Closing asks for the program's end exactly once, with exit code 0.
    QCOMPARE(m_fakes->programEnd.exitCodes, QList<int>{0});
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
