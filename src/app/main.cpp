#include "mainwindow.h"

#include "platform/clipboard.h"
#include "platform/httpclient.h"
#include "platform/messageboxes.h"
#include "platform/programend.h"
#include "platform/urlopener.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own texts (edit menus, dialog buttons) in Chinese.
void installChineseTranslation(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumora-live-assistant"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lumora直播辅助"));
    installChineseTranslation(app);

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
