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

// Picks an item of a drop-down list with the mouse: a click drops the list
// down, the pointer goes to the item, scrolling the list if need be, and a
// click there picks it.
inline void clickListItem(QComboBox* list, int row)
{
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    QVERIFY(view->isVisible());
    const QModelIndex item = list->model()->index(row, list->modelColumn());
    view->scrollTo(item);
    const QPoint centre = view->visualRect(item).center();
    QVERIFY(view->viewport()->rect().contains(centre));
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(!view->isVisible());
    QCOMPARE(list->currentIndex(), row);
}

} // namespace lumora::test
