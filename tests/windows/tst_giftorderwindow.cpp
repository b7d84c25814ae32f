/*
 * Tests the gift order window that opens from the main window's gift label, driving it the way a
 * user would with mouse clicks, key presses and input-method commits, and checking its opening,
 * closing, layout, stacking order, colours, lists and order table. Before each test, init builds a
 * fresh MainWindow from the compiled-in settings and the fake services, shows it and waits for it
 * to become active. After each test, cleanup deletes every gift window still alive and then
 * destroys the main window. pressGiftLabel and openWindow return null unless exactly one gift
 * window is visible after the click. Each data-driven test has a _data function that fills QTest
 * rows, and a test function that fetches those columns by name.
 */
#include "app/mainwindow.h"
#include "windows/giftorderwindow.h"

#include "support/fakeservices.h"
#include "ui_giftorderwindow.h"
#include "ui_mainwindow.h"

#include "toolkit/controls.h"
#include "settings/settings.h"
#include "toolkit/windowgeometry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace lumora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Only visible windows count, so a gift window that is hidden but not yet deleted is left out of
// the result.
QList<GiftOrderWindow*> openGiftWindows()
{
    QList<GiftOrderWindow*> open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* gift = qobject_cast<GiftOrderWindow*>(window); gift && gift->isVisible())
            open.append(gift);
    return open;
}

// Searches all descendants by object name and stops the whole run with qFatal when none matches. A
// misspelt name in a data row therefore fails loudly and never hands a null pointer on.
QWidget* control(GiftOrderWindow* window, const QString& name)
{
    auto* found = window->findChild<QWidget*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Types the text into the focused control: Latin characters as keys, the
// others as an input method would commit them.
void type(QWidget* control, const QString& text)
{
    // For example, "2024年5月1日" sends "2024" as four key clicks, then commits '年' as an input
    // method event, and so on.
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            // keyClick takes a char, which can only carry ASCII, so the cast is limited to code
            // points below 0x80.
            QTest::keyClick(control, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(control, &commit);
        }
    }
}

// Picks a combo box entry the user's way: open the list, walk to the entry
// with the arrow keys and confirm it with Enter.
void pick(QComboBox* box, int index)
{
    // Clicking opens the popup. QTRY_VERIFY then waits, because the popup view becomes visible
    // only after the event loop runs.
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    // Sends one Down press per step from the current row up to index, so it can only walk forward.
    // From row 0, pick(box, 2) sends two presses. From an empty current row (-1), pick(box, 5)
    // sends six presses.
    for (int row = view->currentIndex().row(); row < index; ++row)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    // Waits for the popup to close so the choice is committed before the caller reads currentText
    // or currentIndex.
    QTRY_VERIFY(!view->isVisible());
}

void clickCell(QTableWidget* list, int row, int column)
{
    // visualRect is in viewport coordinates, so the click goes to the viewport rather than to the
    // table widget itself.
    const QRect cell = list->visualRect(list->model()->index(row, column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

// What every newly opened window shows.
void verifyLayoutState(GiftOrderWindow* window)
{
    // A fresh window shows the settlement list's first entry, no preset, TestChoice checked,
    // AutoSendCheck cleared, every text box empty, and two unselected rows.
    Ui::GiftOrderWindow& ui = window->ui();
    QCOMPARE(ui.SettlementList->currentText(), u"↓结算方式↓"_s);
    QCOMPARE(ui.GiftPresetList->currentIndex(), -1);
    QCOMPARE(ui.GiftPresetList->currentText(), QString());
    QVERIFY(ui.TestChoice->isChecked());
    QVERIFY(!ui.AutoSendCheck->isChecked());
    // findChildren searches recursively, so this covers the boxes inside both group boxes.
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        QCOMPARE(box->text(), QString());
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
        QCOMPARE(box->toPlainText(), QString());
    // The list opens with two sample rows, which orderListColumns checks cell by cell.
    QCOMPARE(ui.OrderList->rowCount(), 2);
    QVERIFY(ui.OrderList->selectedItems().isEmpty());
}

} // namespace

// Qt Test runs each private slot as a test, calling init before it and cleanup after it. Slots
// ending in _data supply the rows for the slot of the same name.
class TestGiftOrderWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensFromGiftLabel();
    void secondPressKeepsTheOpenWindow();
    void reopensFromTheLayoutAfterClosing();
    void escapeCloses_data();
    void escapeCloses();
    void layout_data();
    void layout();
    void stackingOrder_data();
    void stackingOrder();
    void resizingMovesNoControl();
    void coloursAndFonts();
    void orderDateBoxRewritesWhenFocusLeaves_data();
    void orderDateBoxRewritesWhenFocusLeaves();
    void choicesAreExclusive_data();
    void choicesAreExclusive();
    void printButtonsCannotBeClicked();
    void listsHoldTheirItems();
    void orderListColumns_data();
    void orderListColumns();
    void orderListIsAReportList();

private:
    GiftOrderWindow* pressGiftLabel();
    GiftOrderWindow* openWindow();

    // Lives as long as the test object, so every MainWindow built in init gets services from the
    // same fakes.
    test::FakeServices m_fakes;
    // Held in a unique_ptr so cleanup can destroy it and the next init can rebuild it.
    std::unique_ptr<MainWindow> m_main;
};

void TestGiftOrderWindow::init()
{
    // A new main window per test keeps gift window state from leaking from one test into the next.
    m_main = std::make_unique<MainWindow>(Settings::compiledIn(), m_fakes.services());
    m_main->show();
    m_main->activateWindow();
    // Later checks compare QApplication::activeWindow, so the main window must really be active
    // before a test starts.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
}

void TestGiftOrderWindow::cleanup()
{
    // Hidden gift windows are collected too. QPointer turns null if deleting one window already
    // destroyed another, and qDeleteAll then deletes a null pointer, which does nothing.
    QList<QPointer<QWidget>> giftWindows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<GiftOrderWindow*>(window))
            giftWindows.append(window);
    // Gift windows have no parent (opensFromGiftLabel checks this), so destroying the main window
    // would not remove them; they are deleted first.
    qDeleteAll(giftWindows);
    m_main.reset();
}

GiftOrderWindow* TestGiftOrderWindow::pressGiftLabel()
{
    // Returns null when no gift window, or more than one, is visible after the press, so a press
    // that opens a duplicate fails the caller's QVERIFY.
    QTest::mouseClick(m_main->ui().GiftLabel, Qt::LeftButton);
    const QList<GiftOrderWindow*> open = openGiftWindows();
    return open.size() == 1 ? open.first() : nullptr;
}

GiftOrderWindow* TestGiftOrderWindow::openWindow()
{
    GiftOrderWindow* window = pressGiftLabel();
    // Also returns null when activation times out, so both failures reach the same QVERIFY in the
    // caller.
    if (window && !QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

void TestGiftOrderWindow::opensFromGiftLabel()
{
    // No gift window may be visible before the press, confirming that cleanup left nothing behind.
    QVERIFY(openGiftWindows().isEmpty());
    GiftOrderWindow* window = pressGiftLabel();
    QVERIFY(window);

    QCOMPARE(window->windowTitle(), u"购送礼物"_s);
    QVERIFY(window->isWindow());
    // A parentless, non-modal top-level window with a minimize button and no maximize button.
    QCOMPARE(window->parentWidget(), nullptr);
    QVERIFY(!window->isModal());
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->minimumSize(), QSize(0, 0));
    // Activation arrives through the window system after the click, so the comparison is retried.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    // frameGeometry includes the frame and title bar, so 1160 by 585 is the outer size.
    QCOMPARE(window->frameGeometry().size(), QSize(1160, 585));
    // Centred on the screen, which is narrower than the window: so its left
    // edge lies on the screen's left edge, and its title bar on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(window->frameGeometry().topLeft(), QPoint(screen.x(), centredOnScreen({1160, 585}).y()));
    // Opening the gift window must not hide the main window.
    QVERIFY(m_main->isVisible());
    verifyLayoutState(window);
}

void TestGiftOrderWindow::secondPressKeepsTheOpenWindow()
{
    GiftOrderWindow* window = openWindow();
    QVERIFY(window);
    // Focus is given by clicking, as a user would, before the text is typed.
    QTest::mouseClick(window->ui().RoomIdBox, Qt::LeftButton);
    type(window->ui().RoomIdBox, u"880123"_s);
    QTest::mouseClick(window->ui().AddChoice, Qt::LeftButton);
    // Index 2 is the third settlement entry, which listsHoldTheirItems lists as "包月30天", the value
    // checked below.
    pick(window->ui().SettlementList, 2);
    // Minimizing the gift window and reactivating the main window means the second press must
    // restore and raise the existing window.
    window->showMinimized();
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));

    // The same pointer comes back, and pressGiftLabel would return null if a second window had
    // appeared.
    QCOMPARE(pressGiftLabel(), window);
    QVERIFY(!window->isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), window);
    // Everything entered before minimizing is still there.
    QCOMPARE(window->ui().RoomIdBox->text(), u"880123"_s);
    QVERIFY(window->ui().AddChoice->isChecked());
    QCOMPARE(window->ui().SettlementList->currentText(), u"包月30天"_s);
}

void TestGiftOrderWindow::reopensFromTheLayoutAfterClosing()
{
    // QPointer becomes null only when the window is destroyed, which is what the close check waits
    // for.
    QPointer<GiftOrderWindow> first = openWindow();
    QVERIFY(first);
    Ui::GiftOrderWindow& ui = first->ui();
    // Every kind of state is changed here (line edit, plain text box, radio choice, check box,
    // both drop-down lists, table selection), so the fresh check on the second window proves none
    // of it carries over.
    QTest::mouseClick(ui.GiftNameBox, Qt::LeftButton);
    type(ui.GiftNameBox, u"星光棒"_s);
    QTest::mouseClick(ui.RemarkBox, Qt::LeftButton);
    type(ui.RemarkBox, u"备用"_s);
    QTest::mouseClick(ui.DeleteChoice, Qt::LeftButton);
    QTest::mouseClick(ui.AutoSendCheck, Qt::LeftButton);
    pick(ui.SettlementList, 3);
    // The preset list starts at -1, so picking index 5 sends six Down presses.
    pick(ui.GiftPresetList, 5);
    clickCell(ui.OrderList, 1, 0);
    QVERIFY(!ui.OrderList->selectedItems().isEmpty());

    QTest::keyClick(first, Qt::Key_Escape);
    // Escape must destroy the window, not just hide it. QTRY waits for the deferred deletion.
    QTRY_VERIFY(first.isNull());
    QVERIFY(m_main->isVisible());

    // The label must open a new window after the old one is destroyed.
    GiftOrderWindow* second = pressGiftLabel();
    QVERIFY(second);
    verifyLayoutState(second);
}

void TestGiftOrderWindow::escapeCloses_data()
{
    // One row per kind of focused control: single-line box, multi-line box, table, drop-down list
    // and button.
    QTest::addColumn<QString>("focused");
    QTest::newRow("edit box") << u"OrderDateBox"_s;
    QTest::newRow("multi-line box") << u"RemarkBox"_s;
    QTest::newRow("order list") << u"OrderList"_s;
    QTest::newRow("settlement list") << u"SettlementList"_s;
    QTest::newRow("button") << u"ConfirmButton"_s;
}

void TestGiftOrderWindow::escapeCloses()
{
    QFETCH(QString, focused);
    QPointer<GiftOrderWindow> window = openWindow();
    QVERIFY(window);
    QWidget* target = control(window, focused);
    // Focus changes may be delivered later, so the test waits until the target really holds focus.
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);

    // The key goes to the focused control, and the window must close whatever kind of control that
    // is.
    QTest::keyClick(target, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    QVERIFY(m_main->isVisible());
}

void TestGiftOrderWindow::layout_data()
{
    // Rows give the object name, the unitName property, the class name, the parent's object name,
    // the geometry in parent coordinates, and the caption.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    const QString module = u"ModuleGroup"_s;
    const QString entry = u"EntryGroup"_s;
    const QString window = u"GiftOrderWindow"_s;
    // The caption defaults to empty for controls without text. Each row is named after the
    // control's object name.
    auto row = [](const QString& name, const QString& unit, const char* kind, const QString& parent, QRect geometry,
                  const QString& caption = {}) {
        QTest::newRow(qPrintable(name)) << name << unit << QString::fromLatin1(kind) << parent << geometry << caption;
    };
    // Geometry is x, y, width and height: this label sits at 183, 25 inside ModuleGroup and is 464
    // by 32.
    row(u"AutoSendNoticeLabel"_s, u"透明标签1"_s, "QLabel", module, {183, 25, 464, 32},
        u"自动检测开播后自动送出，如遇到服务繁忙会延迟，敬请谅解。"_s);
    // Plain QWidget units are expected to be invisible by the check in layout.
    row(u"DatabaseConnectionUnit"_s, u"管理数据库连接"_s, "QWidget", module, {824, 32, 26, 26});
    row(u"RecordSetUnit"_s, u"管理数据库记录集"_s, "QWidget", module, {864, 24, 26, 26});
    row(u"PrinterUnit"_s, u"打印机1"_s, "QWidget", module, {896, 32, 24, 24});
    row(u"DaysBox"_s, u"天数编辑框1"_s, "QLineEdit", entry, {200, 46, 72, 20});
    row(u"DaysLabel"_s, u"标签1"_s, "QLabel", entry, {168, 45, 32, 20}, u"天数"_s);
    row(u"SettlementList"_s, u"组合框1"_s, "lumora::DropDownList", entry, {8, 47, 96, 20});
    // The two group boxes are the only rows whose parent is the window itself.
    row(u"EntryGroup"_s, u"分组框3"_s, "QGroupBox", window, {13, 298, 760, 216}, u"信息入录"_s);
    row(u"PrintButton"_s, u"打印按钮1"_s, "QPushButton", entry, {228, 156, 60, 32}, u"打印"_s);
    row(u"ExportPrintButton"_s, u"导出打印按钮1"_s, "QPushButton", entry, {160, 156, 60, 32}, u"导出打印"_s);
    row(u"ClearButton"_s, u"信息录入按钮1"_s, "QPushButton", entry, {228, 113, 60, 32}, u"清空"_s);
    row(u"TestChoice"_s, u"不操作选择1"_s, "QRadioButton", entry, {86, 142, 51, 12}, u"测式"_s);
    row(u"ConfirmButton"_s, u"订单综合按钮1"_s, "QPushButton", entry, {160, 113, 60, 32}, u"确定"_s);
    row(u"DeleteChoice"_s, u"订单删除选择1"_s, "QRadioButton", entry, {16, 158, 128, 16}, u"删除列表选中记录"_s);
    row(u"RefreshChoice"_s, u"订单刷新列表1"_s, "QRadioButton", entry, {16, 140, 72, 16}, u"刷新列表"_s);
    row(u"ModifyChoice"_s, u"订单修改选择1"_s, "QRadioButton", entry, {83, 120, 48, 16}, u"修改"_s);
    row(u"AddChoice"_s, u"订单添加选择1"_s, "QRadioButton", entry, {16, 120, 48, 16}, u"添加"_s);
    row(u"LumoraIdBox"_s, u"LumoraID编辑框1"_s, "QLineEdit", entry, {357, 16, 69, 20});
    row(u"RoomIdBox"_s, u"房间ID编辑框1"_s, "QLineEdit", entry, {201, 16, 80, 20});
    row(u"RemarkBox"_s, u"备注编辑框1"_s, "QPlainTextEdit", entry, {36, 78, 316, 34});
    row(u"RemarkLabel"_s, u"标签11"_s, "QLabel", entry, {7, 77, 32, 20}, u"备注"_s);
    row(u"EndDateBox"_s, u"结束日期编辑框1"_s, "QLineEdit", entry, {491, 45, 80, 20});
    row(u"EndDateLabel"_s, u"标签15"_s, "QLabel", entry, {439, 45, 48, 20}, u"结束日期"_s);
    row(u"StartDateBox"_s, u"开始日期编辑框1"_s, "QPlainTextEdit", entry, {349, 45, 80, 20});
    row(u"SettlementBox"_s, u"结算方式编辑框1"_s, "QPlainTextEdit", entry, {106, 45, 52, 23});
    row(u"StartDateLabel"_s, u"标签16"_s, "QLabel", entry, {294, 45, 48, 20}, u"开始日期"_s);
    row(u"AutoFlagBox"_s, u"是否自动编辑框1"_s, "QLineEdit", entry, {634, 16, 80, 20});
    row(u"AutoFlagLabel"_s, u"标签17"_s, "QLabel", entry, {584, 16, 48, 20}, u"是否自动"_s);
    row(u"GiftNameBox"_s, u"礼物名称编辑框1"_s, "QLineEdit", entry, {490, 16, 80, 20});
    row(u"GiftNameLabel"_s, u"标签18"_s, "QLabel", entry, {440, 16, 48, 20}, u"礼物名称"_s);
    row(u"LumoraIdLabel"_s, u"标签19"_s, "QLabel", entry, {296, 16, 60, 20}, u"LumoraID号"_s);
    row(u"RoomIdLabel"_s, u"标签20"_s, "QLabel", entry, {152, 16, 48, 20}, u"房间ID号"_s);
    row(u"OrderDateBox"_s, u"订单日期编辑框1"_s, "QLineEdit", entry, {65, 16, 80, 20});
    row(u"OrderDateLabel"_s, u"标签21"_s, "QLabel", entry, {7, 16, 57, 20}, u"订单日期："_s);
    row(u"OrderList"_s, u"超级列表框1"_s, "QTableWidget", module, {8, 65, 1095, 208});
    row(u"ImportLabel"_s, u"标签12"_s, "QLabel", module, {96, 19, 72, 16}, u"自定义导入"_s);
    row(u"GiftPresetList"_s, u"give组合框1"_s, "lumora::DropDownList", module, {8, 40, 160, 20});
    row(u"AutoSendCheck"_s, u"选择框1"_s, "QCheckBox", module, {11, 23, 70, 16}, u"自动赠送"_s);
    row(u"ModuleGroup"_s, u"分组框1"_s, "QGroupBox", window, {1, 7, 1111, 281}, u"多功能模块"_s);
}

void TestGiftOrderWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    GiftOrderWindow* window = openWindow();
    QVERIFY(window);
    QWidget* widget = control(window, name);
    QCOMPARE(widget->property("unitName").toString(), unit);
    // className includes the namespace, which is why the drop-down rows expect
    // "lumora::DropDownList".
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    // The caption is read from label text, button text or group title. Other kinds, such as line
    // edits, carry an empty caption and skip this check.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Only StartDateLabel is centred horizontally. Every label is centred vertically.
        const Qt::Alignment across = name == u"StartDateLabel" ? Qt::AlignHCenter : Qt::AlignLeft;
        QCOMPARE(label->alignment(), across | Qt::AlignVCenter);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QCOMPARE(button->text(), caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(group->title(), caption);
    }
    // The database and printer units are hidden and hold nothing.
    QCOMPARE(widget->isVisible(), kind != u"QWidget");
    // Multi-line boxes wrap at the widget's width and never show a vertical scroll bar.
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

void TestGiftOrderWindow::stackingOrder_data()
{
    // topToBottom holds unitName values, not object names, of the parent's direct widget children,
    // topmost first.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("topToBottom");

    QTest::newRow("window") << u"GiftOrderWindow"_s << QStringList{u"分组框3"_s, u"分组框1"_s};
    QTest::newRow("多功能模块") << u"ModuleGroup"_s
                               << QStringList{u"透明标签1"_s, u"管理数据库连接"_s, u"管理数据库记录集"_s, u"打印机1"_s,
                                              u"超级列表框1"_s, u"标签12"_s, u"give组合框1"_s, u"选择框1"_s};
    QTest::newRow("信息入录") << u"EntryGroup"_s
                             << QStringList{u"天数编辑框1"_s,     u"标签1"_s,           u"组合框1"_s,
                                            u"打印按钮1"_s,       u"导出打印按钮1"_s,   u"信息录入按钮1"_s,
                                            u"不操作选择1"_s,     u"订单综合按钮1"_s,   u"订单删除选择1"_s,
                                            u"订单刷新列表1"_s,   u"订单修改选择1"_s,   u"订单添加选择1"_s,
                                            u"LumoraID编辑框1"_s, u"房间ID编辑框1"_s,   u"备注编辑框1"_s,
                                            u"标签11"_s,          u"结束日期编辑框1"_s, u"标签15"_s,
                                            u"开始日期编辑框1"_s, u"结算方式编辑框1"_s, u"标签16"_s,
                                            u"是否自动编辑框1"_s, u"标签17"_s,          u"礼物名称编辑框1"_s,
                                            u"标签18"_s,          u"标签19"_s,          u"标签20"_s,
                                            u"订单日期编辑框1"_s, u"标签21"_s};
}

void TestGiftOrderWindow::stackingOrder()
{
    QFETCH(QString, parent);
    QFETCH(QStringList, topToBottom);

    GiftOrderWindow* window = openWindow();
    QVERIFY(window);
    // control only searches descendants, so the window row is matched against the window's own
    // object name instead.
    QWidget* holder = parent == window->objectName() ? window : control(window, parent);
    QStringList stacked; // Qt keeps siblings bottom to top
    // Non-widget children are skipped. Prepending reverses Qt's order: children A then B yield the
    // list B, A.
    for (QObject* child : holder->children())
        if (child->isWidgetType())
            stacked.prepend(child->property("unitName").toString());
    QCOMPARE(stacked, topToBottom);
}

void TestGiftOrderWindow::resizingMovesNoControl()
{
    GiftOrderWindow* window = openWindow();
    QVERIFY(window);
    QList<QRect> before;
    // Only direct children are recorded, which stackingOrder expects to be the two group boxes.
    const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : controls)
        before.append(child->geometry());

    // 500 by 300 is smaller than the opening 1160 by 585, so any layout would have to move or
    // shrink something.
    window->resize(500, 300);
    // Resizing a shown window may settle only after the window system replies, so the size is
    // polled.
    QTRY_COMPARE(window->size(), QSize(500, 300));
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), before[i]);
    // OrderList lives inside ModuleGroup and is not among the direct children, so its geometry is
    // checked on its own against the layout row.
    QCOMPARE(window->ui().OrderList->geometry(), QRect(8, 65, 1095, 208));
}

void TestGiftOrderWindow::coloursAndFonts()
{
    GiftOrderWindow* window = openWindow();
    QVERIFY(window);
    Ui::GiftOrderWindow& ui = window->ui();
    QCOMPARE(textColour(ui.AutoSendNoticeLabel), 0x0000FFu); // red
    QCOMPARE(ui.AutoSendNoticeLabel->font().pixelSize(), 16);
    QCOMPARE(textColour(ui.ModuleGroup), 0x0080FFu);
    QCOMPARE(textColour(ui.EntryGroup), 0x000000u);
    // Checked one by one so a failure names the widget that differs.
    const QList<QWidget*> plain{ui.AutoSendCheck, ui.ImportLabel, ui.DaysLabel, ui.TestChoice};
    for (QWidget* widget : plain)
        QCOMPARE(textColour(widget), 0x000000u);
    // The settlement list's base colour is white.
    QCOMPARE(ui.SettlementList->palette().color(QPalette::Base), QColor(Qt::white));
}

void TestGiftOrderWindow::orderDateBoxRewritesWhenFocusLeaves_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // The order date box rewrites a parsable date into the "年月日" form and a date with time into
    // the "时分" form. Text with no date, or a day that does not exist such as 30 February, is
    // cleared.
    QTest::newRow("a date") << u"OrderDateBox"_s << u"2024-5-1"_s << u"2024年5月1日"_s;
    QTest::newRow("a date and time") << u"OrderDateBox"_s << u"2024/5/1 8:05"_s << u"2024年5月1日8时5分"_s;
    QTest::newRow("no date") << u"OrderDateBox"_s << u"abc"_s << QString();
    QTest::newRow("no such day") << u"OrderDateBox"_s << u"2024年2月30日"_s << QString();
    // Other boxes keep typed text untouched when focus leaves.
    QTest::newRow("end date box keeps its text") << u"EndDateBox"_s << u"2024-5-1"_s << u"2024-5-1"_s;
    QTest::newRow("room box keeps its text") << u"RoomIdBox"_s << u"abc"_s << u"abc"_s;
}

void TestGiftOrderWindow::orderDateBoxRewritesWhenFocusLeaves()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    GiftOrderWindow* window = openWindow();
    QVERIFY(window);
    auto* edit = qobject_cast<QLineEdit*>(control(window, box));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(edit->hasFocus());
    type(edit, typed);
    QCOMPARE(edit->text(), typed); // typing is free

    // Clicking DaysBox takes focus away from the edited box, which is what triggers the rewrite.
    QTest::mouseClick(window->ui().DaysBox, Qt::LeftButton);
    QTRY_VERIFY(window->ui().DaysBox->hasFocus());
    QCOMPARE(edit->text(), shown);
}

void TestGiftOrderWindow::choicesAreExclusive_data()
{
    // The "测式 again" row clicks TestChoice, which is already checked when the window opens.
    QTest::addColumn<QString>("clicked");
    QTest::newRow("添加") << u"AddChoice"_s;
    QTest::newRow("修改") << u"ModifyChoice"_s;
    QTest::newRow("刷新列表") << u"RefreshChoice"_s;
    QTest::newRow("删除列表选中记录") << u"DeleteChoice"_s;
    QTest::newRow("测式 again") << u"TestChoice"_s;
}

void TestGiftOrderWindow::choicesAreExclusive()
{
    QFETCH(QString, clicked);
    GiftOrderWindow* window = openWindow();
    QVERIFY(window);
    QTest::mouseClick(control(window, clicked), Qt::LeftButton);

    // Searched recursively inside EntryGroup. Exactly five radio buttons must exist, and only the
    // clicked one may be checked.
    const QList<QRadioButton*> choices = window->ui().EntryGroup->findChildren<QRadioButton*>();
    QCOMPARE(choices.size(), 5);
    for (QRadioButton* choice : choices)
        QCOMPARE(choice->isChecked(), choice->objectName() == clicked);
}

void TestGiftOrderWindow::printButtonsCannotBeClicked()
{
    GiftOrderWindow* window = openWindow();
    QVERIFY(window);
    Ui::GiftOrderWindow& ui = window->ui();
    // Both print buttons are disabled. A click on a disabled button emits no clicked signal, so
    // each spy stays at zero.
    for (QPushButton* button : {ui.ExportPrintButton, ui.PrintButton}) {
        QVERIFY(!button->isEnabled());
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
    }
    QVERIFY(ui.ConfirmButton->isEnabled());
    QVERIFY(ui.ClearButton->isEnabled());
}

void TestGiftOrderWindow::listsHoldTheirItems()
{
    GiftOrderWindow* window = openWindow();
    QVERIFY(window);
    Ui::GiftOrderWindow& ui = window->ui();

    QStringList settlement;
    for (int i = 0; i < ui.SettlementList->count(); ++i)
        settlement.append(ui.SettlementList->itemText(i));
    // The first entry is the one a new window shows as its current text.
    QCOMPARE(settlement, (QStringList{u"↓结算方式↓"_s, u"包年360天"_s, u"包月30天"_s, u"按天"_s}));
    QVERIFY(!ui.SettlementList->isEditable());

    // All 34 entries must have text. Picking the last one walks from -1 with 34 Down presses.
    QCOMPARE(ui.GiftPresetList->count(), 34);
    QVERIFY(!ui.GiftPresetList->isEditable());
    for (int i = 0; i < ui.GiftPresetList->count(); ++i)
        QVERIFY(!ui.GiftPresetList->itemText(i).isEmpty());
    pick(ui.GiftPresetList, 33);
    QCOMPARE(ui.GiftPresetList->currentIndex(), 33);
}

void TestGiftOrderWindow::orderListColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignment");

    // Alignments are stored as int so they fit a test column; only the horizontal bits are
    // compared.
    const int left = Qt::AlignLeft;
    const int centred = Qt::AlignHCenter;
    const QList<std::tuple<QString, int, int>> columns{
        {u"ID"_s, 30, left},          {u"订单日期"_s, 80, centred}, {u"直播房间号"_s, 73, centred},
        {u"Lumora号"_s, 100, centred}, {u"结算"_s, 38, centred},     {u"天数"_s, 38, centred},
        {u"礼物名称"_s, 95, centred},  {u"数量"_s, 45, centred},     {u"中奖概率"_s, 62, centred},
        {u"刷礼物次数"_s, 78, centred}, {u"否是自动"_s, 60, centred}, {u"开始日期"_s, 80, centred},
        {u"结束日期"_s, 80, centred},  {u"绑定ID号"_s, 73, centred}, {u"刷出机率"_s, 60, centred},
        {u"中奖次数"_s, 60, centred},  {u"备注"_s, 100, left},
    };
    // The position in the list becomes the column number. There are 17 entries, matching the
    // columnCount check.
    for (int i = 0; i < columns.size(); ++i) {
        const auto& [title, width, alignment] = columns[i];
        QTest::newRow(qPrintable(title)) << i << title << width << alignment;
    }
}

void TestGiftOrderWindow::orderListColumns()
{
    QFETCH(int, column);
    QFETCH(QString, title);
    QFETCH(int, width);
    QFETCH(int, alignment);

    GiftOrderWindow* window = openWindow();
    QVERIFY(window);
    QTableWidget* list = window->ui().OrderList;
    QCOMPARE(list->columnCount(), 17);
    QCOMPARE(list->horizontalHeaderItem(column)->text(), title);
    QCOMPARE(list->columnWidth(column), width);
    // Masks out the vertical bits, so items that also carry a vertical alignment still match.
    const auto across = [](int flags) { return flags & int(Qt::AlignHorizontal_Mask); };
    QCOMPARE(across(list->horizontalHeaderItem(column)->textAlignment()), alignment);
    // Both sample rows must match the header's horizontal alignment.
    for (int row = 0; row < list->rowCount(); ++row) {
        QCOMPARE(across(list->item(row, column)->textAlignment()), alignment);
        // The sample rows fill every column but "备注".
        QCOMPARE(list->item(row, column)->text().isEmpty(), title == u"备注");
    }
}

void TestGiftOrderWindow::orderListIsAReportList()
{
    GiftOrderWindow* window = openWindow();
    QVERIFY(window);
    QTableWidget* list = window->ui().OrderList;
    QVERIFY(list->showGrid());
    QVERIFY(list->horizontalHeader()->isVisible());
    QVERIFY(!list->verticalHeader()->isVisible());
    // One item at a time can be selected, and no trigger opens an editor.
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!list->isSortingEnabled());
    // The seventeen widths in orderListColumns_data add up to more than the list's 1095-pixel
    // width, so the horizontal scroll range must be positive.
    QVERIFY(list->horizontalScrollBar()->maximum() > 0); // 1,152 pixels of columns

    // Only a row's first cell takes the selection, one row at a time.
    clickCell(list, 0, 0);
    QCOMPARE(list->selectedItems(), QList<QTableWidgetItem*>{list->item(0, 0)});
    clickCell(list, 1, 0);
    QCOMPARE(list->selectedItems(), QList<QTableWidgetItem*>{list->item(1, 0)});
    clickCell(list, 0, 3);
    QVERIFY(list->selectedItems().isEmpty());

    // A header press sorts nothing and selects nothing; a double click edits nothing.
    clickCell(list, 1, 0);
    QHeaderView* header = list->horizontalHeader();
    // The spy proves the click really reached the header, so the unchanged selection below means
    // something.
    QSignalSpy pressed(header, &QHeaderView::sectionPressed);
    // The click lands 10 pixels into the first section, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(list->selectedItems(), QList<QTableWidgetItem*>{list->item(1, 0)});
    // The first cell still reads "1", so the rows were not reordered.
    QCOMPARE(list->item(0, 0)->text(), u"1"_s);
    const QRect cell = list->visualRect(list->model()->index(1, 0));
    // Double clicks the selected first cell of row 1, where an editor would appear if edit
    // triggers allowed it.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(list->viewport()->findChildren<QWidget*>().isEmpty()); // no editor
}

// QTEST_MAIN supplies main and the QApplication. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestGiftOrderWindow)
#include "tst_giftorderwindow.moc"
