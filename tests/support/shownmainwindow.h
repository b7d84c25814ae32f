#pragma once

#include "fakeservices.h"

#include "app/mainwindow.h"
#include "settings/settings.h"

#include <QTest>

namespace lumora::test {

// Hosts and code of their own, so that every address a test sees shows
// which setting it came from.
inline Settings testSettings()
{
    Settings s = Settings::compiledIn();
    s.webHost = QStringLiteral("lumora.test");
    s.secondWebHost = QStringLiteral("zentra.test");
    s.kuaishouHost = QStringLiteral("ks.test");
    s.huyaHost = QStringLiteral("huya.test");
    s.qiqiHost = QStringLiteral("qiqi.test");
    s.haixiuHost = QStringLiteral("haixiu.test");
    s.adminCode = QStringLiteral("Open Sesame 7");
    return s;
}

// What NoteBox shows for a note: its lines.
inline QString shownNote(QStringView note)
{
    return note.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The main window as the user first sees it: built, shown and active.
struct ShownMainWindow
{
    FakeServices fakes;
    MainWindow window{testSettings(), fakes.services()};

    ShownMainWindow()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the main window did not become active");
    }
};

} // namespace lumora::test
