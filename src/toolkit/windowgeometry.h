#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace lumora {

// Window sizes here are outer sizes: frame and title bar included. Changing
// one keeps the window's top-left corner and neither activates nor raises it.
// Until the window manager has told us the frame, the client area takes the
// whole size; it is corrected as soon as the frame is known.
void setOuterSize(QWidget* window, QSize outer);
void setOuterWidth(QWidget* window, int width);
void setOuterHeight(QWidget* window, int height);
QSize outerSize(const QWidget* window);

// Whether the user may resize the window by its frame.
void setFixedFrame(QWidget* window, bool fixed);

// Keeps a resizable window whose frame has no maximise box from being
// maximised. Some window managers (openbox among them) maximise any
// resizable window on a double click on its title bar, whatever its hints
// say; the window then returns to its size and place at once.
void refuseMaximise(QWidget* window);

// Top-left corner that centres a window of the given outer size on the
// primary screen: (screen - size) / 2, integer division.
QPoint centredOnScreen(QSize outer);

// Moves the window into or out of the always-on-top band without moving,
// resizing or activating it.
void setAlwaysOnTop(QWidget* window, bool on);
bool isAlwaysOnTop(const QWidget* window);

} // namespace lumora
