// The real message boxes keep within the screen, whatever text they are
// given: a short text shows as Qt lays it out, a long one scrolls.
#include "desktop/messageboxes.h"
#include "support/messageboxwatch.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

using namespace lumora;
using lumora::test::whenMessageBoxOpens;

namespace {

// Question goes through AskYesNo with no owner widget, and Notice goes through ShowNotice on an
// owner that has been shown; see showAndLook.
enum class Kind { Question, Notice };

// What the user sees of an open box.
struct Seen
{
    // This is the outer frame, window decorations included, in screen coordinates, so it can be
    // checked against the screen's available geometry.
    QRect frame;
    QSize size;
    QList<QRect> buttons; // on the screen
    QStringList buttonTexts;
    // This stays empty when the box has no default button.
    QString defaultButton;
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // This is false both when Qt's own text label is hidden and when no such label exists.
    bool labelShown = false;
    // This stays false, and the two scroll maxima stay at -1, when the box has no QPlainTextEdit
    // child at all.
    bool inArea = false;
    QString areaText;
    // This is the maximum of each scroll bar of the text area; 0 means that direction never
    // scrolls.
    int horizontalScroll = -1;
    int verticalScroll = -1;
};

// Each value is read while the box is still open, because showAndLook calls this before `close`.
Seen look(QMessageBox* box)
{
    Seen seen;
    seen.frame = box->frameGeometry();
    seen.size = box->size();
    for (QAbstractButton* button : box->buttons()) {
        seen.buttons << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        seen.buttonTexts << button->text();
    }
    seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.textFormat = box->textFormat();
    seen.icon = box->icon();
    // This is the label QMessageBox itself creates for its text, found by that object name.
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    seen.labelShown = label && label->isVisible();
    // The first plain-text editor child is the scrolling area that replaces the label for long
    // texts; the tests expect the label to be hidden whenever this area is visible.
    if (const auto* area = box->findChild<QPlainTextEdit*>()) {
        seen.inArea = area->isVisible();
        seen.areaText = area->toPlainText();
        seen.horizontalScroll = area->horizontalScrollBar()->maximum();
        seen.verticalScroll = area->verticalScrollBar()->maximum();
    }
    return seen;
}

// Shows the box of that kind, looks at it, then closes it with `close`.
// Returns what was seen and, through `answer`, what the question returned.
Seen showAndLook(Kind kind, const QString& text, const QString& title,
                 std::function<void(QMessageBox*)> close, bool* answer = nullptr)
{
    Seen seen;
    // The watch is set before the call because AskYesNo returns the answer, so it only comes back
    // once `close` has answered the box; `seen` is filled from inside the callback.
    whenMessageBoxOpens([&seen, close](QMessageBox* box) {
        seen = look(box);
        close(box);
    });
    // The owner is only used, and shown, for notices; questions are asked with a null owner.
    QWidget owner;
    if (kind == Kind::Notice) {
        owner.show();
        SystemMessageBoxes().ShowNotice(&owner, text);
    } else {
        const bool yes = SystemMessageBoxes().AskYesNo(nullptr, text, title);
        if (answer)
            *answer = yes;
    }
    return seen;
}

// The box as Qt shows this text and title when nothing limits it.
QSize unlimitedSize(Kind kind, const QString& text, const QString& title)
{
    // This builds a reference box with the same icon, plain-text format and buttons as the boxes
    // under test, so a short text's size can be compared exactly. A notice's title is always 提示,
    // whatever `title` says.
    QMessageBox box(QMessageBox::Information, kind == Kind::Notice ? QStringLiteral("提示") : title, text,
                    QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    if (kind == Kind::Notice) {
        box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    } else {
        box.setDefaultButton(box.addButton(QStringLiteral("是"), QMessageBox::YesRole));
        box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    }
    // The size is read after show() so that it is the laid-out size.
    box.show();
    const QSize size = box.size();
    box.hide();
    return size;
}

// 60 KiB of text: lines of release notes, or one line without a space.
QString longLines()
{
    // Lines are numbered from 1 and appended until the text reaches 61440 UTF-16 units; left()
    // then cuts the last line to exactly that length.
    QString text;
    for (int line = 1; text.size() < 60 * 1024; ++line)
        text += QStringLiteral("V1.%1 更新说明 第%1行: fixes and improvements\n").arg(line);
    return text.left(60 * 1024);
}

// The 16-character chunk is appended 3840 times to make exactly 61440 units, with nothing in it
// that word wrap could break at.
QString longWord()
{
    QString text;
    while (text.size() < 60 * 1024)
        text += QStringLiteral("0123456789abcdef");
    return text.left(60 * 1024);
}

// The tests append the fetched text to both this prompt and the title, so a long fetch makes a
// long title too.
const QString kPrompt = QStringLiteral("有新版本可升级！");
const QString kPromptTitle = QStringLiteral("版本更新");

} // namespace

// This lets Kind be used as a QTest data column.
Q_DECLARE_METATYPE(Kind)

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void boxKeepsWithinScreen_data();
    void boxKeepsWithinScreen();
    void keysAnswer_data();
    void keysAnswer();
    void buttonsAnswer_data();
    void buttonsAnswer();
    void questionOpensOnItsWindowsScreen_data();
    void questionOpensOnItsWindowsScreen();
};

void TestMessageBoxes::boxKeepsWithinScreen_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("fetched");
    QTest::addColumn<bool>("inArea"); // in the text area, else in the label
    QTest::addColumn<bool>("scrolls"); // taller than the screen

    QTest::newRow("short") << Kind::Question << QStringLiteral("V1.56") << false << false;
    QTest::newRow("short, markup") << Kind::Question << QStringLiteral("<b>x</b>") << false << false;
    QTest::newRow("empty") << Kind::Question << QString() << false << false;
    QTest::newRow("60 KiB of lines") << Kind::Question << longLines() << true << true;
    QTest::newRow("60 KiB in one line, no space") << Kind::Question << longWord() << true << true;
    // Qt would make this box fit by cutting the word off.
    QTest::newRow("3000 characters, no space") << Kind::Question << longWord().left(3000) << true << false;
    // Eight characters repeated 7680 times also make 61440 units, all of it markup that must show
    // literally.
    QTest::newRow("60 KiB of markup") << Kind::Question << QStringLiteral("<b>x</b>").repeated(7680) << true << true;
    QTest::newRow("notice, short") << Kind::Notice << QStringLiteral("V1.55") << false << false;
    QTest::newRow("notice, 60 KiB of lines") << Kind::Notice << longLines() << true << true;
    QTest::newRow("notice, 60 KiB in one line") << Kind::Notice << longWord() << true << true;
}

// The box, its frame and its buttons lie on the screen; its text is whole
// and literal; a short text looks as Qt lays it out, a long one scrolls.
void TestMessageBoxes::boxKeepsWithinScreen()
{
    QFETCH(Kind, kind);
    QFETCH(QString, fetched);
    QFETCH(bool, inArea);
    QFETCH(bool, scrolls);
    // A notice uses its own fixed prefix; a question uses kPrompt.
    const QString text = (kind == Kind::Notice ? QStringLiteral("已经最新版本！") : kPrompt) + fetched;
    const QString title = kPromptTitle + fetched;
    // The available geometry leaves out panels and task bars, so the box must fit beside them.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    // The first button closes the box; the answer is not checked here.
    const Seen seen = showAndLook(kind, text, title, [](QMessageBox* box) { box->buttons().first()->click(); });

    QVERIFY2(screen.contains(seen.frame),
             qPrintable(QStringLiteral("box at %1,%2 %3x%4 on a screen of %5x%6")
                            .arg(seen.frame.x()).arg(seen.frame.y()).arg(seen.frame.width())
                            .arg(seen.frame.height()).arg(screen.width()).arg(screen.height())));
    QVERIFY(!seen.buttons.isEmpty());
    for (const QRect& button : seen.buttons)
        QVERIFY(screen.contains(button));
    // The title is measured in the font QApplication reports for the QMdiSubWindowTitleBar class,
    // and in that font it must be narrower than the screen.
    const QFontMetrics titleMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    QVERIFY(titleMetrics.horizontalAdvance(seen.title) < screen.width());
    // Only the prefix is checked, because with a long fetch the title may be shortened; the label
    // case below requires the whole title.
    QVERIFY(seen.title.startsWith(kind == Kind::Notice ? QStringLiteral("提示") : kPromptTitle));

    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.textFormat, Qt::PlainText);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.inArea, inArea);
    // Exactly one of the label and the text area shows the text.
    QCOMPARE(seen.labelShown, !inArea);
    if (inArea) {
        QCOMPARE(seen.areaText, text); // plain text, whole
        // A maximum of 0 holds even for the 60 KiB word, so wrapping has to break inside words.
        QCOMPARE(seen.horizontalScroll, 0); // long lines wrap
        QCOMPARE(seen.verticalScroll > 0, scrolls);
        QCOMPARE(seen.frame.height() == screen.height(), scrolls); // all the height there is, or what the text needs
    } else {
        QCOMPARE(seen.title, kind == Kind::Notice ? QStringLiteral("提示") : title);
        // A short text must get the same size Qt gives the reference box, so the limits must not
        // change an ordinary layout.
        QCOMPARE(seen.size, unlimitedSize(kind, text, title));
    }
    if (kind == Kind::Question) {
        QCOMPARE(seen.buttonTexts, QStringList({QStringLiteral("是"), QStringLiteral("否")}));
        QCOMPARE(seen.defaultButton, QStringLiteral("是"));
    } else {
        QCOMPARE(seen.buttonTexts, QStringList({QStringLiteral("确定")}));
    }
}

void TestMessageBoxes::keysAnswer_data()
{
    QTest::addColumn<QString>("fetched");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("yes");
    QTest::newRow("short, Enter") << QStringLiteral("V1.56") << int(Qt::Key_Return) << true;
    QTest::newRow("short, Esc") << QStringLiteral("V1.56") << int(Qt::Key_Escape) << false;
    QTest::newRow("long, Enter") << longLines() << int(Qt::Key_Return) << true;
    QTest::newRow("long, keypad Enter") << longLines() << int(Qt::Key_Enter) << true;
    QTest::newRow("long, Esc") << longLines() << int(Qt::Key_Escape) << false;
}

// The key goes where the user's key goes: to the widget with the focus.
void TestMessageBoxes::keysAnswer()
{
    QFETCH(QString, fetched);
    QFETCH(int, key);
    QFETCH(bool, yes);
    // The answer starts at the opposite of the expected value, so a pass can only come from
    // AskYesNo's result.
    bool answer = !yes;
    showAndLook(Kind::Question, kPrompt + fetched, kPromptTitle + fetched,
                [key](QMessageBox* box) {
                    QWidget* focus = QApplication::focusWidget();
                    // The key goes to the focus widget when it belongs to the box, for example the
                    // text area of a long question, and otherwise to the box. Return and keypad
                    // Enter must reach the default 是 button and give true; Escape must give false.
                    QTest::keyClick(focus && focus->window() == box ? focus : box, Qt::Key(key));
                },
                &answer);
    QCOMPARE(answer, yes);
}

void TestMessageBoxes::buttonsAnswer_data()
{
    QTest::addColumn<QString>("fetched");
    QTest::addColumn<QString>("button");
    QTest::newRow("short, 是") << QStringLiteral("V1.56") << QStringLiteral("是");
    QTest::newRow("short, 否") << QStringLiteral("V1.56") << QStringLiteral("否");
    QTest::newRow("long, 是") << longLines() << QStringLiteral("是");
    QTest::newRow("long, 否") << longLines() << QStringLiteral("否");
}

// A click at the point of the screen where the button shows.
void TestMessageBoxes::buttonsAnswer()
{
    QFETCH(QString, fetched);
    QFETCH(QString, button);
    // This starts at the wrong answer for the same reason as in keysAnswer.
    bool answer = button != QStringLiteral("是");
    showAndLook(Kind::Question, kPrompt + fetched, kPromptTitle + fetched,
                [button](QMessageBox* box) {
                    for (QAbstractButton* b : box->buttons()) {
                        if (b->text() != button)
                            continue;
                        // widgetAt finds whatever lies on top at the button's centre, so a widget
                        // covering the button would take the click instead.
                        const QPoint point = b->mapToGlobal(b->rect().center());
                        QWidget* there = QApplication::widgetAt(point);
                        // The global point is mapped into the local coordinates of the widget that
                        // receives the click.
                        QTest::mouseClick(there ? there : box, Qt::LeftButton, {},
                                          (there ? there : box)->mapFromGlobal(point));
                    }
                    // If the click did not close the box, clicking the other button lets the
                    // question return with the wrong answer, so the compare fails instead of the
                    // test waiting on an open box.
                    for (QAbstractButton* b : box->buttons())
                        if (box->isVisible() && b->text() != button)
                            b->click(); // nothing there answered: the other answer
                },
                &answer);
    QCOMPARE(answer, button == QStringLiteral("是"));
}

void TestMessageBoxes::questionOpensOnItsWindowsScreen_data()
{
    QTest::addColumn<int>("windowScreen");
    QTest::addColumn<int>("pointerScreen");
    // With one screen, both rows use screen 0.
    const int last = int(QGuiApplication::screens().size()) - 1;
    QTest::newRow("window on the first screen, pointer on the last") << 0 << last;
    QTest::newRow("window on the last screen, pointer on the first") << last << 0;
}

// The question has no owner, yet opens centred on the screen of the window
// it is asked for, wherever the pointer is. (Run on two screens as well.)
void TestMessageBoxes::questionOpensOnItsWindowsScreen()
{
    QFETCH(int, windowScreen);
    QFETCH(int, pointerScreen);
    QScreen* screen = QGuiApplication::screens().at(windowScreen);
    QWidget window;
    window.setScreen(screen);
    window.resize(300, 200);
    // The window is placed inside the chosen screen's geometry, and the compare below confirms it
    // really landed there.
    window.move(screen->geometry().topLeft() + QPoint(30, 40));
    window.show();
    // The test waits until the window is exposed before moving the pointer and asking.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.screen(), screen);
    // The pointer is put on another screen, so a box placed by pointer position would open on the
    // wrong one.
    QCursor::setPos(QGuiApplication::screens().at(pointerScreen)->geometry().center());

    QRect frame;
    // This starts as the window, so the null check fails if the callback never runs.
    QWidget* owner = &window;
    whenMessageBoxOpens([&frame, &owner](QMessageBox* box) {
        frame = box->frameGeometry();
        owner = box->parentWidget();
        box->buttons().first()->click();
    });
    SystemMessageBoxes().AskYesNo(&window, kPrompt + QStringLiteral("V1.56"), kPromptTitle + QStringLiteral("V1.56"));

    QCOMPARE(owner, nullptr);
    const QRect area = screen->availableGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QDebug::toString(frame)));
    const QPoint offCentre = frame.center() - area.center();
    // A tolerance of one pixel allows for the rounding of centres when widths or heights are odd.
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1, qPrintable(QDebug::toString(offCentre)));
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
