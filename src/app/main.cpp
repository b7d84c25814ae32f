#include "mainwindow.h"

#include "platform/clipboard.h"
#include "platform/displayplatform.h"
#include "platform/httpclient.h"
#include "platform/language.h"
#include "platform/messageboxes.h"
#include "platform/prefetchinghttpclient.h"
#include "platform/programend.h"
#include "platform/urlopener.h"
#include "release/releasecheck.h"

#include <QApplication>

#include <clocale>

int main(int argc, char* argv[])
{
    lumora::DisplayPlatformChoice platformChoice(argc, argv); // XWayland on a Wayland session
    // The release text is fetched while Qt starts and the window is built;
    // the window's start-up waits for it. Neither the locale nor the
    // environment (the fetch's proxy) may change while it runs: set them
    // above it (Qt would set the locale from the environment when it starts).
    std::setlocale(LC_ALL, "");
    const lumora::Settings settings = lumora::Settings::compiledIn();
    lumora::CurlHttpClient curl(lumora::HttpLimits::fromSettings(settings));
    lumora::PrefetchingHttpClient http(curl, lumora::ReleaseCheck::VersionFileUrl(settings.updateHost));

    lumora::StartGuard startGuard; // no display: one line and exit code 255
    QApplication app(argc, argv);
    startGuard.Passed();
    QApplication::setApplicationName(QStringLiteral("lumora-live-assistant"));
    lumora::UseChineseTexts(app);
    lumora::UseDefaultGuiFont();

    lumora::ProcessUrlOpener urlOpener(settings.urlOpener);
    lumora::SystemClipboard clipboard;
    lumora::SystemMessageBoxes messageBoxes;
    lumora::ProcessEnd programEnd(std::chrono::milliseconds(settings.clipboardHandOverTimeoutMs));
    const lumora::Services services{urlOpener, clipboard, messageBoxes, programEnd, http};

    lumora::MainWindow window(settings, services);
    platformChoice.Made(); // the window has taken the fetch: the environment may change
    lumora::BindSessionEnd([&window] { window.close(); });
    window.show();
    window.activateWindow();
    return app.exec();
}
