#include "dropdownlist.h"

#include "controls.h"

#include <QAbstractItemView>
#include <QScopedValueRollback>

namespace lumora {

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent)
{
    // QComboBox reports a pick in the dropped list and a step on the closed
    // one alike; only the first is the user's confirmed choice.
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_closedListInput)
            emit selectionMade();
    });
}

void DropDownList::showPopup()
{
    // The dropped list takes the layout's colours, not the desktop menus'
    // ones. Its widgets are made when it first drops, not with the control.
    view()->setPalette(layoutPalette());
    const int rowHeight = view()->sizeHintForRow(0);
    if (rowHeight > 0)
        setMaxVisibleItems((kMinDroppedHeight + rowHeight - 1) / rowHeight); // rows filling the height
    // A list whose drop-down was built before the control style came on was
    // built as a menu, which scrolls without a scroll bar.
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QComboBox::showPopup();
}

void DropDownList::keyPressEvent(QKeyEvent* event)
{
    const QScopedValueRollback closedList(m_closedListInput, true);
    QComboBox::keyPressEvent(event);
}

void DropDownList::wheelEvent(QWheelEvent* event)
{
    const QScopedValueRollback closedList(m_closedListInput, true);
    QComboBox::wheelEvent(event);
}

} // namespace lumora
