// The program started where no display can be opened: one line on stderr
// that says so, exit code 255, no abort.
#include <QProcess>
#include <QtTest>

class TestFailedStart : public QObject
{
    Q_OBJECT

private slots:
    void noDisplayEndsWithOneLineAndCode255_data();
    void noDisplayEndsWithOneLineAndCode255();
};

void TestFailedStart::noDisplayEndsWithOneLineAndCode255_data()
{
    QTest::addColumn<QStringList>("settings"); // NAME=value put into the bare environment
    QTest::addColumn<QString>("named");        // how the line names the display

    QTest::newRow("no platform chosen") << QStringList() << QString::fromUtf8("没有设置 DISPLAY");
    QTest::newRow("xcb chosen") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")}
                                << QString::fromUtf8("没有设置 DISPLAY");
    QTest::newRow("Wayland session without a compositor")
        << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("WAYLAND_DISPLAY=lumora-test-none")}
        << QString::fromUtf8("没有设置 DISPLAY");
    QTest::newRow("display that cannot be reached") << QStringList{QStringLiteral("DISPLAY=:lumora-test-none")}
                                                    << QStringLiteral("DISPLAY=:lumora-test-none");
}

void TestFailedStart::noDisplayEndsWithOneLineAndCode255()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, named);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    for (const QString& setting : settings)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(LUMORA_PROGRAM), {});
    QVERIFY(program.waitForFinished(30000));
    const QString err = QString::fromUtf8(program.readAllStandardError());

    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no signal, no core dump
    QCOMPARE(program.exitCode(), 255);
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QVERIFY2(err.contains(QString::fromUtf8("无法打开显示")) && err.contains(named), qPrintable(err));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestFailedStart)
#include "tst_failedstart.moc"
