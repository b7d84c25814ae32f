#include "language.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

#include <initializer_list>

namespace lumora {

void UseChineseTexts(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

namespace {

// The installed faces that stand for a Windows face of the layouts, best
// first, chosen by measuring them against the laid-out face: a Chinese
// character one em wide, Latin letters and digits as the laid-out face sets
// them, a line of about one em, crisp at 12 pixels.
struct FaceStandIn
{
    std::initializer_list<const char*> windowsNames;
    std::initializer_list<const char*> faces;
};

const FaceStandIn kStandIns[] = {
    // Song, as the layouts name it (the odds window's 35 px circled digits):
    // AR PL SungtiL GB has the laid-out metrics at every size, a line of one
    // em at 35 px too, in which its circled digits fit.
    {{"宋体", "SimSun", "新宋体", "NSimSun"}, {"AR PL SungtiL GB", "AR PL UMing CN"}},
    // Hei: a line of one em at 16 px, bitmap strikes for 12 to 16 px.
    {{"黑体", "SimHei"}, {"WenQuanYi Zen Hei Sharp"}},
    // YaHei: proportional Latin letters as in YaHei, and a 16 px line at the
    // laid-out 14 px.
    {{"微软雅黑", "Microsoft YaHei"}, {"WenQuanYi Micro Hei"}},
};

// The default GUI face, Song at 9 points: AR PL UMing has the laid-out
// metrics up to 16 px (12 px: Latin letters 6 px wide, a 12 px line; 16 px
// bold: a 16 px line) and bitmap strikes for 11 to 16 px. (At 35 px its line
// is 38 px, which is why it does not stand in for Song at every size.)
constexpr std::initializer_list<const char*> kGuiFaces = {"AR PL UMing CN", "AR PL SungtiL GB"};

// Faces with bitmap strikes draw their small sizes from them, unsmoothed and
// crisp, as the laid-out faces do on the screens the layouts were drawn for.
constexpr char kCrispStrikes[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="family"><string>AR PL UMing CN</string></test>
    <test name="pixelsize" compare="more_eq"><double>11</double></test>
    <test name="pixelsize" compare="less_eq"><double>16</double></test>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>true</bool></edit>
  </match>
  <match target="font">
    <test name="family"><string>WenQuanYi Zen Hei Sharp</string></test>
    <test name="pixelsize" compare="more_eq"><double>12</double></test>
    <test name="pixelsize" compare="less_eq"><double>16</double></test>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>
)";

// Without a stand-in, the first of these Chinese faces that is installed.
constexpr std::initializer_list<const char*> kAnyChinese = {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei",
                                                            "Noto Sans CJK SC", "Noto Sans SC"};

} // namespace

void UseDefaultGuiFont()
{
    // The layouts name Windows' Chinese faces; point each straight at its
    // stand-in, so that no lookup has to search every font for them.
    const QStringList installed = QFontDatabase::families();
    const auto firstInstalled = [&installed](std::initializer_list<const char*> faces) {
        for (const char* face : faces)
            if (installed.contains(QString::fromUtf8(face)))
                return QString::fromUtf8(face);
        return QString();
    };
    const QString anyChinese = firstInstalled(kAnyChinese);
    const auto standInFor = [&](const FaceStandIn& standIn) {
        const QString face = firstInstalled(standIn.faces);
        return face.isEmpty() ? anyChinese : face;
    };
    for (const FaceStandIn& standIn : kStandIns) {
        const QString face = standInFor(standIn);
        for (const char* name : standIn.windowsNames)
            if (const QString windowsName = QString::fromUtf8(name); !face.isEmpty() && !installed.contains(windowsName))
                QFont::insertSubstitution(windowsName, face);
    }
    FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kCrispStrikes), FcFalse);
    // The default GUI font: the Song face at 9 points.
    QFont font = QApplication::font();
    const QString song = firstInstalled(kGuiFaces);
    if (!song.isEmpty())
        font.setFamily(song);
    else if (!anyChinese.isEmpty())
        font.setFamily(anyChinese);
    font.setPointSize(9);
    QApplication::setFont(font);
}

} // namespace lumora
