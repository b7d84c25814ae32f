// The program looks the same on every desktop: under a dark GTK theme, under
// qt6ct with a dark palette and a big font, and on an unscaled 144 dpi
// screen, every window, a notice, the update prompt, a dropped list and the
// balloon tip show the same pixels as on a plain desktop. Each desktop is
// the X display this test runs on, with the settings such desktops hand to
// Qt programs; lumora-window-looks takes the pictures there.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

struct Desktop
{
    // Environment variables set for the program, on top of an environment
    // without any of kLookVariables.
    QList<QPair<QString, QString>> environment;
    // The X resources of the display while the program runs.
    QByteArray resources;
    // Files written below the desktop's configuration folder
    // (XDG_CONFIG_HOME); "@CONFIG@" in them stands for that folder.
    QMap<QString, QByteArray> configFiles;
};

// The variables by which a desktop hands its look to Qt programs; each
// desktop below starts without them.
const QStringList kLookVariables = {
    QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("GTK_THEME"),
    QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("QT_SCREEN_SCALE_FACTORS"),
    QStringLiteral("QT_FONT_DPI"), QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("DESKTOP_SESSION"),
    QStringLiteral("KDE_FULL_SESSION"), QStringLiteral("GNOME_DESKTOP_SESSION_ID")};

const QByteArray kDarkColourScheme = QByteArrayLiteral(
    "[ColorScheme]\n"
    "active_colors=#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, #ffffffff, "
    "#ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, #ff5c5b5a, "
    "#ffffffff, #ff3f3f36, #ffffffff, #80ffffff\n"
    "disabled_colors=#ff808080, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, #ffffffff, "
    "#ff808080, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #ff808080, #ff0986d3, #ffa70b06, #ff5c5b5a, "
    "#ffffffff, #ff3f3f36, #ffffffff, #80ffffff\n"
    "inactive_colors=#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, #ffffffff, "
    "#ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, #ff5c5b5a, "
    "#ffffffff, #ff3f3f36, #ffffffff, #80ffffff\n");

const QMap<QString, Desktop>& desktops()
{
    static const QMap<QString, Desktop> all = {
        {QStringLiteral("plain"), {}},
        // The GTK 3 platform theme with GNOME's dark theme; a style chosen
        // through the environment on top.
        {QStringLiteral("gtk3-dark"),
         {{{QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3")},
           {QStringLiteral("GTK_THEME"), QStringLiteral("Adwaita:dark")},
           {QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("windows")}},
          {},
          {}}},
        // qt6ct with a dark colour scheme, DejaVu Sans at 14 points, a style
        // and a style sheet of its own.
        {QStringLiteral("qt6ct-dark-14pt"),
         {{{QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("qt6ct")}},
          {},
          {{QStringLiteral("qt6ct/qt6ct.conf"),
            QByteArrayLiteral("[Appearance]\n"
                              "color_scheme_path=@CONFIG@/qt6ct/dark.conf\n"
                              "custom_palette=true\n"
                              "icon_theme=hicolor\n"
                              "standard_dialogs=default\n"
                              "style=Windows\n"
                              "\n"
                              "[Fonts]\n"
                              "fixed=\"DejaVu Sans Mono,14,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n"
                              "general=\"DejaVu Sans,14,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n"
                              "\n"
                              "[Interface]\n"
                              "double_click_interval=600\n"
                              "stylesheets=@CONFIG@/qt6ct/look.qss\n")},
           {QStringLiteral("qt6ct/dark.conf"), kDarkColourScheme},
           {QStringLiteral("qt6ct/look.qss"), QByteArrayLiteral("QPushButton { padding: 6px; }\n")}}}},
        // A 144 dpi screen with Qt's high-dpi scaling switched off: the
        // windows keep their pixel sizes.
        {QStringLiteral("unscaled-144dpi"),
         {{{QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0")}}, QByteArrayLiteral("Xft.dpi: 144\n"), {}}},
    };
    return all;
}

// The pictures the program's look is judged by.
const QStringList kPictures = {
    QStringLiteral("main-window"),   QStringLiteral("main-window-notes"), QStringLiteral("game-assist-window"),
    QStringLiteral("odds-window"),   QStringLiteral("gift-order-window"), QStringLiteral("notice"),
    QStringLiteral("update-prompt"), QStringLiteral("dropped-list"),      QStringLiteral("balloon-tip"),
};

} // namespace

class TestDesktopLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void desktopDiffers_data();
    void desktopDiffers();
    void samePixels_data();
    void samePixels();
    void doubleClickCounts_data();
    void doubleClickCounts();

private:
    // Runs lumora-window-looks on the desktop; its standard output, or a
    // failure with the reason.
    bool run(const QString& desktop, const QStringList& arguments, QByteArray& output);
    struct Grab
    {
        QString folder; // the pictures; empty when they could not be taken
        QByteArray output;
    };
    // The program's pictures on the desktop, taken once.
    const Grab& grab(const QString& desktop);

    QString m_looks;
    QTemporaryDir m_scratch;
    QMap<QString, Grab> m_grabs;
};

void TestDesktopLook::initTestCase()
{
    m_looks = qEnvironmentVariable("LUMORA_WINDOW_LOOKS");
    QVERIFY2(QFileInfo(m_looks).isExecutable(), "LUMORA_WINDOW_LOOKS names no program");
    QVERIFY(m_scratch.isValid());
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X display (run it through inxsession.sh)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xrdb")).isEmpty(),
             "xrdb is missing (run scripts/install-deps.sh)");
    for (const char* plugin : {"libqgtk3.so", "libqt6ct.so"}) {
        bool found = false;
        for (const QString& path : QCoreApplication::libraryPaths())
            found |= QFile::exists(path + QStringLiteral("/platformthemes/") + QLatin1String(plugin));
        QVERIFY2(found, qPrintable(QStringLiteral("the platform theme %1 is missing (run scripts/install-deps.sh)")
                                       .arg(QLatin1String(plugin))));
    }
}

bool TestDesktopLook::run(const QString& desktop, const QStringList& arguments, QByteArray& output)
{
    const Desktop settings = desktops().value(desktop);
    const QString config = m_scratch.filePath(desktop + QStringLiteral("/config"));
    for (auto file = settings.configFiles.cbegin(); file != settings.configFiles.cend(); ++file) {
        const QString path = config + QLatin1Char('/') + file.key();
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)
            || out.write(QByteArray(file.value()).replace("@CONFIG@", config.toUtf8())) < 0) {
            qWarning("cannot write %s", qPrintable(path));
            return false;
        }
    }
    QDir().mkpath(config);

    // The display's resources are the desktop's own while the program runs.
    QProcess xrdb;
    xrdb.start(QStringLiteral("xrdb"), {QStringLiteral("-nocpp"), QStringLiteral("-load"), QStringLiteral("-")});
    xrdb.write(settings.resources);
    xrdb.closeWriteChannel();
    if (!xrdb.waitForFinished(10000) || xrdb.exitCode() != 0) {
        qWarning("xrdb failed: %s", xrdb.readAllStandardError().constData());
        return false;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : kLookVariables)
        environment.remove(name);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    for (const auto& [name, value] : settings.environment)
        environment.insert(name, value);

    QProcess looks;
    looks.setProcessEnvironment(environment);
    looks.start(m_looks, arguments);
    const bool finished = looks.waitForFinished(120000);
    output = looks.readAllStandardOutput();
    const QByteArray errors = looks.readAllStandardError();
    if (!finished || looks.exitStatus() != QProcess::NormalExit || looks.exitCode() != 0) {
        qWarning("lumora-window-looks %s on %s failed (%s, exit code %d): %s",
                 qPrintable(arguments.join(QLatin1Char(' '))), qPrintable(desktop),
                 !finished ? "did not end" : looks.exitStatus() != QProcess::NormalExit ? "crashed" : "ended",
                 looks.exitCode(), errors.constData());
        return false;
    }
    return true;
}

const TestDesktopLook::Grab& TestDesktopLook::grab(const QString& desktop)
{
    if (!m_grabs.contains(desktop)) {
        const QString folder = m_scratch.filePath(desktop + QStringLiteral("/pictures"));
        QDir().mkpath(folder);
        Grab taken;
        if (run(desktop, {QStringLiteral("grab"), folder}, taken.output))
            taken.folder = folder;
        m_grabs.insert(desktop, taken);
    }
    return m_grabs[desktop];
}

void TestDesktopLook::desktopDiffers_data()
{
    QTest::addColumn<QString>("desktop");
    for (const QString& desktop : desktops().keys())
        if (desktop != u"plain")
            QTest::newRow(qPrintable(desktop)) << desktop;
}

// Each desktop really hands other colours, fonts or a resolution to an
// ordinary Qt program (a style named in the environment alone does not count:
// the platform theme must have loaded).
void TestDesktopLook::desktopDiffers()
{
    QFETCH(QString, desktop);
    QByteArray plain, other;
    QVERIFY(run(QStringLiteral("plain"), {QStringLiteral("desktop")}, plain));
    QVERIFY(run(desktop, {QStringLiteral("desktop")}, other));
    qInfo("plain:\n%s%s:\n%s", plain.constData(), qPrintable(desktop), other.constData());
    const QRegularExpression styleLine(QStringLiteral("^style .*\n"), QRegularExpression::MultilineOption);
    QVERIFY(QString::fromUtf8(plain).remove(styleLine) != QString::fromUtf8(other).remove(styleLine));
}

void TestDesktopLook::samePixels_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("picture");
    for (const QString& desktop : desktops().keys())
        if (desktop != u"plain")
            for (const QString& picture : kPictures)
                QTest::addRow("%s %s", qPrintable(desktop), qPrintable(picture)) << desktop << picture;
}

void TestDesktopLook::samePixels()
{
    QFETCH(QString, desktop);
    QFETCH(QString, picture);
    const QString plainFolder = grab(QStringLiteral("plain")).folder;
    QVERIFY2(!plainFolder.isEmpty(), "no pictures on the plain desktop");
    const QString folder = grab(desktop).folder;
    QVERIFY2(!folder.isEmpty(), "no pictures on this desktop");

    const QImage plain = QImage(QDir(plainFolder).filePath(picture + QStringLiteral(".png")))
                             .convertToFormat(QImage::Format_RGB32);
    const QImage shown =
        QImage(QDir(folder).filePath(picture + QStringLiteral(".png"))).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!plain.isNull());
    QVERIFY(!shown.isNull());
    // Pixels that either picture lacks count as differing.
    const int width = std::max(plain.width(), shown.width());
    const int height = std::max(plain.height(), shown.height());
    const QRect common = plain.rect() & shown.rect();
    qsizetype differing = qsizetype(width) * height - qsizetype(common.width()) * common.height();
    for (int y = 0; y < common.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < common.width(); ++x)
            differing += a[x] != b[x];
    }
    if (differing > 0) {
        // Kept in the working folder for a look at what differs.
        const QString keep =
            QDir::current().absoluteFilePath(QStringLiteral("desktoplook-%1-%2.png").arg(desktop, picture));
        shown.save(keep);
        qInfo("%s differs; kept as %s", qPrintable(picture), qPrintable(keep));
    }
    const qsizetype all = qsizetype(width) * height;
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 of %2 pixels differ (%3 %); %4 x %5, on the plain desktop %6 x %7")
                            .arg(differing)
                            .arg(all)
                            .arg(100.0 * double(differing) / double(all), 0, 'f', 1)
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(plain.width())
                            .arg(plain.height())));
}

void TestDesktopLook::doubleClickCounts_data()
{
    QTest::addColumn<QString>("desktop");
    for (const QString& desktop : desktops().keys())
        QTest::newRow(qPrintable(desktop)) << desktop;
}

// Two clicks in quick succession still make a double click (the address
// box copies its text on one): the program has a double-click interval,
// within Windows' bounds, whatever the desktop handed over.
void TestDesktopLook::doubleClickCounts()
{
    QFETCH(QString, desktop);
    const Grab& taken = grab(desktop);
    QVERIFY2(!taken.folder.isEmpty(), "the program's set-up did not run");
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("double-click interval (-?\\d+)")).match(QString::fromUtf8(taken.output));
    QVERIFY2(match.hasMatch(), taken.output.constData());
    const int interval = match.captured(1).toInt();
    QVERIFY2(interval > 0 && interval <= 5000, qPrintable(QString::number(interval)));
}

QTEST_GUILESS_MAIN(TestDesktopLook)
#include "tst_desktoplook.moc"
