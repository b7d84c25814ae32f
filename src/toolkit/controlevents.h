#pragma once

#include <QObject>
#include <Qt>

#include <functional>

class QWidget;

namespace lumora {

// Binds a handler to a control's mouse, key or focus event. Mouse and key
// handlers run before the control itself handles the event; they run for
// every occurrence, key repeats included.
void bindLeftButtonDown(QWidget* control, std::function<void()> handler);
void bindRightButtonDown(QWidget* control, std::function<void()> handler);
void bindDoubleClick(QWidget* control, std::function<void()> handler);
// Return false to drop the key before the control sees it.
void bindKeyDown(QWidget* control, std::function<bool(int key, Qt::KeyboardModifiers)> handler);
void bindGotFocus(QWidget* control, std::function<void()> handler);
void bindLostFocus(QWidget* control, std::function<void()> handler);

// Drops every handler bound to `root` and the controls below it. A window
// calls it first thing in its destructor: tearing the window down moves the
// focus, and no handler may run on a window that is half gone.
void unbindControlEvents(QWidget* root);

// The main Enter key and the one on the keypad.
bool isEnterKey(int key);

} // namespace lumora
