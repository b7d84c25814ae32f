#include "messageboxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace lumora {

namespace {

// The frame that the window manager draws around a window, as far as it is
// known before the window is on the screen: its own, or that of the program's
// windows already shown (none where nothing draws frames).
QMargins windowFrame(const QWindow* own)
{
    QMargins frame;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window != own && !window->isVisible())
            continue;
        const QMargins margins = window->frameMargins();
        frame = QMargins(std::max(frame.left(), margins.left()), std::max(frame.top(), margins.top()),
                         std::max(frame.right(), margins.right()), std::max(frame.bottom(), margins.bottom()));
    }
    return frame;
}

// An information box whose text is plain text and which keeps within the
// screen it shows on, frame and buttons included. Qt sizes the box for its
// whole text; when that box would not fit, or its label could not show the
// whole text, the text goes into a read-only scrolling area in the label's
// place and the box takes no more than the room the screen has.
class ScreenFittingMessageBox final : public QMessageBox
{
public:
    ScreenFittingMessageBox(const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::Information, title, text, QMessageBox::NoButton, owner)
    {
        setTextFormat(Qt::PlainText);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        KeepTitleWithin(Room().width());
        QMessageBox::showEvent(event); // sizes the box for its text and places it
        if (m_scrollingText || ShowsWholeText(Room()))
            return;
        ShowTextScrolling(Room());
        QMessageBox::showEvent(event); // sizes and places it again around the scrolling text
    }

private:
    // The client area that the screen's available area leaves inside the frame.
    QSize Room() const
    {
        return screen()->availableGeometry().size().shrunkBy(windowFrame(windowHandle()));
    }

    QLabel* Label() const { return findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

    // Whether the box as Qt sized it fits the room, with the whole text in
    // its label (Qt clips a long word that it could not wrap).
    bool ShowsWholeText(const QSize& room) const
    {
        if (width() > room.width() || height() > room.height())
            return false;
        const QLabel* label = Label();
        if (!label)
            return true;
        const QRect shown = label->contentsRect();
        const int flags = Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, shown.width(), 0), flags, text());
        return needed.width() <= shown.width() && needed.height() <= shown.height();
    }

    // Qt widens the box to show its whole title; the title is drawn by the
    // window manager and may be cut, so a title too wide for the screen is
    // elided here. The box's text still holds everything.
    void KeepTitleWithin(int roomWidth)
    {
        constexpr int kTitleAllowance = 50; // what Qt adds to the title's width for the frame's buttons
        const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
        const int titleWidth = roomWidth - kTitleAllowance;
        if (metrics.horizontalAdvance(windowTitle()) > titleWidth)
            setWindowTitle(metrics.elidedText(windowTitle(), Qt::ElideRight, std::max(titleWidth, 0)));
    }

    // Puts the text, whole, into a scrolling area in place of the label: as
    // wide as Qt made the box, as tall as the text, both within the room.
    void ShowTextScrolling(const QSize& room)
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        QLabel* label = Label();
        if (!grid || !label)
            return;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);

        m_scrollingText = new QPlainTextEdit(this);
        m_scrollingText->setReadOnly(true);
        m_scrollingText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        label->hide();
        grid->addWidget(m_scrollingText, row, column, rowSpan, columnSpan);
        m_scrollingText->show();

        // What the rest of the box takes, measured with the area at a known size.
        m_scrollingText->setMinimumSize(room);
        const QSize rest = grid->totalMinimumSize() - room;
        const int areaWidth = std::min(width(), room.width()) - rest.width();
        const int areaHeight = std::min(room.height() - rest.height(), TextHeight(areaWidth));
        m_scrollingText->setMinimumSize(QSize(areaWidth, areaHeight).expandedTo(m_scrollingText->minimumSizeHint()));
        // Set last, so that the text is laid out once, at its width.
        m_scrollingText->setPlainText(text());
    }

    // The height at which the area shows the whole text.
    int TextHeight(int areaWidth) const
    {
        QTextDocument document;
        document.setDefaultFont(m_scrollingText->font());
        document.setDocumentMargin(m_scrollingText->document()->documentMargin());
        document.setDefaultTextOption(m_scrollingText->document()->defaultTextOption());
        document.setPlainText(text());
        const int frame = 2 * m_scrollingText->frameWidth();
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollingText);
        document.setTextWidth(std::max(areaWidth - frame - scrollBar, 1));
        return frame + qCeil(document.size().height());
    }

    QPlainTextEdit* m_scrollingText = nullptr;
};

} // namespace

void SystemMessageBoxes::ShowNotice(QWidget* owner, const QString& text)
{
    ScreenFittingMessageBox box(QStringLiteral("提示"), text, owner);
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
}

bool SystemMessageBoxes::AskYesNo(const QString& text, const QString& title)
{
    ScreenFittingMessageBox box(title, text, nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace lumora
