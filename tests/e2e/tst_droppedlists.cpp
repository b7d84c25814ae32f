// Where the drop-down lists drop their lists on a real X display under a
// window manager: below the control, at least 160 pixels high in whole rows,
// and above the control where the screen's bottom edge leaves no room. The
// popup's place is read back from the X server.
#include "app/mainwindow.h"
#include "toolkit/dropdownlist.h"
#include "desktop/language.h"
#include "support/shownmainwindow.h"
#include "ui_giftorderwindow.h"
#include "ui_mainwindow.h"
#include "windows/giftorderwindow.h"

#include <QAbstractItemView>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QtTest>

using namespace lumora;
using lumora::test::ShownMainWindow;

namespace {

// The window's place on the screen as the X server has it.
QRect xGeometry(const QWidget* window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    if (!xwininfo.waitForFinished(5000) || xwininfo.exitCode() != 0)
        return {};
    const QString out = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    auto field = [&out](const char* name) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        return re.match(out).captured(1).toInt();
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

// Waits until the window manager has put the window where Qt has it, so
// that no late placement moves it under the list.
bool settled(QWidget* window)
{
    return QTest::qWaitFor([window] { return xGeometry(window).topLeft() == window->geometry().topLeft(); });
}

// The control's own place on the screen.
QRect globalRect(const QWidget* control)
{
    return {control->mapToGlobal(QPoint(0, 0)), control->size()};
}

// Drops the list down with a click, as the user does, and waits until the X
// server shows it.
QWidget* dropDown(QComboBox* list)
{
    QTest::mouseClick(list, Qt::LeftButton);
    QWidget* popup = list->view()->window();
    if (!QTest::qWaitForWindowExposed(popup))
        return nullptr;
    return popup;
}

int rowsShown(const QComboBox* list)
{
    const QAbstractItemView* view = list->view();
    return view->viewport()->height() / view->sizeHintForRow(0);
}

} // namespace

class TestDroppedLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dropsBelowItsControl_data();
    void dropsBelowItsControl();
    void opensAboveNearTheScreensBottom();

private:
    QComboBox* showList(const QString& name);

    std::unique_ptr<ShownMainWindow> m_shown;
    std::unique_ptr<GiftOrderWindow> m_gift;
};

void TestDroppedLists::initTestCase()
{
    UseDefaultGuiFont();
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

// Each window is built as the program builds its first one: before its
// created handler switches the control style on.
void TestDroppedLists::init()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestDroppedLists::cleanup()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    m_gift.reset();
    m_shown.reset();
}

// Brings the named list into view as the user does.
QComboBox* TestDroppedLists::showList(const QString& name)
{
    if (name.startsWith(QLatin1String("Gift")) || name == QLatin1String("SettlementList")) {
        m_gift = std::make_unique<GiftOrderWindow>();
        m_gift->show();
        if (!QTest::qWaitForWindowActive(m_gift.get()) || !settled(m_gift.get()))
            return nullptr;
        return m_gift->findChild<QComboBox*>(name);
    }
    m_shown = std::make_unique<ShownMainWindow>();
    Ui::MainWindow& ui = m_shown->window.ui();
    if (name == QLatin1String("RoomListSecondary"))
        QTest::mouseClick(ui.OnlineUsersCheck, Qt::LeftButton);
    if (name == QLatin1String("QuickLinkList"))
        QTest::mouseClick(ui.OtherPlatformsCheck, Qt::LeftButton);
    auto* list = m_shown->window.findChild<QComboBox*>(name);
    return list && list->isVisible() && settled(&m_shown->window) ? list : nullptr;
}

void TestDroppedLists::dropsBelowItsControl_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"RoomListPrimary", "RoomListSecondary", "PlayerList", "QuickLinkList", "GiftPresetList", "SettlementList"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDroppedLists::dropsBelowItsControl()
{
    QFETCH(QString, name);
    QComboBox* list = showList(name);
    QVERIFY(list);
    QWidget* popup = dropDown(list);
    QVERIFY(popup);

    const QRect control = globalRect(list);
    const QRect dropped = xGeometry(popup);
    const int rowHeight = list->view()->sizeHintForRow(0);
    qInfo("%s at %d,%d %dx%d drops to %d,%d %dx%d, %d rows of %d px", qPrintable(name), control.x(), control.y(),
          control.width(), control.height(), dropped.x(), dropped.y(), dropped.width(), dropped.height(),
          rowsShown(list), rowHeight);
    QCOMPARE(dropped.top(), control.bottom() + 1);
    QCOMPARE(dropped.left(), control.left());
    QCOMPARE(dropped.width(), control.width());
    // Whole rows only: the fewest that fill 160 pixels, or, in a shorter
    // list, every row and no more.
    QCOMPARE(list->view()->viewport()->height() % rowHeight, 0);
    const int filling = (DropDownList::kMinDroppedHeight + rowHeight - 1) / rowHeight;
    QCOMPARE(rowsShown(list), std::min(list->count(), filling));
    if (list->count() >= filling)
        QVERIFY2(dropped.height() >= DropDownList::kMinDroppedHeight, qPrintable(QString::number(dropped.height())));
    else
        QVERIFY(dropped.height() < DropDownList::kMinDroppedHeight);
    // A scroll bar reaches the rows below. The view lays out its scroll bars
    // from a posted event, which on a busy machine may come after the popup
    // is exposed.
    QTRY_COMPARE(list->view()->verticalScrollBar()->isVisible(), list->count() > filling);
}

void TestDroppedLists::opensAboveNearTheScreensBottom()
{
    QComboBox* list = showList(QStringLiteral("RoomListPrimary"));
    QVERIFY(list);
    // The window moved down until 100 pixels are left below the list.
    QWidget& window = m_shown->window;
    const int screenBottom = window.screen()->geometry().bottom();
    window.move(window.x(), window.y() + (screenBottom - 100) - globalRect(list).bottom());
    QTRY_COMPARE(globalRect(list).bottom(), screenBottom - 100);
    QVERIFY(settled(&window));

    QWidget* popup = dropDown(list);
    QVERIFY(popup);
    const QRect control = globalRect(list);
    const QRect dropped = xGeometry(popup);
    qInfo("the list at %d,%d %dx%d opens to %d,%d %dx%d", control.x(), control.y(), control.width(),
          control.height(), dropped.x(), dropped.y(), dropped.width(), dropped.height());
    QCOMPARE(dropped.bottom(), control.top() - 1);
    QCOMPARE(dropped.left(), control.left());
    QVERIFY(dropped.height() >= DropDownList::kMinDroppedHeight);
}

QTEST_MAIN(TestDroppedLists)
#include "tst_droppedlists.moc"
