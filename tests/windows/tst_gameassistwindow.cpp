/*
 * Drives the game-assist window through fake services and checks what a user sees and what leaves
 * the window: first opening, layout and stacking order, the address box's read-only, editable and
 * room-number modes and the moves among them, and the URLs, clipboard texts and notices that
 * presses and Enter hand to the fakes. Each test gets fresh fakes from init and, from open, a
 * window built by a factory passed to LoadWindow and read back from m_open; cleanup deletes every
 * game-assist top-level window before dropping the fakes. apply turns short step names into mouse,
 * key and input-method events, so data rows describe a user's actions as string lists. The last
 * two tests build a main window instead and reach the game-assist window through its label,
 * checking that one window is reused while it lives and a fresh one comes up after close.
 */
#include "app/mainwindow.h"
#include "windows/gameassistwindow.h"

#include "ui_gameassistwindow.h"
#include "ui_mainwindow.h"

#include "toolkit/controls.h"
#include "toolkit/windowgeometry.h"
#include "toolkit/windowloader.h"
#include "support/enterkeys.h"
#include "support/fakeservices.h"
#include "support/focusprobe.h"
#include "support/stackingorder.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace lumora;
using lumora::test::FakeMessageBoxes;
using lumora::test::FakeServices;

namespace {

// The text the box holds in read-only mode and the prefix put before room-number text; with 123
// typed in room-number mode the opened URL is this string followed by 123.
const QString kHome = QStringLiteral("http://www.lumora.test/");
// Shown in the box on entering room-number mode; a press empties the box only while it holds
// exactly this text, as the last transitions row shows.
const QString kHint = QStringLiteral("请输入房间ID号");
// Colours in the 0x00BBGGRR order the layout rows use: 0x0000FF has red 255 and blue 0, so it is
// red, while 0xFF0000 further down is blue.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kBlack = 0x000000;

// The support label's expected text in frameAndLayout is the supportName set here, so the two must
// change together.
Settings testSettings()
{
    Settings settings;
    settings.webHost = QStringLiteral("www.lumora.test");
    settings.secondWebHost = QStringLiteral("www.zentra.test");
    settings.supportName = QStringLiteral("Vireo测试帮助台");
    return settings;
}

// Finds every live game-assist top-level window by casting the application's top-level widgets;
// cleanup deletes these, and the main-window tests count them to prove one instance.
QList<GameAssistWindow*> gameWindows()
{
    QList<GameAssistWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<GameAssistWindow*>(widget))
            windows.append(window);
    return windows;
}

// Sends a key press and release to whatever holds the keyboard focus, as the
// keyboard would.
void pressKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
{
    // The event goes to whatever holds the focus, not a fixed control, so a test sees where the
    // window left the focus. QVERIFY in this void helper records the failure and returns from the
    // helper only.
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    // Return and Enter carry a carriage return as their text, as a real key event does; other keys
    // carry none. The same text and autoRepeat flag go on press and release, which lets
    // heldEnterOpensOnce send repeats.
    const QString text = (key == Qt::Key_Return || key == Qt::Key_Enter) ? QStringLiteral("\r") : QString();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &release);
}

} // namespace

// One test object; every slot except the two main-window tests works on a window from open, and
// init and cleanup bracket each slot.
class TestGameAssistWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpening();
    void frameAndLayout();
    void layout_data();
    void layout();
    void stackingOrder_data();
    void stackingOrder();
    void escapeDoesNotClose();
    void transitions_data();
    void transitions();
    void focusMovesAfterTheRoomNumberBox_data();
    void focusMovesAfterTheRoomNumberBox();
    void enterOpens_data();
    void enterOpens();
    void enterOpensInEveryMode_data();
    void enterOpensInEveryMode();
    void untouchedHintIsOpened();
    void heldEnterOpensOnce();
    void doubleClickEmpties_data();
    void doubleClickEmpties();
    void copyLabel_data();
    void copyLabel();
    void anyTextHandedOverUnchanged_data();
    void anyTextHandedOverUnchanged();
    void chatWords_data();
    void chatWords();
    void chatWordsInTurnLeaveTheLast();
    void topmostToggles();
    void notices_data();
    void notices();
    void controlsWithoutBehaviour();
    void secondPressKeepsTheWindow_data();
    void secondPressKeepsTheWindow();
    void reopenAfterClose();

private:
    GameAssistWindow* open();
    void apply(GameAssistWindow* window, const QStringList& steps);
    void verifyFirstOpening(GameAssistWindow* window);
    void verifyOnlyNotice(QWidget* owner, const QString& text);
    GameAssistWindow* pressGameAssistLabel(MainWindow& main);

    // Replaced in init for each slot, so recorded URLs, clipboard texts and notices always start
    // empty.
    std::unique_ptr<FakeServices> m_fakes;
    // Guarded pointer LoadWindow fills; it turns null once the window it points to is deleted.
    QPointer<QWidget> m_open;
};

void TestGameAssistWindow::init()
{
    m_fakes = std::make_unique<FakeServices>();
}

void TestGameAssistWindow::cleanup()
{
    // Windows are deleted before the fakes, so no window outlives the services it was built with.
    qDeleteAll(gameWindows());
    m_fakes.reset();
}

GameAssistWindow* TestGameAssistWindow::open()
{
    // The factory captures this by reference, so it has to live until LoadWindow has run the
    // factory; as a local of this call it does.
    const Services services = m_fakes->services();
    LoadWindow(m_open, nullptr, [&services] { return new GameAssistWindow(testSettings(), services); });
    // Null when LoadWindow left m_open empty or holding another kind of widget; the callers' own
    // checks then fail.
    auto* window = qobject_cast<GameAssistWindow*>(m_open.data());
    // Not becoming active only warns here; verifyFirstOpening is where the active window is
    // asserted.
    if (window && !QTest::qWaitForWindowActive(window))
        qWarning("the game-assist window did not become active");
    return window;
}

// Steps a user takes: "ReadOnly" / "RoomNumber" click a check box, "press"
// clicks into the box, "type:<text>" types at the end of the box, "ime:<text>"
// commits text through the input method (Chinese, long texts), "dclick"
// double-clicks the box, "enter" presses Enter in the focused control.
void TestGameAssistWindow::apply(GameAssistWindow* window, const QStringList& steps)
{
    // Steps run in order, each finishing before the next, so a row such as RoomNumber, press,
    // type:123 acts on the box as the previous steps left it.
    Ui::GameAssistWindow& ui = window->ui();
    for (const QString& step : steps) {
        if (step == QLatin1String("ReadOnly")) {
            QTest::mouseClick(ui.GameReadOnlyCheck, Qt::LeftButton);
        } else if (step == QLatin1String("RoomNumber")) {
            QTest::mouseClick(ui.GameRoomNumberCheck, Qt::LeftButton);
        } else if (step == QLatin1String("press")) {
            QTest::mouseClick(ui.GameAddressBox, Qt::LeftButton);
        } else if (step == QLatin1String("dclick")) {
            QTest::mouseDClick(ui.GameAddressBox, Qt::LeftButton);
        } else if (step.startsWith(QLatin1String("type:"))) {
            // End first, so typed text goes after what the box already holds: in editable mode
            // typing 12 turns kHome into kHome followed by 12.
            QTest::keyClick(ui.GameAddressBox, Qt::Key_End);
            QTest::keyClicks(ui.GameAddressBox, step.mid(5));
        } else if (step.startsWith(QLatin1String("ime:"))) {
            // One commit event puts in text the key simulator cannot type, such as Chinese
            // characters or the 23003-character long text, and it goes straight to the box
            // whatever holds the focus.
            QInputMethodEvent commit;
            commit.setCommitString(step.mid(4));
            QApplication::sendEvent(ui.GameAddressBox, &commit);
        } else if (step == QLatin1String("enter")) {
            // Enter is sent to the focus widget, not the box, so the test sees where the focus was
            // left.
            pressKey(Qt::Key_Return, Qt::NoModifier);
        } else {
            // A step name that matches none of the above fails the test, which catches typos in
            // data rows.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

void TestGameAssistWindow::verifyFirstOpening(GameAssistWindow* window)
{
    QVERIFY(window);
    Ui::GameAssistWindow& ui = window->ui();
    QCOMPARE(window->windowTitle(), QStringLiteral("LumoraOrvalis辅助V1.3"));
    // The frame size counts the title bar and borders, not only the client area.
    QCOMPARE(window->frameGeometry().size(), QSize(690, 160));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred by its frame on the primary screen: on a 1920x1080 screen at the origin the top-left
    // is (615, 460), from (1920 − 690) / 2 and (1080 − 160) / 2.
    QCOMPARE(window->frameGeometry().topLeft(),
             screen.topLeft() + QPoint((screen.width() - 690) / 2, (screen.height() - 160) / 2));
    QCOMPARE(ui.GameAddressBox->text(), kHome);
    QVERIFY(ui.GameAddressBox->isReadOnly());
    QCOMPARE(fontPointSize(ui.GameAddressBox), 9);
    QCOMPARE(textColour(ui.GameAddressBox), kRed);
    QVERIFY(ui.GameReadOnlyCheck->isChecked());
    QVERIFY(!ui.GameRoomNumberCheck->isChecked());
    QVERIFY(ui.GameRoomNumberCheck->isEnabled());
    QVERIFY(!ui.GameTopmostCheck->isChecked());
    QVERIFY(!isAlwaysOnTop(window));
    QCOMPARE(QApplication::activeWindow(), window);
    // At opening the focus sits in the sink box, not in the address box.
    QCOMPARE(QApplication::focusWidget(), ui.GameFocusSinkBox);
}

// Exactly one notice went up: titled "提示", with the text, owned by `owner`.
void TestGameAssistWindow::verifyOnlyNotice(QWidget* owner, const QString& text)
{
    // Exactly one, so a second notice from the same click fails the test.
    QCOMPARE(m_fakes->messageBoxes.shown.size(), 1);
    const FakeMessageBoxes::Shown& notice = m_fakes->messageBoxes.shown.first();
    QCOMPARE(notice.kind, FakeMessageBoxes::Shown::Notice);
    QCOMPARE(notice.owner.data(), owner);
    QCOMPARE(notice.text, text);
    QCOMPARE(notice.title, QStringLiteral("提示"));
}

// Presses the main window's label; returns the one game-assist window, active.
GameAssistWindow* TestGameAssistWindow::pressGameAssistLabel(MainWindow& main)
{
    QTest::mouseClick(main.ui().GameAssistLabel, Qt::LeftButton);
    const QList<GameAssistWindow*> windows = gameWindows();
    // No window, or more than one, gives null, which every caller's later check rejects.
    if (windows.size() != 1)
        return nullptr;
    if (!QTest::qWaitForWindowActive(windows.first()))
        qWarning("the game-assist window did not become active");
    return windows.first();
}

void TestGameAssistWindow::firstOpening()
{
    GameAssistWindow* window = open();
    verifyFirstOpening(window);
    QCOMPARE(window->ui().GameRoomNumberCheck->toolTip(), QStringLiteral("房间号进入直播间，先关闭只读模式再输入房间号"));
    // Opening alone opens no URL, copies nothing and shows no notice.
    QVERIFY(m_fakes->urlOpener.opened.isEmpty());
    QVERIFY(m_fakes->clipboard.texts.isEmpty());
    QVERIFY(m_fakes->messageBoxes.shown.isEmpty());
}

void TestGameAssistWindow::frameAndLayout()
{
    GameAssistWindow* window = open();
    Ui::GameAssistWindow& ui = window->ui();

    // Own top-level window, not modal, minimise and close boxes but no maximise box.
    QVERIFY(!window->parentWidget());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    // The frame resizes; the controls stay where they are.
    const QRect tools = ui.GameToolsGroup->geometry();
    const QRect box = ui.GameAddressBox->geometry();
    // Unequal limits mean the frame can be resized at all; growing it by 120 by 60 must then leave
    // the group and the box where they were, the box at 2,7 and 210x24.
    QVERIFY(window->minimumSize() != window->maximumSize());
    window->resize(window->width() + 120, window->height() + 60);
    QCOMPARE(ui.GameToolsGroup->geometry(), tools);
    QCOMPARE(ui.GameAddressBox->geometry(), box);
    QCOMPARE(box, QRect(2, 7, 210, 24));

    QCOMPARE(ui.GameToolsGroup->title(), QStringLiteral("Orvalis"));
    QCOMPARE(textColour(ui.GameToolsGroup), kRed);
    QCOMPARE(ui.GameSupportLabel->text(), QStringLiteral("Vireo测试帮助台"));
    QCOMPARE(ui.GameSupportLabel->textFormat(), Qt::PlainText);
    QCOMPARE(ui.GameUpdateLabel->text(), QStringLiteral("软件更新"));
    QCOMPARE(ui.GameCopyAddressLabel->text(), QStringLiteral("复制地址"));
    // 0xFFFFFF is white in either byte order.
    QCOMPARE(textColour(ui.GameCopyAddressLabel), quint32(0xFFFFFF));
    QCOMPARE(ui.GameEnterRoomButton->text(), QStringLiteral("进入直播间"));
    QCOMPARE(ui.GameTopmostCheck->text(), QStringLiteral("窗口置顶最前面"));
    QCOMPARE(textColour(ui.GameTopmostCheck), kRed);
    QVERIFY(ui.GameTopmostCheck->font().bold());
}

void TestGameAssistWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<quint32>("colour");  // text colour, 0x00BBGGRR
    QTest::addColumn<int>("pixelHeight"); // 0: the window's font
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("alignment"); // labels only
    QTest::addColumn<int>("cursor");

    const QString window = QStringLiteral("GameAssistWindow");
    const QString tools = QStringLiteral("GameToolsGroup");
    const QString support = QStringLiteral("GameSupportGroup");
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const int arrow = Qt::ArrowCursor;
    const int hand = Qt::PointingHandCursor;
    const quint32 blue = 0xFF0000;
    // The row name is also the object name findChild looks up, and unit is compared with each
    // control's unitName property.
    auto row = [](const char* name, const QString& unit, const QString& parent, QRect geometry, quint32 colour,
                  int pixelHeight, bool bold, int alignment, int cursor) {
        QTest::newRow(name) << QString::fromLatin1(name) << unit << parent << geometry << colour << pixelHeight << bold
                            << alignment << cursor;
    };
    row("GameImportAccountsLabel", QStringLiteral("标签2"), tools, {11, 80, 114, 16}, kBlack, 0, false, left, arrow);
    row("GameAutoSpeakCheck", QStringLiteral("选择框3"), tools, {126, 80, 69, 16}, kBlack, 0, false, 0, arrow);
    row("GameBatchMatchLabel", QStringLiteral("标签1"), tools, {196, 80, 88, 16}, kBlack, 0, false, centred, arrow);
    row("GameAutoEnterLabel", QStringLiteral("标签3"), tools, {300, 9, 72, 16}, kRed, 0, false, left, arrow);
    row("GameAutoEnterBox", QStringLiteral("编辑框4"), tools, {296, 31, 88, 76}, kBlack, 0, false, 0, arrow);
    // The four chat-word buttons use a 16-pixel bold font; like every row, their geometry is
    // relative to the parent column's widget.
    row("ChatWordButtonLightning", QStringLiteral("按钮5"), tools, {225, 26, 64, 32}, kBlack, 16, true, 0, arrow);
    row("ChatWordButtonHeal", QStringLiteral("按钮4"), tools, {153, 26, 64, 32}, kBlack, 16, true, 0, arrow);
    row("ChatWordButtonShoot", QStringLiteral("按钮3"), tools, {80, 26, 64, 32}, kBlack, 16, true, 0, arrow);
    row("ChatWordButton666", QStringLiteral("按钮2"), tools, {7, 26, 64, 32}, kBlack, 16, true, 0, arrow);
    // The room-number and read-only checks sit on the window itself, beside the address box, not
    // in the tools group.
    row("GameRoomNumberCheck", QStringLiteral("选择框9"), window, {111, 32, 64, 20}, kBlack, 0, false, 0, arrow);
    row("GameUpdateLabel", QStringLiteral("标签8"), support, {213, 11, 52, 16}, blue, 0, false, left, hand);
    row("GameCopyAddressLabel", QStringLiteral("标签5"), window, {214, 8, 60, 20}, 0xFFFFFF, 0, false, centred, hand);
    row("GameSupportLabel", QStringLiteral("标签4"), support, {10, 10, 161, 20}, blue, 0, false, centred, arrow);
    row("GameSupportGroup", QStringLiteral("分组框2"), window, {5, 84, 268, 32}, kBlack, 0, false, 0, arrow);
    row("GameReadOnlyCheck", QStringLiteral("选择框2"), window, {12, 32, 69, 20}, kBlack, 0, false, 0, arrow);
    row("GameEnterRoomButton", QStringLiteral("按钮1"), window, {191, 32, 72, 30}, kBlack, 0, false, 0, arrow);
    // The top-most check is the one window-level control with red text and a 14-pixel bold font.
    row("GameTopmostCheck", QStringLiteral("选择框1"), window, {13, 59, 131, 20}, kRed, 14, true, 0, arrow);
    row("GameToolsGroup", QStringLiteral("分组框1"), window, {292, 8, 388, 110}, kRed, 0, false, 0, arrow);
}

void TestGameAssistWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(quint32, colour);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    QFETCH(int, alignment);
    QFETCH(int, cursor);

    GameAssistWindow* window = open();
    auto* control = window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->property("unitName").toString(), unit);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
    QCOMPARE(textColour(control), colour);
    // A given pixel size checks only that; otherwise the whole font must equal the window's,
    // family and size included.
    if (pixelHeight)
        QCOMPARE(control->font().pixelSize(), pixelHeight);
    else
        QCOMPARE(control->font(), window->font());
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(int(control->cursor().shape()), cursor);
    // Alignment is checked on labels only; other rows pass 0 and it is never read.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(int(label->alignment()), alignment);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->wordWrap());
    }
    // No button may be default or auto-default; Enter's effect is tested on the address box in
    // enterOpens instead.
    if (auto* button = qobject_cast<QPushButton*>(control))
        QVERIFY(!button->autoDefault() && !button->isDefault());
    // Every check box except the read-only one starts unticked.
    if (auto* check = qobject_cast<QCheckBox*>(control); check && check != window->ui().GameReadOnlyCheck)
        QVERIFY(!check->isChecked());
}

void TestGameAssistWindow::stackingOrder_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("topToBottom");

    // Each row lists a parent's children by unit name, from the top of the stacking order down.
    QTest::newRow("window") << QStringLiteral("GameAssistWindow")
                            << QStringList{QStringLiteral("定位编辑框"), QStringLiteral("选择框9"),
                                           QStringLiteral("标签5"),     QStringLiteral("分组框2"),
                                           QStringLiteral("选择框2"),   QStringLiteral("按钮1"),
                                           QStringLiteral("编辑框1"),   QStringLiteral("选择框1"),
                                           QStringLiteral("分组框1")};
    QTest::newRow("Orvalis") << QStringLiteral("GameToolsGroup")
                             << QStringList{QStringLiteral("标签2"),   QStringLiteral("选择框3"), QStringLiteral("标签1"),
                                            QStringLiteral("标签3"),   QStringLiteral("编辑框4"), QStringLiteral("按钮5"),
                                            QStringLiteral("按钮4"),   QStringLiteral("按钮3"),   QStringLiteral("按钮2")};
    QTest::newRow("support") << QStringLiteral("GameSupportGroup")
                             << QStringList{QStringLiteral("标签8"), QStringLiteral("标签4")};
}

void TestGameAssistWindow::stackingOrder()
{
    QFETCH(QString, parent);
    QFETCH(QStringList, topToBottom);

    GameAssistWindow* window = open();
    // The window is matched by its own object name, since findChild searches only its descendants.
    QWidget* holder = parent == window->objectName() ? window : window->findChild<QWidget*>(parent);
    QVERIFY(holder);
    QCOMPARE(test::stackingOrder(holder), topToBottom);
}

void TestGameAssistWindow::escapeDoesNotClose()
{
    QPointer<GameAssistWindow> window = open();
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window->ui().GameReadOnlyCheck, Qt::Key_Escape);
    // Flushing deferred deletes makes a deleteLater queued by either Escape take effect before the
    // guarded pointer is checked; without it a window on its way out would still pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    QVERIFY(window->isVisible());
}

void TestGameAssistWindow::transitions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("points");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("readOnlyTicked");
    QTest::addColumn<bool>("roomNumberTicked");
    QTest::addColumn<bool>("roomNumberEnabled");
    QTest::addColumn<bool>("focusOnSink");

    const QString ro = QStringLiteral("ReadOnly");
    const QString rn = QStringLiteral("RoomNumber");
    const QString press = QStringLiteral("press");

    // Columns after the steps: text, read-only flag, point size, colour, both ticks, whether the
    // room-number box is enabled, and whether the focus sits on the sink box.
    QTest::newRow("created: read-only") << QStringList{} << kHome << true << 9 << kRed << true << false << true << true;
    QTest::newRow("read-only -> editable")
        << QStringList{ro} << kHome << false << 9 << kBlack << false << false << false << true;
    QTest::newRow("editable: typing goes in") << QStringList{ro, press, QStringLiteral("type:12")} << kHome + "12"
                                             << false << 9 << kBlack << false << false << false << false;
    QTest::newRow("editable -> read-only discards typing")
        << QStringList{ro, press, QStringLiteral("type:12"), ro} << kHome << true << 9 << kRed << true << false
        << true << true;
    // In editable mode the room-number box is disabled, so clicking it changes nothing.
    QTest::newRow("editable: room-number box refuses the click")
        << QStringList{ro, rn} << kHome << false << 9 << kBlack << false << false << false << true;
    // Room-number mode shows the hint at 14 pt in black and keeps the room-number box enabled, so
    // the same box can switch back.
    QTest::newRow("read-only -> room number")
        << QStringList{rn} << kHint << false << 14 << kBlack << false << true << true << true;
    QTest::newRow("room number: a press clears the hint")
        << QStringList{rn, press} << QString() << false << 14 << kBlack << false << true << true << false;
    QTest::newRow("room number: typed text is black, 14 pt")
        << QStringList{rn, press, QStringLiteral("type:123")} << QStringLiteral("123") << false << 14 << kBlack
        << false << true << true << false;
    QTest::newRow("room number -> read-only by its own box")
        << QStringList{rn, press, QStringLiteral("type:123"), rn} << kHome << true << 9 << kRed << true << false
        << true << true;
    QTest::newRow("room number -> read-only by the read-only box")
        << QStringList{rn, press, QStringLiteral("type:123"), ro} << kHome << true << 9 << kRed << true << false
        << true << true;
    // Passing through room-number mode and back still leaves editable mode at 9 pt, not 14.
    QTest::newRow("room number -> read-only -> editable keeps 9 pt")
        << QStringList{rn, rn, ro} << kHome << false << 9 << kBlack << false << false << false << true;
    // A press puts the focus in the box even in read-only mode, but typed keys change nothing.
    QTest::newRow("read-only: typing is refused")
        << QStringList{press, QStringLiteral("type:abc")} << kHome << true << 9 << kRed << true << false << true
        << false;
    // The first press empties the box, the commit puts in the hint followed by 1, and since that
    // is not exactly the hint the second press keeps it.
    QTest::newRow("press on a text that is not the hint keeps it")
        << QStringList{rn, press, QStringLiteral("ime:") + kHint + "1", press} << kHint + "1" << false << 14
        << kBlack << false << true << true << false;
}

void TestGameAssistWindow::transitions()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(int, points);
    QFETCH(quint32, colour);
    QFETCH(bool, readOnlyTicked);
    QFETCH(bool, roomNumberTicked);
    QFETCH(bool, roomNumberEnabled);
    QFETCH(bool, focusOnSink);

    GameAssistWindow* window = open();
    apply(window, steps);
    Ui::GameAssistWindow& ui = window->ui();
    QCOMPARE(ui.GameAddressBox->text(), text);
    QCOMPARE(ui.GameAddressBox->isReadOnly(), readOnly);
    QCOMPARE(fontPointSize(ui.GameAddressBox), points);
    QCOMPARE(textColour(ui.GameAddressBox), colour);
    QCOMPARE(ui.GameReadOnlyCheck->isChecked(), readOnlyTicked);
    QCOMPARE(ui.GameRoomNumberCheck->isChecked(), roomNumberTicked);
    QCOMPARE(ui.GameRoomNumberCheck->isEnabled(), roomNumberEnabled);
    QVERIFY(ui.GameReadOnlyCheck->isEnabled());
    // Check-box clicks leave the focus on the sink; a press leaves it in the address box.
    QCOMPARE(QApplication::focusWidget() == ui.GameFocusSinkBox, focusOnSink);
    QVERIFY(m_fakes->urlOpener.opened.isEmpty());
}

// Leaving or entering read-only mode, this window enables or disables its
// room-number box first and moves the focus after it.
void TestGameAssistWindow::focusMovesAfterTheRoomNumberBox_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("enabledWhenFocused");

    QTest::newRow("read-only -> editable: already disabled") << QStringList{} << false;
    QTest::newRow("editable -> read-only: already enabled") << QStringList{QStringLiteral("ReadOnly")} << true;
}

void TestGameAssistWindow::focusMovesAfterTheRoomNumberBox()
{
    QFETCH(QStringList, before);
    QFETCH(bool, enabledWhenFocused);

    GameAssistWindow* window = open();
    apply(window, before);
    Ui::GameAssistWindow& ui = window->ui();
    // sink.seen is expected to hold one value, the room-number box's enabled state read through
    // this lambda when the sink took the focus, which shows the enable change came first.
    lumora::test::FocusProbe sink(ui.GameFocusSinkBox, [&ui] { return ui.GameRoomNumberCheck->isEnabled(); });
    QTest::mouseClick(ui.GameReadOnlyCheck, Qt::LeftButton);
    QCOMPARE(sink.seen, QList<bool>{enabledWhenFocused});
    QCOMPARE(ui.GameRoomNumberCheck->isEnabled(), enabledWhenFocused);
}

void TestGameAssistWindow::enterOpens_data()
{
    // Rows carry a key and a modifiers column, read by enterOpens below.
    test::addEnterKeyRows();
}

void TestGameAssistWindow::enterOpens()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    GameAssistWindow* window = open();
    Ui::GameAssistWindow& ui = window->ui();
    // Room-number mode with 123 typed, the focus left in the address box by the press.
    apply(window, {QStringLiteral("RoomNumber"), QStringLiteral("press"), QStringLiteral("type:123")});
    QCOMPARE(QApplication::focusWidget(), ui.GameAddressBox);
    // The spy shows the window takes the Enter itself before the line edit would emit
    // returnPressed.
    QSignalSpy reachedBox(ui.GameAddressBox, &QLineEdit::returnPressed);

    pressKey(key, modifiers);
    QCOMPARE(m_fakes->urlOpener.opened, QStringList{kHome + "123"});
    QCOMPARE(reachedBox.count(), 0);
    // The box keeps 123 while the URL gets the prefix: kHome followed by 123.
    QCOMPARE(ui.GameAddressBox->text(), QStringLiteral("123"));
    QCOMPARE(QApplication::focusWidget(), ui.GameFocusSinkBox);

    // The focus left the box: a second Enter opens nothing.
    pressKey(key, modifiers);
    QCOMPARE(m_fakes->urlOpener.opened.size(), 1);
}

void TestGameAssistWindow::enterOpensInEveryMode_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("opened");

    // In read-only mode Enter opens the box's text, kHome itself.
    QTest::newRow("read-only") << QStringList{QStringLiteral("press")} << kHome;
    QTest::newRow("editable") << QStringList{QStringLiteral("ReadOnly"), QStringLiteral("press"),
                                             QStringLiteral("type:x 1")}
                              << kHome + "x 1";
    QTest::newRow("room number, empty")
        << QStringList{QStringLiteral("RoomNumber"), QStringLiteral("press")} << kHome;
    // Blanks are not trimmed: " 123 " goes into the URL with both spaces.
    QTest::newRow("room number, blanks kept")
        << QStringList{QStringLiteral("RoomNumber"), QStringLiteral("press"), QStringLiteral("type: 123 ")}
        << kHome + " 123 ";
}

void TestGameAssistWindow::enterOpensInEveryMode()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, opened);

    GameAssistWindow* window = open();
    apply(window, steps);
    QCOMPARE(QApplication::focusWidget(), window->ui().GameAddressBox);
    apply(window, {QStringLiteral("enter")});
    QCOMPARE(m_fakes->urlOpener.opened, QStringList{opened});
    // In every mode Enter moves the focus to the sink afterwards.
    QCOMPARE(QApplication::focusWidget(), window->ui().GameFocusSinkBox);
}

// The button opens the hint like any other text when the box was never pressed.
void TestGameAssistWindow::untouchedHintIsOpened()
{
    GameAssistWindow* window = open();
    apply(window, {QStringLiteral("RoomNumber")});
    // The button opens kHome plus the hint text when no press emptied the box.
    QTest::mouseClick(window->ui().GameEnterRoomButton, Qt::LeftButton);
    QCOMPARE(m_fakes->urlOpener.opened, QStringList{kHome + kHint});
    QCOMPARE(QApplication::focusWidget(), window->ui().GameFocusSinkBox);
}

void TestGameAssistWindow::heldEnterOpensOnce()
{
    GameAssistWindow* window = open();
    Ui::GameAssistWindow& ui = window->ui();
    apply(window, {QStringLiteral("RoomNumber"), QStringLiteral("press"), QStringLiteral("type:55")});

    // After the first Enter moves the focus to the sink, the three auto-repeat presses go to the
    // sink, so only one URL is opened and the sink stays empty.
    pressKey(Qt::Key_Return, Qt::NoModifier);
    for (int i = 0; i < 3; ++i)
        pressKey(Qt::Key_Return, Qt::NoModifier, true);
    QCOMPARE(m_fakes->urlOpener.opened, QStringList{kHome + "55"});
    QCOMPARE(ui.GameAddressBox->text(), QStringLiteral("55"));
    QVERIFY(ui.GameFocusSinkBox->text().isEmpty());

    // A press into the box gives it the focus back, and Enter opens again.
    apply(window, {QStringLiteral("press"), QStringLiteral("enter")});
    QCOMPARE(m_fakes->urlOpener.opened, (QStringList{kHome + "55", kHome + "55"}));
}

void TestGameAssistWindow::doubleClickEmpties_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("openedAfter");

    // Double-click empties the box in every mode while keeping its mode's colour; the button then
    // opens an empty string in read-only and editable modes and bare kHome in room-number mode.
    QTest::newRow("read-only") << QStringList{} << true << kRed << QString();
    QTest::newRow("editable") << QStringList{QStringLiteral("ReadOnly")} << false << kBlack << QString();
    QTest::newRow("room number, on the hint") << QStringList{QStringLiteral("RoomNumber")} << false << kBlack << kHome;
    QTest::newRow("room number, typed")
        << QStringList{QStringLiteral("RoomNumber"), QStringLiteral("press"), QStringLiteral("type:9 9")} << false
        << kBlack << kHome;
}

void TestGameAssistWindow::doubleClickEmpties()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, readOnly);
    QFETCH(quint32, colour);
    QFETCH(QString, openedAfter);

    GameAssistWindow* window = open();
    Ui::GameAssistWindow& ui = window->ui();
    apply(window, steps);
    apply(window, {QStringLiteral("dclick")});

    QCOMPARE(ui.GameAddressBox->text(), QString());
    QCOMPARE(ui.GameAddressBox->isReadOnly(), readOnly);
    QCOMPARE(textColour(ui.GameAddressBox), colour);
    QVERIFY(m_fakes->clipboard.texts.isEmpty());
    QVERIFY(m_fakes->messageBoxes.shown.isEmpty());

    QTest::mouseClick(ui.GameEnterRoomButton, Qt::LeftButton);
    QCOMPARE(m_fakes->urlOpener.opened, QStringList{openedAfter});
    QCOMPARE(QApplication::focusWidget(), ui.GameFocusSinkBox);
}

void TestGameAssistWindow::copyLabel_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("copied");

    // Copy takes the box's text as it stands: kHome, an empty string after a double-click, the
    // untouched hint, or the typed number with no prefix; each copy raises one notice.
    QTest::newRow("read-only") << QStringList{} << kHome;
    QTest::newRow("empty box") << QStringList{QStringLiteral("dclick")} << QString();
    QTest::newRow("the hint") << QStringList{QStringLiteral("RoomNumber")} << kHint;
    QTest::newRow("typed room number")
        << QStringList{QStringLiteral("RoomNumber"), QStringLiteral("press"), QStringLiteral("type:321")}
        << QStringLiteral("321");
}

void TestGameAssistWindow::copyLabel()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, copied);

    GameAssistWindow* window = open();
    apply(window, steps);
    QTest::mouseClick(window->ui().GameCopyAddressLabel, Qt::LeftButton);

    QCOMPARE(m_fakes->clipboard.texts, QStringList{copied});
    verifyOnlyNotice(window, QStringLiteral("已复制到剪贴板"));
    QVERIFY(m_fakes->urlOpener.opened.isEmpty());
}

void TestGameAssistWindow::anyTextHandedOverUnchanged_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("prefix");

    // Shell, markup and URL-escape characters with blanks around them; all must reach the opener
    // and the clipboard unchanged.
    const QString odd = QStringLiteral(" a&b|c;$(x) <i>\"'`\\%20 房间 ");
    // 20000 sevens, three Chinese characters and 3000 blanks, 23003 characters in all.
    const QString longText = QString(20000, QLatin1Char('7')) + QStringLiteral("闪电术") + QString(3000, QLatin1Char(' '));
    // The double-click empties the box, so the opened text is the committed text alone, with no
    // prefix.
    const QStringList editable{QStringLiteral("ReadOnly"), QStringLiteral("dclick")};
    // The press clears the hint, so the box holds the committed text and the opened URL gets kHome
    // before it.
    const QStringList roomNumber{QStringLiteral("RoomNumber"), QStringLiteral("press")};

    QTest::newRow("editable, odd characters") << editable << odd << QString();
    QTest::newRow("editable, long text") << editable << longText << QString();
    QTest::newRow("room number, odd characters") << roomNumber << odd << kHome;
    QTest::newRow("room number, long text") << roomNumber << longText << kHome;
}

void TestGameAssistWindow::anyTextHandedOverUnchanged()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, typed);
    QFETCH(QString, prefix);

    GameAssistWindow* window = open();
    Ui::GameAssistWindow& ui = window->ui();
    apply(window, steps);
    apply(window, {QStringLiteral("ime:") + typed});
    QCOMPARE(ui.GameAddressBox->text(), typed);

    QTest::mouseClick(ui.GameEnterRoomButton, Qt::LeftButton);
    QTest::mouseClick(ui.GameCopyAddressLabel, Qt::LeftButton);
    // The button and the copy label read the same text: the URL is prefix plus text, the clipboard
    // the text alone.
    QCOMPARE(m_fakes->urlOpener.opened, QStringList{prefix + typed});
    QCOMPARE(m_fakes->clipboard.texts, QStringList{typed});
}

void TestGameAssistWindow::chatWords_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("word");

    QTest::newRow("666") << "ChatWordButton666" << QStringLiteral("666");
    QTest::newRow("射击") << "ChatWordButtonShoot" << QStringLiteral("射击");
    QTest::newRow("治疗") << "ChatWordButtonHeal" << QStringLiteral("治疗");
    QTest::newRow("闪电术") << "ChatWordButtonLightning" << QStringLiteral("闪电术");
}

void TestGameAssistWindow::chatWords()
{
    QFETCH(QString, button);
    QFETCH(QString, word);

    GameAssistWindow* window = open();
    auto* pushButton = window->findChild<QPushButton*>(button);
    QVERIFY(pushButton);
    QCOMPARE(pushButton->text(), word);
    QVERIFY(pushButton->font().bold());
    QCOMPARE(pushButton->parentWidget(), window->ui().GameToolsGroup);

    QTest::mouseClick(pushButton, Qt::LeftButton);
    // Each button copies its own caption and moves the focus to the sink, with no notice and no
    // URL.
    QCOMPARE(m_fakes->clipboard.texts, QStringList{word});
    QCOMPARE(QApplication::focusWidget(), window->ui().GameFocusSinkBox);
    QVERIFY(m_fakes->messageBoxes.shown.isEmpty());
    QVERIFY(m_fakes->urlOpener.opened.isEmpty());
}

void TestGameAssistWindow::chatWordsInTurnLeaveTheLast()
{
    GameAssistWindow* window = open();
    Ui::GameAssistWindow& ui = window->ui();
    for (QPushButton* button : {ui.ChatWordButton666, ui.ChatWordButtonShoot, ui.ChatWordButtonHeal,
                                ui.ChatWordButtonLightning})
        QTest::mouseClick(button, Qt::LeftButton);
    // clipboard.texts records every copy in order, so four clicks give four entries; the left
    // edges show the buttons did not move.
    QCOMPARE(m_fakes->clipboard.texts, (QStringList{QStringLiteral("666"), QStringLiteral("射击"),
                                                   QStringLiteral("治疗"), QStringLiteral("闪电术")}));
    QCOMPARE(ui.ChatWordButton666->geometry().left(), 7);
    QCOMPARE(ui.ChatWordButtonLightning->geometry().left(), 225);
}

void TestGameAssistWindow::topmostToggles()
{
    GameAssistWindow* window = open();
    Ui::GameAssistWindow& ui = window->ui();
    const QRect frame = window->frameGeometry();

    // The first click turns always-on-top on and the second off; each time the window stays shown
    // at the same frame and the focus returns to the sink.
    for (const bool on : {true, false}) {
        QTest::mouseClick(ui.GameTopmostCheck, Qt::LeftButton);
        QCOMPARE(ui.GameTopmostCheck->isChecked(), on);
        QCOMPARE(isAlwaysOnTop(window), on);
        // Checked both through isAlwaysOnTop and through the native window's flag.
        QCOMPARE(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        QVERIFY(window->isVisible());
        QCOMPARE(window->frameGeometry(), frame);
        QCOMPARE(QApplication::focusWidget(), ui.GameFocusSinkBox);
    }
}

void TestGameAssistWindow::notices_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    QTest::newRow("update label") << "GameUpdateLabel" << QStringLiteral("暂不开放下载");
    QTest::newRow("support label") << "GameSupportLabel" << QStringLiteral("技术支持与帮助，自助服务");
}

void TestGameAssistWindow::notices()
{
    QFETCH(QString, label);
    QFETCH(QString, text);

    GameAssistWindow* window = open();
    auto* control = window->findChild<QLabel*>(label);
    QVERIFY(control);
    QTest::mouseClick(control, Qt::LeftButton);

    // Each label raises its own notice, owned by the window, and nothing else.
    verifyOnlyNotice(window, text);
    QVERIFY(m_fakes->urlOpener.opened.isEmpty());
    QVERIFY(m_fakes->clipboard.texts.isEmpty());
}

void TestGameAssistWindow::controlsWithoutBehaviour()
{
    GameAssistWindow* window = open();
    Ui::GameAssistWindow& ui = window->ui();

    // These controls take input but act on nothing beyond themselves, as the checks below show.
    QTest::mouseClick(ui.GameAutoSpeakCheck, Qt::LeftButton);
    QVERIFY(ui.GameAutoSpeakCheck->isChecked());
    // The text edit takes the click on its viewport; the typed text then lands in it unchanged.
    QTest::mouseClick(ui.GameAutoEnterBox->viewport(), Qt::LeftButton);
    QTest::keyClicks(ui.GameAutoEnterBox, QStringLiteral("1001"));
    QCOMPARE(ui.GameAutoEnterBox->toPlainText(), QStringLiteral("1001"));
    for (QLabel* label : {ui.GameImportAccountsLabel, ui.GameBatchMatchLabel, ui.GameAutoEnterLabel})
        QTest::mouseClick(label, Qt::LeftButton);

    QCOMPARE(ui.GameAddressBox->text(), kHome);
    QVERIFY(ui.GameReadOnlyCheck->isChecked());
    QVERIFY(m_fakes->urlOpener.opened.isEmpty());
    QVERIFY(m_fakes->clipboard.texts.isEmpty());
    QVERIFY(m_fakes->messageBoxes.shown.isEmpty());
}

void TestGameAssistWindow::secondPressKeepsTheWindow_data()
{
    QTest::addColumn<bool>("minimise");

    QTest::newRow("minimised") << true;
    QTest::newRow("behind the main window") << false;
}

void TestGameAssistWindow::secondPressKeepsTheWindow()
{
    QFETCH(bool, minimise);

    // Built on the same fakes as the slot's other checks, so the main window and any game-assist
    // window it opens record into one set.
    MainWindow main(testSettings(), m_fakes->services());
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    GameAssistWindow* window = pressGameAssistLabel(main);
    verifyFirstOpening(window);
    apply(window, {QStringLiteral("RoomNumber"), QStringLiteral("press"), QStringLiteral("type:77")});
    // Room number 77 and topmost on, so the second press can be seen to keep this state.
    QTest::mouseClick(window->ui().GameTopmostCheck, Qt::LeftButton);

    // The window is put out of view either by minimising it or by activating the main window in
    // front of it.
    if (minimise) {
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
    }
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    // The second press reuses the one window: restored if minimised, shown and active, with 77,
    // its ticks and topmost kept, and the main window left not topmost.
    QTest::mouseClick(main.ui().GameAssistLabel, Qt::LeftButton);
    QCOMPARE(gameWindows(), QList<GameAssistWindow*>{window});
    QVERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    // Polled, since activation arrives after the press returns.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    Ui::GameAssistWindow& ui = window->ui();
    QCOMPARE(ui.GameAddressBox->text(), QStringLiteral("77"));
    QVERIFY(ui.GameRoomNumberCheck->isChecked());
    QVERIFY(!ui.GameReadOnlyCheck->isChecked());
    QVERIFY(ui.GameTopmostCheck->isChecked());
    QVERIFY(isAlwaysOnTop(window));
    QVERIFY(!isAlwaysOnTop(&main));
    QVERIFY(!main.ui().TopmostCheck->isChecked());
}

void TestGameAssistWindow::reopenAfterClose()
{
    MainWindow main(testSettings(), m_fakes->services());
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    QPointer<GameAssistWindow> first = pressGameAssistLabel(main);
    QVERIFY(first);
    apply(first, {QStringLiteral("RoomNumber"), QStringLiteral("press"), QStringLiteral("type:88")});
    QTest::mouseClick(first->ui().GameTopmostCheck, Qt::LeftButton);
    // Moved by 30,20 so a reopened window that kept this position would fail the centring check.
    first->move(first->pos() + QPoint(30, 20));

    first->close();
    // Closing deletes the window, which the guarded pointer turning null shows; QTRY polls until
    // that has happened.
    QTRY_VERIFY(first.isNull());
    QVERIFY(gameWindows().isEmpty());

    // A new window opens as on first opening: centred again despite the move, read-only, and
    // without 77 or the topmost state.
    verifyFirstOpening(pressGameAssistLabel(main));
}

QTEST_MAIN(TestGameAssistWindow)
#include "tst_gameassistwindow.moc"
