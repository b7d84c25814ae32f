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
            const QMargins margins = frameMargins(window);
            if (window->property(kAppliedMargins).value<QMargins>() != margins)
                applyOuterSize(window);
            // Once framed, the size of a resizable window is the user's: a
            // later frame (a maximised one, say) must not resize it again.
            if (!margins.isNull() && !window->property(kFixedFrame).toBool()) {
                window->removeEventFilter(this);
                deleteLater();
            }
            break;
        }
        default:
            break;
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

QPoint centredOnScreen(QSize outer)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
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
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace lumora
