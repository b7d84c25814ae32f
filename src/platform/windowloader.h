#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lumora {

// Opens a side window the way the program always does: top-level, without
// owner, not modal. A window that is already open is restored when minimised
// and otherwise activated, with nothing rebuilt. Otherwise `build` makes it
// afresh (its constructor runs the window's created handler to the end), and
// it is centred on the screen for its outer size, shown and activated. The
// window deletes itself when closed, which clears `open`.
QWidget* LoadWindow(QPointer<QWidget>& open, const std::function<QWidget*()>& build);

} // namespace lumora
