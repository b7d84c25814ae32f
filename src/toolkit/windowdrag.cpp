/*
 * Lets a window be dragged by its background or picture boxes: enableDragAnywhere gives each
 * window one DragAnywhere filter, owned by the window. A left press on a handle asks the window
 * manager for a system move; if it refuses, the press offset is stored and each move with the left
 * button held follows the mouse until release.
 */
#include "windowdrag.h"

#include "picturebox.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace lumora {

namespace {

// Watches the window; presses on children that ignore them (picture boxes,
// labels) reach it too, mapped to its coordinates.
class DragAnywhere final : public QObject
{
public:
    explicit DragAnywhere(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return pressed(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            if (!m_grab || !static_cast<QMouseEvent*>(event)->buttons().testFlag(Qt::LeftButton))
                return false;
            // Press at global (500,300) with the window at (400,250) stores (100,50); the mouse at
            // (520,310) moves the window to (420,260).
            m_window->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - *m_grab);
            return true;
        case QEvent::MouseButtonRelease:
            if (!m_grab || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            // Ends the drag, so moves before the next press pass through.
            m_grab.reset();
            return true;
        default:
            return false;
        }
    }

private:
    bool pressed(QMouseEvent* event)
    {
        if (event->button() != Qt::LeftButton || !isHandle(event->position().toPoint()))
            return false;
        // The window manager moves the window where it can; otherwise we
        // follow the mouse ourselves.
        if (QWindow* handle = m_window->windowHandle(); handle && handle->startSystemMove())
            return true;
        m_grab = event->globalPosition().toPoint() - m_window->pos();
        return true;
    }

    bool isHandle(QPoint pos) const
    {
        const QWidget* hit = m_window->childAt(pos);
        // No child under the point means the window's own background.
        return !hit || qobject_cast<const PictureBox*>(hit);
    }

    QWidget* m_window;
    std::optional<QPoint> m_grab;
};

} // namespace

void enableDragAnywhere(QWidget* window)
{
    // A second call finds the existing filter and adds none.
    for (QObject* child : window->children())
        if (dynamic_cast<DragAnywhere*>(child))
            return;
    new DragAnywhere(window);
}

} // namespace lumora
