/*
 * Tests the odds window opened from the main window: the lock check box that gates and is held by
 * the blind box press, which window stays active and keeps focus, the two ways of closing it,
 * re-showing an open window, the always-on-top box, which controls drag the window, and the exact
 * geometry, texts, fonts, stacking order and stretched pictures of its controls. Each test builds
 * a fresh main window over fake services in init(), drives it through act(), which names one user
 * action and then settles the event loop, and finds odds windows only among the application's
 * top-level widgets. cleanup() deletes any odds window left over before the main window and fakes
 * go.
 */
#include "app/mainwindow.h"
#include "toolkit/windowgeometry.h"
#include "support/fakeservices.h"
#include "windows/oddswindow.h"

#include "ui_mainwindow.h"
#include "ui_oddswindow.h"

#include <QApplication>
#include <QtTest>

using namespace lumora;

// Needed so Qt::Alignment can be a data column in labels_data() and be read back with QFETCH.
Q_DECLARE_METATYPE(Qt::Alignment)

namespace {

// Odds windows are searched for among top-level widgets, because
// openingLeavesTheMainWindowActive() asserts they have no parent to find them through.
QList<OddsWindow*> oddsWindows()
{
    QList<OddsWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* odds = qobject_cast<OddsWindow*>(widget))
            found.append(odds);
    return found;
}

OddsWindow* theOddsWindow()
{
    const QList<OddsWindow*> found = oddsWindows();
    // Null both when no window is open and when more than one is, so a QVERIFY on the result also
    // checks that only one exists.
    return found.size() == 1 ? found.first() : nullptr;
}

// Lets the event loop finish what the last action queued, closed windows
// being destroyed included.
void settle()
{
    QCoreApplication::processEvents();
    // Objects deleted with deleteLater() go only when deferred-delete events are delivered; the
    // second processEvents() then handles anything posted while they were destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QPoint centre(const QWidget* control)
{
    // Local coordinates, as QTest mouse functions expect, so the click lands mid-label whatever
    // its size.
    return control->rect().center();
}

} // namespace

class TestOddsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lockStates_data();
    void lockStates();
    void openingLeavesTheMainWindowActive();
    void closeAreaDestroysTheWindowAfterItsPress();
    void secondPressBringsBackTheOpenWindow();
    void reopenedWindowStartsFromItsLayout_data();
    void reopenedWindowStartsFromItsLayout();
    void topmostCheckKeepsTheWindowOnTop();
    void escapeDoesNotClose();
    void dragging_data();
    void dragging();
    void windowShape();
    void pictureBoxesAndStackingOrder();
    void labels_data();
    void labels();
    void picturesAreShownStretched();

private:
    // Widgets of the main window as its generated form names them.
    Ui::MainWindow& mainUi() { return m_main->ui(); }
    void act(const QString& action);
    OddsWindow* open();

    // The fakes outlive the main window: init() creates them first and cleanup() resets them last.
    std::unique_ptr<test::FakeServices> m_fakes;
    std::unique_ptr<MainWindow> m_main;
};

void TestOddsWindow::init()
{
    m_fakes = std::make_unique<test::FakeServices>();
    // Built from compiled-in settings, so no stored settings change what a test sees.
    m_main = std::make_unique<MainWindow>(Settings::compiledIn(), m_fakes->services());
    m_main->show();
    // Several tests compare QApplication::activeWindow() with the main window, so it must be
    // active before any action.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
}

void TestOddsWindow::cleanup()
{
    // Odds windows have no parent, so destroying the main window would not delete them; without
    // this they would leak into the next test.
    qDeleteAll(oddsWindows());
    m_main.reset();
    m_fakes.reset();
}

// One user action, by name.
void TestOddsWindow::act(const QString& action)
{
    if (action == QLatin1String("lock")) {
        // A point inside the check box's indicator, so the click toggles it.
        QTest::mouseClick(mainUi().OddsLockCheck, Qt::LeftButton, {}, QPoint(7, 8));
    } else if (action == QLatin1String("blind box")) {
        QTest::mouseClick(mainUi().BlindBoxLabel, Qt::LeftButton, {}, centre(mainUi().BlindBoxLabel));
    } else if (action == QLatin1String("close area")) {
        // Dereferenced without a check: this action is only used while exactly one odds window is
        // open.
        QLabel* area = theOddsWindow()->ui().OddsCloseLabel;
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(20, 20));
    } else if (action == QLatin1String("system close")) {
        // A close through the window itself, bypassing the close area.
        theOddsWindow()->close();
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
    }
    // Every action ends settled, so a window closed by it is already destroyed when the next
    // action or check runs.
    settle();
}

OddsWindow* TestOddsWindow::open()
{
    // Pressing the blind box opens nothing unless the lock is ticked first (see
    // lockStates_data()); the result is null unless exactly one window then exists.
    act(QStringLiteral("lock"));
    act(QStringLiteral("blind box"));
    return theOddsWindow();
}

void TestOddsWindow::lockStates_data()
{
    // Each row is a sequence of actions and the state expected after all of them: whether a window
    // is open, and whether the lock box is ticked and enabled.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("windowOpen");
    QTest::addColumn<bool>("lockTicked");
    QTest::addColumn<bool>("lockEnabled");

    const QString lock = QStringLiteral("lock"), press = QStringLiteral("blind box"),
                  closeArea = QStringLiteral("close area"), systemClose = QStringLiteral("system close");
    // Rules the rows encode: the lock box toggles freely while no window is open; a press opens a
    // window only if it is ticked, and then disables it; the close area unticks and re-enables it;
    // a system close leaves it ticked and disabled.
    QTest::newRow("nothing done") << QStringList{} << false << false << true;
    QTest::newRow("press while unlocked opens nothing") << QStringList{press} << false << false << true;
    QTest::newRow("lock alone opens nothing") << QStringList{lock} << false << true << true;
    QTest::newRow("lock and unlock") << QStringList{lock, lock} << false << false << true;
    QTest::newRow("locked press opens") << QStringList{lock, press} << true << true << false;
    QTest::newRow("lock box can't be unticked while open") << QStringList{lock, press, lock} << true << true << false;
    // A press with a window already open must not create a second one; oddsWindows() is counted,
    // so two windows would fail even though theOddsWindow() would then return null.
    QTest::newRow("second press opens no second window") << QStringList{lock, press, press} << true << true << false;
    QTest::newRow("close area frees the lock") << QStringList{lock, press, closeArea} << false << false << true;
    QTest::newRow("press after close area opens nothing")
        << QStringList{lock, press, closeArea, press} << false << false << true;
    QTest::newRow("lock again after close area and press")
        << QStringList{lock, press, closeArea, lock, press} << true << true << false;
    // With the lock still ticked after a system close, a press is enough to open again, and that
    // window's close area frees the lock.
    QTest::newRow("system close orphans the lock") << QStringList{lock, press, systemClose} << false << true << false;
    QTest::newRow("orphaned lock: press opens again")
        << QStringList{lock, press, systemClose, press} << true << true << false;
    QTest::newRow("orphaned lock: close area of the new window frees it")
        << QStringList{lock, press, systemClose, press, closeArea} << false << false << true;
}

void TestOddsWindow::lockStates()
{
    QFETCH(QStringList, actions);
    QFETCH(bool, windowOpen);
    QFETCH(bool, lockTicked);
    QFETCH(bool, lockEnabled);

    for (const QString& action : actions)
        act(action);

    // Counting all odds windows rather than using theOddsWindow() catches a duplicate window.
    QCOMPARE(oddsWindows().size(), windowOpen ? 1 : 0);
    if (windowOpen)
        QVERIFY(theOddsWindow()->isVisible());
    QCOMPARE(mainUi().OddsLockCheck->isChecked(), lockTicked);
    QCOMPARE(mainUi().OddsLockCheck->isEnabled(), lockEnabled);
    // Focus is only checked when the last action was not a close; after "nothing done" there is no
    // last action, and after either close the expected focus is not fixed.
    if (!actions.isEmpty() && !actions.last().contains(QLatin1String("close")))
        QCOMPARE(QApplication::focusWidget(), mainUi().FocusSinkBox);
}

void TestOddsWindow::openingLeavesTheMainWindowActive()
{
    OddsWindow* odds = open();
    QVERIFY(odds);
    // Top-level and non-modal, so the main window can stay active and usable while it is open.
    QVERIFY(!odds->parentWidget());
    QVERIFY(!odds->isModal());
    // Activation is asynchronous on most platforms, hence the retrying compare.
    QTRY_COMPARE(QApplication::activeWindow(), m_main.get());
    QCOMPARE(QApplication::focusWidget(), mainUi().FocusSinkBox);
}

void TestOddsWindow::closeAreaDestroysTheWindowAfterItsPress()
{
    // QPointer becomes null once the window is destroyed, which lets the test watch its deletion.
    QPointer<OddsWindow> odds = open();
    QVERIFY(odds);
    QTest::mousePress(odds->ui().OddsCloseLabel, Qt::LeftButton, {}, QPoint(10, 10));
    // The press has been handled: the lock is free, the window still there.
    QVERIFY(odds);
    // The lock is freed synchronously by the press alone, before any release or event processing.
    QVERIFY(!mainUi().OddsLockCheck->isChecked());
    QVERIFY(mainUi().OddsLockCheck->isEnabled());
    settle();
    // Destruction happens only once deferred deletes are delivered, so the window must be deleted
    // with deleteLater() rather than directly.
    QVERIFY(!odds);
}

void TestOddsWindow::secondPressBringsBackTheOpenWindow()
{
    OddsWindow* odds = open();
    // Ticking always-on-top first marks this instance: a rebuilt window starts unticked, as
    // reopenedWindowStartsFromItsLayout() checks.
    QTest::mouseClick(odds->ui().OddsTopmostCheck, Qt::LeftButton, {}, QPoint(6, 7));
    odds->showMinimized();
    settle();
    QVERIFY(odds->isMinimized());

    act(QStringLiteral("blind box"));
    // The same pointer, and only it, so the press restored the existing window instead of making a
    // new one.
    QCOMPARE(oddsWindows(), QList<OddsWindow*>{odds});
    QVERIFY(!odds->isMinimized());
    QVERIFY(odds->ui().OddsTopmostCheck->isChecked()); // nothing rebuilt
    QTRY_COMPARE(QApplication::activeWindow(), m_main.get());
    QCOMPARE(QApplication::focusWidget(), mainUi().FocusSinkBox);
}

void TestOddsWindow::reopenedWindowStartsFromItsLayout_data()
{
    // Either way of closing must lead to a window rebuilt from its layout on the next open.
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("close area") << QStringLiteral("close area");
    QTest::newRow("system close") << QStringLiteral("system close");
}

void TestOddsWindow::reopenedWindowStartsFromItsLayout()
{
    QFETCH(QString, closedBy);
    OddsWindow* odds = open();
    // centredOnScreen() gives the position for a window of the odds window's fixed size; a fresh
    // window must open there.
    const QPoint centred = centredOnScreen({OddsWindow::kWidth, OddsWindow::kHeight});
    QCOMPARE(odds->pos(), centred);
    QTest::mouseClick(odds->ui().OddsTopmostCheck, Qt::LeftButton, {}, QPoint(6, 7));
    QVERIFY(isAlwaysOnTop(odds));
    // Moved away so the final position check proves the new window was re-centred, not placed
    // where the old one was.
    odds->move(centred + QPoint(60, -40));

    act(closedBy);
    // After a system close the lock stays ticked, and ticking it again would untick it, so it is
    // clicked only after the close area has freed it.
    if (!mainUi().OddsLockCheck->isChecked())
        act(QStringLiteral("lock"));
    act(QStringLiteral("blind box"));

    OddsWindow* again = theOddsWindow();
    QVERIFY(again);
    QVERIFY(!again->ui().OddsTopmostCheck->isChecked());
    QVERIFY(!isAlwaysOnTop(again));
    // Neither the topmost state nor the moved position carries over to the rebuilt window.
    QCOMPARE(again->pos(), centred);
}

void TestOddsWindow::topmostCheckKeepsTheWindowOnTop()
{
    OddsWindow* odds = open();
    const QPoint at = odds->pos();
    QCheckBox* check = odds->ui().OddsTopmostCheck;
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, 7));
    QVERIFY(check->isChecked());
    QVERIFY(isAlwaysOnTop(odds));
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, 7));
    QVERIFY(!isAlwaysOnTop(odds));
    // Toggling the topmost flag must neither move nor resize the window.
    QCOMPARE(odds->pos(), at);
    QCOMPARE(odds->size(), QSize(OddsWindow::kWidth, OddsWindow::kHeight));
}

void TestOddsWindow::escapeDoesNotClose()
{
    OddsWindow* odds = open();
    // The window is activated on purpose so that Escape reaches it and its check box as key
    // events.
    odds->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(odds));
    QTest::keyClick(odds, Qt::Key_Escape);
    QTest::keyClick(odds->ui().OddsTopmostCheck, Qt::Key_Escape);
    settle();
    // Still the same single window, so neither Escape press closed or replaced it.
    QCOMPARE(oddsWindows(), QList<OddsWindow*>{odds});
    QVERIFY(odds->isVisible());
}

void TestOddsWindow::dragging_data()
{
    // The window can be dragged by its background and picture boxes, but not by its labels or
    // check box.
    QTest::addColumn<QString>("control"); // empty: the window's own background
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("moves");
    // A point in the window where no child widget sits, so the press goes to the window itself.
    QTest::newRow("background") << QString() << QPoint(20, 240) << true;
    QTest::newRow("picture box") << QStringLiteral("PictureBox7") << QPoint(16, 16) << true;
    QTest::newRow("odds label") << QStringLiteral("OddsLabel17") << QPoint(30, 8) << false;
    QTest::newRow("circled number") << QStringLiteral("NumberLabel9") << QPoint(17, 17) << false;
    QTest::newRow("caption of the topmost box") << QStringLiteral("TopmostCaptionLabel") << QPoint(80, 12) << false;
    QTest::newRow("topmost box") << QStringLiteral("OddsTopmostCheck") << QPoint(6, 7) << false;
}

void TestOddsWindow::dragging()
{
    QFETCH(QString, control);
    QFETCH(QPoint, at);
    QFETCH(bool, moves);
    OddsWindow* odds = open();
    QWidget* target = control.isEmpty() ? odds : odds->findChild<QWidget*>(control);
    QVERIFY(target);
    // Confirms the press point really hits the intended widget: no child for the background case,
    // otherwise the target itself and nothing stacked above it.
    QCOMPARE(odds->childAt(target->mapTo(odds, at)), control.isEmpty() ? nullptr : target);

    const QPoint before = odds->pos();
    // A move of 37 right and 23 down; when the drag works the window ends exactly that far from
    // where it started.
    const QPoint by(37, 23);
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::mouseMove(target, at + by);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at + by);
    settle();
    QCOMPARE(odds->pos(), moves ? before + by : before);
}

void TestOddsWindow::windowShape()
{
    OddsWindow* odds = open();
    // The window is frameless, so its outer size and frame geometry both equal the client size of
    // 405 by 485.
    QCOMPARE(outerSize(odds), QSize(405, 485));
    QCOMPARE(odds->frameGeometry().size(), QSize(405, 485));
    QVERIFY(odds->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(odds->windowTitle().isEmpty());

    QLabel* area = odds->ui().OddsCloseLabel;
    // The close area reaches x = 408, past the 405 pixel width, so only 45 by 48 of it is visible,
    // as the next line checks.
    QCOMPARE(area->geometry(), QRect(360, 0, 48, 48));
    QCOMPARE(area->geometry().intersected(odds->rect()).size(), QSize(45, 48));
    QVERIFY(area->text().isEmpty());
    QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);

    QCheckBox* check = odds->ui().OddsTopmostCheck;
    QCOMPARE(check->geometry(), QRect(227, 18, 13, 14));
    QVERIFY(check->text().isEmpty());
    QVERIFY(!check->isChecked());
    QVERIFY(check->isEnabled());
    // Only the tab bit is tested, so any focus policy that includes tab focus passes.
    QCOMPARE(check->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    QCOMPARE(check->palette().color(QPalette::Window), QColor(0x1E, 0x1A, 0xC4));

    for (PictureBox* box : odds->findChildren<PictureBox*>()) {
        QCOMPARE(box->size(), QSize(32, 32));
        // Each picture is 76 pixels square but shown in a 32 pixel box.
        QCOMPARE(box->picture().size(), QSize(76, 76));
    }
    QCOMPARE(odds->findChildren<PictureBox*>().size(), 8);
}

// Picture boxes by unit name, and every control in the stacking order, top first.
void TestOddsWindow::pictureBoxesAndStackingOrder()
{
    OddsWindow* odds = open();
    // The eight picture boxes, top of the stacking order first, with the top-left corner each must
    // have.
    const QList<std::pair<QString, QPoint>> boxes{
        {QStringLiteral("图片框11"), {272, 72}}, {QStringLiteral("图片框10"), {120, 176}},
        {QStringLiteral("图片框9"), {80, 88}},   {QStringLiteral("图片框8"), {48, 384}},
        {QStringLiteral("图片框7"), {277, 232}}, {QStringLiteral("图片框6"), {128, 344}},
        {QStringLiteral("图片框5"), {304, 304}}, {QStringLiteral("图片框1"), {248, 440}},
    };
    QStringList topToBottom;
    for (const auto& [unit, at] : boxes) {
        topToBottom.append(unit);
        PictureBox* box = nullptr;
        // Boxes are matched by their unitName property rather than object name; if two matched,
        // the last one found wins.
        for (PictureBox* candidate : odds->findChildren<PictureBox*>())
            if (candidate->property("unitName").toString() == unit)
                box = candidate;
        QVERIFY2(box, qPrintable(unit));
        QCOMPARE(box->geometry(), QRect(at, QSize(32, 32)));
        QVERIFY(!box->picture().isNull());
    }
    // After the picture boxes come the labels numbered 17 down to 2, then the check box and close
    // area, then label 1 at the bottom: 27 widgets in all.
    for (int n = 17; n >= 1; --n) {
        if (n == 1)
            topToBottom << QStringLiteral("选择框1") << QStringLiteral("透明关闭1");
        topToBottom.append(QStringLiteral("透明标签%1").arg(n));
    }

    QStringList stacked; // Qt keeps siblings bottom to top
    for (QObject* child : odds->children())
        if (child->isWidgetType())
            stacked.prepend(child->property("unitName").toString());
    QCOMPARE(stacked, topToBottom);
}

void TestOddsWindow::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // A nonzero height also means a bold font; zero means the label keeps the application font for
    // QLabel.
    QTest::addColumn<int>("pixelHeight"); // 0: the default GUI font
    QTest::addColumn<Qt::Alignment>("alignment");

    const QString fiveTimes = QStringLiteral("5倍赔率\n200张出鲲");
    const QString tenTimes = QStringLiteral("10倍赔率100张出鲲");
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const QColor black(0, 0, 0), white(255, 255, 255), blue(0, 0, 255), red(255, 0, 0), yellow(255, 255, 0);

    QTest::newRow("odds 17") << "OddsLabel17" << QRect(51, 206, 88, 32) << fiveTimes << black << 16 << topLeft;
    QTest::newRow("odds 16") << "OddsLabel16" << QRect(16, 55, 88, 32) << fiveTimes << black << 16 << topLeft;
    QTest::newRow("odds 15") << "OddsLabel15" << QRect(11, 424, 88, 32) << tenTimes << black << 16 << topLeft;
    QTest::newRow("odds 14") << "OddsLabel14" << QRect(250, 191, 88, 32) << tenTimes << black << 16 << topLeft;
    QTest::newRow("odds 13") << "OddsLabel13" << QRect(57, 318, 80, 32) << QStringLiteral("25倍赔率\n40张出鲲")
                             << black << 16 << topLeft;
    QTest::newRow("odds 12") << "OddsLabel12" << QRect(312, 64, 80, 32) << QStringLiteral("33倍赔率\n31张出鲲")
                             << black << 16 << topLeft;
    QTest::newRow("odds 11") << "OddsLabel11" << QRect(317, 338, 88, 32) << fiveTimes << black << 16 << topLeft;
    QTest::newRow("odds 10") << "OddsLabel10" << QRect(241, 408, 88, 32) << fiveTimes << black << 16 << topLeft;
    // The circled-number labels use a 35 pixel font in 35 pixel square boxes and, except for ⑤,
    // are left-aligned.
    QTest::newRow("⑧") << "NumberLabel9" << QRect(128, 208, 35, 35) << "⑧" << white << 35 << left;
    QTest::newRow("⑦") << "NumberLabel8" << QRect(25, 89, 35, 35) << "⑦" << white << 35 << left;
    QTest::newRow("⑥") << "NumberLabel7" << QRect(88, 416, 35, 35) << "⑥" << blue << 35 << left;
    QTest::newRow("⑤") << "NumberLabel6" << QRect(216, 208, 35, 35) << "⑤" << blue << 35
                       << (Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::newRow("④") << "NumberLabel5" << QRect(128, 304, 35, 35) << "④" << red << 35 << left;
    QTest::newRow("③") << "NumberLabel4" << QRect(312, 96, 35, 35) << "③" << yellow << 35 << left;
    QTest::newRow("②") << "NumberLabel3" << QRect(336, 280, 35, 35) << "②" << white << 35 << left;
    QTest::newRow("①") << "NumberLabel2" << QRect(200, 400, 35, 35) << "①" << white << 35 << left;
    // The caption's leading spaces are part of the expected text, and it alone keeps the default
    // GUI font.
    QTest::newRow("caption") << "TopmostCaptionLabel" << QRect(216, 12, 128, 24)
                             << QStringLiteral("     窗口置顶最前面") << yellow << 0 << left;
}

void TestOddsWindow::labels()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(int, pixelHeight);
    QFETCH(Qt::Alignment, alignment);

    OddsWindow* odds = open();
    auto* label = odds->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // A filled background would hide the window's picture behind the label.
    QVERIFY(!label->autoFillBackground()); // the background picture shows around the text
    QCOMPARE(label->alignment(), alignment);
    // Only the odds labels wrap, which lets their two-line texts fit in 32 pixel high boxes.
    QCOMPARE(label->wordWrap(), name.startsWith(QLatin1String("OddsLabel")));
    if (pixelHeight) {
        QCOMPARE(label->font().pixelSize(), pixelHeight);
        QVERIFY(label->font().bold());
    } else {
        QCOMPARE(label->font(), QApplication::font(label));
    }
    if (name.startsWith(QLatin1String("NumberLabel")))
        QCOMPARE(label->font().family(), QStringLiteral("宋体"));
}

void TestOddsWindow::picturesAreShownStretched()
{
    OddsWindow* odds = open();
    // Grabbed as RGB32 so pixels compare with the scaled background in the same format.
    const QImage shot = odds->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(405, 485));
    // The 408 by 481 background scaled to exactly 405 by 485, ignoring aspect: narrower by 3
    // pixels and taller by 4, so it cannot match unless the window stretches it the same way.
    const QImage stretched = odds->BackgroundPicture()
                                 .scaled(405, 485, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(odds->BackgroundPicture().size(), QSize(408, 481));
    // Down to the last row: the picture is stretched, not shown at its size.
    for (const QPoint p : {QPoint(2, 240), QPoint(200, 484), QPoint(404, 300), QPoint(100, 10)})
        QCOMPARE(shot.pixel(p), stretched.pixel(p));
    // Each picture box is an opaque square: its colour where the picture is
    // transparent.
    const QColor face = odds->ui().PictureBox7->palette().color(QPalette::Window);
    // The grab at the box's corner shows the box's own Window colour, so the box paints an opaque
    // background under its picture.
    QCOMPARE(shot.pixelColor(odds->ui().PictureBox7->geometry().topLeft()), face);
}

QTEST_MAIN(TestOddsWindow)
#include "tst_oddswindow.moc"
