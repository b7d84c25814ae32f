#include "mainwindow.h"

#include "platform/clipboard.h"
#include "platform/displayplatform.h"
#include "platform/httpclient.h"
#include "platform/language.h"
#include "platform/messageboxes.h"
#include "platform/programend.h"
#include "platform/urlopener.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    lumora::ChooseDisplayPlatform(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumora-live-assistant"));
    lumora::UseChineseTexts(app);
    lumora::UseDefaultGuiFont();

    const lumora::Settings settings = lumora::Settings::compiledIn();
    lumora::ProcessUrlOpener urlOpener(settings.urlOpener);
    lumora::SystemClipboard clipboard;
    lumora::SystemMessageBoxes messageBoxes;
    lumora::ProcessEnd programEnd;
    lumora::CurlHttpClient http(lumora::HttpLimits::fromSettings(settings));
    const lumora::Services services{urlOpener, clipboard, messageBoxes, programEnd, http};

    lumora::MainWindow window(settings, services);
    lumora::BindSessionEnd([&window] { window.close(); });
    window.show();
    window.activateWindow();
    return app.exec();
}
