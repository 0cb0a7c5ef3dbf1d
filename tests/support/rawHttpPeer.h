#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QUrl>
#include <chrono>

class QTcpServer;
class QTcpSocket;

// An HTTP peer on loopback written on raw sockets, so that a test controls every byte: it
// reads whole requests (head and Content-Length body) and answers each with the bytes scripted
// for its endpoint, then keeps the connection, closes it or resets it. It can send its answer
// in pieces with pauses, or send nothing at all. It may live on a thread of its own; scripts
// and the record of requests are safe to use from any thread.
class RawHttpPeer : public QObject
{
    Q_OBJECT
public:
    enum class Ending { KeepOpen, Close, Reset };

    struct Reply
    {
        QByteArray bytes;
        Ending ending = Ending::Close;
        // Send the bytes in pieces of this size, one per pause; at once when the size is 0.
        qsizetype pieceSize = 0;
        std::chrono::milliseconds pause{0};
    };

    struct Request
    {
        int connection = 0;
        QByteArray method;
        QByteArray target;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        [[nodiscard]] QList<QByteArray> headerNames() const;
        [[nodiscard]] QByteArray header(const QByteArray &name) const;
    };

    explicit RawHttpPeer(QObject *parent = nullptr);
    ~RawHttpPeer() override;

    // Listens on 127.0.0.1 from the peer's own thread; the port, or 0 on failure.
    quint16 listen();
    [[nodiscard]] QUrl baseAddress() const;

    // Answers the requests whose path ends with endpoint in turn; the last reply repeats.
    void script(const QByteArray &endpoint, QList<Reply> replies);
    [[nodiscard]] QList<Request> requests() const;
    [[nodiscard]] int connectionCount() const;

    // A complete answer with Content-Length and the given extra header lines.
    [[nodiscard]] static QByteArray answer(int status, const QByteArray &body,
                                           const QList<QByteArray> &headers = {});

private:
    struct Connection
    {
        int number = 0;
        QByteArray pending;
    };

    void accept();
    void readFrom(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request);
    void sendPieces(QTcpSocket *socket, Reply reply);
    static void end(QTcpSocket *socket, Ending ending);

    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, Connection> m_connections;
    mutable QMutex m_mutex;
    QHash<QByteArray, QList<Reply>> m_scripts;
    QList<Request> m_requests;
    int m_connectionCount = 0;
};
