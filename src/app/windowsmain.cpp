/*
 * Entry of the windows' part that the start loads: it picks the display platform, builds the
 * QApplication, settings, HTTP clients and services, then shows the main window and runs the event
 * loop. The order is fixed, because each object takes the one made before it.
 */
#include "mainwindow.h"
#include "systemservices.h"
#include "windowspart.h"

#include "desktop/displayplatform.h"
#include "desktop/httpclient.h"
#include "desktop/prefetchinghttpclient.h"
#include "desktop/programend.h"
#include "settings/fetchlimits.h"

#include <QApplication>

extern "C" Q_DECL_EXPORT int lumora_windows_main(int argc, char** argv, lumora::PrefetchedGet& releaseText)
{
    lumora::DisplayPlatformChoice platformChoice(argc, argv); // XWayland on a Wayland session
    lumora::StartGuard startGuard; // no display: one line and exit code 255
    lumora::PrepareApplication();
    // Qt gets the command line as rewritten by platformChoice, not the raw argc and argv.
    QApplication app(platformChoice.argc(), platformChoice.argv());
    // Reached only once QApplication has been made, that is, once a display was found.
    startGuard.Passed();
    lumora::SetUpApplication(app);

    const lumora::Settings settings = lumora::Settings::compiledIn();
    lumora::CurlHttpClient curl(lumora::kCompiledFetchLimits);
    // Wraps the curl client so that the release text begun by the start is served from releaseText
    // rather than fetched again.
    lumora::PrefetchingHttpClient http(curl, releaseText);
    lumora::SystemServices services(settings, http);

    lumora::MainWindow window(settings, services.services());
    // When the session ends, the main window is closed the same way a user would close it.
    lumora::BindSessionEnd([&window] { window.close(); });
    window.show();
    window.activateWindow();
    return app.exec();
}
