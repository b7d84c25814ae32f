#include "releasechecksupport.h"

#include "app/mainwindow.h"
#include "desktop/httpclient.h"
#include "desktop/messageboxes.h"
#include "desktop/prefetchinghttpclient.h"
#include "release/releaseaddress.h"
#include "settings/fetchlimits.h"
#include "support/fakeservices.h"
#include "support/httptestserver.h"
#include "support/shortfetchlimits.h"

#include "ui_mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <atomic>

using namespace lumora;
using namespace lumora::test;

namespace {

const QByteArray kRequestLine = "GET /softab/VireoLumora%B8%A8%D6%FA%B0%E6%B1%BE%BA%C5.txt HTTP/1.0";

Settings settingsFor(const QString& updateHost)
{
    Settings s = Settings::compiledIn();
    s.updateHost = updateHost;
    return s;
}

// A run of the program with these settings and fetch bounds: the main window
// as it comes up after the real fetch, and how long the fetch held it.
struct Run
{
    explicit Run(const QString& updateHost, MessageBoxes* messageBoxes = nullptr)
        : Run(settingsFor(updateHost), kShortFetchLimits, messageBoxes)
    {
    }
    Run(const Settings& runSettings, const HttpLimits& limits, MessageBoxes* messageBoxes)
        : settings(runSettings)
        , http(limits)
    {
        Services services = fs.services();
        Services withRealFetch{services.urlOpener, services.clipboard,
                               messageBoxes ? *messageBoxes : services.messageBoxes, services.programEnd, http};
        QElapsedTimer clock;
        clock.start();
        window = std::make_unique<MainWindow>(settings, withRealFetch);
        startUpMs = clock.elapsed();
        window->show();
    }

    Ui::MainWindow& ui() { return window->ui(); }
    QString fetched() { return ui().FetchedVersionBox->text(); }
    void tick() { tickUpdateTimer(*window); }
    void press() { QTest::mouseClick(ui().UpdateLabel, Qt::LeftButton); }
    QList<FakeMessageBoxes::Shown>& shown() { return fs.messageBoxes.shown; }

    Settings settings;
    FakeServices fs;
    CurlHttpClient http;
    std::unique_ptr<MainWindow> window;
    qint64 startUpMs = 0;
};

// Passes the window's fetch on, noting that it was asked for and whether a
// main window was on the screen by the time the reply came back.
class WatchedHttpClient final : public HttpClient
{
public:
    WatchedHttpClient(HttpClient& inner, std::atomic<bool>& asked)
        : m_inner(inner)
        , m_asked(asked)
    {
    }
    std::optional<QByteArray> HttpGetBytes(const QByteArray& address) override
    {
        m_asked = true;
        std::optional<QByteArray> bytes = m_inner.HttpGetBytes(address);
        for (QWidget* w : QApplication::topLevelWidgets())
            shownBeforeTheReply |= qobject_cast<MainWindow*>(w) && w->isVisible();
        return bytes;
    }
    bool shownBeforeTheReply = false;

private:
    HttpClient& m_inner;
    std::atomic<bool>& m_asked;
};

// The server saw this many requests, each of them the release text's.
void verifyRequests(const HttpTestServer& server, int count = 1)
{
    QCOMPARE(server.requests().size(), count);
    for (const QByteArray& head : server.requests()) {
        QVERIFY2(head.startsWith(kRequestLine + "\r\n"), head.constData());
        QVERIFY(head.contains("\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"));
        QVERIFY(head.contains("\r\nAccept: */*\r\n"));
        QVERIFY(head.contains("\r\nHost: " + server.host().toLatin1() + ":8090\r\n"));
    }
}

// The release text's address has port 8090, so these servers take it.
constexpr HttpTestServer::Port kReleasePort = HttpTestServer::Port::Release;

} // namespace

class ReleaseFetchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        clearProxyEnvironment();
        // Held for the whole run, so that no other session takes the port
        // between two tests.
        m_releasePort.emplace();
        QVERIFY2(m_releasePort->isHeld(), qPrintable(m_releasePort->failure()));
    }

    void checksAgainstTheServersText_data()
    {
        QTest::addColumn<HttpTestServer::Script>("script");  // none: no server
        QTest::addColumn<QString>("fetched");
        QTest::addColumn<bool>("differs");

        QTest::newRow("same") << HttpTestServer::reply("V1.55") << QStringLiteral("V1.55") << false;
        QTest::newRow("higher") << HttpTestServer::reply("V1.56") << QStringLiteral("V1.56") << true;
        QTest::newRow("lower") << HttpTestServer::reply("V1.54") << QStringLiteral("V1.54") << true;
        QTest::newRow("line end") << HttpTestServer::reply("V1.55\r\n") << QStringLiteral("V1.55\r\n") << true;
        QTest::newRow("NUL and garbage") << HttpTestServer::reply(QByteArray("V1.55\0\xFF\xFE garbage", 14))
                                         << QStringLiteral("V1.55") << false;
        QTest::newRow("no server") << HttpTestServer::Script() << QString() << true;
        const QByteArray page = "<html><body><h1>404 Not Found</h1></body></html>";
        QTest::newRow("404 page") << HttpTestServer::reply(page, 404) << QString::fromLatin1(page) << true;
        const QByteArray rich = "<b>x</b><img src=http://127.0.0.1/x.png>";
        QTest::newRow("rich-text look") << HttpTestServer::reply(rich) << QString::fromLatin1(rich) << true;
    }
    void checksAgainstTheServersText()
    {
        QFETCH(HttpTestServer::Script, script);
        QFETCH(QString, fetched);
        QFETCH(bool, differs);
        std::optional<HttpTestServer> server;
        std::optional<RefusingHost> nobody;
        if (script) {
            server.emplace(script, kReleasePort);
            LUMORA_VERIFY_LISTENING(*server);
        } else {
            nobody.emplace();
            LUMORA_VERIFY_LISTENING(*nobody);
        }
        Run run(server ? server->host() : nobody->host());
        if (server)
            verifyRequests(*server);
        QCOMPARE(run.fetched(), fetched);

        // Ticks come only while the timer runs.
        run.fs.messageBoxes.answers = {false, false};
        for (int i = 0; i < 3 && run.window->UpdateTimer().isActive(); ++i)
            run.tick();
        run.press();
        if (differs) {
            QCOMPARE(run.shown().size(), 2);
            verifyUpdatePrompt(run.shown()[0], fetched);
            verifyUpdatePrompt(run.shown()[1], fetched);
        } else {
            QCOMPARE(run.shown().size(), 1);
            QCOMPARE(run.shown()[0].kind, FakeMessageBoxes::Shown::Notice);
            QCOMPARE(run.shown()[0].text, QStringLiteral("已经最新版本！") + fetched);
        }
        QCOMPARE(run.window->UpdateTimer().isActive(), !differs);
        if (server)
            QCOMPARE(server->requests().size(), 1);
    }

    // As the program starts: the GET goes out before the window is built,
    // once, the same request as ever. The window's start-up waits for its
    // reply, which lands in the fetched box, and nothing shows before it.
    void theStartWaitsForTheFetchBegunBeforeIt_data()
    {
        QTest::addColumn<bool>("listening");  // false: no server
        QTest::addColumn<bool>("answers");    // false: accepts and never answers
        QTest::addColumn<QString>("fetched");

        QTest::newRow("slow reply") << true << true << QStringLiteral("V1.56");
        QTest::newRow("never answers") << true << false << QString();
        QTest::newRow("no server") << false << false << QString();
    }
    void theStartWaitsForTheFetchBegunBeforeIt()
    {
        QFETCH(bool, listening);
        QFETCH(bool, answers);
        QFETCH(QString, fetched);
        // The reply leaves only once the window's start-up has asked for it.
        std::atomic<bool> asked = false;
        std::optional<HttpTestServer> server;
        std::optional<RefusingHost> nobody;
        if (listening)
            server.emplace(
                [&asked, answers](HttpTestServer::Connection& connection) {
                    while ((!answers || !asked) && connection.pause(10)) {
                    }
                    HttpTestServer::reply("V1.56")(connection);
                },
                kReleasePort);
        else
            nobody.emplace();
        const Settings settings = settingsFor(server ? server->host() : nobody->host());

        const CurlLibrary library;
        PrefetchedGet prefetched(ReleaseTextAddress(settings.updateHost.toUtf8().constData()), kShortFetchLimits);
        CurlHttpClient curl(kShortFetchLimits);
        PrefetchingHttpClient prefetch(curl, prefetched);
        if (server) {
            QTRY_COMPARE(server->requests().size(), 1);
            verifyRequests(*server);
        }
        WatchedHttpClient http(prefetch, asked);
        FakeServices fs;
        const Services fakes = fs.services();
        MainWindow window(settings, Services{fakes.urlOpener, fakes.clipboard, fakes.messageBoxes, fakes.programEnd, http});
        QVERIFY(asked);
        QVERIFY(!http.shownBeforeTheReply);
        QCOMPARE(window.ui().FetchedVersionBox->text(), fetched);
        window.show();

        // The checks compare the boxes; nothing is fetched again.
        fs.messageBoxes.answers = {false, false};
        tickUpdateTimer(window);
        QTest::mouseClick(window.ui().UpdateLabel, Qt::LeftButton);
        QCOMPARE(fs.messageBoxes.shown.size(), 2);
        verifyUpdatePrompt(fs.messageBoxes.shown[1], fetched);
        if (server)
            QCOMPARE(server->requests().size(), 1);
    }

    // Whatever the server does, the window comes up within the total time
    // of the fetch, with what was read by then. The server has seen the
    // request, and the start took at least as long as the server held it.
    void hostileServersCannotHoldTheStart_data()
    {
        QTest::addColumn<HttpTestServer::Script>("script");
        QTest::addColumn<QString>("fetched");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("atLeastMs");

        QTest::newRow("accepts and never answers")
            << HttpTestServer::silent() << QString() << 1 << kShortTotalTimeoutMs - 100;
        QTest::newRow("one byte a second") << HttpTestServer::oneByteASecond("V1.55 at last") << QStringLiteral("V1.")
                                           << 1 << kShortTotalTimeoutMs - 100;
        QTest::newRow("redirect loop") << HttpTestServer::redirectLoop() << QString() << 1 + kShortMaxRedirects << 0;
        QTest::newRow("100 MB body") << HttpTestServer::hundredMegabytes('9') << QString(kShortMaxBytes, '9') << 1 << 0;
        QTest::newRow("reset mid-body") << HttpTestServer::resetAfter("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nV1.")
                                        << QStringLiteral("V1.") << 1 << 290;
        QTest::newRow("invalid GBK") << HttpTestServer::reply("V1.55\xFF") << QStringLiteral("V1.55\uFFFD") << 1 << 0;
        QTest::newRow("no status line") << HttpTestServer::rawReply("V1.55") << QString() << 1 << 0;
    }
    void hostileServersCannotHoldTheStart()
    {
        QFETCH(HttpTestServer::Script, script);
        QFETCH(QString, fetched);
        QFETCH(int, requests);
        QFETCH(int, atLeastMs);
        HttpTestServer server(script, kReleasePort);
        LUMORA_VERIFY_LISTENING(server);
        Run run(server.host());
        verifyRequests(server, requests);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(run.startUpMs >= atLeastMs, QByteArray::number(run.startUpMs));
        QVERIFY2(run.startUpMs < kShortTotalTimeoutMs + 1500, QByteArray::number(run.startUpMs));
        QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
        QCOMPARE(run.fetched(), fetched);

        run.fs.messageBoxes.answers = {false};
        run.tick();
        QCOMPARE(run.shown().size(), 1);
        verifyUpdatePrompt(run.shown()[0], fetched);
    }

    // The bounds the program is built with hold too: a server that never
    // answers keeps the window from showing for the total time, no longer.
    // The timer's tick, overdue by then, comes as soon as the window shows.
    void theBuiltInBoundHoldsTheStart()
    {
        HttpTestServer server(HttpTestServer::silent(), kReleasePort);
        LUMORA_VERIFY_LISTENING(server);
        Run run(settingsFor(server.host()), kCompiledFetchLimits, nullptr);
        verifyRequests(server);
        QVERIFY2(run.startUpMs >= kCompiledFetchLimits.totalTimeoutMs - 100, QByteArray::number(run.startUpMs));
        QVERIFY2(run.startUpMs < kCompiledFetchLimits.totalTimeoutMs + 1500, QByteArray::number(run.startUpMs));
        QCOMPARE(run.fetched(), QString());

        run.fs.messageBoxes.answers = {false};
        QTRY_COMPARE_WITH_TIMEOUT(run.shown().size(), 1, 1000);
        verifyUpdatePrompt(run.shown()[0], QString());
        QVERIFY(!run.window->UpdateTimer().isActive());
    }

    // The real message box shows a release text that looks like markup as
    // the characters it is.
    void thePromptShowsTheTextLiterally()
    {
        const QString rich = QStringLiteral("<b>x</b><img src=http://127.0.0.1/x.png>");
        HttpTestServer server(HttpTestServer::reply(rich.toLatin1()), kReleasePort);
        LUMORA_VERIFY_LISTENING(server);
        SystemMessageBoxes boxes;
        Run run(server.host(), &boxes);
        QCOMPARE(run.fetched(), rich);

        QString text, title, defaultButton;
        Qt::TextFormat format = Qt::RichText;
        Qt::WindowModality modality = Qt::NonModal;
        bool answered = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible())
                    continue;
                text = box->text();
                title = box->windowTitle();
                format = box->textFormat();
                modality = box->windowModality();
                defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == QStringLiteral("否")) {
                        button->click();
                        answered = true;
                    }
            }
        });
        poll.start(20);
        QTimer::singleShot(10000, &poll, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    box->reject();
        });
        run.press();
        poll.stop();

        QVERIFY(answered);
        QCOMPARE(text, QStringLiteral("有新版本可升级！") + rich);
        QCOMPARE(title, QStringLiteral("版本更新") + rich);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(modality, Qt::ApplicationModal);
        QCOMPARE(defaultButton, QStringLiteral("是"));
        QVERIFY(run.fs.urlOpener.opened.isEmpty());
    }

private:
    std::optional<ReleasePortLock> m_releasePort;
};

QTEST_MAIN(ReleaseFetchTest)
#include "tst_releasefetch.moc"
