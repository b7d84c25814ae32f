#include "httptestserver.h"

#include <QRandomGenerator>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>  // unsetenv

namespace lumora::test {

namespace {

constexpr int kMaxRequestHead = 64 * 1024;
constexpr int kPollMs = 50;

// Binds a fresh TCP socket to port 8090 of some loopback address of its own;
// -1 when none was free.
int bindLoopback(QString& host)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        QRandomGenerator& random = *QRandomGenerator::global();
        const quint32 address = (127u << 24) | (random.bounded(1u, 255u) << 16) | (random.bounded(0u, 256u) << 8)
                                | random.bounded(1u, 255u);
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0)
            return -1;
        const int on = 1;
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(HttpTestServer::kPort);
        where.sin_addr.s_addr = htonl(address);
        if (::bind(s, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0) {
            host = QStringLiteral("127.%1.%2.%3")
                       .arg(address >> 16 & 0xFF)
                       .arg(address >> 8 & 0xFF)
                       .arg(address & 0xFF);
            return s;
        }
        ::close(s);
    }
    return -1;
}

} // namespace

// ---- Connection ---------------------------------------------------------------

QByteArray HttpTestServer::Connection::path() const
{
    const QList<QByteArray> parts = m_request.left(m_request.indexOf("\r\n")).split(' ');
    return parts.size() >= 2 ? parts[1] : QByteArray();
}

bool HttpTestServer::Connection::send(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        if (m_server.m_stopping)
            return false;
        const ssize_t n = ::send(m_socket, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += n;
        m_server.m_bytesSent += n;
    }
    return true;
}

bool HttpTestServer::Connection::pause(int ms)
{
    std::unique_lock lock(m_server.m_mutex);
    const auto stopping = [this] { return m_server.m_stopping.load(); };
    return !m_server.m_stopped.wait_for(lock, std::chrono::milliseconds(ms), stopping);
}

// The reset goes out when the connection closes, right after the script.
void HttpTestServer::Connection::reset()
{
    const linger abort{1, 0};
    ::setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

// ---- Scripts ------------------------------------------------------------------

HttpTestServer::Script HttpTestServer::reply(const QByteArray& body, int status, const QByteArray& moreHeaders)
{
    const QByteArray head = "HTTP/1.0 " + QByteArray::number(status) + " Whatever\r\n"
                            "Content-Type: text/plain\r\n"
                            "Content-Length: " + QByteArray::number(body.size()) + "\r\n" + moreHeaders + "\r\n";
    return rawReply(head + body);
}

HttpTestServer::Script HttpTestServer::rawReply(const QByteArray& bytes)
{
    return [bytes](Connection& connection) { connection.send(bytes); };
}

HttpTestServer::Script HttpTestServer::silent()
{
    return [](Connection& connection) { connection.pause(3600 * 1000); };
}

HttpTestServer::Script HttpTestServer::oneByteASecond(const QByteArray& body)
{
    return [body](Connection& connection) {
        connection.send("HTTP/1.0 200 OK\r\n\r\n");
        for (const char c : body)
            if (!connection.send(QByteArray(1, c)) || !connection.pause(1000))
                return;
    };
}

HttpTestServer::Script HttpTestServer::redirectLoop()
{
    return [](Connection& connection) {
        connection.send("HTTP/1.0 302 Found\r\nLocation: " + connection.path() + "\r\nContent-Length: 4\r\n\r\nloop");
    };
}

HttpTestServer::Script HttpTestServer::hundredMegabytes(char fill)
{
    return [fill](Connection& connection) {
        const QByteArray chunk(64 * 1024, fill);
        if (!connection.send("HTTP/1.0 200 OK\r\nContent-Length: 104857600\r\n\r\n"))
            return;
        for (int i = 0; i < 1600 && connection.send(chunk); ++i) {
        }
    };
}

HttpTestServer::Script HttpTestServer::resetAfter(const QByteArray& bytes)
{
    return [bytes](Connection& connection) {
        connection.send(bytes);
        connection.pause(300);
        connection.reset();
    };
}

// ---- Server -------------------------------------------------------------------

HttpTestServer::HttpTestServer(Script script)
    : m_script(std::move(script))
{
    const int s = bindLoopback(m_host);
    if (s < 0)
        return;
    if (::listen(s, 64) != 0) {
        ::close(s);
        return;
    }
    m_listener = s;
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Wakes every thread blocked on a socket.
        for (const int s : m_sockets)
            ::shutdown(s, SHUT_RDWR);
    }
    m_stopped.notify_all();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    for (std::thread& t : m_threads)
        t.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QList<QByteArray> HttpTestServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpTestServer::acceptLoop()
{
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const int s = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0)
            continue;
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            ::close(s);
            break;
        }
        ++m_connections;
        m_sockets.push_back(s);
        m_threads.emplace_back([this, s] { serve(s); });
    }
}

void HttpTestServer::serve(int socket)
{
    Connection connection(*this, socket);
    QByteArray& head = connection.m_request;
    while (!m_stopping && !head.contains("\r\n\r\n") && head.size() < kMaxRequestHead) {
        pollfd waiting{socket, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        head.append(buffer, n);
    }
    if (head.contains("\r\n\r\n")) {
        head.truncate(head.indexOf("\r\n\r\n") + 4);
        {
            std::lock_guard lock(m_mutex);
            m_requests.append(head);
        }
        m_script(connection);
    }
    std::lock_guard lock(m_mutex);
    std::erase(m_sockets, socket);
    ::close(socket);
}

// ---- RefusingHost -------------------------------------------------------------

RefusingHost::RefusingHost()
    : m_socket(bindLoopback(m_host))
{
}

RefusingHost::~RefusingHost()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

// ---- Environment --------------------------------------------------------------

void clearProxyEnvironment()
{
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
}

} // namespace lumora::test
