/*
 * Tests window placement and state helpers: the rule that keeps a title bar inside the available
 * area, LoadWindow placing a side window on its opener's screen, the real frame correcting the
 * guessed title bar height, size changes that keep the top-left corner, a maximise turned back,
 * and always-on-top toggling. The data rows reproduce a laid-out position with `centred` and the
 * fixed outer sizes, then give the corner the rule should yield. Some tests need a platform with
 * two screens, or one whose frame differs from the style's guess, and fail with a message
 * otherwise.
 */
#include "toolkit/windowgeometry.h"
#include "toolkit/windowloader.h"

#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <QtTest>

using namespace lumora;

namespace {

// Counts the times its window is seen maximised.
class MaximisedCount : public QObject
{
public:
    // Installs itself at construction, so it must be made after the window and before the state
    // changes it should count.
    explicit MaximisedCount(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counts only changes that leave the window maximised, so one maximise followed by its
        // turn back adds one.
        if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMaximized())
            ++count;
        // Returning false lets the event go on to the window, so the window's own handling still
        // sees it.
        return false;
    }
};

} // namespace

class TestWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void titleBarKeptInside_data();
    void titleBarKeptInside();
    void sideWindowOpensOnItsOpenersScreen_data();
    void sideWindowOpensOnItsOpenersScreen();
    void realFrameCorrectsTheExpectedOne();
    void sizeChangesKeepTheTopLeftCorner();
    void alwaysOnTopNeitherMovesNorHides();
    void maximiseIsTurnedBack();
};

namespace {

// The place a window is laid out at: centred on the whole screen.
QRect centred(const QRect& screen, QSize outer)
{
    // Integer division truncates toward zero, so a window larger than the screen gets a negative
    // offset: 485 rows on 480 give (480 - 485) / 2 = -2.
    return {screen.topLeft() + QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2),
            outer};
}

constexpr QSize kMain(420, 362);       // shown narrower than its laid-out 696
constexpr QSize kGameAssist(690, 160);
constexpr QSize kOdds(405, 485);       // no title bar
constexpr QSize kGiftOrder(1160, 585);
// The title bar height the data rows use for framed windows; frameless ones pass 0.
constexpr int kTitleBar = 23;

} // namespace

void TestWindowGeometry::titleBarKeptInside_data()
{
    QTest::addColumn<QRect>("laidOut");     // the frame at its laid-out place
    QTest::addColumn<int>("titleBar");
    QTest::addColumn<QRect>("available");   // the screen less its panels
    QTest::addColumn<QPoint>("expected");   // the frame's top-left corner

    const QRect small(0, 0, 800, 480);
    const QRect mainOnSmall(QPoint((800 - 696) / 2, (480 - 362) / 2), kMain);
    // Centred with the laid-out width: (800 - 696) / 2 = 52 and (480 - 362) / 2 = 59. The title
    // bar lies inside, so the corner stays.
    QTest::newRow("800x480, main window") << mainOnSmall << kTitleBar << small << QPoint(52, 59);
    QTest::newRow("800x480, game-assist") << centred(small, kGameAssist) << kTitleBar << small << QPoint(55, 160);
    // (480 - 485) / 2 = -2 puts the top above the screen; with a zero title bar only y moves, to
    // 0, while x stays (800 - 405) / 2 = 197.
    QTest::newRow("800x480, odds: its top edge") << centred(small, kOdds) << 0 << small << QPoint(197, 0);
    // Centring gives (-180, -52), so both axes go to the area's corner.
    QTest::newRow("800x480, gift-order: larger both ways")
        << centred(small, kGiftOrder) << kTitleBar << small << QPoint(0, 0);

    // 1024 x 600, a panel along the top 32 rows.
    const QRect panelled(0, 32, 1024, 568);
    const QRect screen1024(0, 0, 1024, 600);
    const QRect mainOn1024(QPoint((1024 - 696) / 2, (600 - 362) / 2), kMain);
    QTest::newRow("top panel, main window") << mainOn1024 << kTitleBar << panelled << QPoint(164, 119);
    QTest::newRow("top panel, game-assist")
        << centred(screen1024, kGameAssist) << kTitleBar << panelled << QPoint(167, 220);
    QTest::newRow("top panel, odds") << centred(screen1024, kOdds) << 0 << panelled << QPoint(309, 57);
    // (1024 - 1160) / 2 = -68 and (600 - 585) / 2 = 7 put the window left of the screen and under
    // the panel, so x goes to 0 and y to the panel's lower edge at 32.
    QTest::newRow("top panel, gift-order: below the panel")
        << centred(screen1024, kGiftOrder) << kTitleBar << panelled << QPoint(0, 32);
    // The title bar spans rows 10 to 32, and only its last row lies in the area; even this moves
    // it, so the whole title bar must fit.
    QTest::newRow("top panel, the title bar's lowest row under it")
        << QRect(100, 32 - kTitleBar + 1, 400, 300) << kTitleBar << panelled << QPoint(100, 32);

    const QRect tiny(0, 0, 640, 480);
    const QRect mainOnTiny(QPoint((640 - 696) / 2, (480 - 362) / 2), kMain);
    // (640 - 696) / 2 = -28 pushes it off the left; the 420-wide frame then fits, so x becomes 0
    // and y stays 59.
    QTest::newRow("640x480, main window: its left edge on the screen")
        << mainOnTiny << kTitleBar << tiny << QPoint(0, 59);
    QTest::newRow("640x480, game-assist: wider than the screen")
        << centred(tiny, kGameAssist) << kTitleBar << tiny << QPoint(0, 160);
    QTest::newRow("640x480, odds") << centred(tiny, kOdds) << 0 << tiny << QPoint(117, 0);

    const QRect wide(0, 0, 1920, 1080);
    const QRect mainOnWide(QPoint((1920 - 696) / 2, (1080 - 362) / 2), kMain);
    QTest::newRow("1920x1080, main window") << mainOnWide << kTitleBar << wide << QPoint(612, 359);
    QTest::newRow("1920x1080, game-assist") << centred(wide, kGameAssist) << kTitleBar << wide << QPoint(615, 460);
    QTest::newRow("1920x1080, odds") << centred(wide, kOdds) << 0 << wide << QPoint(757, 297);
    QTest::newRow("1920x1080, gift-order") << centred(wide, kGiftOrder) << kTitleBar << wide << QPoint(380, 247);

    // The least move, whichever edge the title bar crosses.
    const QRect area(100, 50, 600, 400); // panels on every side
    QTest::newRow("past the left edge") << QRect(90, 200, 300, 100) << kTitleBar << area << QPoint(100, 200);
    // The area's right edge is at x 700; 450 + 300 = 750 passes it by 50, so x drops to 400.
    QTest::newRow("past the right edge") << QRect(450, 200, 300, 100) << kTitleBar << area << QPoint(400, 200);
    QTest::newRow("above the top edge") << QRect(200, 40, 300, 100) << kTitleBar << area << QPoint(200, 50);
    // Title bar rows 440 to 462 cross the bottom at 450; the window comes up to 427, so the title
    // bar's last row is 449.
    QTest::newRow("below the bottom edge: the title bar comes up")
        << QRect(200, 440, 300, 100) << kTitleBar << area << QPoint(200, 450 - kTitleBar);
    QTest::newRow("only the window's lower part below: it stays")
        << QRect(200, 400, 300, 100) << kTitleBar << area << QPoint(200, 400);
    // When the window cannot fit, the area's top-left wins on both axes.
    QTest::newRow("wider and taller than the area: its corner at the area's")
        << QRect(-30, -20, 700, 500) << kTitleBar << area << QPoint(100, 50);
    QTest::newRow("wider than the area, right of it") << QRect(300, 100, 700, 100) << kTitleBar << area
                                                      << QPoint(100, 100);
    // (1024 - 1160) / 2 = -68 puts x left of the second screen's 1280, so it goes to 1280; y stays
    // (768 - 585) / 2 = 91, measured from that screen's own top-left.
    QTest::newRow("on a second monitor") << centred(QRect(1280, 0, 1024, 768), kGiftOrder) << kTitleBar
                                         << QRect(1280, 0, 1024, 768) << QPoint(1280, 91);
}

// Where a window goes: where it is laid out while its title bar lies inside
// the available area; else the least move that brings it there.
void TestWindowGeometry::titleBarKeptInside()
{
    QFETCH(QRect, laidOut);
    QFETCH(int, titleBar);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(keepTitleBarInside(laidOut, titleBar, available), expected);
}

void TestWindowGeometry::sideWindowOpensOnItsOpenersScreen_data()
{
    QTest::addColumn<int>("openerScreen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<bool>("frameless");
    QTest::addColumn<QPoint>("expected");
    // The first screen is 800 x 480, the second 1024 x 768 right of it.
    QTest::newRow("first screen, fits") << 0 << kGameAssist << false << QPoint(55, 160);
    QTest::newRow("first screen, too large") << 0 << kGiftOrder << false << QPoint(0, 0);
    QTest::newRow("first screen, frameless and too tall") << 0 << kOdds << true << QPoint(197, 0);
    // Centred on the second screen's own size, (1024 - 690) / 2 = 167 and (768 - 160) / 2 = 304,
    // then offset by its x of 800.
    QTest::newRow("second screen, fits") << 1 << kGameAssist << false << QPoint(800 + 167, 304);
    QTest::newRow("second screen, too wide") << 1 << kGiftOrder << false << QPoint(800, 91);
    QTest::newRow("second screen, frameless") << 1 << kOdds << true << QPoint(800 + 309, 141);
}

// LoadWindow centres a side window on the screen of the window that opens
// it, and keeps its title bar inside that screen. The test runs on two
// screens of different sizes.
void TestWindowGeometry::sideWindowOpensOnItsOpenersScreen()
{
    QFETCH(int, openerScreen);
    QFETCH(QSize, outer);
    QFETCH(bool, frameless);
    QFETCH(QPoint, expected);
    // Stops with a message on a one-screen platform rather than failing at screens().at().
    QVERIFY2(QGuiApplication::screens().size() == 2, "the test's platform does not have its two screens");
    QScreen* screen = QGuiApplication::screens().at(openerScreen);

    QWidget opener;
    opener.setScreen(screen);
    opener.resize(200, 100);
    opener.move(screen->geometry().topLeft() + QPoint(40, 50));
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    // Confirms the opener really landed on the chosen screen before LoadWindow's choice is judged.
    QCOMPARE(opener.screen(), screen);

    QPointer<QWidget> open;
    // The builder makes a fixed-frame window of the row's outer size, frameless when the row asks
    // for it; `open` starts null.
    QWidget* window = LoadWindow(open, &opener, [outer, frameless] {
        auto* built = new QWidget(nullptr, frameless ? Qt::Window | Qt::FramelessWindowHint : Qt::Window);
        setFixedFrame(built, true);
        setOuterSize(built, outer);
        return built;
    });
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Waits, since the final place may arrive only after the window system frames the window.
    QTRY_COMPARE(window->frameGeometry().topLeft(), expected);
    QCOMPARE(window->frameGeometry().size(), outer);
    QCOMPARE(window->screen(), screen);
    // The window was built with no parent, so the test deletes it.
    delete window;
}

// With no window of the program shown yet, the title bar's height is a
// guess; once the window is framed, its real frame decides.
void TestWindowGeometry::realFrameCorrectsTheExpectedOne()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    QWidget window;
    setFixedFrame(&window, true);
    setOuterSize(&window, {300, 100});
    // area.bottom() is the area's last row, so the frame's top sits on it and the title bar hangs
    // below the area.
    window.move(area.x() + 100, area.bottom()); // the title bar across the bottom edge
    keepTitleBarOnScreen(&window, screen);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int titleBar = window.geometry().top() - window.frameGeometry().top();
    QVERIFY2(titleBar != window.style()->pixelMetric(QStyle::PM_TitleBarHeight),
             "the test's platform frames windows like the guess: nothing to correct");
    // The expected top puts the title bar's last row on area.bottom(), using the measured title
    // bar rather than the PM_TitleBarHeight guess.
    QTRY_COMPARE(window.frameGeometry().topLeft(), QPoint(area.x() + 100, area.bottom() + 1 - titleBar));
}

void TestWindowGeometry::sizeChangesKeepTheTopLeftCorner()
{
    QWidget window;
    setFixedFrame(&window, true);
    setOuterSize(&window, {696, 362});
    // Starts at the main window's laid-out 696 x 362.
    window.move(centredOnScreen({696, 362}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint corner = window.frameGeometry().topLeft();

    // Narrowing to 420 must shrink toward the fixed top-left corner, and outerSize must report the
    // new frame size.
    setOuterWidth(&window, 420);
    QCOMPARE(window.frameGeometry().topLeft(), corner);
    QCOMPARE(outerSize(&window), QSize(420, 362));
    QCOMPARE(window.frameGeometry().size(), QSize(420, 362));
    // The height changes the same way, with the corner still in place.
    setOuterHeight(&window, 300);
    QCOMPARE(window.frameGeometry().topLeft(), corner);
    QCOMPARE(window.frameGeometry().size(), QSize(420, 300));
}

// The window system maximises a resizable window without a maximise box (as
// openbox does on a double click on its title bar): it returns to its place
// and size, every time.
void TestWindowGeometry::maximiseIsTurnedBack()
{
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                                | Qt::WindowCloseButtonHint);
    // A resizable frame, so the window system may maximise it even without a maximise button.
    setFixedFrame(&window, false);
    refuseMaximise(&window);
    setOuterSize(&window, {690, 160});
    window.move(centredOnScreen({690, 160}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.frameGeometry();
    // Made after the window is shown, so only the maximises below are counted.
    MaximisedCount maximised(&window);

    // Two rounds check that the maximise is turned back each time, not only the first.
    for (int round = 1; round <= 2; ++round) {
        window.windowHandle()->setWindowStates(Qt::WindowMaximized);
        // Waiting for the count first proves the window really reached the maximised state before
        // it was turned back.
        QTRY_COMPARE(maximised.count, round);
        QTRY_VERIFY(!window.isMaximized());
        QTRY_COMPARE(window.frameGeometry(), before);
    }
}

void TestWindowGeometry::alwaysOnTopNeitherMovesNorHides()
{
    QWidget window;
    window.resize(200, 100);
    window.move(40, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.frameGeometry();
    // On, off and on again checks each switch both ways; every change must keep the window shown
    // at its first frame geometry.
    for (const bool on : {true, false, true}) {
        setAlwaysOnTop(&window, on);
        QCOMPARE(isAlwaysOnTop(&window), on);
        // Checks the native window's flags as well as what isAlwaysOnTop reports.
        QCOMPARE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        QVERIFY(window.isVisible());
        QCOMPARE(window.frameGeometry(), before);
    }
}

QTEST_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
