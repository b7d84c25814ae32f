/*
 * Adds one event filter to an edit box. When the box loses the focus for any reason other than a
 * popup, the filter replaces its text with normaliseDateInput's result.
 */
#include "dateinputbox.h"

#include "dateinput.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace lumora {

namespace {

class DateInputFilter final : public QObject
{
public:
    explicit DateInputFilter(QLineEdit* box)
        : QObject(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter always returns false, so the box still handles its own focus-out.
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            auto* box = static_cast<QLineEdit*>(watched);
            const QString shown = normaliseDateInput(box->text());
            // A text that is already normalised is left as it is.
            if (shown != box->text())
                box->setText(shown);
        }
        return false;
    }
};

} // namespace

void setDateInputMode(QLineEdit* box)
{
    // A second call finds the existing filter, so a box never rewrites its text twice.
    for (QObject* child : box->children())
        if (dynamic_cast<DateInputFilter*>(child))
            return;
    new DateInputFilter(box);
}

} // namespace lumora
