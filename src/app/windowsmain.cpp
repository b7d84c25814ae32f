#include "mainwindow.h"
#include "windowspart.h"

#include "platform/clipboard.h"
#include "platform/displayplatform.h"
#include "platform/httpclient.h"
#include "platform/language.h"
#include "platform/messageboxes.h"
#include "platform/prefetchinghttpclient.h"
#include "platform/programend.h"
#include "platform/urlopener.h"

#include <QApplication>

extern "C" Q_DECL_EXPORT int lumora_windows_main(int argc, char** argv, lumora::PrefetchedGet& releaseText)
{
    lumora::DisplayPlatformChoice platformChoice(argc, argv); // XWayland on a Wayland session
    lumora::StartGuard startGuard; // no display: one line and exit code 255
    QApplication app(platformChoice.argc(), platformChoice.argv());
    startGuard.Passed();
    QApplication::setApplicationName(QStringLiteral("lumora-live-assistant"));
    lumora::UseChineseTexts(app);
    lumora::UseDefaultGuiFont();

    const lumora::Settings settings = lumora::Settings::compiledIn();
    lumora::ProcessUrlOpener urlOpener(settings.urlOpener);
    lumora::SystemClipboard clipboard;
    lumora::SystemMessageBoxes messageBoxes;
    lumora::ProcessEnd programEnd(std::chrono::milliseconds(settings.clipboardHandOverTimeoutMs));
    lumora::CurlHttpClient curl(lumora::HttpLimits::fromSettings(settings));
    lumora::PrefetchingHttpClient http(curl, releaseText);
    const lumora::Services services{urlOpener, clipboard, messageBoxes, programEnd, http};

    lumora::MainWindow window(settings, services);
    lumora::BindSessionEnd([&window] { window.close(); });
    window.show();
    window.activateWindow();
    return app.exec();
}
