#pragma once

#include "shownmainwindow.h"

#include "windows/gameassistwindow.h"
#include "windows/giftorderwindow.h"
#include "windows/oddswindow.h"

#include <QList>
#include <QTest>

namespace lumora::test {

// The program's four windows side by side, for tests that look at all of
// them: the main window shown and active, the side windows built. Make it
// once the faces are set up as at the program's start.
struct AllWindows
{
    ShownMainWindow main;
    FakeServices fakes;
    GameAssistWindow game{testSettings(), fakes.services()};
    OddsWindow odds;
    GiftOrderWindow gift;

    QList<QWidget*> list() { return {&main.window, &game, &odds, &gift}; }

    // Shows the side windows; false when one of them is not on the screen in time.
    bool showSideWindows()
    {
        for (QWidget* window : QList<QWidget*>{&game, &odds, &gift}) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window))
                return false;
        }
        return true;
    }
};

} // namespace lumora::test
