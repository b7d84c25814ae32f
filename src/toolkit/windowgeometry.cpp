#include "windowgeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace lumora {

namespace {

constexpr char kOuterSize[] = "lumoraOuterSize";
constexpr char kAppliedMargins[] = "lumoraAppliedMargins";
constexpr char kFixedFrame[] = "lumoraFixedFrame";

QMargins frameMargins(const QWidget* window)
{
    if (const QWindow* handle = window->windowHandle(); handle && window->isVisible())
        return handle->frameMargins();
    return {};
}

void applyOuterSize(QWidget* window)
{
    const QSize outer = window->property(kOuterSize).toSize();
    if (!outer.isValid())
        return;
    const QMargins margins = frameMargins(window);
    const QSize client(outer.width() - margins.left() - margins.right(),
                       outer.height() - margins.top() - margins.bottom());
    window->setProperty(kAppliedMargins, QVariant::fromValue(margins));
    if (window->property(kFixedFrame).toBool())
        window->setFixedSize(client);
    else
        window->resize(client);
}

// Whether the window manager's frame may have come or changed with the event.
bool mayHaveFramed(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        return true;
    default:
        return false;
    }
}

// Re-applies the outer size once the window manager has framed the window.
class FrameWatcher final : public QObject
{
public:
    explicit FrameWatcher(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!mayHaveFramed(event))
            return false;
        auto* window = static_cast<QWidget*>(watched);
        const QMargins margins = frameMargins(window);
        if (window->property(kAppliedMargins).value<QMargins>() != margins)
            applyOuterSize(window);
        // Once framed, the size of a resizable window is the user's: a
        // later frame (a maximised one, say) must not resize it again.
        if (!margins.isNull() && !window->property(kFixedFrame).toBool()) {
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

void watchFrame(QWidget* window)
{
    for (QObject* child : window->children())
        if (dynamic_cast<FrameWatcher*>(child))
            return;
    new FrameWatcher(window);
}

// Turns every maximised state of its window back into the normal one; the
// window manager then returns the window to the place and size it had.
class MaximiseRefuser final : public QObject
{
public:
    explicit MaximiseRefuser(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && window->windowState().testFlag(Qt::WindowMaximized)) {
            // Not from inside the state change: the window system is still
            // delivering it.
            QMetaObject::invokeMethod(
                window, [window] { window->setWindowState(window->windowState() & ~Qt::WindowMaximized); },
                Qt::QueuedConnection);
        }
        return false;
    }
};

// The frame expected for a window that the window manager has not framed
// yet: that of the program's framed windows, else a title bar as tall as the
// style draws one (a close guess; the real frame corrects it once known).
QMargins expectedFrame(const QWidget* window)
{
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    if (const QMargins frame = knownFrame(window); !frame.isNull())
        return frame;
    return {0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), 0, 0};
}

// Moves its window, once the window manager has framed it, to where its
// title bar lies inside the screen's available area with the real frame,
// when that differs from the place taken with the frame expected.
class TitleBarKeeper final : public QObject
{
public:
    TitleBarKeeper(QWidget* window, QScreen* screen, QPoint laidOut, QPoint placed)
        : QObject(window)
        , m_screen(screen)
        , m_laidOut(laidOut)
        , m_placed(placed)
    {
        window->installEventFilter(this);
    }

    static QPoint target(const QWidget* window, const QScreen* screen, QPoint laidOut, int titleBarHeight)
    {
        return keepTitleBarInside(QRect(laidOut, outerSize(window)), titleBarHeight, screen->availableGeometry());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!mayHaveFramed(event))
            return false;
        auto* window = static_cast<QWidget*>(watched);
        const QMargins frame = frameMargins(window);
        if (frame.isNull())
            return false;
        if (m_screen) {
            const QPoint corrected = target(window, m_screen, m_laidOut, frame.top());
            if (corrected != m_placed)
                window->move(corrected);
        }
        window->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QPointer<QScreen> m_screen;
    QPoint m_laidOut;
    QPoint m_placed;
};

} // namespace

void setOuterSize(QWidget* window, QSize outer)
{
    watchFrame(window);
    window->setProperty(kOuterSize, outer);
    applyOuterSize(window);
}

void setOuterWidth(QWidget* window, int width)
{
    setOuterSize(window, QSize(width, outerSize(window).height()));
}

void setOuterHeight(QWidget* window, int height)
{
    setOuterSize(window, QSize(outerSize(window).width(), height));
}

QSize outerSize(const QWidget* window)
{
    const QSize stored = window->property(kOuterSize).toSize();
    if (stored.isValid())
        return stored;
    const QMargins margins = frameMargins(window);
    return window->size().grownBy(margins);
}

void setFixedFrame(QWidget* window, bool fixed)
{
    window->setProperty(kFixedFrame, fixed);
    if (!fixed) {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    applyOuterSize(window);
}

void refuseMaximise(QWidget* window)
{
    new MaximiseRefuser(window);
}

QPoint centredOnScreen(QSize outer, const QScreen* screen)
{
    const QRect area = (screen ? screen : QGuiApplication::primaryScreen())->geometry();
    return {area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2};
}

QPoint keepTitleBarInside(const QRect& frame, int titleBarHeight, const QRect& available)
{
    // The least move along one axis that brings [position, position + length)
    // inside [first, first + extent); what is too long starts at `first`.
    const auto fit = [](int position, int length, int first, int extent) {
        return std::max(first, std::min(position, first + extent - length));
    };
    // A window without a title bar keeps at least its top-left corner inside.
    return {fit(frame.x(), frame.width(), available.x(), available.width()),
            fit(frame.y(), std::max(titleBarHeight, 1), available.y(), available.height())};
}

QMargins knownFrame(const QWidget* window)
{
    const QWindow* own = window ? window->windowHandle() : nullptr;
    QMargins frame;
    for (const QWindow* shown : QGuiApplication::topLevelWindows()) {
        if (shown != own && !shown->isVisible())
            continue;
        const QMargins margins = shown->frameMargins();
        frame = QMargins(std::max(frame.left(), margins.left()), std::max(frame.top(), margins.top()),
                         std::max(frame.right(), margins.right()), std::max(frame.bottom(), margins.bottom()));
    }
    return frame;
}

void moveFrameTo(QWidget* window, QPoint corner, const QMargins& frame)
{
    // Before the native window is made, Qt takes the place as the frame's.
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->move(corner);
        return;
    }
    // After, move() puts the client area where the frame it knows (none yet,
    // mostly) leaves it; the window manager then puts its frame around it.
    const QPoint knownOffset = window->geometry().topLeft() - window->pos();
    window->move(corner + QPoint(frame.left(), frame.top()) - knownOffset);
}

void keepTitleBarOnScreen(QWidget* window, QScreen* screen)
{
    if (!screen)
        screen = window->screen();
    const QPoint laidOut = window->pos();
    const QMargins frame = expectedFrame(window);
    const QPoint placed = TitleBarKeeper::target(window, screen, laidOut, frame.top());
    if (placed != laidOut)
        moveFrameTo(window, placed, frame);
    if (!window->windowFlags().testFlag(Qt::FramelessWindowHint))
        new TitleBarKeeper(window, screen, laidOut, placed);
}

void setAlwaysOnTop(QWidget* window, bool on)
{
    // QWidget::setWindowFlags would hide and re-show the window; tell the
    // widget and the native window separately instead.
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle())
        handle->setFlags(flags);
}

bool isAlwaysOnTop(const QWidget* window)
{
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace lumora
