// The update server as the end-to-end test and the benchmarks see it: it
// listens on 127.0.0.1 only and answers every request with the same body.
//
//   lumora-e2e-release-server [--delay-ms N] <port> <body> [<request log>]
//
// It prints "listening" once it accepts connections and appends the head of
// every request it receives to the request log. With --delay-ms it answers N
// ms after a request has come in (to the millisecond), as a server across the
// internet does.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

QByteArray replyWith(const QByteArray& body)
{
    return "HTTP/1.0 200 OK\r\n"
           "Content-Type: text/plain\r\n"
           "Content-Length: "
        + QByteArray::number(body.size())
        + "\r\n"
          "Connection: close\r\n"
          "\r\n"
        + body;
}

void logRequest(const QString& logPath, const QByteArray& head)
{
    if (logPath.isEmpty())
        return;
    QFile log(logPath);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(head + "\r\n");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int first = 1;
    int delayMs = 0;
    bool delayOk = true;
    if (argc > 2 && std::strcmp(argv[1], "--delay-ms") == 0) {
        delayMs = QByteArray(argv[2]).toInt(&delayOk);
        first = 3;
    }
    if (argc - first < 2 || !delayOk || delayMs < 0) {
        std::fprintf(stderr, "usage: %s [--delay-ms N] <port> <body> [<request log>]\n", argv[0]);
        return 2;
    }
    bool portOk = false;
    const quint16 port = QByteArray(argv[first]).toUShort(&portOk);
    const QByteArray reply = replyWith(QByteArray(argv[first + 1]));
    const QString logPath = argc - first > 2 ? QString::fromLocal8Bit(argv[first + 2]) : QString();

    QTcpServer server;
    if (!portOk || !server.listen(QHostAddress::LocalHost, port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%s: %s\n", argv[first],
                     qPrintable(server.errorString()));
        return 1;
    }
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, &reply, &logPath, delayMs] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &reply, &logPath, delayMs] {
                // Answer once the request head is complete; the body of a GET is empty.
                if (socket->property("answered").toBool())
                    return;
                const QByteArray received = socket->peek(socket->bytesAvailable());
                const qsizetype end = received.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                socket->setProperty("answered", true);
                logRequest(logPath, received.left(end + 2));
                const auto answer = [socket, &reply] {
                    socket->write(reply);
                    socket->disconnectFromHost();
                };
                if (delayMs > 0)
                    QTimer::singleShot(delayMs, Qt::PreciseTimer, socket, answer);
                else
                    answer();
            });
        }
    });
    std::printf("listening on 127.0.0.1:%u\n", port);
    std::fflush(stdout);
    return app.exec();
}
