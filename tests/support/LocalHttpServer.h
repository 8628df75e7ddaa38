#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace quorvel::testing {

// A small HTTP server on 127.0.0.1 that gives every request the same fixed answer, and counts
// the connections made to it.
class LocalHttpServer final : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Answer,  // status line, Content-Length, the body, then close
        Silent,  // accept the connection and never answer
        Trickle, // headers at once, then one body byte at a time, slowly
        // The body, then filler bytes up to floodSize(), written only as fast as the client
        // takes them: with or without a Content-Length.
        Flood,
        FloodUndeclared,
    };

    LocalHttpServer();

    // Listens on a free port; false if it cannot.
    bool start();
    // Stops listening and drops open connections; the address then refuses connections.
    void stop();

    void setAnswer(int status, QByteArray body, Mode mode = Mode::Answer);

    // The length of a flooded answer; 256 MiB unless set.
    void setFloodSize(qint64 bytes) { m_floodSize = bytes; }

    QUrl url(const QString& path = QStringLiteral("/update/quorvel.txt")) const;
    int connections() const { return m_connections; }
    // Body bytes the clients accepted so far, over all connections.
    qint64 bodyBytesSent() const { return m_bodyBytesSent; }

private:
    void accept();
    void answer(QTcpSocket* socket);
    void flood(QTcpSocket* socket, qsizetype headSize);

    QTcpServer m_server;
    quint16 m_port = 0;
    int m_status = 200;
    QByteArray m_body;
    Mode m_mode = Mode::Answer;
    int m_connections = 0;
    qint64 m_floodSize = qint64{256} << 20;
    qint64 m_bodyBytesSent = 0;
    QList<QPointer<QTcpSocket>> m_sockets;
};

} // namespace quorvel::testing
