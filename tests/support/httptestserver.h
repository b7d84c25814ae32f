#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lumora::test {

// A small HTTP server for tests. It listens on port 8090 (the port of the
// release text's address) at a loopback address of its own (127.x.y.z), so
// that tests running side by side never meet. Every connection runs on its
// own thread, never the GUI thread, so a blocking fetch on the GUI thread
// can talk to it. What it does after reading a request head is the script's
// business.
class HttpTestServer
{
public:
    static constexpr quint16 kPort = 8090;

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

    explicit HttpTestServer(Script script);
    ~HttpTestServer();  // ends every connection and joins its thread
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    bool isListening() const { return m_listener >= 0; }
    QString host() const { return m_host; }
    QList<QByteArray> requests() const;  // the request heads received, in order
    int connections() const { return m_connections; }  // accepted, a request head or not
    qint64 bytesSent() const { return m_bytesSent; }

private:
    void acceptLoop();
    void serve(int socket);

    Script m_script;
    QString m_host;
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
// connection there is refused: "no server".
class RefusingHost
{
public:
    RefusingHost();
    ~RefusingHost();
    RefusingHost(const RefusingHost&) = delete;
    RefusingHost& operator=(const RefusingHost&) = delete;
    QString host() const { return m_host; }

private:
    QString m_host;
    int m_socket = -1;
};

// The fetch honours the environment's proxy; tests start without one.
void clearProxyEnvironment();

} // namespace lumora::test
