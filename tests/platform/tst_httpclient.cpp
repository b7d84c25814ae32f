/*
 * Drives CurlHttpClient and PrefetchingHttpClient against a local HttpTestServer and checks both
 * the bytes on the wire and the value returned. Each test builds a server from a script and a
 * client with testLimits(), then fetches through addressOn(). It then inspects what the server
 * recorded: requests(), connections() or bytesSent(). A failed or empty fetch comes back as an
 * empty optional, which orNothing() turns into kNothing so every outcome compares as bytes. Proxy
 * variables are cleared once before the tests and again right after the one test that sets one.
 */
#include "platform/gbk.h"
#include "platform/httpclient.h"
#include "platform/prefetchinghttpclient.h"
#include "support/httptestserver.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QTest>
#include <QUrl>

#include <atomic>

using namespace lumora;
using namespace lumora::test;

namespace {

// Total time of one fetch in milliseconds; the slow-server test allows 1000 ms beyond it.
constexpr int kTotalMs = 2500;
// Largest body kept: a 100 MB reply comes back cut to exactly this many bytes.
constexpr qsizetype kCap = 64 * 1024;
// Redirects followed before giving up; a redirect loop is therefore asked 1 + this many times.
constexpr int kRedirects = 5;
// Marker for an empty optional; a body made of exactly these bytes would compare equal to it.
const QByteArray kNothing = "<nothing>";

QByteArray orNothing(const std::optional<QByteArray>& bytes)
{
    // Maps an absent reply to kNothing so QCOMPARE can compare and print both outcomes alike.
    return bytes ? *bytes : kNothing;
}

HttpLimits testLimits()
{
    // Limits shared by every CurlHttpClient here, in the order HttpLimits takes them; kTotalMs,
    // kCap and kRedirects are what the tests measure against.
    return {1000, kTotalMs, kCap, kRedirects};
}

QByteArray addressOn(const HttpTestServer& server, const QByteArray& path = "/softab/release.txt")
{
    // The port is fixed at 8090 instead of being read from the server, so the address reaches the
    // server only when it listens there.
    return "http://" + server.host().toLatin1() + ":8090" + path;
}

// Head lines of a request, the request line first.
QList<QByteArray> headLines(const QByteArray& head)
{
    // Example: "GET / HTTP/1.0\r\nHost: h\r\n\r\n" splits into four pieces; trimming drops each
    // trailing \r and removing empties leaves the request line and "Host: h".
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    lines.removeAll(QByteArray());
    return lines;
}

} // namespace

class HttpClientTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { clearProxyEnvironment(); }

    void asksLikeAnOldBrowserAlwaysFromTheServer()
    {
        HttpTestServer server(HttpTestServer::reply("V1.55"));
        CurlHttpClient client(testLimits());
        // The path holds GBK bytes, which the request line must carry percent-encoded byte by
        // byte; the "#part" fragment added below must not reach the server.
        const QByteArray path = "/softab/VireoLumora" + toGbk(QStringLiteral("辅助版本号")) + ".txt";
        QCOMPARE(orNothing(client.HttpGetBytes(addressOn(server, path) + "#part")), QByteArray("V1.55"));

        QCOMPARE(server.requests().size(), 1);
        const QList<QByteArray> lines = headLines(server.requests().first());
        QCOMPARE(lines.first(), QByteArray("GET /softab/VireoLumora%B8%A8%D6%FA%B0%E6%B1%BE%BA%C5.txt HTTP/1.0"));
        const QList<QByteArray> headers = lines.mid(1);
        QVERIFY(headers.contains("Host: " + server.host().toLatin1() + ":8090"));
        QVERIFY(headers.contains("Accept: */*"));
        QVERIFY(headers.contains("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"));
        QVERIFY(headers.contains("Pragma: no-cache"));
        QVERIFY(headers.contains("Cache-Control: no-cache"));
        // Names are compared in lower case, so no casing of Referer, Authorization or Cookie slips
        // through.
        for (const QByteArray& header : headers) {
            const QByteArray name = header.left(header.indexOf(':')).toLower();
            QVERIFY2(name != "referer" && name != "authorization" && name != "cookie", header.constData());
        }
    }

    void emptyAddressSendsNothing()
    {
        HttpTestServer server(HttpTestServer::reply("V1.55"));
        CurlHttpClient client(testLimits());
        QCOMPARE(orNothing(client.HttpGetBytes(QByteArray())), kNothing);
        // An address starting with "#" is all fragment, so like the empty one it yields nothing
        // and the server stays untouched.
        QCOMPARE(orNothing(client.HttpGetBytes("#" + addressOn(server))), kNothing);
        QVERIFY(server.requests().isEmpty());
    }

    void takesTheBodyWhateverHappens_data()
    {
        QTest::addColumn<HttpTestServer::Script>("script");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("ok") << HttpTestServer::reply("V1.56") << QByteArray("V1.56");
        // A 404 still hands back its body; the status code does not decide the result.
        QTest::newRow("error page") << HttpTestServer::reply("<html>Not Found</html>", 404)
                                    << QByteArray("<html>Not Found</html>");
        // An empty body counts as no reply.
        QTest::newRow("empty body") << HttpTestServer::reply("") << kNothing;
        // Eleven bytes: "V1.55", a NUL, 0x01 and "junk"; with no Content-Length the body runs
        // until the server closes, NUL and all.
        const QByteArray withNul("V1.55\0\x01junk", 11);
        QTest::newRow("until the server closes") << HttpTestServer::rawReply("HTTP/1.0 200 OK\r\n\r\n" + withNul)
                                                 << withNul;
        // Content-Length promises 100 bytes but only four arrive before the reset, and those four
        // are kept.
        QTest::newRow("reset mid-body")
            << HttpTestServer::resetAfter("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nV1.5") << QByteArray("V1.5");
        QTest::newRow("100 MB body") << HttpTestServer::hundredMegabytes('a') << QByteArray(kCap, 'a');
        // The 302 carries its own five-byte body, which is dropped in favour of the target's.
        QTest::newRow("redirected") << HttpTestServer::Script([](HttpTestServer::Connection& connection) {
            if (connection.path() == "/softab/release.txt")
                connection.send("HTTP/1.0 302 Found\r\nLocation: /moved.txt\r\nContent-Length: 5\r\n\r\nmoved");
            else
                connection.send("HTTP/1.0 200 OK\r\n\r\nV1.57");
        }) << QByteArray("V1.57");
        QTest::newRow("redirect loop") << HttpTestServer::redirectLoop() << kNothing;
        // Bytes with no HTTP status line give no reply at all.
        QTest::newRow("no status line") << HttpTestServer::rawReply("V1.56\r\n") << kNothing;
    }
    void takesTheBodyWhateverHappens()
    {
        QFETCH(HttpTestServer::Script, script);
        QFETCH(QByteArray, expected);
        HttpTestServer server(script);
        QVERIFY(server.isListening());
        CurlHttpClient client(testLimits());
        QCOMPARE(orNothing(client.HttpGetBytes(addressOn(server))), expected);
    }

    void redirectsAreFollowedALimitedNumberOfTimes()
    {
        HttpTestServer server(HttpTestServer::redirectLoop());
        CurlHttpClient client(testLimits());
        client.HttpGetBytes(addressOn(server));
        // The first request plus one per followed redirect: six with the limits here.
        QCOMPARE(server.requests().size(), 1 + kRedirects);
    }

    // The server may move the file to HTTPS. This server speaks no TLS, so
    // the handshake fails, but its second connection shows that the redirect
    // was followed.
    void redirectsMayLeadToHttps()
    {
        HttpTestServer server([](HttpTestServer::Connection& connection) {
            const QByteArray& head = connection.request();
            // Six is the length of "Host: ", so this points at the host and port the client sent,
            // which the Location repeats under https.
            const qsizetype host = head.indexOf("Host: ") + 6;
            const QByteArray secure = "https://" + head.mid(host, head.indexOf("\r\n", host) - host) + "/release.txt";
            connection.send("HTTP/1.0 302 Found\r\nLocation: " + secure + "\r\nContent-Length: 0\r\n\r\n");
        });
        CurlHttpClient client(testLimits());
        QCOMPARE(orNothing(client.HttpGetBytes(addressOn(server))), kNothing);
        // The second connection opens a TLS handshake this server cannot read, so only the first
        // counts as a request.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.connections(), 2);
    }

    // A server cannot send the fetch to a local file.
    void redirectsNeverLeadToLocalFiles()
    {
        QTemporaryFile local;
        QVERIFY(local.open());
        local.write("V1.59");
        local.flush();
        const QByteArray target = QUrl::fromLocalFile(local.fileName()).toEncoded();
        HttpTestServer server([target](HttpTestServer::Connection& connection) {
            connection.send("HTTP/1.0 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n");
        });
        CurlHttpClient client(testLimits());
        // The file holds "V1.59"; kNothing and a single request show the file: Location was
        // refused, not read.
        QCOMPARE(orNothing(client.HttpGetBytes(addressOn(server))), kNothing);
        QCOMPARE(server.requests().size(), 1);
    }

    void anEndlessBodyIsNotReadToTheEnd()
    {
        HttpTestServer server(HttpTestServer::hundredMegabytes('a'));
        CurlHttpClient client(testLimits());
        // Dereferences the reply, so a body must come back here.
        QCOMPARE(client.HttpGetBytes(addressOn(server))->size(), kCap);
        // What the kernel buffers on the way is all the server got rid of.
        QVERIFY2(server.bytesSent() < 32 * 1024 * 1024, QByteArray::number(server.bytesSent()));
    }

    void slowServersEndWithinTheTotalTime_data()
    {
        QTest::addColumn<HttpTestServer::Script>("script");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("accepts and never answers") << HttpTestServer::silent() << kNothing;
        // Only what arrives before the total time runs out is returned, here three bytes.
        QTest::newRow("one byte a second") << HttpTestServer::oneByteASecond("V1.56 and then a long, slow tail")
                                           << QByteArray("V1.");
    }
    void slowServersEndWithinTheTotalTime()
    {
        QFETCH(HttpTestServer::Script, script);
        QFETCH(QByteArray, expected);
        HttpTestServer server(script);
        CurlHttpClient client(testLimits());
        QElapsedTimer clock;
        clock.start();
        const QByteArray body = orNothing(client.HttpGetBytes(addressOn(server)));
        QVERIFY2(clock.elapsed() < kTotalMs + 1000, QByteArray::number(clock.elapsed()));
        QCOMPARE(body, expected);
    }

    void goesThroughTheEnvironmentsProxy()
    {
        HttpTestServer proxy(HttpTestServer::reply("V1.58"));
        // Set before the client is built; the host in the address below is a name only the proxy
        // ever sees.
        qputenv("http_proxy", "http://" + proxy.host().toLatin1() + ":8090");
        CurlHttpClient client(testLimits());
        const auto body = client.HttpGetBytes("http://update.lumora.example:8090/softab/release.txt");
        // Cleared before the comparisons, since a failing QCOMPARE returns at once and would leave
        // the proxy set for later tests.
        clearProxyEnvironment();
        QCOMPARE(orNothing(body), QByteArray("V1.58"));
        QCOMPARE(proxy.requests().size(), 1);
        // Through a proxy the request line carries the full address, not just the path.
        QCOMPARE(headLines(proxy.requests().first()).first(),
                 QByteArray("GET http://update.lumora.example:8090/softab/release.txt HTTP/1.0"));
    }

    // The GET goes out at once, the same on the wire as any other. Asking
    // for its address waits for it and takes its reply; asking again, or for
    // another address, is a GET of its own.
    void prefetchesOneGetAndHandsItOver()
    {
        std::atomic<bool> asked = false;
        HttpTestServer server([&asked](HttpTestServer::Connection& connection) {
            // Holds the reply back in 10 ms steps until the test asks, so the prefetch is still in
            // flight when HttpGetBytes is called; the loop also ends when pause returns false.
            while (!asked && connection.pause(10)) {
            }
            connection.send("HTTP/1.0 200 OK\r\n\r\n" + connection.path());
        });
        CurlHttpClient curl(testLimits());
        const QByteArray address = addressOn(server);
        PrefetchingHttpClient client(curl, address);
        // Waits for the prefetched GET to reach the server before anything is asked.
        QTRY_COMPARE(server.requests().size(), 1);

        asked = true;
        QCOMPARE(orNothing(client.HttpGetBytes(address)), QByteArray("/softab/release.txt"));
        // Still one request: the reply of the GET already sent was handed over.
        QCOMPARE(server.requests().size(), 1);

        QCOMPARE(orNothing(client.HttpGetBytes(addressOn(server, "/other.txt"))), QByteArray("/other.txt"));
        QCOMPARE(orNothing(client.HttpGetBytes(address)), QByteArray("/softab/release.txt"));
        QCOMPARE(orNothing(curl.HttpGetBytes(address)), QByteArray("/softab/release.txt"));
        const QList<QByteArray> requests = server.requests();
        QCOMPARE(requests.size(), 4);
        // The prefetched GET and a plain CurlHttpClient GET are byte for byte the same request.
        QCOMPARE(requests[0], requests[3]);
    }

    // Nobody asks: the client waits for its GET when it goes, which went out
    // once. An empty address sends nothing.
    void aPrefetchNobodyTakesEndsWithTheClient()
    {
        HttpTestServer server(HttpTestServer::reply("V1.56"));
        CurlHttpClient curl(testLimits());
        {
            PrefetchingHttpClient client(curl, addressOn(server));
        }
        // Leaving the scope waited for the untaken GET, which reached the server exactly once.
        QCOMPARE(server.requests().size(), 1);
        {
            PrefetchingHttpClient client(curl, QByteArray());
            QCOMPARE(orNothing(client.HttpGetBytes(QByteArray())), kNothing);
        }
        QCOMPARE(server.requests().size(), 1);
    }
};

// Runs without a GUI application, since no test here builds widgets.
QTEST_GUILESS_MAIN(HttpClientTest)
#include "tst_httpclient.moc"
