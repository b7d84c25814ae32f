#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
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
// screen (the primary one when none is given): (screen - size) / 2, integer
// division. The whole screen counts, its panels included.
QPoint centredOnScreen(QSize outer, const QScreen* screen = nullptr);

// Where a window goes whose frame, at its laid-out place, covers `frame`,
// with a title bar `titleBarHeight` pixels tall (the frame's top strip; 0
// for a window without one), on a screen whose available area is
// `available`. A title bar that lies inside the area stays where it is.
// Otherwise the window moves by the least distance that brings the title
// bar inside; a window wider than the area puts its left edge on the area's
// left edge, so its top-left corner always lies inside.
QPoint keepTitleBarInside(const QRect& frame, int titleBarHeight, const QRect& available);

// The frame the window manager draws around the window, as far as it is
// known: the window's own once it is on the screen, else the largest of the
// program's windows already shown (none where nothing draws frames).
QMargins knownFrame(const QWidget* window);

// Moves a window that the window manager has not framed yet so that its
// frame's top-left corner comes to `corner`, given the frame it expects.
void moveFrameTo(QWidget* window, QPoint corner, const QMargins& frame);

// Keeps the title bar of a window that has never been shown inside the
// available area of `screen` (the screen less the desktop's panels; the
// window's own screen when none is given): moves the window from its
// laid-out place (its frame's top-left corner, as given to move()) by the
// least distance that keepTitleBarInside asks for, with the frame expected
// for it; and once more, should its real frame ask for another place, as
// soon as the window manager has framed it. Call it when the window has its
// place and its outer size, before it is first shown (best before its
// native window is made: the frame's place is then exact whatever the frame).
void keepTitleBarOnScreen(QWidget* window, QScreen* screen);

// Moves the window into or out of the always-on-top band without moving,
// resizing or activating it.
void setAlwaysOnTop(QWidget* window, bool on);
bool isAlwaysOnTop(const QWidget* window);

} // namespace lumora
