/*
 * Opens a side window once and brings it back on later calls. A window still tracked by the
 * caller's QPointer is restored and brought forward. Otherwise a new one is built, set to delete
 * itself when closed, centred on the opener's screen with its title bar kept visible, shown and
 * brought forward.
 */
#include "windowloader.h"

#include "windowgeometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumora {

namespace {

void bringToFront(QWidget* window, Activation activation)
{
    window->raise();
    if (activation == Activation::ByLoadWindow)
        window->activateWindow();
}

} // namespace

QWidget* LoadWindow(QPointer<QWidget>& open, const QWidget* opener, const std::function<QWidget*()>& build,
                    Activation activation)
{
    if (QWidget* window = open.data()) {
        if (window->isMinimized())
            window->showNormal();
        bringToFront(window, activation);
        return window;
    }
    QWidget* window = build();
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Also keeps the window manager from focusing the window when it maps it.
    window->setAttribute(Qt::WA_ShowWithoutActivating, activation == Activation::ByCaller);
    QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
    window->setScreen(screen);
    // keepTitleBarOnScreen starts from this laid-out place, so the move comes first, and both come
    // before show().
    window->move(centredOnScreen(outerSize(window), screen));
    keepTitleBarOnScreen(window, screen);
    window->show();
    bringToFront(window, activation);
    // Stored only once shown, so a later call reuses this window; the QPointer empties itself when
    // WA_DeleteOnClose deletes it.
    open = window;
    return window;
}

} // namespace lumora
