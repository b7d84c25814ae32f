// Every caption of the four windows shows whole, in the faces the program
// really uses, with no box or button beside it lying on its text; texts the
// program writes into edit boxes show from their start, and the boxes beside
// captions hold their usual text whole; the controls keep the layout's
// colours whatever the desktop's palette, and disabled ones look disabled;
// group-box captions sit in the frame's top edge.
#include "app/mainwindow.h"
#include "desktop/language.h"
#include "support/allwindows.h"

#include "ui_gameassistwindow.h"
#include "ui_giftorderwindow.h"
#include "ui_mainwindow.h"
#include "ui_oddswindow.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QtTest>

#include <memory>

using namespace lumora;
using lumora::test::AllWindows;
using namespace Qt::Literals::StringLiterals;

namespace {

QString rectText(const QRect& r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The pixels a one-line text covers at least half, drawn with the font's
// origin at the top left of its line: what of it a user sees. (A trailing
// "：" leaves blank room that may be cut; synthetic bold reaches past the
// advance.)
QRect inkOfLine(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    constexpr int pad = 16;
    QImage image(fm.horizontalAdvance(text) + 2 * pad, fm.height() + 2 * pad, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(pad, pad + fm.ascent(), text);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x - pad, y - pad, 1, 1);
    return ink;
}

// Where that ink lies when the style draws the text into `area` with `alignment`.
QRect textInk(const QWidget* control, const QRect& area, Qt::Alignment alignment, const QString& text)
{
    const QRect line =
        control->style()->itemTextRect(control->fontMetrics(), area, int(alignment), control->isEnabled(), text);
    return inkOfLine(control->font(), text).translated(line.topLeft());
}

QString notInside(const QString& what, const QRect& inner, const QRect& outer)
{
    return outer.contains(inner) ? QString() : u"%1 %2 is not inside %3"_s.arg(what, rectText(inner), rectText(outer));
}

// Controls that draw a face of their own: buttons, boxes and lists.
bool hasAFace(const QWidget* control)
{
    return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLineEdit*>(control)
        || qobject_cast<const QComboBox*>(control) || qobject_cast<const QAbstractScrollArea*>(control);
}

// The control with a face beside `control` whose rectangle takes pixels of
// `ink` (the ink of its caption, in its own coordinates): one laid over the
// text hides it, one under it gets the text drawn over its face.
QString sharedWithASibling(const QWidget* control, const QRect& ink)
{
    const QRect inParent = ink.translated(control->pos());
    for (QObject* object : control->parentWidget()->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        if (!sibling || sibling == control || sibling->isHidden() || !hasAFace(sibling))
            continue;
        if (sibling->geometry().intersects(inParent))
            return u"text %1 shares pixels with %2 %3"_s.arg(rectText(inParent), sibling->objectName(),
                                                             rectText(sibling->geometry()));
    }
    return {};
}

// Why a caption's text, whose ink lies at `ink`, does not show whole: it
// reaches out of the `area` it is drawn into, or another control lies on it.
QString textProblem(const QWidget* control, const QRect& ink, const QRect& area)
{
    if (QString problem = notInside(u"text"_s, ink, area); !problem.isEmpty())
        return problem;
    return sharedWithASibling(control, ink);
}

// Why a control's caption or indicator does not show whole; empty when it does.
QString captionProblem(QWidget* control)
{
    QStyle* style = control->style();
    if (auto* label = qobject_cast<QLabel*>(control)) {
        const int m = label->margin();
        const QRect area = label->contentsRect().adjusted(m, m, -m, -m);
        if (!label->wordWrap())
            return textProblem(label, textInk(label, area, label->alignment(), label->text()), area);
        // A word-wrapped label: its lines, times the line spacing, in its height.
        const QFontMetrics fm = label->fontMetrics();
        const QRect wrapped = fm.boundingRect(area, int(label->alignment() | Qt::TextWordWrap), label->text());
        const int lines = qRound(double(wrapped.height()) / fm.lineSpacing());
        if (lines * fm.lineSpacing() > area.height() || wrapped.width() > area.width())
            return u"%1 lines of %2 px (%3 wide) need more than %4"_s.arg(lines)
                .arg(fm.lineSpacing())
                .arg(wrapped.width())
                .arg(rectText(area));
        return {};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton*>(button);
        if (qobject_cast<QPushButton*>(button)) {
            const QRect area = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            return textProblem(button, textInk(button, area, Qt::AlignCenter, button->text()), area);
        }
        const QRect indicator = style->subElementRect(radio ? QStyle::SE_RadioButtonIndicator
                                                            : QStyle::SE_CheckBoxIndicator,
                                                      &option, button);
        if (QString problem = notInside(u"indicator"_s, indicator, button->rect()); !problem.isEmpty())
            return problem;
        if (button->text().isEmpty())
            return {};
        const QRect area = style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                                 &option, button)
                               .intersected(button->rect());
        return textProblem(button, textInk(button, area, Qt::AlignLeft | Qt::AlignVCenter, button->text()), area);
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect area = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        if (QString problem = notInside(u"caption"_s, area, group->rect()); !problem.isEmpty())
            return problem;
        return textProblem(group, textInk(group, area, Qt::AlignLeft | Qt::AlignVCenter, group->title()), area);
    }
    return {};
}

bool hasCaption(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return !label->text().isEmpty();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return !group->title().isEmpty();
    return qobject_cast<const QAbstractButton*>(control);
}

// A palette as a dark desktop theme sets it.
QPalette darkPalette()
{
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x20, 0x20, 0x20));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    return dark;
}

// The darkest pixel inside `area` of the control as drawn.
int darkestLightness(QWidget* control, const QRect& area)
{
    const QImage shot = control->grab().toImage();
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = qMin(darkest, shot.pixelColor(x, y).lightness());
    return darkest;
}

} // namespace

class TestCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void captionsShowWhole_data();
    void captionsShowWhole();
    void contentShowsFromItsStart_data();
    void contentShowsFromItsStart();
    void entryBoxesHoldTheirTextWhole_data();
    void entryBoxesHoldTheirTextWhole();
    void oddsTopmostCaptionClearsItsBox();
    void groupCaptionsBreakTheFrameLine_data();
    void groupCaptionsBreakTheFrameLine();
    void disabledButtonsLookDisabled();
    void laidOutColoursUnderADarkPalette();

private:
    QList<QWidget*> windows() const
    {
        return m_windows->list();
    }

    std::unique_ptr<AllWindows> m_windows;
};

void TestCaptions::initTestCase()
{
    UseDefaultGuiFont(); // the faces as the program sets them up at start
    m_windows = std::make_unique<AllWindows>();
    QVERIFY(m_windows->showSideWindows());
    // The Song face the layouts were drawn with: 12 px lines, Latin letters
    // half a character wide.
    const QFontMetrics song(QApplication::font());
    QCOMPARE(song.height(), 12);
    QCOMPARE(song.lineSpacing(), 12);
    QCOMPARE(song.horizontalAdvance(u"Lumora"_s), 36);
}

void TestCaptions::cleanupTestCase()
{
    m_windows.reset();
}

void TestCaptions::captionsShowWhole_data()
{
    QTest::addColumn<QWidget*>("control");
    for (QWidget* window : windows()) {
        int rows = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!hasCaption(control) || control->property("unitName").isNull())
                continue;
            QTest::addRow("%s %s", qPrintable(window->objectName()), qPrintable(control->objectName())) << control;
            ++rows;
        }
        QVERIFY2(rows >= 8, qPrintable(window->objectName()));
    }
}

void TestCaptions::captionsShowWhole()
{
    QFETCH(QWidget*, control);
    const QString problem = captionProblem(control);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestCaptions::oddsTopmostCaptionClearsItsBox()
{
    // The box lies over the caption's leading blanks; the words start right of it.
    QLabel* caption = m_windows->odds.ui().TopmostCaptionLabel;
    QCheckBox* box = m_windows->odds.ui().OddsTopmostCheck;
    const QString text = caption->text();
    const int blanks = int(text.size() - text.trimmed().size());
    QCOMPARE(blanks, 5);
    const QRect line = textInk(caption, caption->contentsRect(), caption->alignment(), text);
    const int wordsLeft = caption->mapToParent(QPoint(line.left(), 0)).x()
                        + caption->fontMetrics().horizontalAdvance(text.left(blanks))
                        + qMax(0, caption->fontMetrics().leftBearing(text.at(blanks)));
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QVERIFY2(wordsLeft > box->mapToParent(indicator.topRight()).x(),
             qPrintable(u"the words start at x %1, the box ends at %2"_s.arg(wordsLeft).arg(
                 box->mapToParent(indicator.topRight()).x())));
}

void TestCaptions::contentShowsFromItsStart_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("a long address written into the address box") << u"address"_s;
    QTest::newRow("the follow box's hint, written back on leaving it empty") << u"hint"_s;
    QTest::newRow("the order date, rewritten on leaving the box") << u"date"_s;
}

void TestCaptions::contentShowsFromItsStart()
{
    QFETCH(QString, writer);
    Ui::MainWindow& main = m_windows->main.window.ui();
    QLineEdit* box = nullptr;
    if (writer == u"address") {
        box = main.AddressBox;
        box->setText(u"https://www.lumora.example/cterm/ssr/profile/pc/views/ssrindex.html?page=userinfo&userId=1"_s);
    } else if (writer == u"hint") {
        box = main.FollowIdBox;
        m_windows->main.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_windows->main.window));
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->text().isEmpty());
        QTest::mouseClick(main.FollowLookupButton, Qt::LeftButton); // the focus leaves the empty box
        main.FocusSinkBox->setFocus();
        QCOMPARE(box->text(), u"<请输入LumoraID查关注>"_s);
    } else {
        box = m_windows->gift.ui().OrderDateBox;
        m_windows->gift.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_windows->gift));
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, u"2024-12-28 8:30:5"_s);
        m_windows->gift.ui().RemarkBox->setFocus();
        QCOMPARE(box->text(), u"2024年12月28日8时30分5秒"_s);
    }
    QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) > box->width(), "the text fits anyway");
    box->grab(); // lays the text out as it is drawn
    QStyleOptionFrame option;
    option.initFrom(box);
    const QRect textArea = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    QCOMPARE(box->cursorPositionAt(QPoint(textArea.left() + 3, textArea.center().y())), 0);
}

void TestCaptions::entryBoxesHoldTheirTextWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // The boxes that make room for the captions before them.
    QTest::newRow("a user number") << u"LumoraIdBox"_s << u"43929328"_s;
    QTest::newRow("an order date as typed") << u"OrderDateBox"_s << u"2024-12-28"_s;
    QTest::newRow("an order date as the box rewrites it") << u"OrderDateBox"_s << u"2024年5月1日"_s;
}

void TestCaptions::entryBoxesHoldTheirTextWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    auto* edit = m_windows->gift.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    const QString saved = edit->text();
    const auto restore = qScopeGuard([&] { edit->setText(saved); });
    edit->setText(text);
    edit->end(false);
    edit->grab(); // lays the text out as it is drawn
    // With the caret after its end, the text still shows from its start: it
    // needs no scrolling.
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QRect textArea = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    QCOMPARE(edit->cursorPositionAt(QPoint(textArea.left() + 3, textArea.center().y())), 0);
}

void TestCaptions::groupCaptionsBreakTheFrameLine_data()
{
    QTest::addColumn<QGroupBox*>("group");
    for (QWidget* window : windows())
        for (QGroupBox* group : window->findChildren<QGroupBox*>())
            if (!group->title().isEmpty())
                QTest::addRow("%s %s", qPrintable(window->objectName()), qPrintable(group->objectName())) << group;
}

void TestCaptions::groupCaptionsBreakTheFrameLine()
{
    QFETCH(QGroupBox*, group);
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
    // The frame's top line runs through the middle of the caption.
    QVERIFY(qAbs(frame.top() - caption.center().y()) <= 1);

    const QImage shot = group->grab().toImage();
    const int face = group->palette().color(QPalette::Window).lightness();
    const auto isLine = [&](int x) { return shot.pixelColor(x, frame.top()).lightness() < face - 40; };
    for (int x = frame.left() + 2; x < caption.left() - 3; ++x)
        QVERIFY2(isLine(x), qPrintable(u"no line at x %1 left of the caption"_s.arg(x)));
    // Before and after the caption the line stops.
    QVERIFY(!isLine(caption.left() - 1));
    QVERIFY(!isLine(caption.right() + 1));
    for (int x = caption.right() + 4; x < frame.right() - 2; ++x)
        QVERIFY2(isLine(x), qPrintable(u"no line at x %1 right of the caption"_s.arg(x)));
}

void TestCaptions::disabledButtonsLookDisabled()
{
    for (QPushButton* button : {m_windows->gift.ui().PrintButton, m_windows->gift.ui().ExportPrintButton}) {
        QVERIFY(!button->isEnabled());
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // Its caption is greyed: nothing in it is near black.
        QVERIFY2(darkestLightness(button, area) > 0x80, qPrintable(button->text()));
    }
    // Its enabled neighbour keeps its black caption.
    QPushButton* confirm = m_windows->gift.ui().ConfirmButton;
    QStyleOptionButton option;
    option.initFrom(confirm);
    QVERIFY(darkestLightness(confirm, confirm->style()->subElementRect(QStyle::SE_PushButtonContents, &option, confirm))
            < 0x30);
}

void TestCaptions::laidOutColoursUnderADarkPalette()
{
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(darkPalette());
    const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });
    // Windows built under the dark palette, and the ones built before it.
    GiftOrderWindow gift;
    gift.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gift));
    const QList<QWidget*> controls{gift.ui().SettlementList,  gift.ui().GiftPresetList, gift.ui().AutoSendCheck,
                                   gift.ui().RoomIdLabel,     m_windows->main.window.ui().RoomListPrimary,
                                   m_windows->main.window.ui().PlayerListLabel, m_windows->main.window.ui().ReadOnlyCheck,
                                   m_windows->main.window.ui().PlayerList};
    for (QWidget* control : controls) {
        const bool list = qobject_cast<QComboBox*>(control);
        const QPalette::ColorRole text = list ? QPalette::Text : QPalette::WindowText;
        const QPalette::ColorRole ground = list ? QPalette::Button : QPalette::Window;
        QCOMPARE(control->palette().color(text), QColor(Qt::black));
        QVERIFY2(control->palette().color(ground).lightness() > 0xD0, qPrintable(control->objectName()));
        // As drawn: black text on a light ground.
        const QImage shot = control->grab().toImage();
        QVERIFY2(shot.pixelColor(control->width() / 2, 2).lightness() > 0xB0, qPrintable(control->objectName()));
        if (!list || !static_cast<QComboBox*>(control)->currentText().isEmpty())
            QVERIFY2(darkestLightness(control, control->rect()) < 0x30, qPrintable(control->objectName()));
    }
    // The drop-down list of a list: black entries on white.
    QComboBox* rooms = m_windows->main.window.ui().RoomListPrimary;
    rooms->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(rooms->view()->window()));
    QWidget* entries = rooms->view()->viewport();
    const QRect entry = rooms->view()->visualRect(rooms->model()->index(1, 0)).intersected(entries->rect());
    QVERIFY(!entry.isEmpty());
    QVERIFY(entries->grab().toImage().pixelColor(entry.left() + 1, entry.top() + 1).lightness() > 0xD0);
    QVERIFY(darkestLightness(entries, entry) < 0x30);
    rooms->hidePopup();
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
