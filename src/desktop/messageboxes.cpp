#include "messageboxes.h"

#include "toolkit/windowgeometry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>

namespace lumora {

namespace {

// An information box whose text is plain text and which keeps within the
// screen it shows on, frame and buttons included. Qt sizes the box for its
// whole text; when that box would not fit, or its label could not show the
// whole text, the text goes into a read-only scrolling area in the label's
// place and the box takes no more than the room the screen has.
// A box with an owner shows over its owner. One without shows centred on the
// screen of `screenOf`, where Qt would take the screen under the pointer.
class ScreenFittingMessageBox final : public QMessageBox
{
public:
    ScreenFittingMessageBox(const QString& title, const QString& text, QWidget* owner,
                            const QWidget* screenOf = nullptr)
        : QMessageBox(QMessageBox::Information, title, text, QMessageBox::NoButton, owner)
        , m_screen(screenOf ? screenOf->screen() : nullptr)
    {
        setTextFormat(Qt::PlainText);
        if (m_screen)
            setScreen(m_screen);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        KeepTitleWithin(Room().width());
        QMessageBox::showEvent(event); // sizes the box for its text and places it
        if (!m_scrollingText && !ShowsWholeText(Room())) {
            ShowTextScrolling(Room());
            QMessageBox::showEvent(event); // sizes and places it again around the scrolling text
        }
        if (!event->spontaneous())
            CentreOnItsScreen();
    }

private:
    QScreen* PlacementScreen() const { return m_screen ? m_screen.data() : screen(); }

    // The client area that the screen's available area leaves inside the frame.
    QSize Room() const
    {
        return PlacementScreen()->availableGeometry().size().shrunkBy(knownFrame(this));
    }

    // Centres the box, frame included, on the available area of its screen.
    void CentreOnItsScreen()
    {
        if (!m_screen)
            return;
        const QRect area = m_screen->availableGeometry();
        const QMargins frame = knownFrame(this);
        const QSize outer = size().grownBy(frame);
        const QPoint centred(area.x() + (area.width() - outer.width()) / 2,
                             area.y() + (area.height() - outer.height()) / 2);
        const QPoint corner(std::max(area.x(), std::min(centred.x(), area.x() + area.width() - outer.width())),
                            std::max(area.y(), std::min(centred.y(), area.y() + area.height() - outer.height())));
        moveFrameTo(this, corner, frame);
        setAttribute(Qt::WA_Moved, false); // placed afresh at each showing, as Qt does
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

    QPointer<QScreen> m_screen;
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

bool SystemMessageBoxes::AskYesNo(const QWidget* screenOf, const QString& text, const QString& title)
{
    ScreenFittingMessageBox box(title, text, nullptr, screenOf);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace lumora
