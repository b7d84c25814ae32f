/*
 * Sets up the application's Chinese presentation. UseChineseTexts makes Chinese the default locale
 * and installs Qt's base translation if it loads. UseDefaultGuiFont makes the first installed face
 * from a preference list the 9-point application font and maps the listed faces that are missing
 * onto it.
 */
#include "language.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lumora {

void UseChineseTexts(QCoreApplication& app)
{
    // Set first, because the QLocale() passed to load below takes this default, so the lookup is
    // for the Chinese catalogue.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Parented to app so an installed translator lives as long as the application; if loading
    // fails it is deleted and Qt's texts stay untranslated.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void UseDefaultGuiFont()
{
    // The layouts name Windows' Chinese faces; point them at the Chinese face
    // this system has, so that no lookup has to search every font for them.
    const QStringList installed = QFontDatabase::families();
    QString chinese;
    for (const QString& candidate : {QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"),
                                     QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC")}) {
        if (installed.contains(candidate)) {
            chinese = candidate;
            break;
        }
    }
    QFont font = QApplication::font();
    if (!chinese.isEmpty()) {
        for (const QString& face : {QStringLiteral("Microsoft YaHei"), QStringLiteral("微软雅黑"), QStringLiteral("黑体"),
                                    QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("SimHei")})
            if (!installed.contains(face))
                QFont::insertSubstitution(face, chinese);
        font.setFamily(chinese);
    }
    font.setPointSize(9);
    QApplication::setFont(font);
}

} // namespace lumora
