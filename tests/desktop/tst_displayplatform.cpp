// Which platform the program asks Qt for, from its environment and command
// line: XWayland on a Wayland session, the user's own choice otherwise.
#include "desktop/displayplatform.h"

#include <QProcessEnvironment>
#include <QtTest>

using namespace lumora;

// Checks the choice in two ways: displayPlatformFor, judged on an environment and a command line
// the test builds, and DisplayPlatformChoice, which rewrites a real argv and reads the process's
// own environment.
class TestDisplayPlatform : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void appliedBeforeTheApplication();
};

void TestDisplayPlatform::choice_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<QStringList>("arguments");   // after the program's name
    // An empty expected platform means the program adds no platform of its own; "xcb" means it
    // asks for XWayland.
    QTest::addColumn<QString>("platform");

    // A Wayland session that also has an X display; the rows below add one thing to it (a user's
    // variable or an argument) and check whether xcb is still chosen.
    const QStringList wayland{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"};
    QTest::newRow("wayland session with XWayland") << wayland << QStringList{} << "xcb";
    // Either the session type or the Wayland socket alone is enough to count as Wayland, as long
    // as DISPLAY is set.
    QTest::newRow("wayland named by the session type alone")
        << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1"} << QStringList{} << "xcb";
    QTest::newRow("wayland socket without a session type")
        << QStringList{"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:0"} << QStringList{} << "xcb";
    QTest::newRow("user's platform variable") << wayland + QStringList{"QT_QPA_PLATFORM=wayland"} << QStringList{}
                                              << "";
    QTest::newRow("user's platform variable, even offscreen")
        << wayland + QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << "";
    // A QT_QPA_PLATFORM that is set but empty counts as unset, so the Wayland session still gets
    // xcb.
    QTest::newRow("empty platform variable is no choice")
        << wayland + QStringList{"QT_QPA_PLATFORM="} << QStringList{} << "xcb";
    // Both the single-dash and the double-dash spellings count as the user's own choice.
    QTest::newRow("-platform on the command line") << wayland << QStringList{"-platform", "wayland"} << "";
    QTest::newRow("--platform on the command line") << wayland << QStringList{"--platform", "wayland"} << "";
    QTest::newRow("other arguments") << wayland << QStringList{"-style", "fusion"} << "xcb";
    // Only an argument that is the option itself counts; "-platform" appearing as the value after
    // '=' inside another option does not.
    QTest::newRow("a value that reads -platform is no option")
        << wayland << QStringList{"-style=-platform"} << "xcb";
    // Without DISPLAY there is no X server to fall back to, so Wayland is left alone.
    QTest::newRow("wayland without XWayland") << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0"}
                                              << QStringList{} << "";
    QTest::newRow("x11 session") << QStringList{"XDG_SESSION_TYPE=x11", "DISPLAY=:0"} << QStringList{} << "";
    QTest::newRow("no session type, X display") << QStringList{"DISPLAY=:0"} << QStringList{} << "";
    QTest::newRow("no display at all") << QStringList{} << QStringList{} << "";
}

void TestDisplayPlatform::choice()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);

    QProcessEnvironment env;
    // Each entry is split at its first '=' only, so everything after it, including any further
    // '=', becomes the value.
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    // The program's name goes first, as on a real command line, so the row's arguments follow it.
    QCOMPARE(displayPlatformFor(QStringList{"lumora-live-assistant"} + arguments, env), platform);
}

// The choice goes on the application's command line, right after the
// program's name; the environment stays untouched, so the browser started
// later inherits no choice of ours. A user's choice stays as it was.
void TestDisplayPlatform::appliedBeforeTheApplication()
{
    char name[] = "lumora-live-assistant";
    char style[] = "-style";
    char fusion[] = "fusion";
    char* argv[] = {name, style, fusion, nullptr};
    // Reads back argc() entries and also checks that argv()[argc()] is nullptr, as a C argv must
    // end; a missing end shows as "<no end>".
    const auto commandLine = [](DisplayPlatformChoice& choice) {
        QStringList arguments;
        for (int i = 0; i < choice.argc(); ++i)
            arguments.append(QString::fromLocal8Bit(choice.argv()[i]));
        return choice.argv()[choice.argc()] == nullptr ? arguments : QStringList{"<no end>"};
    };
    // DisplayPlatformChoice takes no environment argument, so the process's own variables are set:
    // a Wayland session with an X display and no user choice.
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("DISPLAY", ":0");
    qunsetenv("QT_QPA_PLATFORM");

    // Three arguments go in and five come out: "-platform xcb" is inserted right after the name,
    // ahead of the user's "-style fusion".
    DisplayPlatformChoice ours(3, argv);
    QCOMPARE(commandLine(ours), (QStringList{"lumora-live-assistant", "-platform", "xcb", "-style", "fusion"}));
    QVERIFY(!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));

    qputenv("QT_QPA_PLATFORM", "wayland");
    // The same argv array is passed again; with the user's variable set, no options are added.
    DisplayPlatformChoice users(3, argv);
    QCOMPARE(commandLine(users), (QStringList{"lumora-live-assistant", "-style", "fusion"}));
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
}

QTEST_GUILESS_MAIN(TestDisplayPlatform)
#include "tst_displayplatform.moc"
