#pragma once

#include <QStringList>
#include <QWidget>

namespace lumora::test {

// The unit names of the controls directly on `holder`, topmost first. Qt
// keeps siblings bottom to top; children without a unit name are left out.
inline QStringList stackingOrder(const QWidget* holder)
{
    QStringList stacked;
    for (const QObject* child : holder->children())
        if (child->isWidgetType() && child->property("unitName").isValid())
            stacked.prepend(child->property("unitName").toString());
    return stacked;
}

} // namespace lumora::test
