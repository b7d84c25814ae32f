#include "language.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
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
constexpr int kGuiFontPixels = 12;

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

// The Debian packages that hold the stand-ins, for the line that names a
// missing one.
struct FacePackage
{
    const char* face;
    const char* package;
};

constexpr FacePackage kFacePackages[] = {
    {"AR PL UMing CN", "fonts-arphic-uming"},
    {"AR PL SungtiL GB", "fonts-arphic-gbsn00lp"},
    {"WenQuanYi Zen Hei Sharp", "fonts-wqy-zenhei"},
    {"WenQuanYi Micro Hei", "fonts-wqy-microhei"},
};

// A stand-in the layouts want that is not installed, and the face drawn in
// its place (empty: none that has Chinese characters).
struct MissingFace
{
    const char* layoutFace;
    const char* face;
    QString inUse;
};

// The face that fontconfig picks for Simplified Chinese text, if that face
// has the characters; empty otherwise.
QString FontconfigChineseFace()
{
    QString face;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pattern)
        return face;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcLangSet* languages = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch
            && FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual
            && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
            face = QString::fromUtf8(reinterpret_cast<const char*>(family));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face;
}

// One line on stderr: which faces are missing, in which package each is,
// what is drawn instead, and how to install them.
void ReportMissingFaces(const QList<MissingFace>& missing)
{
    if (missing.isEmpty())
        return;
    QStringList named;
    QStringList packages;
    QStringList inUse;
    for (const MissingFace& face : missing) {
        QString package;
        for (const FacePackage& facePackage : kFacePackages)
            if (std::strcmp(facePackage.face, face.face) == 0)
                package = QString::fromUtf8(facePackage.package);
        named << QString::fromUtf8("%1（代替%2，软件包 %3）")
                     .arg(QString::fromUtf8(face.face), QString::fromUtf8(face.layoutFace), package);
        if (!packages.contains(package))
            packages << package;
        if (!face.inUse.isEmpty() && !inUse.contains(face.inUse))
            inUse << face.inUse;
    }
    const QString instead = inUse.isEmpty() ? QString::fromUtf8("没有能显示中文的字体，中文显示为方框")
                                            : QString::fromUtf8("现用 %1 代替，文字可能显示不全").arg(inUse.join(QString::fromUtf8("、")));
    const QString line = QString::fromUtf8("缺少字体 %1；%2。安装：sudo apt install %3\n")
                             .arg(named.join(QString::fromUtf8("、")), instead, packages.join(QLatin1Char(' ')));
    std::fputs(line.toUtf8().constData(), stderr);
}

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
    QString anyChinese = firstInstalled(kAnyChinese);
    if (anyChinese.isEmpty())
        anyChinese = FontconfigChineseFace();
    const auto standInFor = [&](const FaceStandIn& standIn) {
        const QString face = firstInstalled(standIn.faces);
        return face.isEmpty() ? anyChinese : face;
    };
    QList<MissingFace> missing;
    for (const FaceStandIn& standIn : kStandIns) {
        const QString face = standInFor(standIn);
        for (const char* name : standIn.windowsNames)
            if (const QString windowsName = QString::fromUtf8(name); !face.isEmpty() && !installed.contains(windowsName))
                QFont::insertSubstitution(windowsName, face);
        const char* layoutFace = *standIn.windowsNames.begin();
        const char* wanted = *standIn.faces.begin();
        if (!installed.contains(QString::fromUtf8(layoutFace)) && face != QString::fromUtf8(wanted))
            missing.append({layoutFace, wanted, face});
    }
    FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kCrispStrikes), FcFalse);
    // The default GUI font: the Song face at 9 points, stored as a character
    // height of 12 pixels, whatever the screen's resolution.
    QFont font = QApplication::font();
    const QString song = firstInstalled(kGuiFaces);
    if (!song.isEmpty())
        font.setFamily(song);
    else if (!anyChinese.isEmpty())
        font.setFamily(anyChinese);
    font.setPixelSize(kGuiFontPixels);
    QApplication::setFont(font);
    // The default GUI face is Song's: named first, with its stand-ins.
    if (const char* wanted = *kGuiFaces.begin(); song != QString::fromUtf8(wanted))
        missing.prepend({*kStandIns[0].windowsNames.begin(), wanted, song.isEmpty() ? anyChinese : song});
    ReportMissingFaces(missing);
}

} // namespace lumora
