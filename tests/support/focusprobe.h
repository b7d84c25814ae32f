#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QWidget>

#include <functional>

namespace lumora::test {

// Each time `target` gains the keyboard focus, records what `read` returns
// at that moment: what a focus handler of that control would see.
class FocusProbe : public QObject
{
public:
    FocusProbe(QWidget* target, std::function<bool()> read)
        : m_read(std::move(read))
    {
        target->installEventFilter(this);
    }

    QList<bool> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            seen.append(m_read());
        return false;
    }

private:
    std::function<bool()> m_read;
};

} // namespace lumora::test
