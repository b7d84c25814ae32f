#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace lumora::test {

// Picks an item of a drop-down list as the user does: a click drops the list
// down, the arrow keys walk to the item and Enter confirms it, so the list
// raises `activated` also for the item already selected.
inline void pickListItem(QComboBox* list, int row)
{
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    QVERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(!view->isVisible());
    QCOMPARE(list->currentIndex(), row);
}

} // namespace lumora::test
