// The program started where no display can be opened, or without its
// windows' part: one line on stderr that says so, exit code 255, no abort,
// and at once, whatever the release text's GET is doing.
#include "support/httptestserver.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace lumora::test;

namespace {

// The environment without a display and without a proxy.
QProcessEnvironment bareEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    for (const QByteArray& name : proxyVariables())
        env.remove(QString::fromLatin1(name));
    return env;
}

// Writes the bytes into a new file `name` of the folder `folder`.
bool writeFileAt(int folder, const char* name, const QByteArray& bytes, mode_t mode)
{
    const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// Makes the folder `name` in `folder` and opens it; -1 when that fails.
int makeFolderAt(int folder, const char* name)
{
    if (::mkdirat(folder, name, 0700) != 0)
        return -1;
    return ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// What the program wrote on stderr, without the note of a sanitizer's
// runtime (a sanitizer build) that it could not read the program's path.
QString programsLines(QProcess& process)
{
    QByteArrayList lines = process.readAllStandardError().split('\n');
    lines.removeIf([](const QByteArray& line) {
        return line.startsWith("==") && line.contains("WARNING: reading executable name failed");
    });
    return QString::fromUtf8(lines.join('\n'));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFailedStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noDisplayEndsWithOneLineAndCode255_data();
    void noDisplayEndsWithOneLineAndCode255();
    void noWindowsPartEndsWithOneLineAndCode255();
    void failedStartDoesNotWaitForTheFetch_data();
    void failedStartDoesNotWaitForTheFetch();
    void noPartIsLoadedFromTheCurrentFolder();

private:
    std::optional<ReleasePortLock> m_releasePort;
};

void TestFailedStart::initTestCase()
{
    // Port 8090 is held for the whole run, so that no other session takes
    // it between two tests.
    m_releasePort.emplace();
    QVERIFY2(m_releasePort->isHeld(), qPrintable(m_releasePort->failure()));
}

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

    QProcessEnvironment env = bareEnvironment();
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

// The program copied away from its windows' part.
void TestFailedStart::noWindowsPartEndsWithOneLineAndCode255()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString alone = dir.filePath(QStringLiteral("lumora-live-assistant"));
    QVERIFY(QFile::copy(QStringLiteral(LUMORA_PROGRAM), alone));

    QProcess program;
    program.start(alone, {});
    QVERIFY(program.waitForFinished(30000));
    const QString err = QString::fromUtf8(program.readAllStandardError());

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 255);
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QVERIFY2(err.startsWith(QString::fromUtf8("载入启动窗口失败：无法载入 lumora-live-assistant-windows.so")),
             qPrintable(err));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

// The program built for the tests fetches its release text from
// 127.0.0.1:8090, where a server accepts and never answers: the GET would
// wait there for its whole total limit (30 s). A failed start ends at once
// all the same; 10 s is far below that limit and far above a start.
void TestFailedStart::failedStartDoesNotWaitForTheFetch_data()
{
    QTest::addColumn<bool>("withoutPart"); // copied away from its windows' part, else with no display
    QTest::addColumn<QString>("said");

    QTest::newRow("no windows' part") << true << QString::fromUtf8("无法载入");
    QTest::newRow("no display") << false << QString::fromUtf8("无法打开显示");
}

void TestFailedStart::failedStartDoesNotWaitForTheFetch()
{
    QFETCH(bool, withoutPart);
    QFETCH(QString, said);
    HttpTestServer silent(HttpTestServer::silent(), HttpTestServer::Port::TestProgramRelease);
    LUMORA_VERIFY_LISTENING(silent);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = QStringLiteral(LUMORA_TEST_PROGRAM);
    if (withoutPart) {
        path = dir.filePath(QStringLiteral("lumora-live-assistant"));
        QVERIFY(QFile::copy(QStringLiteral(LUMORA_TEST_PROGRAM), path));
    }

    QProcess program;
    program.setProcessEnvironment(bareEnvironment());
    program.start(path, {});
    QVERIFY2(program.waitForFinished(10000), "the failed start waits for the release text's GET");
    const QString err = QString::fromUtf8(program.readAllStandardError());

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 255);
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QVERIFY2(err.startsWith(QString::fromUtf8("载入启动窗口失败：")) && err.contains(said), qPrintable(err));
}

// Where the program cannot read its own folder (here: a path longer than
// PATH_MAX), it loads no windows' part along a relative path: not from
// ../lib/lumora-live-assistant/ below the current folder, where anybody may
// have put one. It looks in its installed folder only, which the build tree
// does not have, and ends as a failed start.
void TestFailedStart::noPartIsLoadedFromTheCurrentFolder()
{
    const QByteArray program = readAll(QStringLiteral(LUMORA_PROGRAM));
    const QByteArray planted = readAll(QStringLiteral(LUMORA_PLANTED_PART));
    QVERIFY(!program.isEmpty() && !planted.isEmpty());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The deep folders go with rm, which unlike QDir walks them folder by folder.
    const auto removeDeepFolders = qScopeGuard([&dir] {
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), dir.filePath(QStringLiteral("deep"))});
    });
    int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    const QByteArray level(200, 'd');
    qsizetype length = dir.path().size();
    for (const char* name = "deep"; length <= PATH_MAX + 200; name = level.constData()) {
        const int inner = makeFolderAt(folder, name);
        ::close(folder);
        folder = inner;
        QVERIFY2(folder >= 0, strerror(errno));
        length += 1 + qsizetype(strlen(name));
    }
    const int bin = makeFolderAt(folder, "bin");
    const int lib = makeFolderAt(folder, "lib");
    ::close(folder);
    QVERIFY(bin >= 0 && lib >= 0);
    const int libFolder = makeFolderAt(lib, "lumora-live-assistant");
    ::close(lib);
    QVERIFY(libFolder >= 0);
    const bool placed = writeFileAt(bin, "lumora-live-assistant", program, 0700)
                        && writeFileAt(libFolder, "lumora-live-assistant-windows.so", planted, 0600);
    ::close(libFolder);
    QVERIFY(placed);

    QProcess started;
    started.setProcessEnvironment(bareEnvironment());
    started.setChildProcessModifier([bin] {
        if (::fchdir(bin) != 0)
            ::_exit(127);
    });
    started.start(QStringLiteral("./lumora-live-assistant"), {});
    const bool finished = started.waitForFinished(30000);
    ::close(bin);
    QVERIFY(finished);
    const QByteArray out = started.readAllStandardOutput();
    const QString err = programsLines(started);

    QVERIFY2(!out.contains("planted part ran"), "the planted windows' part was loaded");
    QCOMPARE(started.exitStatus(), QProcess::NormalExit);
    QCOMPARE(started.exitCode(), 255);
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QVERIFY2(err.startsWith(QString::fromUtf8("载入启动窗口失败：")), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestFailedStart)
#include "tst_failedstart.moc"
