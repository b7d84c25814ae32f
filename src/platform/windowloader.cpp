/*
 * Keeps at most one instance of a side window per QPointer, reusing it while it is alive.
 */
#include "windowloader.h"

#include "windowgeometry.h"

namespace lumora {

QWidget* LoadWindow(QPointer<QWidget>& open, const std::function<QWidget*()>& build)
{
    if (QWidget* window = open.data()) {
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        return window;
    }
    QWidget* window = build();
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Before the first show the frame counts as zero, so this centres on the client size unless an
    // outer size was stored.
    window->move(centredOnScreen(outerSize(window)));
    window->show();
    window->raise();
    window->activateWindow();
    open = window;
    return window;
}

} // namespace lumora
