// The keyboard focus shows: once the user has moved it with the keyboard, a
// focused push button has a dotted rectangle inside its face, a focused check
// or radio box one around its caption, a focused closed drop-down list one
// around its text. A click alone marks nothing, and the hidden focus boxes
// that take the focus after most clicks never show it.
#include "app/mainwindow.h"
#include "toolkit/controls.h"
#include "desktop/language.h"
#include "support/allwindows.h"

#include "ui_gameassistwindow.h"
#include "ui_giftorderwindow.h"
#include "ui_mainwindow.h"
#include "ui_oddswindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOption>
#include <QtTest>

#include <memory>
#include <tuple>
#include <utility>

using namespace lumora;
using lumora::test::AllWindows;
using namespace Qt::Literals::StringLiterals;

namespace {

// Where a focused control shows its focus.
enum class Mark {
    InsideFace,    // push button: inside the face, a few pixels from its edge
    AroundCaption, // check or radio box: around the caption, right of the box
    AroundBox,     // check box without a caption of its own: around the box
    OnListText,    // closed drop-down list: around the text, left of the arrow
    OnCurrentCell, // report list: around its current cell
};

QString rectText(const QRect& r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QImage shot(QWidget* control)
{
    return control->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels that differ between two shots of the same control.
QList<QPoint> changedPixels(const QImage& before, const QImage& after)
{
    QList<QPoint> changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed.append({x, y});
    return changed;
}

QRect boundsOf(const QList<QPoint>& points)
{
    QRect bounds;
    for (const QPoint& p : points)
        bounds |= QRect(p, QSize(1, 1));
    return bounds;
}

// Why the changed pixels are not a dotted rectangle: every one lies on the
// edge of their bounds, each edge is covered every other pixel, and no two
// neighbours along an edge changed both.
QString notDottedRectangle(const QList<QPoint>& changed)
{
    const QRect r = boundsOf(changed);
    if (r.width() < 3 || r.height() < 3)
        return u"the changed pixels %1 make no rectangle"_s.arg(rectText(r));
    QSet<quint64> set;
    for (const QPoint& p : changed) {
        if (p.x() != r.left() && p.x() != r.right() && p.y() != r.top() && p.y() != r.bottom())
            return u"pixel %1,%2 lies inside the rectangle %3"_s.arg(p.x()).arg(p.y()).arg(rectText(r));
        set.insert(quint64(p.x()) << 32 | quint32(p.y()));
    }
    const auto isChanged = [&](int x, int y) { return set.contains(quint64(x) << 32 | quint32(y)); };
    struct Edge
    {
        const char* name;
        QPoint from;
        QPoint step;
        int length;
    };
    const Edge edges[] = {{"top", r.topLeft(), {1, 0}, r.width()},
                          {"bottom", r.bottomLeft(), {1, 0}, r.width()},
                          {"left", r.topLeft(), {0, 1}, r.height()},
                          {"right", r.topRight(), {0, 1}, r.height()}};
    for (const Edge& edge : edges) {
        int count = 0;
        for (int i = 0; i < edge.length; ++i) {
            const QPoint p = edge.from + edge.step * i;
            if (!isChanged(p.x(), p.y()))
                continue;
            ++count;
            const QPoint next = p + edge.step;
            if (i + 1 < edge.length && isChanged(next.x(), next.y()))
                return u"the %1 edge is solid at %2,%3"_s.arg(QLatin1StringView(edge.name)).arg(p.x()).arg(p.y());
        }
        if (count < (edge.length - 1) / 2)
            return u"the %1 edge has %2 dots over %3 pixels"_s.arg(QLatin1StringView(edge.name)).arg(count).arg(
                edge.length);
    }
    return {};
}

// The bounds of the pixels in `area` that stand out from the colour most of
// the area's edge has: the caption or text drawn there.
QRect inkIn(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (y == area.top() || y == area.bottom() || x == area.left() || x == area.right())
                ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            std::tie(ground, most) = std::pair(it.key(), it.value());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qMax(qMax(qAbs(qRed(c) - qRed(ground)), qAbs(qGreen(c) - qGreen(ground))),
                     qAbs(qBlue(c) - qBlue(ground)))
                > 96)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

QRect indicatorOf(QAbstractButton* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const bool radio = qobject_cast<QRadioButton*>(box);
    return box->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                        &option, box);
}

QRect listTextArea(QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.subControls = QStyle::SC_All;
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
}

// Why `mark`, the bounds of the dotted rectangle, is not where `control`
// shows its focus; `before` is the control as drawn unfocused.
QString misplaced(QWidget* control, Mark where, const QRect& mark, const QImage& before)
{
    const QRect whole = control->rect();
    switch (where) {
    case Mark::InsideFace: {
        // Clear of the face's frame, and no deeper in than a few pixels.
        const QRect outer = whole.adjusted(2, 2, -2, -2);
        const QRect inner = whole.adjusted(5, 5, -5, -5);
        if (!outer.contains(mark) || !mark.contains(inner))
            return u"the rectangle %1 is not 2 to 5 px inside the face %2"_s.arg(rectText(mark), rectText(whole));
        const QRect caption = inkIn(before, inner);
        if (caption.isEmpty() || !mark.adjusted(1, 1, -1, -1).contains(caption))
            return u"the caption %1 is not inside the rectangle %2"_s.arg(rectText(caption), rectText(mark));
        return {};
    }
    case Mark::AroundCaption: {
        auto* box = static_cast<QAbstractButton*>(control);
        const QRect indicator = indicatorOf(box);
        const QRect captionArea(QPoint(indicator.right() + 1, 0), whole.bottomRight());
        const QRect caption = inkIn(before, captionArea);
        if (caption.isEmpty())
            return u"no caption drawn right of the box"_s;
        if (mark.left() <= indicator.right())
            return u"the rectangle %1 reaches over the box %2"_s.arg(rectText(mark), rectText(indicator));
        if (!mark.adjusted(1, 1, -1, -1).contains(caption))
            return u"the caption %1 is not inside the rectangle %2"_s.arg(rectText(caption), rectText(mark));
        // Close around it, not around the whole control.
        if (!caption.adjusted(-3, -3, 3, 3).contains(mark))
            return u"the rectangle %1 is not close around the caption %2"_s.arg(rectText(mark), rectText(caption));
        return {};
    }
    case Mark::AroundBox: {
        const QRect indicator = indicatorOf(static_cast<QAbstractButton*>(control));
        if (!mark.contains(indicator) || !indicator.adjusted(-2, -2, 2, 2).contains(mark))
            return u"the rectangle %1 is not around the box %2"_s.arg(rectText(mark), rectText(indicator));
        return {};
    }
    case Mark::OnCurrentCell: {
        auto* list = static_cast<QAbstractItemView*>(control);
        const QRect cell = list->visualRect(list->currentIndex()).translated(list->viewport()->pos());
        if (cell.isEmpty() || !cell.contains(mark) || !mark.contains(cell.adjusted(2, 2, -2, -2)))
            return u"the rectangle %1 is not on the current cell %2"_s.arg(rectText(mark), rectText(cell));
        return {};
    }
    case Mark::OnListText: {
        auto* list = static_cast<QComboBox*>(control);
        const QRect area = listTextArea(list);
        // On the face, clear of its frame and of the arrow.
        if (!whole.adjusted(2, 2, -2, -2).contains(mark) || mark.right() > area.right())
            return u"the rectangle %1 leaves the face or reaches the arrow, text area %2"_s.arg(rectText(mark),
                                                                                                rectText(area));
        if (mark.width() < area.width() - 4 || mark.height() < area.height() - 4)
            return u"the rectangle %1 does not span the text area %2"_s.arg(rectText(mark), rectText(area));
        // A pixel clear of the text, except at the right end of the area,
        // where a long text is cut.
        const QRect text = inkIn(before, area);
        if (!list->currentText().isEmpty() && !mark.adjusted(2, 2, -1, -2).contains(text))
            return u"the text %1 is not inside the rectangle %2"_s.arg(rectText(text), rectText(mark));
        return {};
    }
    }
    return u"no such mark"_s;
}

// Presses Tab, as the user does, until `control` has the focus; false when it
// is not reached within one round through the window.
bool tabTo(QWidget* control)
{
    QWidget* window = control->window();
    for (int presses = 0; presses < 100 && !control->hasFocus(); ++presses) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == window ? focused : window, Qt::Key_Tab);
    }
    return control->hasFocus();
}

bool activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class TestFocusCues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void keyboardFocusIsMarked_data();
    void keyboardFocusIsMarked();
    void focusBoxesShowNothing_data();
    void focusBoxesShowNothing();
    void clickedFocusIsMarkedOnlyAfterKeyboardUse();

private:
    std::unique_ptr<AllWindows> m_windows;
};

void TestFocusCues::initTestCase()
{
    UseDefaultGuiFont(); // the faces as the program sets them up at start
    m_windows = std::make_unique<AllWindows>();
    QVERIFY(m_windows->showSideWindows());
}

void TestFocusCues::cleanupTestCase()
{
    m_windows.reset();
}

void TestFocusCues::keyboardFocusIsMarked_data()
{
    QTest::addColumn<QWidget*>("control");
    QTest::addColumn<Mark>("mark");
    const Ui::MainWindow& main = m_windows->main.window.ui();
    const Ui::GameAssistWindow& game = m_windows->game.ui();
    const Ui::OddsWindow& odds = m_windows->odds.ui();
    const Ui::GiftOrderWindow& gift = m_windows->gift.ui();
    const auto add = [](QWidget* control, Mark mark) {
        QTest::addRow("%s %s", qPrintable(control->window()->objectName()), qPrintable(control->objectName()))
            << control << mark;
    };
    add(main.EnterRoomButton, Mark::InsideFace);
    add(main.FollowLookupButton, Mark::InsideFace);
    add(main.ReadOnlyCheck, Mark::AroundCaption);
    add(main.TopmostCheck, Mark::AroundCaption); // red caption
    add(main.OnlineUsersCheck, Mark::AroundCaption);
    add(main.RoomListPrimary, Mark::OnListText);
    add(main.PlayerList, Mark::OnListText);
    add(game.GameEnterRoomButton, Mark::InsideFace);
    add(game.ChatWordButton666, Mark::InsideFace);
    add(game.GameReadOnlyCheck, Mark::AroundCaption);
    add(game.GameAutoSpeakCheck, Mark::AroundCaption);
    add(odds.OddsTopmostCheck, Mark::AroundBox); // its caption is a label of its own
    add(gift.AutoSendCheck, Mark::AroundCaption);
    add(gift.GiftPresetList, Mark::OnListText);
    add(gift.OrderList, Mark::OnCurrentCell);
    add(gift.SettlementList, Mark::OnListText);
    add(gift.AddChoice, Mark::AroundCaption);
    add(gift.ConfirmButton, Mark::InsideFace);
    add(gift.ClearButton, Mark::InsideFace);
}

void TestFocusCues::keyboardFocusIsMarked()
{
    QFETCH(QWidget*, control);
    QFETCH(Mark, mark);
    QWidget* window = control->window();
    QVERIFY(activate(window));
    if (control->hasFocus())
        control->clearFocus();
    const QImage before = shot(control);

    QVERIFY2(tabTo(control), "Tab does not reach the control");
    const QImage after = shot(control);
    const QList<QPoint> changed = changedPixels(before, after);
    QVERIFY2(!changed.isEmpty(), "the focused control looks as it did unfocused");
    const QString shape = notDottedRectangle(changed);
    QVERIFY2(shape.isEmpty(), qPrintable(shape));
    const QString place = misplaced(control, mark, boundsOf(changed), before);
    QVERIFY2(place.isEmpty(), qPrintable(place));

    // Without the focus, the control looks as before.
    control->clearFocus();
    QCOMPARE(shot(control), before);
}

void TestFocusCues::focusBoxesShowNothing_data()
{
    QTest::addColumn<QWidget*>("button");
    QTest::addColumn<QWidget*>("focusBox");
    QTest::newRow("MainWindow") << static_cast<QWidget*>(m_windows->main.window.ui().EnterRoomButton)
                                << static_cast<QWidget*>(m_windows->main.window.ui().FocusSinkBox);
    QTest::newRow("GameAssistWindow") << static_cast<QWidget*>(m_windows->game.ui().GameEnterRoomButton)
                                      << static_cast<QWidget*>(m_windows->game.ui().GameFocusSinkBox);
}

void TestFocusCues::focusBoxesShowNothing()
{
    QFETCH(QWidget*, button);
    QFETCH(QWidget*, focusBox);
    QWidget* window = button->window();
    QVERIFY(activate(window));
    setUnitFocus(focusBox);
    QVERIFY(focusBox->hasFocus());
    const QImage parked = shot(window);
    // With the keyboard in use the focus is marked; parked again in the
    // hidden box, nothing in the window shows it.
    QVERIFY(tabTo(button));
    QVERIFY(shot(window) != parked);
    setUnitFocus(focusBox);
    QVERIFY(focusBox->hasFocus());
    QCOMPARE(shot(window), parked);
}

void TestFocusCues::clickedFocusIsMarkedOnlyAfterKeyboardUse()
{
    // As on the desktop the layouts were drawn for: focus marks stay hidden
    // in a window until the keyboard moves its focus.
    GiftOrderWindow gift;
    gift.show();
    QVERIFY(activate(&gift));
    QPushButton* clear = gift.ui().ClearButton;
    QPushButton* confirm = gift.ui().ConfirmButton;
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(clear->hasFocus());
    const QImage clicked = shot(clear);
    confirm->setFocus(Qt::OtherFocusReason); // the pointer stays over the button
    const QImage unfocused = shot(clear);
    QCOMPARE(clicked, unfocused);

    QVERIFY(tabTo(gift.ui().AutoSendCheck));
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(clear->hasFocus());
    QVERIFY2(shot(clear) != unfocused, "a clicked button is unmarked after Tab was used in its window");
}

QTEST_MAIN(TestFocusCues)
#include "tst_focuscues.moc"
