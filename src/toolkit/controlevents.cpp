/*
 * Keeps a control's mouse, key and focus handlers in one event-filter object that is a child of
 * the control and watches it. Each bind function gets that object through ControlEventFilter::of,
 * creating it on first use, and stores the handler in its slot, replacing any earlier one. The
 * filter calls the slot as the event arrives. Only the key handler can stop an event; all the
 * others let the control go on handling it. unbindControlEvents deletes the filter objects found
 * below a root, and their handlers go with them.
 */
#include "controlevents.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace lumora {

namespace {

// One per control, holding every handler bound to it.
class ControlEventFilter final : public QObject
{
public:
    // The control is the parent, so the filter is destroyed with the control.
    explicit ControlEventFilter(QWidget* control)
        : QObject(control)
    {
        control->installEventFilter(this);
    }

    // Binding a second handler reuses the filter found among the control's children, so one
    // control never gets two filters that both call handlers.
    static ControlEventFilter* of(QWidget* control)
    {
        for (QObject* child : control->children())
            if (auto* existing = dynamic_cast<ControlEventFilter*>(child))
                return existing;
        return new ControlEventFilter(control);
    }

    std::function<void()> leftButtonDown, rightButtonDown, doubleClick, gotFocus, lostFocus;
    std::function<bool(int, Qt::KeyboardModifiers)> keyDown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::LeftButton && leftButtonDown)
                leftButtonDown();
            else if (button == Qt::RightButton && rightButtonDown)
                rightButtonDown();
            // Returning false lets the control handle the press itself after the handler has run.
            return false;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && doubleClick)
                doubleClick();
            return false;
        case QEvent::KeyPress:
            if (keyDown) {
                auto* key = static_cast<QKeyEvent*>(event);
                // The handler's false becomes true here, which tells Qt the key is consumed and
                // the control never receives it.
                return !keyDown(key->key(), key->modifiers());
            }
            return false;
        // A popup (a context menu, a list's drop-down) leaves the keyboard
        // focus where it is, so its focus events are no gain and no loss.
        case QEvent::FocusIn:
            if (gotFocus && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                gotFocus();
            return false;
        case QEvent::FocusOut:
            if (lostFocus && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                lostFocus();
            return false;
        default:
            return false;
        }
    }
};

} // namespace

void bindLeftButtonDown(QWidget* control, std::function<void()> handler)
{
    ControlEventFilter::of(control)->leftButtonDown = std::move(handler);
}

void bindRightButtonDown(QWidget* control, std::function<void()> handler)
{
    ControlEventFilter::of(control)->rightButtonDown = std::move(handler);
}

void bindDoubleClick(QWidget* control, std::function<void()> handler)
{
    ControlEventFilter::of(control)->doubleClick = std::move(handler);
}

void bindKeyDown(QWidget* control, std::function<bool(int, Qt::KeyboardModifiers)> handler)
{
    ControlEventFilter::of(control)->keyDown = std::move(handler);
}

void bindGotFocus(QWidget* control, std::function<void()> handler)
{
    ControlEventFilter::of(control)->gotFocus = std::move(handler);
}

void bindLostFocus(QWidget* control, std::function<void()> handler)
{
    ControlEventFilter::of(control)->lostFocus = std::move(handler);
}

void unbindControlEvents(QWidget* root)
{
    // findChildren returns a copy, and the filters have no children of their own, so deleting them
    // one by one leaves every pointer still in the list valid.
    const QList<QObject*> objects = root->findChildren<QObject*>();
    for (QObject* object : objects)
        if (auto* filter = dynamic_cast<ControlEventFilter*>(object))
            delete filter;
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace lumora
