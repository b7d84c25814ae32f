// What the program copied outlives it: at its end the program hands the
// clipboard to the desktop's clipboard manager. The test runs on its own
// Xvfb display with a clipboard manager from tests/support, runs itself as a
// child that copies with the real clipboard service and is ended by the real
// program end while its copy notice is open, and reads the clipboard with xclip
// after the child has gone.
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

private:
    QProcessEnvironment displayEnvironment() const;
    QByteArray clipboardText();

    QProcess m_xvfb;
    QString m_display;
};

void TestClipboardHandOver::initTestCase()
{
    m_xvfb.setProgram(QStringLiteral("Xvfb"));
    m_xvfb.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("640x480x24")});
    m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    m_xvfb.start();
    QVERIFY2(m_xvfb.waitForStarted(10000), "Xvfb did not start (scripts/install-deps.sh installs it)");
    QByteArray number;
    while (!number.contains('\n') && m_xvfb.waitForReadyRead(20000))
        number += m_xvfb.readAllStandardOutput();
    QVERIFY2(number.contains('\n'), m_xvfb.readAllStandardError().constData());
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

void TestClipboardHandOver::cleanupTestCase()
{
    m_xvfb.terminate();
    m_xvfb.waitForFinished(10000);
}

QProcessEnvironment TestClipboardHandOver::displayEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

// What a paste would give now; empty when nobody holds the clipboard.
QByteArray TestClipboardHandOver::clipboardText()
{
    QProcess xclip;
    xclip.setProcessEnvironment(displayEnvironment());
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
        managerProcess.setProcessEnvironment(displayEnvironment());
        managerProcess.start(QStringLiteral(LUMORA_TEST_CLIPBOARD_MANAGER), {manager});
        QVERIFY2(waitForLine(managerProcess, "ready", managerOutput), managerProcess.readAllStandardError().constData());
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
    }
}

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestClipboardHandOver test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clipboardhandover.moc"
