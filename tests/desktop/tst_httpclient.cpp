/*
 * Tests the HTTP GET clients against a local HttpTestServer whose scripts reply, stall, redirect
 * or misbehave. CurlHttpClient::HttpGetBytes returns an optional body, which is absent on failure
 * and on an empty body. The tests check the shape of its requests, its redirect count and allowed
 * schemes, the size and time limits of kShortFetchLimits, and the proxies it takes from the
 * environment. PrefetchedGet starts one GET on a thread of its own as soon as it is built;
 * PrefetchingHttpClient hands that reply to the first request for the same address and sends every
 * other request through the wrapped client.
 */
#include "desktop/gbk.h"
#include "desktop/httpclient.h"
#include "desktop/prefetchinghttpclient.h"
#include "support/httptestserver.h"
#include "support/shortfetchlimits.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QTest>
#include <QUrl>

#include <atomic>

using namespace lumora;
using namespace lumora::test;

namespace {

// orNothing turns an absent result into this marker, so that a single QByteArray comparison covers
// both a body and no result.
const QByteArray kNothing = "<nothing>";

QByteArray orNothing(const std::optional<QByteArray>& bytes)
{
    return bytes ? *bytes : kNothing;
}

// The default path is the one the paths columns of the data rows expect.
QByteArray addressOn(const HttpTestServer& server, const QByteArray& path = "/softab/release.txt")
{
    return server.origin() + path;
}

// The request line's target of each request the server saw, in order.
QByteArrayList requestPaths(const HttpTestServer& server)
{
    QByteArrayList paths;
    // Takes the text between the first and second spaces of the request line; value(1) gives an
    // empty array for a line with no space instead of indexing out of range.
    for (const QByteArray& head : server.requests())
        paths += head.left(head.indexOf("\r\n")).split(' ').value(1);
    return paths;
}

// Head lines of a request, the request line first.
QList<QByteArray> headLines(const QByteArray& head)
{
    // Splitting on '\n' and trimming each line removes the '\r' of CRLF; the blank line that ends
    // the head is then removed along with any other empty line.
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    lines.removeAll(QByteArray());
    return lines;
}

} // namespace

// Holds no state: each slot builds its own server and client, so no test depends on another.
class HttpClientTest : public QObject
{
    Q_OBJECT

private slots:
    // Proxy variables inherited from the machine would send every GET somewhere else, so they are
    // cleared before any test runs.
    void initTestCase() { clearProxyEnvironment(); }

    void asksLikeAnOldBrowserAlwaysFromTheServer()
    {
        HttpTestServer server(HttpTestServer::reply("V1.55"));
        LUMORA_VERIFY_LISTENING(server);
        CurlHttpClient client(kShortFetchLimits);
        // The path holds GBK-encoded bytes, not UTF-8, so the request line must carry exactly
        // those bytes, percent-encoded.
        const QByteArray path = "/softab/VireoLumora" + toGbk(QStringLiteral("辅助版本号")) + ".txt";
        // "#part" is a fragment, and the request line below shows that it never reaches the
        // server.
        QCOMPARE(orNothing(client.HttpGetBytes(addressOn(server, path) + "#part")), QByteArray("V1.55"));

        QCOMPARE(server.requests().size(), 1);
        const QList<QByteArray> lines = headLines(server.requests().first());
        // The request uses HTTP/1.0, each GBK byte appears as one %XX, and the fragment is gone.
        QCOMPARE(lines.first(), QByteArray("GET /softab/VireoLumora%B8%A8%D6%FA%B0%E6%B1%BE%BA%C5.txt HTTP/1.0"));
        const QList<QByteArray> headers = lines.mid(1);
        QVERIFY(headers.contains("Host: " + server.host().toLatin1() + ':' + QByteArray::number(server.port())));
        QVERIFY(headers.contains("Accept: */*"));
        QVERIFY(headers.contains("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"));
        QVERIFY(headers.contains("Pragma: no-cache"));
        QVERIFY(headers.contains("Cache-Control: no-cache"));
        // No header may carry a referrer, credentials or cookies, whatever the case of its name.
        for (const QByteArray& header : headers) {
            const QByteArray name = header.left(header.indexOf(':')).toLower();
            QVERIFY2(name != "referer" && name != "authorization" && name != "cookie", header.constData());
        }
    }

    void emptyAddressSendsNothing()
    {
        HttpTestServer server(HttpTestServer::reply("V1.55"));
        LUMORA_VERIFY_LISTENING(server);
        CurlHttpClient client(kShortFetchLimits);
        // An empty address, or one that is all fragment, gives no result and opens no connection.
        QCOMPARE(orNothing(client.HttpGetBytes(QByteArray())), kNothing);
        QCOMPARE(orNothing(client.HttpGetBytes("#" + addressOn(server))), kNothing);
        QVERIFY(server.requests().isEmpty());
    }

    void takesTheBodyWhateverHappens_data()
    {
        QTest::addColumn<HttpTestServer::Script>("script");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArrayList>("paths");  // the requests the server saw

        const QByteArrayList once{"/softab/release.txt"};
        QTest::newRow("ok") << HttpTestServer::reply("V1.56") << QByteArray("V1.56") << once;
        // The status code is not checked: a 404 page is returned as the body like any other.
        QTest::newRow("error page") << HttpTestServer::reply("<html>Not Found</html>", 404)
                                    << QByteArray("<html>Not Found</html>") << once;
        // An empty body gives no result, the same as a failure.
        QTest::newRow("empty body") << HttpTestServer::reply("") << kNothing << once;
        // Eleven bytes: "V1.55", a NUL, 0x01 and "junk". The explicit length keeps the NUL in the
        // array, and the whole array must come back, so the body is never treated as a C string.
        const QByteArray withNul("V1.55\0\x01junk", 11);
        QTest::newRow("until the server closes") << HttpTestServer::rawReply("HTTP/1.0 200 OK\r\n\r\n" + withNul)
                                                 << withNul << once;
        // The server promises 100 bytes, sends 4 and then resets the connection; those 4 bytes are
        // still the result.
        QTest::newRow("reset mid-body")
            << HttpTestServer::resetAfter("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nV1.5") << QByteArray("V1.5")
            << once;
        // The body is cut at kShortMaxBytes, and the prefix read up to that point is returned
        // rather than thrown away.
        QTest::newRow("100 MB body")
            << HttpTestServer::hundredMegabytes('a') << QByteArray(kShortMaxBytes, 'a') << once;
        // The 302's own five-byte body is discarded; only the final reply is returned, and the
        // server sees both paths.
        QTest::newRow("redirected") << HttpTestServer::Script([](HttpTestServer::Connection& connection) {
            if (connection.path() == "/softab/release.txt")
                connection.send("HTTP/1.0 302 Found\r\nLocation: /moved.txt\r\nContent-Length: 5\r\n\r\nmoved");
            else
                connection.send("HTTP/1.0 200 OK\r\n\r\nV1.57");
        }) << QByteArray("V1.57") << QByteArrayList{"/softab/release.txt", "/moved.txt"};
        // The first request plus kShortMaxRedirects redirects makes kShortMaxRedirects + 1
        // identical requests, after which the loop gives no result.
        QByteArrayList loop;
        for (int i = 0; i <= kShortMaxRedirects; ++i)
            loop += "/softab/release.txt";
        QTest::newRow("redirect loop") << HttpTestServer::redirectLoop() << kNothing << loop;
        // Text with no HTTP status line gives no result, even though bytes arrived.
        QTest::newRow("no status line") << HttpTestServer::rawReply("V1.56\r\n") << kNothing << once;
    }
    void takesTheBodyWhateverHappens()
    {
        QFETCH(HttpTestServer::Script, script);
        QFETCH(QByteArray, expected);
        QFETCH(QByteArrayList, paths);
        HttpTestServer server(script);
        LUMORA_VERIFY_LISTENING(server);
        CurlHttpClient client(kShortFetchLimits);
        QCOMPARE(orNothing(client.HttpGetBytes(addressOn(server))), expected);
        QCOMPARE(requestPaths(server), paths);
    }

    void redirectsAreFollowedALimitedNumberOfTimes()
    {
        HttpTestServer server(HttpTestServer::redirectLoop());
        LUMORA_VERIFY_LISTENING(server);
        CurlHttpClient client(kShortFetchLimits);
        client.HttpGetBytes(addressOn(server));
        QCOMPARE(server.requests().size(), 1 + kShortMaxRedirects);
    }

    // The server may move the file to HTTPS. This server speaks no TLS, so
    // the handshake fails, but its second connection shows that the redirect
    // was followed.
    void redirectsMayLeadToHttps()
    {
        HttpTestServer server([](HttpTestServer::Connection& connection) {
            const QByteArray& head = connection.request();
            // Builds the HTTPS address from this request's Host header, so the TLS attempt comes
            // back to this same server; the +6 skips "Host: ".
            const qsizetype host = head.indexOf("Host: ") + 6;
            const QByteArray secure = "https://" + head.mid(host, head.indexOf("\r\n", host) - host) + "/release.txt";
            connection.send("HTTP/1.0 302 Found\r\nLocation: " + secure + "\r\nContent-Length: 0\r\n\r\n");
        });
        LUMORA_VERIFY_LISTENING(server);
        CurlHttpClient client(kShortFetchLimits);
        QCOMPARE(orNothing(client.HttpGetBytes(addressOn(server))), kNothing);
        // One request but two connections: the second connection is the TLS attempt, which never
        // becomes a request the server can record.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.connections(), 2);
    }

    // A server cannot send the fetch to a local file, nor to any protocol
    // but HTTP and HTTPS. libcurl itself refuses to follow a redirect to a
    // file, but would follow one to FTP: there a listener records whether
    // anyone came.
    void redirectsStayOnTheWeb_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("local file") << QStringLiteral("file");
        QTest::newRow("ftp on loopback") << QStringLiteral("ftp");
    }
    void redirectsStayOnTheWeb()
    {
        QFETCH(QString, scheme);
        // The file exists and holds text, so following a file redirect would have returned that
        // text.
        QTemporaryFile local;
        QVERIFY(local.open());
        local.write("V1.59");
        local.flush();
        ConnectionRecorder ftp;
        LUMORA_VERIFY_LISTENING(ftp);
        const QByteArray target = scheme == u"file" ? QUrl::fromLocalFile(local.fileName()).toEncoded()
                                                    : "ftp://127.0.0.1:" + QByteArray::number(ftp.port()) + "/V1.59";
        HttpTestServer server([target](HttpTestServer::Connection& connection) {
            connection.send("HTTP/1.0 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n");
        });
        LUMORA_VERIFY_LISTENING(server);
        CurlHttpClient client(kShortFetchLimits);
        QCOMPARE(orNothing(client.HttpGetBytes(addressOn(server))), kNothing);
        QCOMPARE(server.requests().size(), 1);
        QVERIFY2(!ftp.wasConnected(), "the redirect to FTP was followed");
    }

    void anEndlessBodyIsNotReadToTheEnd()
    {
        HttpTestServer server(HttpTestServer::hundredMegabytes('a'));
        LUMORA_VERIFY_LISTENING(server);
        CurlHttpClient client(kShortFetchLimits);
        // The result is exactly kShortMaxBytes long, however much the server offered.
        QCOMPARE(client.HttpGetBytes(addressOn(server))->size(), kShortMaxBytes);
        // What the kernel buffers on the way is all the server got rid of.
        QVERIFY2(server.bytesSent() < 32 * 1024 * 1024, QByteArray::number(server.bytesSent()));
        QCOMPARE(server.requests().size(), 1);
    }

    // Both hold the fetch until the total time is up, and not much longer.
    void slowServersEndWithinTheTotalTime_data()
    {
        QTest::addColumn<HttpTestServer::Script>("script");
        QTest::addColumn<QByteArray>("expected");

        // No bytes ever arrive, so the fetch ends at the total limit with no result.
        QTest::newRow("accepts and never answers") << HttpTestServer::silent() << kNothing;
        // Only the bytes that arrived before the total time ran out are returned, and they are
        // kept rather than dropped.
        QTest::newRow("one byte a second") << HttpTestServer::oneByteASecond("V1.56 and then a long, slow tail")
                                           << QByteArray("V1.");
    }
    void slowServersEndWithinTheTotalTime()
    {
        QFETCH(HttpTestServer::Script, script);
        QFETCH(QByteArray, expected);
        HttpTestServer server(script);
        LUMORA_VERIFY_LISTENING(server);
        CurlHttpClient client(kShortFetchLimits);
        QElapsedTimer clock;
        clock.start();
        const QByteArray body = orNothing(client.HttpGetBytes(addressOn(server)));
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(requestPaths(server), QByteArrayList{"/softab/release.txt"});
        // The lower bound allows 100 ms of slack and the upper bound one second: the fetch neither
        // gives up early nor runs far past its limit.
        QVERIFY2(elapsed >= kShortTotalTimeoutMs - 100, QByteArray::number(elapsed));
        QVERIFY2(elapsed < kShortTotalTimeoutMs + 1000, QByteArray::number(elapsed));
        QCOMPARE(body, expected);
    }

    void goesThroughTheEnvironmentsProxy()
    {
        HttpTestServer proxy(HttpTestServer::reply("V1.58"));
        LUMORA_VERIFY_LISTENING(proxy);
        // The lower-case variable is set before the client is built and cleared once the GET is
        // done.
        qputenv("http_proxy", proxy.origin());
        CurlHttpClient client(kShortFetchLimits);
        const auto body = client.HttpGetBytes("http://update.lumora.example:8090/softab/release.txt");
        clearProxyEnvironment();
        QCOMPARE(orNothing(body), QByteArray("V1.58"));
        QCOMPARE(proxy.requests().size(), 1);
        // Through a proxy, the request line carries the full absolute address rather than just the
        // path.
        QCOMPARE(headLines(proxy.requests().first()).first(),
                 QByteArray("GET http://update.lumora.example:8090/softab/release.txt HTTP/1.0"));
    }

    // The proxies are taken from the environment as libcurl takes them.
    void takesTheProxiesAsLibcurlDoes_data()
    {
        QTest::addColumn<QByteArrayList>("variables"); // NAME=value
        QTest::addColumn<QByteArray>("http");
        QTest::addColumn<QByteArray>("https");
        QTest::addColumn<QByteArray>("noProxy");

        QTest::newRow("none") << QByteArrayList() << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("one for each scheme")
            << QByteArrayList{"http_proxy=p1:3128", "https_proxy=p2:3128", "no_proxy=.example"}
            << QByteArray("p1:3128") << QByteArray("p2:3128") << QByteArray(".example");
        // An upper-case HTTP_PROXY is ignored for http, while HTTPS_PROXY and NO_PROXY are still
        // taken.
        QTest::newRow("HTTP_PROXY never, the others in upper case too")
            << QByteArrayList{"HTTP_PROXY=p1:3128", "HTTPS_PROXY=p2:3128", "NO_PROXY=.example"} << QByteArray()
            << QByteArray("p2:3128") << QByteArray(".example");
        // When both spellings are set, the lower-case variable wins, for the proxies and for
        // no_proxy alike.
        QTest::newRow("lower case first")
            << QByteArrayList{"https_proxy=p1:3128", "HTTPS_PROXY=p2:3128", "no_proxy=a", "NO_PROXY=b"}
            << QByteArray() << QByteArray("p1:3128") << QByteArray("a");
        // all_proxy fills in only for http, because https has its own; the lower-case all_proxy
        // beats ALL_PROXY.
        QTest::newRow("all_proxy for the schemes without one")
            << QByteArrayList{"https_proxy=p1:3128", "all_proxy=p2:3128", "ALL_PROXY=p3:3128"}
            << QByteArray("p2:3128") << QByteArray("p1:3128") << QByteArray();
        QTest::newRow("ALL_PROXY") << QByteArrayList{"ALL_PROXY=p3:3128"} << QByteArray("p3:3128")
                                   << QByteArray("p3:3128") << QByteArray();
        // Each empty variable falls through to the next candidate: all_proxy for both schemes, and
        // NO_PROXY after the empty no_proxy.
        QTest::newRow("an empty variable counts as unset")
            << QByteArrayList{"http_proxy=", "https_proxy=", "all_proxy=p2:3128", "no_proxy=", "NO_PROXY=b"}
            << QByteArray("p2:3128") << QByteArray("p2:3128") << QByteArray("b");
    }
    void takesTheProxiesAsLibcurlDoes()
    {
        QFETCH(QByteArrayList, variables);
        QFETCH(QByteArray, http);
        QFETCH(QByteArray, https);
        QFETCH(QByteArray, noProxy);
        for (const QByteArray& variable : variables)
            qputenv(variable.left(variable.indexOf('=')).constData(), variable.mid(variable.indexOf('=') + 1));
        // The variables are cleared before the fields are compared, so matching values show that
        // FromEnvironment copied them rather than pointing into the environment.
        const HttpProxies proxies = HttpProxies::FromEnvironment();
        clearProxyEnvironment();
        QCOMPARE(QByteArray(proxies.http.data()), http);
        QCOMPARE(QByteArray(proxies.https.data()), https);
        QCOMPARE(QByteArray(proxies.noProxy.data()), noProxy);
    }

    // Each request of a redirected GET goes through the proxy for its own
    // scheme: an HTTPS proxy is asked to connect to the secure host.
    void redirectsGoThroughTheProxyOfTheirScheme()
    {
        HttpTestServer httpProxy([](HttpTestServer::Connection& connection) {
            connection.send("HTTP/1.0 302 Found\r\nLocation: https://secure.lumora.example/release.txt\r\n"
                            "Content-Length: 0\r\n\r\n");
        });
        LUMORA_VERIFY_LISTENING(httpProxy);
        HttpTestServer httpsProxy(HttpTestServer::reply("no tunnel", 403));
        LUMORA_VERIFY_LISTENING(httpsProxy);
        qputenv("http_proxy", httpProxy.origin());
        qputenv("https_proxy", httpsProxy.origin());
        CurlHttpClient client(kShortFetchLimits);
        // Cleared after the client is built and before the GET, so the client must have taken both
        // proxies when it was constructed.
        clearProxyEnvironment();
        QCOMPARE(orNothing(client.HttpGetBytes("http://update.lumora.example:8090/softab/release.txt")), kNothing);
        QCOMPARE(httpProxy.requests().size(), 1);
        QCOMPARE(httpsProxy.requests().size(), 1);
        // For HTTPS the client asks the proxy to tunnel with CONNECT to the redirect's host on
        // port 443; the proxy's 403 refusal ends the fetch with no result.
        QVERIFY2(httpsProxy.requests().first().startsWith("CONNECT secure.lumora.example:443 "),
                 httpsProxy.requests().first().constData());
    }

    // The program's start changes the environment while the GET runs on its
    // own thread (Qt's start removes a variable). The GET read its proxy
    // before its thread started: the redirect, a connection of its own
    // under HTTP/1.0, still goes through the proxy after the variable has gone.
    void aRedirectGoesThroughTheProxyReadBeforeTheThreadStarted()
    {
        const QByteArray address = "http://update.lumora.example:8090/softab/release.txt";
        std::atomic<bool> removed = false;
        HttpTestServer proxy([&](HttpTestServer::Connection& connection) {
            if (connection.path() != address) {
                connection.send("HTTP/1.0 200 OK\r\n\r\nV1.60");
                return;
            }
            // Holds back the redirect until the test has removed the variable; the loop also ends
            // as soon as pause returns false.
            while (!removed && connection.pause(10)) {
            }
            connection.send("HTTP/1.0 302 Found\r\nLocation: http://moved.lumora.example/release.txt\r\n"
                            "Content-Length: 0\r\n\r\n");
        });
        LUMORA_VERIFY_LISTENING(proxy);
        qputenv("http_proxy", proxy.origin());
        // No CurlHttpClient exists in this test, so a CurlLibrary is held for as long as the
        // prefetch runs.
        const CurlLibrary library;
        PrefetchedGet prefetched(OwnedBytes(address.constData(), size_t(address.size())), kShortFetchLimits);
        // The GET went out on construction; this waits until the proxy has seen it before the
        // variable is removed.
        QTRY_COMPARE(proxy.requests().size(), 1);
        clearProxyEnvironment();
        removed = true;

        // Take waits for the result: "V1.60" is the reply to the redirect, which went through the
        // same proxy after the variable was gone.
        QCOMPARE(QByteArray(prefetched.Take().data()), QByteArray("V1.60"));
        QCOMPARE(requestPaths(proxy), (QByteArrayList{address, "http://moved.lumora.example/release.txt"}));
        for (const QByteArray& head : proxy.requests())
            QVERIFY2(headLines(head).first().endsWith(" HTTP/1.0"), head.constData());
    }

    // The GET goes out at once, the same on the wire as any other. Asking
    // for its address waits for it and takes its reply; asking again, or for
    // another address, is a GET of its own.
    void prefetchesOneGetAndHandsItOver()
    {
        std::atomic<bool> asked = false;
        HttpTestServer server([&asked](HttpTestServer::Connection& connection) {
            // Each reply is held until the test has asked, so the prefetch is certainly still
            // waiting when it is handed over.
            while (!asked && connection.pause(10)) {
            }
            connection.send("HTTP/1.0 200 OK\r\n\r\n" + connection.path());
        });
        CurlHttpClient curl(kShortFetchLimits);
        const QByteArray address = addressOn(server);
        PrefetchedGet prefetched(OwnedBytes(address.constData(), size_t(address.size())), kShortFetchLimits);
        PrefetchingHttpClient client(curl, prefetched);
        // Waits until the prefetch has reached the server before the client asks for it.
        QTRY_COMPARE(server.requests().size(), 1);

        asked = true;
        // The same address takes the prefetched reply, and no second request is sent.
        QCOMPARE(orNothing(client.HttpGetBytes(address)), QByteArray("/softab/release.txt"));
        QCOMPARE(server.requests().size(), 1);

        // A different address is a fresh GET through curl.
        QCOMPARE(orNothing(client.HttpGetBytes(addressOn(server, "/other.txt"))), QByteArray("/other.txt"));
        // Asking for the prefetched address again makes a new GET: the prefetch is handed over
        // only once.
        QCOMPARE(orNothing(client.HttpGetBytes(address)), QByteArray("/softab/release.txt"));
        QCOMPARE(orNothing(curl.HttpGetBytes(address)), QByteArray("/softab/release.txt"));
        const QList<QByteArray> requests = server.requests();
        QCOMPARE(requests.size(), 4);
        // The prefetched request and a plain CurlHttpClient request are byte-for-byte the same
        // head.
        QCOMPARE(requests[0], requests[3]);
    }

    // The wait for the look-up ends while the reply is still held; for a
    // GET that never connects, once it has failed.
    void waitingUntilConnectingEndsBeforeTheReply()
    {
        std::atomic<bool> replied = false;
        HttpTestServer server([&replied](HttpTestServer::Connection& connection) {
            // The one-second pause keeps the reply back long enough for the wait below to end
            // first.
            connection.pause(1000);
            replied = true;
            connection.send("HTTP/1.0 200 OK\r\n\r\nV1.56");
        });
        LUMORA_VERIFY_LISTENING(server);
        const QByteArray address = addressOn(server);
        const CurlLibrary library;
        PrefetchedGet prefetched(OwnedBytes(address.constData(), size_t(address.size())), kShortFetchLimits);
        // This returns while the server is still pausing, before any reply has been sent.
        prefetched.WaitUntilConnecting();
        QVERIFY(!replied);
        QCOMPARE(QByteArray(prefetched.Take().data()), QByteArray("V1.56"));
        QCOMPARE(server.requests().size(), 1);

        const QByteArray notHttp = "ftp://127.0.0.1/release.txt";
        // A scheme other than HTTP fails without connecting; WaitUntilConnecting still returns,
        // and Take gives empty bytes.
        PrefetchedGet failing(OwnedBytes(notHttp.constData(), size_t(notHttp.size())), kShortFetchLimits);
        failing.WaitUntilConnecting();
        QVERIFY(failing.Take().empty());
    }

    // Nobody asks: the client waits for its GET when it goes, which went out
    // once. An empty address sends nothing.
    void aPrefetchNobodyTakesEndsWithTheClient()
    {
        HttpTestServer server(HttpTestServer::reply("V1.56"));
        CurlHttpClient curl(kShortFetchLimits);
        const QByteArray address = addressOn(server);
        {
            // The block ends without a Take, so the destructor runs before the count below is
            // read.
            PrefetchedGet prefetched(OwnedBytes(address.constData(), size_t(address.size())), kShortFetchLimits);
        }
        QCOMPARE(server.requests().size(), 1);
        {
            // Empty OwnedBytes as the address: this prefetch sends nothing.
            PrefetchedGet prefetched(OwnedBytes(), kShortFetchLimits);
            PrefetchingHttpClient client(curl, prefetched);
            QCOMPARE(orNothing(client.HttpGetBytes(QByteArray())), kNothing);
        }
        // The count is still one: neither the empty prefetch nor the empty-address request reached
        // the server.
        QCOMPARE(server.requests().size(), 1);
    }
};

QTEST_GUILESS_MAIN(HttpClientTest)
#include "tst_httpclient.moc"
