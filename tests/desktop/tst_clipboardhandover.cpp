// What the program copied outlives it: at its end the program hands the
// clipboard to the desktop's clipboard manager, on its own display, within
// its limit. The test runs on Xvfb displays of its own with a clipboard
// manager from tests/support, runs itself as a child that copies with the
// real clipboard service and is ended by the real program end while its copy
// notice is open, and reads the clipboard with xclip after the child has gone.
#include "desktop/clipboard.h"
#include "desktop/messageboxes.h"
#include "desktop/programend.h"

#include <QApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace lumora;

namespace {

constexpr int kChildHandOverLimitMs = 1000;

// The child: copies the text, shows the copy notice, and ends the program
// when a line arrives on stdin (the user closes the program meanwhile).
// Its command line: --child <text> [Qt's options].
int runChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString text = QString::fromUtf8(argv[2]);
    SystemClipboard clipboard;
    SystemMessageBoxes boxes;
    ProcessEnd end{std::chrono::milliseconds(kChildHandOverLimitMs)};
    QWidget window;
    window.show();
    QSocketNotifier closeRequest(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&closeRequest, &QSocketNotifier::activated, &window, [&end] { end.EndProgram(0); });
    QTimer::singleShot(0, &window, [&] {
        clipboard.SetClipboardText(text);
        std::puts("copied");
        std::fflush(stdout);
        boxes.ShowNotice(&window, QStringLiteral("已复制到剪贴板"));
        std::puts("handler resumed after notice");
        std::fflush(stdout);
    });
    app.exec();
    std::puts("event loop returned");
    return 3;
}

// Reads a process's stdout until the line has come (or it has ended).
bool waitForLine(QProcess& process, const QByteArray& line, QByteArray& output)
{
    while (!output.contains(line + '\n')) {
        if (!process.waitForReadyRead(20000))
            return false;
        output += process.readAllStandardOutput();
    }
    return true;
}

} // namespace

class TestClipboardHandOver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void copiedTextOutlivesTheProgram_data();
    void copiedTextOutlivesTheProgram();
    void handsOverOnTheProgramsOwnDisplay();

private:
    QProcessEnvironment displayEnvironment(const QString& display = {}) const;
    bool startManager(QProcess& manager, QByteArray& output, const QString& mode, const QString& display = {}) const;
    QByteArray clipboardText(const QString& display = {});

    QProcess m_xvfb;
    QString m_display;
    QProcess m_secondXvfb;  // a second display, for a program started with -display
    QString m_secondDisplay;
};

namespace {

// Starts Xvfb on a display of its choosing; the display's name, or empty.
QString startXvfb(QProcess& xvfb)
{
    xvfb.setProgram(QStringLiteral("Xvfb"));
    xvfb.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("640x480x24")});
    xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb.start();
    if (!xvfb.waitForStarted(10000))
        return {};
    QByteArray number;
    while (!number.contains('\n') && xvfb.waitForReadyRead(20000))
        number += xvfb.readAllStandardOutput();
    return number.contains('\n') ? QLatin1Char(':') + QString::fromLatin1(number.trimmed()) : QString();
}

} // namespace

void TestClipboardHandOver::initTestCase()
{
    m_display = startXvfb(m_xvfb);
    QVERIFY2(!m_display.isEmpty(),
             qPrintable("Xvfb did not start (scripts/install-deps.sh installs it): " + m_xvfb.readAllStandardError()));
    m_secondDisplay = startXvfb(m_secondXvfb);
    QVERIFY2(!m_secondDisplay.isEmpty(), qPrintable("Xvfb did not start: " + m_secondXvfb.readAllStandardError()));
}

void TestClipboardHandOver::cleanupTestCase()
{
    for (QProcess* xvfb : {&m_xvfb, &m_secondXvfb}) {
        xvfb->terminate();
        xvfb->waitForFinished(10000);
    }
}

// Starts the test clipboard manager in the given mode on the display and
// waits until it owns the clipboard manager's selection.
bool TestClipboardHandOver::startManager(QProcess& manager, QByteArray& output, const QString& mode,
                                         const QString& display) const
{
    manager.setProcessEnvironment(displayEnvironment(display));
    manager.start(QStringLiteral(LUMORA_TEST_CLIPBOARD_MANAGER), {mode});
    return waitForLine(manager, "ready", output);
}

QProcessEnvironment TestClipboardHandOver::displayEnvironment(const QString& display) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.isEmpty() ? m_display : display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

// What a paste would give now; empty when nobody holds the clipboard.
QByteArray TestClipboardHandOver::clipboardText(const QString& display)
{
    QProcess xclip;
    xclip.setProcessEnvironment(displayEnvironment(display));
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                 QStringLiteral("UTF8_STRING")});
    if (!xclip.waitForFinished(10000))
        return "<xclip did not finish>";
    return xclip.readAllStandardOutput();
}

void TestClipboardHandOver::copiedTextOutlivesTheProgram_data()
{
    QTest::addColumn<QString>("manager"); // how the desktop's manager behaves; empty: none runs
    QTest::addColumn<QByteArray>("copiedLater"); // another program's copy before the end
    QTest::addColumn<QByteArray>("pasted");      // the clipboard after the end
    QTest::addColumn<bool>("saved");             // the manager took a copy from the program

    const QByteArray copied = "https://www.lumora.example/ 闪电术 123";
    QTest::newRow("manager") << "save" << QByteArray() << copied << true;
    QTest::newRow("manager asking with MULTIPLE") << "multiple" << QByteArray() << copied << true;
    QTest::newRow("another program copied since") << "save" << QByteArray("另一个程序") << QByteArray("另一个程序")
                                                   << false;
    QTest::newRow("no manager") << QString() << QByteArray() << QByteArray() << false;
    QTest::newRow("manager that never answers") << "silent" << QByteArray() << QByteArray() << false;
    // It keeps sending requests to the program's window for as long as it
    // runs: the program ends at its limit all the same.
    QTest::newRow("manager that floods the program with requests") << "flood" << QByteArray() << QByteArray()
                                                                  << false;
}

void TestClipboardHandOver::copiedTextOutlivesTheProgram()
{
    QFETCH(QString, manager);
    QFETCH(QByteArray, copiedLater);
    QFETCH(QByteArray, pasted);
    QFETCH(bool, saved);

    QProcess managerProcess;
    QByteArray managerOutput;
    if (!manager.isEmpty()) {
        QVERIFY2(startManager(managerProcess, managerOutput, manager),
                 managerProcess.readAllStandardError().constData());
    }

    QProcess child;
    child.setProcessEnvironment(displayEnvironment());
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QString::fromUtf8("https://www.lumora.example/ 闪电术 123")});
    QByteArray output;
    QVERIFY2(waitForLine(child, "copied", output), child.readAllStandardError().constData());

    if (!copiedLater.isEmpty()) {
        QProcess xclip;
        xclip.setProcessEnvironment(displayEnvironment());
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        xclip.write(copiedLater);
        xclip.closeWriteChannel();
        QVERIFY(xclip.waitForFinished(10000));
        QCOMPARE(clipboardText(), copiedLater);
    }

    child.write("close\n");
    QVERIFY(child.waitForFinished(20000));
    output += child.readAllStandardOutput();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(!output.contains("resumed") && !output.contains("returned"), output.constData());

    QCOMPARE(clipboardText(), pasted);
    if (!manager.isEmpty()) {
        managerProcess.terminate();
        QVERIFY(managerProcess.waitForFinished(10000));
        managerOutput += managerProcess.readAllStandardOutput();
        QCOMPARE(managerOutput.contains("saved " + pasted + '\n'), saved);
        if (manager == u"flood")
            QVERIFY2(managerOutput.contains("flooding\n"), managerOutput.constData());
    }
}

// Started with -display on a display other than DISPLAY's, the program copies
// on its own display and hands over there. DISPLAY's clipboard, which holds
// another program's copy, and its manager are left alone.
void TestClipboardHandOver::handsOverOnTheProgramsOwnDisplay()
{
    const QByteArray copied = "https://www.lumora.example/ 闪电术 123";
    const QByteArray othersCopy = "another program's copy on DISPLAY";

    QProcess othersManager;
    QByteArray othersManagerOutput;
    QVERIFY2(startManager(othersManager, othersManagerOutput, QStringLiteral("save"), m_display),
             othersManager.readAllStandardError().constData());
    QProcess xclip;
    xclip.setProcessEnvironment(displayEnvironment(m_display));
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    xclip.write(othersCopy);
    xclip.closeWriteChannel();
    QVERIFY(xclip.waitForFinished(10000));
    QCOMPARE(clipboardText(m_display), othersCopy);

    QProcess manager;
    QByteArray managerOutput;
    QVERIFY2(startManager(manager, managerOutput, QStringLiteral("save"), m_secondDisplay),
             manager.readAllStandardError().constData());

    QProcess child;
    child.setProcessEnvironment(displayEnvironment(m_display));
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QString::fromUtf8(copied),
                                                          QStringLiteral("-display"), m_secondDisplay});
    QByteArray output;
    QVERIFY2(waitForLine(child, "copied", output), child.readAllStandardError().constData());
    child.write("close\n");
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    QCOMPARE(clipboardText(m_display), othersCopy);
    QCOMPARE(clipboardText(m_secondDisplay), copied);
    for (QProcess* process : {&manager, &othersManager}) {
        process->terminate();
        QVERIFY(process->waitForFinished(10000));
    }
    managerOutput += manager.readAllStandardOutput();
    othersManagerOutput += othersManager.readAllStandardOutput();
    QVERIFY2(managerOutput.contains("saved " + copied + '\n'), managerOutput.constData());
    QVERIFY2(!othersManagerOutput.contains("saved"), othersManagerOutput.constData());
}

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestClipboardHandOver test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clipboardhandover.moc"
