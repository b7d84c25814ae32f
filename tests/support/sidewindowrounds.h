#pragma once

// The side windows opened and closed as a user does, round after round:
// shared by tst_sidewindowrounds and the side-window soak benchmark.

#include "app/mainwindow.h"
#include "windows/gameassistwindow.h"
#include "windows/giftorderwindow.h"
#include "windows/oddswindow.h"

#include "ui_mainwindow.h"
#include "ui_oddswindow.h"

#include <QApplication>
#include <QTest>

namespace lumora::test {

// Runs what the last action queued: painting, and the destruction of a
// closed window.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

template <typename Window>
Window* shownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Each round opens the window as a user does, lets it paint, and closes it
// the way the user closes it. True when it opened and then closed.
inline bool gameAssistRound(MainWindow& main)
{
    QTest::mouseClick(main.ui().GameAssistLabel, Qt::LeftButton);
    settle();
    auto* window = shownWindow<GameAssistWindow>();
    if (!window || !QTest::qWaitForWindowExposed(window))
        return false;
    window->close(); // the close box
    settle();
    return !shownWindow<GameAssistWindow>();
}

inline bool oddsRound(MainWindow& main)
{
    QTest::mouseClick(main.ui().OddsLockCheck, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseClick(main.ui().BlindBoxLabel, Qt::LeftButton);
    settle();
    auto* window = shownWindow<OddsWindow>();
    if (!window || !QTest::qWaitForWindowExposed(window))
        return false;
    QTest::mouseClick(window->ui().OddsCloseLabel, Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    return !shownWindow<OddsWindow>();
}

inline bool giftOrderRound(MainWindow& main)
{
    QTest::mouseClick(main.ui().GiftLabel, Qt::LeftButton);
    settle();
    auto* window = shownWindow<GiftOrderWindow>();
    // Esc is a shortcut of the window: it works in the active window only.
    if (!window || !QTest::qWaitForWindowExposed(window) || !QTest::qWaitForWindowActive(window))
        return false;
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    return !shownWindow<GiftOrderWindow>();
}

} // namespace lumora::test
