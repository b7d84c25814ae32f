#include "toolkit/windowgeometry.h"

#include <QWindow>
#include <QtTest>

using namespace lumora;

namespace {

// Counts the times its window is seen maximised.
class MaximisedCount : public QObject
{
public:
    explicit MaximisedCount(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMaximized())
            ++count;
        return false;
    }
};

} // namespace

class TestWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void sizeChangesKeepTheTopLeftCorner();
    void alwaysOnTopNeitherMovesNorHides();
    void maximiseIsTurnedBack();
};

void TestWindowGeometry::sizeChangesKeepTheTopLeftCorner()
{
    QWidget window;
    setFixedFrame(&window, true);
    setOuterSize(&window, {696, 362});
    window.move(centredOnScreen({696, 362}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint corner = window.frameGeometry().topLeft();

    setOuterWidth(&window, 420);
    QCOMPARE(window.frameGeometry().topLeft(), corner);
    QCOMPARE(outerSize(&window), QSize(420, 362));
    QCOMPARE(window.frameGeometry().size(), QSize(420, 362));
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
    setFixedFrame(&window, false);
    refuseMaximise(&window);
    setOuterSize(&window, {690, 160});
    window.move(centredOnScreen({690, 160}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.frameGeometry();
    MaximisedCount maximised(&window);

    for (int round = 1; round <= 2; ++round) {
        window.windowHandle()->setWindowStates(Qt::WindowMaximized);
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
    for (const bool on : {true, false, true}) {
        setAlwaysOnTop(&window, on);
        QCOMPARE(isAlwaysOnTop(&window), on);
        QCOMPARE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        QVERIFY(window.isVisible());
        QCOMPARE(window.frameGeometry(), before);
    }
}

QTEST_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
