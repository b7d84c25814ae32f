// The program's start on a system that lacks faces the layouts want: one
// line on stderr names each missing face and its Debian package, and the
// windows come up with the best face that is installed. The test runs itself
// as a child process that sees only the fonts of a scratch fontconfig set-up.
#include "app/mainwindow.h"
#include "app/systemservices.h"
#include "support/fakeservices.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fontconfig/fontconfig.h>

#include <cstdio>

using namespace lumora;

namespace {

// The child: the application as the program sets it up, and its main window.
// Prints the face each of the layouts' faces is drawn with.
int runChild(int argc, char** argv)
{
    // QApplication is built before any font is queried, and SetUpApplication gives it the
    // program's own start-up, so the stderr line and the faces read here come from the same path
    // as a real start.
    QApplication app(argc, argv);
    SetUpApplication(app);
    test::FakeServices services;
    MainWindow window(Settings::compiledIn(), services.services());
    window.show();
    // One pass of the event loop lets the pending events of show() run before the visibility and
    // faces are printed.
    QCoreApplication::processEvents();
    std::printf("started: %s\n", window.isVisible() ? "yes" : "no");
    // QFontInfo reports the family actually resolved, not the one requested, so the parent can
    // compare the face that really draws.
    std::printf("GUI face: %s\n", qPrintable(QFontInfo(QApplication::font()).family()));
    // Each line reads "requested: resolved", and the parent matches on the exact text "宋体: " plus
    // the expected family and a newline.
    for (const char* face : {"宋体", "黑体", "微软雅黑"})
        std::printf("%s: %s\n", face, qPrintable(QFontInfo(QFont(QString::fromUtf8(face))).family()));
    return 0;
}

// The file of an installed face, as this test's own fontconfig finds it.
QString fileOfFace(const QByteArray& family)
{
    QString file;
    // This loads fontconfig from the test process's own environment; only the child gets
    // FONTCONFIG_FILE, so this still sees the system's installed fonts.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    // Only the first listed file of the family is taken; an empty result tells the caller the face
    // is not installed.
    if (FcFontSet* fonts = FcFontList(config, pattern, objects)) {
        FcChar8* path = nullptr;
        if (fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &path) == FcResultMatch)
            file = QString::fromUtf8(reinterpret_cast<const char*>(path));
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

} // namespace

// Each test starts the same executable with "--child" under a chosen fontconfig environment and
// checks its stderr line and printed faces.
class TestMissingFaces : public QObject
{
    Q_OBJECT

private slots:
    void missingFacesAreNamedOnce_data();
    void missingFacesAreNamedOnce();
    void allFacesInstalledNamesNone();

private:
    // On a timeout or failed exit, err holds the reason and out stays empty, so the "started: yes"
    // check fails and prints that reason.
    struct Run
    {
        QString err;
        QString out;
    };
    static Run runChildWith(const QProcessEnvironment& env);
};

TestMissingFaces::Run TestMissingFaces::runChildWith(const QProcessEnvironment& env)
{
    QProcess child;
    QProcessEnvironment childEnv = env;
    childEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(childEnv);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
    if (!child.waitForFinished(60000))
        return {QStringLiteral("the child did not end"), QString()};
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {QStringLiteral("the child failed: ") + QString::fromUtf8(child.readAllStandardError()), QString()};
    // Both channels are read only after the child ends; QProcess buffers them until then.
    return {QString::fromUtf8(child.readAllStandardError()), QString::fromUtf8(child.readAllStandardOutput())};
}

void TestMissingFaces::missingFacesAreNamedOnce_data()
{
    // Each installed face is looked up with fileOfFace and linked into the scratch font directory.
    QTest::addColumn<QStringList>("installed"); // the faces the child sees, besides DejaVu
    QTest::addColumn<QStringList>("named");     // what the line names
    QTest::addColumn<QStringList>("notNamed");  // and what it must not
    // An empty guiFace or songFace skips that check.
    QTest::addColumn<QString>("guiFace");       // the face of the GUI texts (empty: any)
    QTest::addColumn<QString>("songFace");      // the face that draws 宋体 (empty: any)

    const QStringList songFaces{QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB")};
    const QStringList heiFaces{QStringLiteral("WenQuanYi Zen Hei Sharp"), QStringLiteral("WenQuanYi Micro Hei")};
    const QStringList songNamed{QStringLiteral("AR PL UMing CN（代替宋体，软件包 fonts-arphic-uming）"),
                                QStringLiteral("AR PL SungtiL GB（代替宋体，软件包 fonts-arphic-gbsn00lp）")};
    const QStringList heiNamed{QStringLiteral("WenQuanYi Zen Hei Sharp（代替黑体，软件包 fonts-wqy-zenhei）"),
                               QStringLiteral("WenQuanYi Micro Hei（代替微软雅黑，软件包 fonts-wqy-microhei）")};

    // With no Chinese face, every substitute is named along with the note that no face can show
    // Chinese.
    QTest::newRow("only DejaVu") << QStringList() << (songNamed + heiNamed + QStringList{QStringLiteral("没有能显示中文的字体")})
                                 << QStringList() << QString() << QString();
    // With only the Hei faces, both Song packages must appear in the apt line, nothing from
    // fonts-wqy may be named, and Micro Hei draws both the GUI and 宋体.
    QTest::newRow("only the Hei faces")
        << heiFaces
        << (songNamed
            + QStringList{QStringLiteral("现用 WenQuanYi Micro Hei 代替"),
                          QStringLiteral("sudo apt install fonts-arphic-uming fonts-arphic-gbsn00lp\n")})
        << QStringList{QStringLiteral("fonts-wqy")} << QStringLiteral("WenQuanYi Micro Hei")
        << QStringLiteral("WenQuanYi Micro Hei");
    // Only the prefix of the in-use face is checked, while the GUI face and the face for 宋体 are
    // each checked exactly.
    QTest::newRow("only the Song faces")
        << songFaces
        << (heiNamed + QStringList{QStringLiteral("现用 AR PL "), QStringLiteral("sudo apt install fonts-wqy-zenhei fonts-wqy-microhei\n")})
        << QStringList{QStringLiteral("fonts-arphic")} << QStringLiteral("AR PL UMing CN")
        << QStringLiteral("AR PL SungtiL GB");
    // With UMing present, only SungtiL is named; "fonts-arphic-uming" must not appear, though the
    // gbsn00lp package still does.
    QTest::newRow("Song without SungtiL")
        << (QStringList{QStringLiteral("AR PL UMing CN")} + heiFaces)
        << QStringList{songNamed[1], QStringLiteral("现用 AR PL UMing CN 代替")}
        << QStringList{QStringLiteral("fonts-arphic-uming"), QStringLiteral("fonts-wqy")}
        << QStringLiteral("AR PL UMing CN") << QStringLiteral("AR PL UMing CN");
}

void TestMissingFaces::missingFacesAreNamedOnce()
{
    QFETCH(QStringList, installed);
    QFETCH(QStringList, named);
    QFETCH(QStringList, notNamed);
    QFETCH(QString, guiFace);
    QFETCH(QString, songFace);

    // A fontconfig set-up with DejaVu and the given faces only, and the
    // system's rules.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QDir dir(scratch.path());
    QVERIFY(dir.mkpath(QStringLiteral("fonts")) && dir.mkpath(QStringLiteral("cache")));
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu");
    QVERIFY2(QFileInfo(dejaVu).isDir(), "DejaVu is not installed (fonts-dejavu-core)");
    // DejaVu is linked as a whole directory, so every set-up has at least one Latin face.
    QVERIFY(QFile::link(dejaVu, dir.filePath(QStringLiteral("fonts/dejavu"))));
    for (const QString& face : installed) {
        const QString file = fileOfFace(face.toUtf8());
        QVERIFY2(!file.isEmpty(), qPrintable(face + QStringLiteral(" is not installed (run scripts/install-deps.sh)")));
        const QString link = dir.filePath(QStringLiteral("fonts/") + QFileInfo(file).fileName());
        // When a link of that name already exists, such as two listed faces found in one file, the
        // existing link counts as success.
        QVERIFY(QFileInfo::exists(link) || QFile::link(file, link));
    }
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The scratch dir and cache keep the child's font list to these links, and ignore_missing lets
    // the system rules be absent without an error.
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                "<fontconfig>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                                "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
                     .arg(dir.filePath(QStringLiteral("fonts")), dir.filePath(QStringLiteral("cache")))
                     .toUtf8());
    config.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    const Run run = runChildWith(env);

    QVERIFY2(run.out.contains(QStringLiteral("started: yes")), qPrintable(run.err + run.out));
    // Both outputs go to the test log to make a failing row easy to read.
    qInfo().noquote() << run.err.trimmed();
    qInfo().noquote() << run.out.trimmed();
    // Exactly one line may carry the missing-face marker, so a face named twice or on several
    // lines fails.
    const QStringList lines = run.err.split(QLatin1Char('\n')).filter(QStringLiteral("缺少字体"));
    QVERIFY2(lines.size() == 1, qPrintable(run.err));
    // The added newline lets expected text that ends in "\n", such as the apt command, match only
    // at the line's end.
    const QString line = lines.first() + QLatin1Char('\n');
    QVERIFY2(line.startsWith(QStringLiteral("缺少字体 ")), qPrintable(line));
    for (const QString& text : named)
        QVERIFY2(line.contains(text), qPrintable(QStringLiteral("no \"%1\" in: %2").arg(text, line)));
    for (const QString& text : notNamed)
        QVERIFY2(!line.contains(text), qPrintable(QStringLiteral("\"%1\" in: %2").arg(text, line)));
    if (!guiFace.isEmpty())
        QVERIFY2(run.out.contains(QStringLiteral("GUI face: ") + guiFace + QLatin1Char('\n')), qPrintable(run.out));
    if (!songFace.isEmpty())
        QVERIFY2(run.out.contains(QStringLiteral("宋体: ") + songFace + QLatin1Char('\n')), qPrintable(run.out));
}

// With FONTCONFIG_FILE removed, the child sees the system's full font set-up, where every face is
// expected to be installed.
void TestMissingFaces::allFacesInstalledNamesNone()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FONTCONFIG_FILE"));
    const Run run = runChildWith(env);

    QVERIFY2(run.out.contains(QStringLiteral("started: yes")), qPrintable(run.err + run.out));
    QVERIFY2(!run.err.contains(QStringLiteral("缺少字体")), qPrintable(run.err));
    QVERIFY2(run.out.contains(QStringLiteral("GUI face: AR PL UMing CN\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("宋体: AR PL SungtiL GB\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("黑体: WenQuanYi Zen Hei Sharp\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("微软雅黑: WenQuanYi Micro Hei\n")), qPrintable(run.out));
}

int main(int argc, char** argv)
{
    // Only the exact form "--child" with no other argument runs the child; any other arguments go
    // to QTest, and only the parent builds a QCoreApplication.
    if (argc == 2 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestMissingFaces test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_missingfaces.moc"
