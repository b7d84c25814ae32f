/*
 * Shows real windows and checks the geometry helpers. The size set through setOuterSize,
 * setOuterWidth and setOuterHeight must be the frame's size and must leave the frame's top-left
 * corner in place. Toggling always-on-top must keep both the frame geometry and the visibility.
 */
#include "platform/windowgeometry.h"

#include <QtTest>

using namespace lumora;

class TestWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void sizeChangesKeepTheTopLeftCorner();
    void alwaysOnTopNeitherMovesNorHides();
};

void TestWindowGeometry::sizeChangesKeepTheTopLeftCorner()
{
    QWidget window;
    setFixedFrame(&window, true);
    setOuterSize(&window, {696, 362});
    window.move(centredOnScreen({696, 362}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read after the window is exposed, so it is where the window manager actually put the frame.
    const QPoint corner = window.frameGeometry().topLeft();

    setOuterWidth(&window, 420);
    QCOMPARE(window.frameGeometry().topLeft(), corner);
    QCOMPARE(outerSize(&window), QSize(420, 362));
    QCOMPARE(window.frameGeometry().size(), QSize(420, 362));
    setOuterHeight(&window, 300);
    QCOMPARE(window.frameGeometry().topLeft(), corner);
    QCOMPARE(window.frameGeometry().size(), QSize(420, 300));
}

void TestWindowGeometry::alwaysOnTopNeitherMovesNorHides()
{
    QWidget window;
    window.resize(200, 100);
    window.move(40, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.frameGeometry();
    // On, off and on again, so both switches and a repeat are checked.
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
