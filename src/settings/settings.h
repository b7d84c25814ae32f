#pragma once

#include <QString>

namespace lumora {

// Values the program is built with. Windows take a Settings in their
// constructor, so tests can build them against their own hosts and codes.
// The bounds of the release-text fetch are in fetchlimits.h.
struct Settings
{
    QString webHost;        // the Lumora platform: home, rooms, profiles, guilds, follows
    QString secondWebHost;  // the Zentra platform
    QString kuaishouHost;   // quick link "1、快手直播"
    QString huyaHost;       // quick link "2、虎牙直播"
    QString qiqiHost;       // quick link "4、齐齐直播"
    QString haixiuHost;     // quick link "5、嗨秀秀场" and the persons on that site
    QString updateHost;     // serves the release text on port 8090
    QString installerUrl;   // opened by the automatic update prompt
    QString sharePageUrl;   // opened by the manual update prompt
    QString adminCode;      // typed into the address box, opens the widest layout
    QString supportName;    // caption of the support labels
    QString urlOpener;      // program that opens an address in the browser

    // Longest wait at the program's end for the clipboard manager.
    int clipboardHandOverTimeoutMs = 0;

    // The values chosen at configure time (cmake/Settings.cmake).
    static Settings compiledIn();
};

} // namespace lumora
