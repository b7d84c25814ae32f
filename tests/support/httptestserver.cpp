/*
 * Gives tests small loopback TCP endpoints: an HTTP server that runs a script on each connection,
 * a bound but non-listening port that refuses connections, and a listener that never accepts, plus
 * one file lock per process guarding port 8090. The server's constructor binds, then starts an
 * accept thread that spawns one thread per connection; each reads the request head, records it
 * under m_mutex and runs the script on a Connection. Stopping sets m_stopping under that mutex,
 * shuts every open socket down and notifies m_stopped, so blocked sends, reads and pauses return
 * before the threads are joined. The port lock is taken before binding 8090 and released only
 * after the socket closes.
 */
#include "httptestserver.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>  // unsetenv
#include <cstring>
#include <memory>

namespace lumora::test {

namespace {

// A head that reaches this size without a blank line is dropped; since reads come in 4096-byte
// pieces, it may overrun this by up to 4095 bytes before the loop stops.
constexpr int kMaxRequestHead = 64 * 1024;
// Every poll times out after this, so the accept and read loops see m_stopping within about 50 ms
// of the destructor setting it.
constexpr int kPollMs = 50;

QString lastError()
{
    // Reads errno as the failed call left it, so it must be called before anything else that may
    // set errno.
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString dotted(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg(address >> 16 & 0xFF)
        .arg(address >> 8 & 0xFF)
        .arg(address & 0xFF);
}

// A TCP socket bound to this address and port (0: one the system picks),
// listening unless told otherwise; -1 and the reason when it cannot be had.
int bindTcp(quint32 address, quint16& port, bool listening, QString& failure)
{
    const QString where = dotted(address) + u':' + (port ? QString::number(port) : QStringLiteral("0"));
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        failure = QStringLiteral("cannot open a socket for %1: %2").arg(where, lastError());
        return -1;
    }
    // A connection of an earlier test still in TIME_WAIT does not count;
    // a listener does, whatever its address (0.0.0.0 included).
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in wanted{};
    wanted.sin_family = AF_INET;
    wanted.sin_port = htons(port);
    wanted.sin_addr.s_addr = htonl(address);
    if (::bind(s, reinterpret_cast<sockaddr*>(&wanted), sizeof wanted) != 0) {
        // Saved before lastError and the QString calls, which may change errno.
        const int error = errno;
        failure = QStringLiteral("cannot bind %1: %2").arg(where, lastError());
        if (error == EADDRINUSE && port == ReleasePortLock::kPort)
            failure += QStringLiteral(" (something that does not take %1 listens on port %2, "
                                      "perhaps on 0.0.0.0)")
                           .arg(ReleasePortLock::path())
                           .arg(port);
        ::close(s);
        return -1;
    }
    // Skipped for RefusingHost: a bound socket that never listens keeps the port, and connections
    // to it are refused.
    if (listening && ::listen(s, 64) != 0) {
        failure = QStringLiteral("cannot listen on %1: %2").arg(where, lastError());
        ::close(s);
        return -1;
    }
    // Reads back the port the kernel gave: for a requested port the same one, for 0 the one it
    // picked.
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (::getsockname(s, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        failure = QStringLiteral("cannot read the port of %1: %2").arg(where, lastError());
        ::close(s);
        return -1;
    }
    // Written through the reference only on success; on failure the caller's port is left as it
    // was.
    port = ntohs(bound.sin_port);
    return s;
}

constexpr quint32 kLoopback = 0x7F000001;  // 127.0.0.1

// Some loopback address of 127.1.0.1 to 127.254.255.254, away from 127.0.0.1
// where the end-to-end test's release server listens.
quint32 loopbackOfItsOwn()
{
    QRandomGenerator& random = *QRandomGenerator::global();
    // The bounds are half-open: the second and fourth bytes run 1 to 254 and the third 0 to 255,
    // so the address never falls in 127.0.x.x.
    return (127u << 24) | (random.bounded(1u, 255u) << 16) | (random.bounded(0u, 256u) << 8)
           | random.bounded(1u, 255u);
}

// Port 8090 of a loopback address of its own, or of 127.0.0.1, under the lock.
int bindReleasePort(std::optional<ReleasePortLock>& lock, QString& host, bool listening, QString& failure,
                    bool ownAddress = true)
{
    // The lock is taken first and stays in the caller's optional, so it outlives the socket bound
    // under it; when it is not held nothing is bound.
    lock.emplace();
    if (!lock->isHeld()) {
        failure = lock->failure();
        return -1;
    }
    const quint32 address = ownAddress ? loopbackOfItsOwn() : kLoopback;
    quint16 port = ReleasePortLock::kPort;
    const int s = bindTcp(address, port, listening, failure);
    // Only the host is set here; the port stays the caller's to record.
    if (s >= 0)
        host = dotted(address);
    return s;
}

// The lock of port 8090, shared by the holders of this process.
struct SharedPortLock
{
    // Guards holders and file, and queues the constructors behind one still waiting for the file
    // lock.
    std::mutex mutex;
    // Live ReleasePortLock objects that hold the lock; the file is open exactly while this is
    // above zero.
    int holders = 0;
    // The descriptor that carries the flock, or -1.
    int file = -1;
};

SharedPortLock& sharedPortLock()
{
    // A function-local static, built once on first use; the language makes that initialisation
    // thread-safe.
    static SharedPortLock lock;
    return lock;
}

// Takes the lock on this open file, waiting at most kWaitSeconds; false when
// the wait was given up. The wait runs blocked in flock(2) on a thread of its
// own, as flock(1) waits, so that it takes its turn with the other sessions'
// waiters: a loop that only tries now and then would lose every race to
// them. Given up, the thread keeps the file and closes it, releasing the lock
// at once should it still come.
bool waitForLock(int fd)
{
    struct Wait
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool locked = false;
        bool givenUp = false;
    };
    // Shared with the detached thread, so the state outlives this call when the wait is given up.
    const auto wait = std::make_shared<Wait>();
    std::thread([fd, wait] {
        int result;
        // Retries only when a signal interrupted flock; any other failure ends the wait.
        do
            result = ::flock(fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        std::lock_guard guard(wait->mutex);
        // Decided under the mutex: either the waiter has already given up and the thread releases
        // the lock at once, or it is recorded as locked before the waiter can give up, so no lock
        // is left held without an owner.
        if (result != 0 || wait->givenUp) {
            ::close(fd);
            wait->givenUp = true;
        } else {
            wait->locked = true;
        }
        wait->changed.notify_all();
    }).detach();
    std::unique_lock guard(wait->mutex);
    // The predicate also covers a notify sent before this wait began, and spurious wakeups.
    wait->changed.wait_for(guard, std::chrono::seconds(ReleasePortLock::kWaitSeconds),
                           [&] { return wait->locked || wait->givenUp; });
    // Set under the same mutex, so a thread that gets the lock later sees givenUp and closes fd.
    if (!wait->locked)
        wait->givenUp = true;
    // On false the descriptor belongs to the thread and the caller must not close or reuse it; on
    // true the caller owns it.
    return wait->locked;
}

} // namespace

// ---- ReleasePortLock ----------------------------------------------------------

QString ReleasePortLock::path()
{
    // What tests/e2e/lib.sh opens: ${TMPDIR:-/tmp}/lumora-release-port-8090.lock
    return QDir::tempPath() + QStringLiteral("/lumora-release-port-%1.lock").arg(kPort);
}

ReleasePortLock::ReleasePortLock()
{
    SharedPortLock& shared = sharedPortLock();
    std::lock_guard guard(shared.mutex);
    // flock locks belong to the open file, so a second open in this process would wait on the
    // first; later holders share the one descriptor instead.
    if (shared.holders > 0) {
        ++shared.holders;
        m_held = true;
        return;
    }
    const QByteArray file = QFile::encodeName(path());
    // Created if absent with 0666 before the umask, so any session can open the same file.
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        m_failure = QStringLiteral("cannot open the lock of port %1, %2: %3").arg(kPort).arg(path(), lastError());
        return;
    }
    // The shared mutex stays held through the whole wait, so other constructors in this process
    // wait here rather than opening the file again.
    if (!waitForLock(fd)) {
        m_failure = QStringLiteral("port %1 stayed taken: another session (an end-to-end run?) held %2 "
                                   "for %3 s")
                        .arg(kPort)
                        .arg(path())
                        .arg(kWaitSeconds);
        // Nothing to close: the waiting thread keeps the descriptor.
        return;
    }
    shared.file = fd;
    shared.holders = 1;
    m_held = true;
}

ReleasePortLock::~ReleasePortLock()
{
    // A lock that was never held never counted itself in holders.
    if (!m_held)
        return;
    SharedPortLock& shared = sharedPortLock();
    std::lock_guard guard(shared.mutex);
    // The last holder closes the file; the shared mutex keeps a constructor from reusing the
    // descriptor meanwhile.
    if (--shared.holders == 0) {
        ::close(shared.file);  // and with it the lock
        shared.file = -1;
    }
}

// ---- Connection ---------------------------------------------------------------

QByteArray HttpTestServer::Connection::path() const
{
    // Splits the first line: "GET /a/b HTTP/1.0" gives "/a/b"; fewer than two words give an empty
    // result.
    const QList<QByteArray> parts = m_request.left(m_request.indexOf("\r\n")).split(' ');
    return parts.size() >= 2 ? parts[1] : QByteArray();
}

bool HttpTestServer::Connection::send(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // Checked before each piece, so a long reply ends at the next piece once the server stops;
        // the destructor's shutdown has already made a blocked send return.
        if (m_server.m_stopping)
            return false;
        // send may take only part; MSG_NOSIGNAL makes a write to a closed peer an error instead of
        // SIGPIPE.
        const ssize_t n = ::send(m_socket, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += n;
        // Counts what the kernel took, not what the client read.
        m_server.m_bytesSent += n;
    }
    return true;
}

bool HttpTestServer::Connection::pause(int ms)
{
    std::unique_lock lock(m_server.m_mutex);
    const auto stopping = [this] { return m_server.m_stopping.load(); };
    // False as soon as m_stopping is set; the destructor sets it under m_mutex before notifying,
    // so the wake cannot be missed. Otherwise it waits the full time and returns true.
    return !m_server.m_stopped.wait_for(lock, std::chrono::milliseconds(ms), stopping);
}

// The reset goes out when the connection closes, right after the script.
void HttpTestServer::Connection::reset()
{
    // Linger on with a zero timeout makes close() discard unsent data and send RST.
    const linger abort{1, 0};
    ::setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

// ---- Scripts ------------------------------------------------------------------

HttpTestServer::Script HttpTestServer::reply(const QByteArray& body, int status, const QByteArray& moreHeaders)
{
    // The reason phrase is the same for every status. moreHeaders goes right before the blank
    // line, so each header in it must end in "\r\n", as "Location: /x\r\n".
    const QByteArray head = "HTTP/1.0 " + QByteArray::number(status) + " Whatever\r\n"
                            "Content-Type: text/plain\r\n"
                            "Content-Length: " + QByteArray::number(body.size()) + "\r\n" + moreHeaders + "\r\n";
    return rawReply(head + body);
}

HttpTestServer::Script HttpTestServer::rawReply(const QByteArray& bytes)
{
    // The result of send is ignored: a client that has gone just ends the script.
    return [bytes](Connection& connection) { connection.send(bytes); };
}

HttpTestServer::Script HttpTestServer::silent()
{
    // An hour, cut short by the destructor; the connection closes only then.
    return [](Connection& connection) { connection.pause(3600 * 1000); };
}

HttpTestServer::Script HttpTestServer::oneByteASecond(const QByteArray& body)
{
    return [body](Connection& connection) {
        // No Content-Length: in HTTP/1.0 the body ends when the connection closes.
        connection.send("HTTP/1.0 200 OK\r\n\r\n");
        for (const char c : body)
            if (!connection.send(QByteArray(1, c)) || !connection.pause(1000))
                return;
    };
}

HttpTestServer::Script HttpTestServer::redirectLoop()
{
    return [](Connection& connection) {
        // Location repeats the request's own target; the 4-byte body "loop" matches its
        // Content-Length.
        connection.send("HTTP/1.0 302 Found\r\nLocation: " + connection.path() + "\r\nContent-Length: 4\r\n\r\nloop");
    };
}

HttpTestServer::Script HttpTestServer::hundredMegabytes(char fill)
{
    return [fill](Connection& connection) {
        const QByteArray chunk(64 * 1024, fill);
        if (!connection.send("HTTP/1.0 200 OK\r\nContent-Length: 104857600\r\n\r\n"))
            return;
        // 1600 chunks of 65,536 bytes make exactly the announced 104,857,600; the loop ends early
        // when a send fails.
        for (int i = 0; i < 1600 && connection.send(chunk); ++i) {
        }
    };
}

HttpTestServer::Script HttpTestServer::resetAfter(const QByteArray& bytes)
{
    return [bytes](Connection& connection) {
        connection.send(bytes);
        // Gives the bytes time to leave the send buffer, which a zero-linger close would discard;
        // reset only sets the option, and the close in serve sends the RST.
        connection.pause(300);
        connection.reset();
    };
}

// ---- Server -------------------------------------------------------------------

HttpTestServer::HttpTestServer(Script script, Port port)
    : m_script(std::move(script))
{
    // Ephemeral starts from m_port 0, so bindTcp stores the picked port; the release kinds take
    // the lock, and only TestProgramRelease uses 127.0.0.1.
    const int s = port == Port::Ephemeral ? bindTcp(kLoopback, m_port, true, m_failure)
                                          : bindReleasePort(m_portLock, m_host, true, m_failure,
                                                            port == Port::Release);
    // With no socket there is no accept thread and m_listener stays -1, so isListening is false
    // and the destructor has nothing to join.
    if (s < 0)
        return;
    if (port != Port::Ephemeral)
        m_port = ReleasePortLock::kPort;
    else
        m_host = dotted(kLoopback);
    m_listener = s;
    // Started last, since the thread reads m_listener and the script.
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer()
{
    {
        // Set under the mutex that acceptLoop holds while adding a socket, so no socket is added
        // after the shutdown pass.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Wakes every thread blocked on a socket.
        for (const int s : m_sockets)
            ::shutdown(s, SHUT_RDWR);
    }
    // Wakes scripts blocked in pause.
    m_stopped.notify_all();
    // Joined before m_threads is walked, since only the accept thread adds to it.
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    for (std::thread& t : m_threads)
        t.join();
    // Closed after every thread has ended; m_portLock is a member destroyed after this body, so
    // the port lock outlives the listener.
    if (m_listener >= 0)
        ::close(m_listener);
}

QByteArray HttpTestServer::origin() const
{
    return "http://" + m_host.toLatin1() + ':' + QByteArray::number(m_port);
}

QList<QByteArray> HttpTestServer::requests() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy, taken under the lock because connection threads append to it.
    return m_requests;
}

void HttpTestServer::acceptLoop()
{
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        // Timeouts and errors alike go round again to recheck m_stopping.
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const int s = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0)
            continue;
        std::lock_guard lock(m_mutex);
        // The destructor may have set m_stopping since the loop test; a socket added now would
        // miss its shutdown.
        if (m_stopping) {
            ::close(s);
            break;
        }
        // Counted on accept, before any request arrives.
        ++m_connections;
        m_sockets.push_back(s);
        m_threads.emplace_back([this, s] { serve(s); });
    }
}

void HttpTestServer::serve(int socket)
{
    Connection connection(*this, socket);
    QByteArray& head = connection.m_request;
    // Reads until the blank line that ends the head, the size cap, a stop, or the peer closing or
    // failing.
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
    // A head cut short by close, cap or stop is neither recorded nor scripted; the connection just
    // closes.
    if (head.contains("\r\n\r\n")) {
        // Bytes after the blank line, such as a body, are dropped: "GET / HTTP/1.0\r\n\r\nxyz"
        // keeps its first 18 bytes.
        head.truncate(head.indexOf("\r\n\r\n") + 4);
        {
            std::lock_guard lock(m_mutex);
            m_requests.append(head);
        }
        // Runs without m_mutex, so a script may pause or send for a long time without blocking
        // other connections.
        m_script(connection);
    }
    std::lock_guard lock(m_mutex);
    // Removed under the lock before closing, so the destructor never shuts down a descriptor
    // number already closed and perhaps reused.
    std::erase(m_sockets, socket);
    ::close(socket);
}

// ---- RefusingHost -------------------------------------------------------------

RefusingHost::RefusingHost()
    : m_socket(bindReleasePort(m_portLock, m_host, false, m_failure))
{
}

RefusingHost::~RefusingHost()
{
    // Closing frees the address; the port lock is released afterwards, when m_portLock is
    // destroyed.
    if (m_socket >= 0)
        ::close(m_socket);
}

// ---- ConnectionRecorder -------------------------------------------------------

ConnectionRecorder::ConnectionRecorder()
    : m_listener(bindTcp(kLoopback, m_port, true, m_failure))
{
}

ConnectionRecorder::~ConnectionRecorder()
{
    if (m_listener >= 0)
        ::close(m_listener);
}

bool ConnectionRecorder::wasConnected() const
{
    pollfd waiting{m_listener, POLLIN, 0};
    // A completed connection waits in the backlog and is never accepted, so the listener stays
    // readable from then on; a zero timeout keeps poll from blocking.
    return ::poll(&waiting, 1, 0) > 0;
}

// ---- Environment --------------------------------------------------------------

QList<QByteArray> proxyVariables()
{
    // Lower- and upper-case spellings are both listed, so either form set in the environment is
    // removed.
    return {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
            "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
}

void clearProxyEnvironment()
{
    for (const QByteArray& name : proxyVariables())
        ::unsetenv(name.constData());
}

} // namespace lumora::test
