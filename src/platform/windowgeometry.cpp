/*
 * Lets callers size top-level windows by their outer size, frame included. The wanted outer size,
 * the frame margins last subtracted and the fixed-frame flag are kept as dynamic properties on the
 * widget. applyOuterSize subtracts the current margins to get the client size. Margins are only
 * known once the window is shown and framed, so one FrameWatcher per window re-applies the size
 * whenever the margins differ from those last applied.
 */
#include "windowgeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace lumora {

namespace {

constexpr char kOuterSize[] = "lumoraOuterSize";
constexpr char kAppliedMargins[] = "lumoraAppliedMargins";
constexpr char kFixedFrame[] = "lumoraFixedFrame";

QMargins frameMargins(const QWidget* window)
{
    // A window with no native handle, or not yet shown, counts as frameless.
    if (const QWindow* handle = window->windowHandle(); handle && window->isVisible())
        return handle->frameMargins();
    return {};
}

void applyOuterSize(QWidget* window)
{
    const QSize outer = window->property(kOuterSize).toSize();
    // Nothing happens until setOuterSize has stored a size; a missing property converts to an
    // invalid QSize.
    if (!outer.isValid())
        return;
    const QMargins margins = frameMargins(window);
    // Example: outer 400×300 with margins 4, 30, 4, 4 (left, top, right, bottom) gives a client of
    // 392×266.
    const QSize client(outer.width() - margins.left() - margins.right(),
                       outer.height() - margins.top() - margins.bottom());
    // Recorded so that the watcher can tell when the frame has changed since.
    window->setProperty(kAppliedMargins, QVariant::fromValue(margins));
    // A fixed frame pins the minimum and maximum to the client size, so the user cannot resize the
    // window.
    if (window->property(kFixedFrame).toBool())
        window->setFixedSize(client);
    else
        window->resize(client);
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
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate: {
            auto* window = static_cast<QWidget*>(watched);
            // Comparing first keeps a stable frame from resizing the window again on every move or
            // resize event.
            if (window->property(kAppliedMargins).value<QMargins>() != frameMargins(window))
                applyOuterSize(window);
            break;
        }
        default:
            break;
        }
        // Never consumes the event; the window still handles it.
        return false;
    }
};

void watchFrame(QWidget* window)
{
    // Keeps it to one watcher per window, however often setOuterSize is called.
    for (QObject* child : window->children())
        if (dynamic_cast<FrameWatcher*>(child))
            return;
    // Parented to the window, so it is deleted with it.
    new FrameWatcher(window);
}

} // namespace

void setOuterSize(QWidget* window, QSize outer)
{
    watchFrame(window);
    window->setProperty(kOuterSize, outer);
    applyOuterSize(window);
}

void setOuterWidth(QWidget* window, int width)
{
    // Keeps the stored height, or the current outer height when none is stored yet.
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
    // With no stored size, the current size grown by the frame, which is just the size while the
    // window is hidden.
    return window->size().grownBy(margins);
}

void setFixedFrame(QWidget* window, bool fixed)
{
    window->setProperty(kFixedFrame, fixed);
    if (!fixed) {
        // Clears the limits that setFixedSize left; turning the flag on takes effect through
        // applyOuterSize below.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    applyOuterSize(window);
}

QPoint centredOnScreen(QSize outer)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Example: a 400×300 window on a 1920×1080 primary screen at 0,0 goes to 760,390; a window
    // larger than the screen gets a negative coordinate.
    return {screen.x() + (screen.width() - outer.width()) / 2, screen.y() + (screen.height() - outer.height()) / 2};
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
    // Reads the widget's flags, which setAlwaysOnTop keeps up to date through overrideWindowFlags.
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace lumora
