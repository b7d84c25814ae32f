// The program's start. A user on a real network waits for the release text's
// reply before the main window shows, so its GET leaves first: this file
// loads libcurl and nothing more (no Qt, not even the C++ runtime library;
// every library loaded first is time before the GET can leave), starts the
// GET on a thread of its own, and then loads the windows' part (Qt and the
// windows, src/app/windowsmain.cpp), whose start-up takes the GET's result.
#include "app/windowspart.h"
#include "fetch/httpget.h"
#include "fetch/prefetchedget.h"
#include "release/releaseaddress.h"
#include "settings/fetchlimits.h"

#include <lumora/compiledsettings.h>

#include <clocale>

int main(int argc, char* argv[])
{
    // The fetch reads the locale: set it from the environment before the
    // fetch starts, as Qt does again when it starts. The fetch takes its
    // proxies from the environment as it is made, before its thread starts:
    // Qt's start changes the environment while the fetch runs (it removes
    // DESKTOP_STARTUP_ID). The C library's resolver reads its own variables
    // at the first look-up, which ends before that (below), and later only as
    // httpget.h says.
    std::setlocale(LC_ALL, "");
    const lumora::CurlLibrary curl;
    lumora::PrefetchedGet releaseText(lumora::ReleaseTextAddress(LUMORA_UPDATE_HOST), lumora::kCompiledFetchLimits);
    // Loading the windows' part holds the dynamic loader for tens of
    // milliseconds, and looking up the host may need it (the system's name
    // services are modules): the look-up goes first.
    releaseText.WaitUntilConnecting();
    // A failed start ends inside, at once, whatever the fetch is doing.
    return lumora::RunWindowsPart(argc, argv, releaseText);
}
