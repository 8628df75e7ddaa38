/*
 * Answers loopback HTTP clients with the status, body and mode last given to setAnswer, which
 * every connection reads, so a change applies to answers still in progress. accept collects each
 * connection's request bytes until the blank line that ends its headers and then calls answer
 * once. answer writes at once, drips one byte per timer tick, stays silent or hands over to flood,
 * which writes a new piece only when the socket reports the previous one sent. start must succeed
 * before url() carries the real port.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>

#include <algorithm>
#include <memory>

namespace quorvel::testing {

LocalHttpServer::LocalHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

bool LocalHttpServer::start()
{
    // On the first start m_port is 0, so the system picks a free port; a later start asks for that
    // same port again.
    if (!m_server.listen(QHostAddress::LocalHost, m_port))
        return false;
    m_port = m_server.serverPort();
    return true;
}

void LocalHttpServer::stop()
{
    m_server.close();
    // Sockets already deleted through deleteLater on disconnect show up here as null QPointers.
    for (const QPointer<QTcpSocket>& socket : m_sockets) {
        if (socket)
            socket->abort();
    }
    m_sockets.clear();
}

void LocalHttpServer::setAnswer(int status, QByteArray body, Mode mode)
{
    m_status = status;
    m_body = std::move(body);
    m_mode = mode;
}

QUrl LocalHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void LocalHttpServer::accept()
{
    // One newConnection signal can stand for several waiting connections, so all of them are
    // taken.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        m_sockets.append(socket);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Shared, so each connection keeps its own request buffer across every readyRead call.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            // Checking before appending means the answer goes out only when the header terminator
            // first arrives; bytes after it never cause a second answer.
            const bool headersWereComplete = request->contains("\r\n\r\n");
            request->append(socket->readAll());
            if (!headersWereComplete && request->contains("\r\n\r\n"))
                answer(socket);
        });
    }
}

void LocalHttpServer::answer(QTcpSocket* socket)
{
    if (m_mode == Mode::Silent)
        return;
    const QByteArray reason = m_status == 200 ? "OK" : m_status == 404 ? "Not Found" : "Status";
    const bool flooding = m_mode == Mode::Flood || m_mode == Mode::FloodUndeclared;
    const qint64 length = flooding ? m_floodSize : m_body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reason +
                      "\r\nContent-Type: text/plain\r\n";
    if (m_mode != Mode::FloodUndeclared)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (flooding) {
        // The bytesWritten handler is connected before the head is written, so the head's own
        // confirmation starts the first body piece.
        flood(socket, head.size());
        socket->write(head);
        return;
    }
    if (m_mode == Mode::Answer) {
        socket->write(head + m_body);
        socket->disconnectFromHost();
        return;
    }
    // Trickle: a byte every 50 ms keeps the transfer alive without ever finishing it in time.
    socket->write(head);
    // Parented to the socket, so the timer goes with the socket.
    auto* drip = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(drip, &QTimer::timeout, socket, [this, socket, drip, sent] {
        if (*sent >= m_body.size()) {
            drip->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(m_body.mid((*sent)++, 1));
    });
    drip->start(50);
}

// Writes the next piece whenever the last one has left, so the server holds no more than one piece
// however long the body: what it sends is only what the client reads.
void LocalHttpServer::flood(QTcpSocket* socket, qsizetype headSize)
{
    constexpr qsizetype Piece = 16 * 1024;
    auto head = std::make_shared<qint64>(headSize); // header bytes still to be confirmed
    auto queued = std::make_shared<qint64>(0);      // body bytes handed to the socket
    const QByteArray filler(Piece, 'x');
    const auto more = [this, socket, queued, filler] {
        if (*queued >= m_floodSize) {
            socket->disconnectFromHost();
            return;
        }
        // The body comes first, then filler: with a 10-byte body, the first piece is those 10
        // bytes, then 16 KiB filler pieces, the last one cut so the total is exactly m_floodSize.
        QByteArray piece = *queued < m_body.size() ? m_body.mid(*queued, Piece) : filler;
        piece.truncate(qsizetype(std::min<qint64>(piece.size(), m_floodSize - *queued)));
        *queued += piece.size();
        socket->write(piece);
    };
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket, head, more](qint64 written) {
        // Confirmed bytes are split between the head and the body: with an 80-byte head and 100
        // bytes written, 80 count as head and 20 as body.
        const qint64 ofHead = std::min(written, *head);
        *head -= ofHead;
        m_bodyBytesSent += written - ofHead;
        // The next piece goes out only once nothing is left to write, so at most one piece is
        // waiting at a time.
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0)
            more();
    });
}

} // namespace quorvel::testing
