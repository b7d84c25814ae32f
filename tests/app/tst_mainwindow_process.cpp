// The program's end, seen from outside: the test runs itself as a child
// process that builds the real main window with the real services.
#include "app/mainwindow.h"
#include "desktop/clipboard.h"
#include "desktop/messageboxes.h"
#include "desktop/programend.h"
#include "desktop/urlopener.h"
#include "ui_mainwindow.h"

#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

using namespace lumora;

namespace {

// Real message boxes that tell the parent when a box returns to its handler.
class ReportingMessageBoxes final : public MessageBoxes
{
public:
    void ShowNotice(QWidget* owner, const QString& text) override
    {
        m_real.ShowNotice(owner, text);
        std::puts("handler resumed after notice");
        std::fflush(stdout);
    }
    bool AskYesNo(const QWidget* screenOf, const QString& text, const QString& title) override
    {
        return m_real.AskYesNo(screenOf, text, title);
    }

private:
    SystemMessageBoxes m_real;
};

// The update server is not part of these runs: no reply.
class NoReplyHttpClient final : public HttpClient
{
public:
    std::optional<QByteArray> HttpGetBytes(const QByteArray&) override { return std::nullopt; }
};

// The child: the main window with real services. "notice": open the side
// windows, then close the main window while the copy notice is open.
// "signal": wait to be terminated.
int runChild(int argc, char** argv, const QByteArray& scenario)
{
    QApplication app(argc, argv);
    Settings settings = Settings::compiledIn();
    settings.urlOpener = QStringLiteral("true");
    ProcessUrlOpener opener(settings.urlOpener);
    SystemClipboard clipboard;
    ReportingMessageBoxes boxes;
    ProcessEnd end(std::chrono::milliseconds(settings.clipboardHandOverTimeoutMs));
    NoReplyHttpClient http;
    MainWindow window(settings, Services{opener, clipboard, boxes, end, http});
    BindSessionEnd([&window] { window.close(); });
    window.show();

    if (scenario == "notice") {
        QTimer::singleShot(100, &window, [&window] {
            // Every side window is open when the main window closes.
            Ui::MainWindow& ui = window.ui();
            QTest::mouseClick(ui.GameAssistLabel, Qt::LeftButton);
            QTest::mouseClick(ui.OddsLockCheck, Qt::LeftButton);
            QTest::mouseClick(ui.BlindBoxLabel, Qt::LeftButton);
            QTest::mouseClick(ui.GiftLabel, Qt::LeftButton);
            int shown = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                shown += w->isVisible() && w->windowType() == Qt::Window;
            std::printf("windows shown: %d\n", shown);
            std::fflush(stdout);
            // Once the notice runs its own loop, the user closes the main window.
            QTimer::singleShot(200, &window, [&window] { window.close(); });
            QTest::mouseClick(window.ui().CopyAddressLabel, Qt::LeftButton);
        });
    } else {
        QTimer::singleShot(100, &window, [] {
            std::puts("ready");
            std::fflush(stdout);
        });
    }
    app.exec();
    std::puts("event loop returned");
    return 3;
}

} // namespace

class TestMainWindowProcess : public QObject
{
    Q_OBJECT

private slots:
    void closingWithSideWindowsAndANoticeEndsWithCodeZero();
    void sessionEndSignalsEndWithCodeZero_data();
    void sessionEndSignalsEndWithCodeZero();

private:
    static QProcess* startChild(const QString& scenario);
};

QProcess* TestMainWindowProcess::startChild(const QString& scenario)
{
    auto* child = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child->setProcessEnvironment(env);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), scenario});
    return child;
}

void TestMainWindowProcess::closingWithSideWindowsAndANoticeEndsWithCodeZero()
{
    std::unique_ptr<QProcess> child(startChild(QStringLiteral("notice")));
    QVERIFY(child->waitForFinished(30000));
    const QByteArray output = child->readAllStandardOutput();
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QCOMPARE(child->exitCode(), 0);
    QVERIFY2(!output.contains("resumed") && !output.contains("returned"), output.constData());
    QVERIFY2(output.contains("windows shown: 4"), output.constData());
}

void TestMainWindowProcess::sessionEndSignalsEndWithCodeZero_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestMainWindowProcess::sessionEndSignalsEndWithCodeZero()
{
    QFETCH(int, signal);
    std::unique_ptr<QProcess> child(startChild(QStringLiteral("signal")));
    QByteArray output;
    while (!output.contains("ready") && child->waitForReadyRead(30000))
        output += child->readAllStandardOutput();
    QVERIFY2(output.contains("ready"), output.constData());
    ::kill(pid_t(child->processId()), signal);
    QVERIFY(child->waitForFinished(10000));
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QCOMPARE(child->exitCode(), 0);
}

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, argv[2]);
    QCoreApplication app(argc, argv);
    TestMainWindowProcess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_process.moc"
