#include "mainwindow.h"

#include "platform/clipboard.h"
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

// The default GUI font: a 9-point face that has the Chinese characters.
void useDefaultGuiFont()
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC"), font.family()});
    font.setPointSize(9);
    QApplication::setFont(font);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumora-live-assistant"));
    installChineseTranslation(app);
    useDefaultGuiFont();

    const lumora::Settings settings = lumora::Settings::compiledIn();
    lumora::ProcessUrlOpener urlOpener(settings.urlOpener);
    lumora::SystemClipboard clipboard;
    lumora::SystemMessageBoxes messageBoxes;
    lumora::ProcessEnd programEnd;
    const lumora::Services services{urlOpener, clipboard, messageBoxes, programEnd};

    lumora::MainWindow window(settings, services);
    lumora::BindSessionEnd([&window] { window.close(); });
    window.show();
    window.activateWindow();
    return app.exec();
}
