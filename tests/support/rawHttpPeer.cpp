#include "rawHttpPeer.h"

#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <sys/socket.h>

QList<QByteArray> RawHttpPeer::Request::headerNames() const
{
    QList<QByteArray> names;
    for (const auto &[name, value] : headers)
        names << name.toLower();
    return names;
}

QByteArray RawHttpPeer::Request::header(const QByteArray &name) const
{
    for (const auto &[headerName, value] : headers)
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

RawHttpPeer::RawHttpPeer(QObject *parent) : QObject(parent) {}

RawHttpPeer::~RawHttpPeer() = default;

quint16 RawHttpPeer::listen()
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &RawHttpPeer::accept);
    if (!m_server->listen(QHostAddress(QHostAddress::LocalHost), 0))
        return 0;
    return m_server->serverPort();
}

QUrl RawHttpPeer::baseAddress() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()));
}

void RawHttpPeer::script(const QByteArray &endpoint, QList<Reply> replies)
{
    const QMutexLocker lock(&m_mutex);
    m_scripts.insert(endpoint, std::move(replies));
}

QList<RawHttpPeer::Request> RawHttpPeer::requests() const
{
    const QMutexLocker lock(&m_mutex);
    return m_requests;
}

int RawHttpPeer::connectionCount() const
{
    const QMutexLocker lock(&m_mutex);
    return m_connectionCount;
}

QByteArray RawHttpPeer::answer(int status, const QByteArray &body, const QList<QByteArray> &headers)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\n";
    for (const QByteArray &header : headers)
        bytes += header + "\r\n";
    bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    return bytes + body;
}

void RawHttpPeer::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        int number = 0;
        {
            const QMutexLocker lock(&m_mutex);
            number = ++m_connectionCount;
        }
        m_connections.insert(socket, {number, {}});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
        readFrom(socket);
    }
}

void RawHttpPeer::readFrom(QTcpSocket *socket)
{
    const auto found = m_connections.find(socket);
    if (found == m_connections.end())
        return;
    Connection &connection = *found;
    connection.pending += socket->readAll();
    for (;;) {
        const qsizetype headEnd = connection.pending.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QList<QByteArray> lines = connection.pending.left(headEnd).split('\n');
        Request request;
        request.connection = connection.number;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.append(
                    {lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
        const qsizetype bodyLength = request.header("Content-Length").toLongLong();
        if (connection.pending.size() < headEnd + 4 + bodyLength)
            return;
        request.body = connection.pending.mid(headEnd + 4, bodyLength);
        connection.pending.remove(0, headEnd + 4 + bodyLength);
        {
            const QMutexLocker lock(&m_mutex);
            m_requests.append(request);
        }
        respond(socket, request);
        if (!m_connections.contains(socket))
            return;
    }
}

void RawHttpPeer::respond(QTcpSocket *socket, const Request &request)
{
    Reply reply{answer(200, "ok"), Ending::Close};
    {
        const QMutexLocker lock(&m_mutex);
        const QByteArray endpoint = request.target.mid(request.target.lastIndexOf('/') + 1);
        const auto scripted = m_scripts.find(endpoint);
        if (scripted != m_scripts.end() && !scripted->isEmpty())
            reply = scripted->size() > 1 ? scripted->takeFirst() : scripted->first();
    }
    if (reply.pieceSize > 0) {
        sendPieces(socket, std::move(reply));
        return;
    }
    socket->write(reply.bytes);
    end(socket, reply.ending);
}

void RawHttpPeer::sendPieces(QTcpSocket *socket, Reply reply)
{
    socket->write(reply.bytes.left(reply.pieceSize));
    socket->flush();
    reply.bytes.remove(0, reply.pieceSize);
    if (reply.bytes.isEmpty()) {
        end(socket, reply.ending);
        return;
    }
    const std::chrono::milliseconds pause = reply.pause;
    QTimer::singleShot(pause, socket,
                       [this, socket, reply = std::move(reply)] { sendPieces(socket, reply); });
}

void RawHttpPeer::end(QTcpSocket *socket, Ending ending)
{
    switch (ending) {
    case Ending::KeepOpen:
        return;
    case Ending::Close:
        socket->disconnectFromHost();
        return;
    case Ending::Reset: {
        socket->flush();
        // A zero linger time turns the close into a reset.
        const linger abortive{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                     sizeof abortive);
        socket->abort();
        return;
    }
    }
}
