#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lumora {

// Who activates the window that LoadWindow opens.
enum class Activation
{
    // The opened window becomes the active one.
    ByLoadWindow,
    // The caller gives the focus to another window right after: the opened
    // window is shown and raised but asks for no activation. A window
    // manager grants a new window's activation only once it has mapped it,
    // later than the caller's own request, and would leave it active.
    ByCaller,
};

// Opens a side window the way the program always does: top-level, without
// owner, not modal. A window that is already open is restored when minimised
// and otherwise raised and activated, with nothing rebuilt. Otherwise `build`
// makes it afresh (its constructor runs the window's created handler to the
// end), and it is centred for its outer size on the screen that `opener`
// lies on (the primary screen without one), with its title bar kept inside
// that screen's available area (keepTitleBarOnScreen), shown and activated.
// The window deletes itself when closed, which clears `open`.
QWidget* LoadWindow(QPointer<QWidget>& open, const QWidget* opener, const std::function<QWidget*()>& build,
                    Activation activation = Activation::ByLoadWindow);

} // namespace lumora
