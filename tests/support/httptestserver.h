#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace lumora::test {

// Port 8090, the port of the release text's address, is shared with the
// end-to-end test, the screenshots and the benchmarks (tests/e2e/lib.sh): a
// process that binds it holds this lock, the same flock on the same file,
// for as long as it does. Holders within one process share one lock.
class ReleasePortLock
{
public:
    static constexpr quint16 kPort = 8090;
    static constexpr int kWaitSeconds = 300;  // as long as the end-to-end test waits

    ReleasePortLock();  // waits up to kWaitSeconds for another session to end
    ~ReleasePortLock();
    ReleasePortLock(const ReleasePortLock&) = delete;
    ReleasePortLock& operator=(const ReleasePortLock&) = delete;

    bool isHeld() const { return m_held; }
    QString failure() const { return m_failure; }  // why it is not held
    static QString path();

private:
    bool m_held = false;
    QString m_failure;
};

// A small HTTP server for tests on a loopback address, by default on a port
// of the system's choosing. Every connection runs on its own thread, never
// the GUI thread, so a blocking fetch on the GUI thread can talk to it. What
// it does after reading a request head is the script's business.
//
// A server that cannot listen says why in failure(); the test ends at once
// with LUMORA_VERIFY_LISTENING.
class HttpTestServer
{
public:
    // Ephemeral: 127.0.0.1 and a free port. Release: port 8090 of a loopback
    // address of its own (127.x.y.z), under the ReleasePortLock; only what
    // fetches the compiled-in release address needs it. TestProgramRelease:
    // 127.0.0.1:8090, under the same lock, the release address of the program
    // built for the tests (lumora-live-assistant-e2e).
    enum class Port { Ephemeral, Release, TestProgramRelease };

    // One accepted connection, as the script sees it.
    class Connection
    {
    public:
        const QByteArray& request() const { return m_request; }  // the request head
        QByteArray path() const;                                   // the request line's target
        // False once the peer has gone or the server is stopping.
        bool send(const QByteArray& bytes);
        // Waits; false when the server is stopping.
        bool pause(int ms);
        // Ends the connection with a reset instead of an orderly close.
        void reset();

    private:
        friend class HttpTestServer;
        Connection(HttpTestServer& server, int socket) : m_server(server), m_socket(socket) {}
        HttpTestServer& m_server;
        int m_socket;
        QByteArray m_request;
    };
    using Script = std::function<void(Connection&)>;

    // An HTTP/1.0 reply with a content length, then the connection closes.
    static Script reply(const QByteArray& body, int status = 200, const QByteArray& moreHeaders = {});
    // These bytes and nothing else, then the connection closes.
    static Script rawReply(const QByteArray& bytes);
    // Hostile servers. Accepts and never answers:
    static Script silent();
    // A status line, then the body one byte a second:
    static Script oneByteASecond(const QByteArray& body);
    // Every request is redirected to itself:
    static Script redirectLoop();
    // Announces 100 MB of `fill` and sends them, until the client goes:
    static Script hundredMegabytes(char fill);
    // Sends these bytes, waits a moment and resets the connection:
    static Script resetAfter(const QByteArray& bytes);

    explicit HttpTestServer(Script script, Port port = Port::Ephemeral);
    ~HttpTestServer();  // ends every connection and joins its thread
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    bool isListening() const { return m_listener >= 0; }
    QString failure() const { return m_failure; }  // why it does not listen
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }
    QByteArray origin() const;  // "http://host:port"
    QList<QByteArray> requests() const;  // the request heads received, in order
    int connections() const { return m_connections; }  // accepted, a request head or not
    qint64 bytesSent() const { return m_bytesSent; }

private:
    void acceptLoop();
    void serve(int socket);

    Script m_script;
    std::optional<ReleasePortLock> m_portLock;
    QString m_host;
    quint16 m_port = 0;
    QString m_failure;
    int m_listener = -1;
    std::atomic<bool> m_stopping{false};
    std::atomic<qint64> m_bytesSent{0};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    QList<QByteArray> m_requests;
    std::vector<int> m_sockets;
    std::vector<std::thread> m_threads;
    std::thread m_acceptThread;
};

// A loopback address whose port 8090 is taken but not listening, so every
// connection there is refused: "no server". Holds the ReleasePortLock.
class RefusingHost
{
public:
    RefusingHost();
    ~RefusingHost();
    RefusingHost(const RefusingHost&) = delete;
    RefusingHost& operator=(const RefusingHost&) = delete;
    bool isListening() const { return m_socket >= 0; }  // here: holds its address
    QString failure() const { return m_failure; }
    QString host() const { return m_host; }

private:
    std::optional<ReleasePortLock> m_portLock;
    QString m_host;
    QString m_failure;
    int m_socket = -1;
};

// A TCP listener on an ephemeral loopback port that never accepts, so a
// client that connects waits for ever; tells whether anyone connected.
class ConnectionRecorder
{
public:
    ConnectionRecorder();
    ~ConnectionRecorder();
    ConnectionRecorder(const ConnectionRecorder&) = delete;
    ConnectionRecorder& operator=(const ConnectionRecorder&) = delete;
    bool isListening() const { return m_listener >= 0; }
    QString failure() const { return m_failure; }
    quint16 port() const { return m_port; }
    // A connection completes in the kernel whether or not it is accepted,
    // so this is true as soon as a client's connect() has returned.
    bool wasConnected() const;

private:
    QString m_failure;
    quint16 m_port = 0;
    int m_listener = -1;
};

// The fetch honours the environment's proxy; tests start without one.
void clearProxyEnvironment();
// The names that clearProxyEnvironment() removes, no_proxy and NO_PROXY too.
QList<QByteArray> proxyVariables();

} // namespace lumora::test

// Ends the test at once, with the reason, when a test server or listener
// could not start.
#define LUMORA_VERIFY_LISTENING(server) QVERIFY2((server).isListening(), qPrintable((server).failure()))
