#include "idleClosingServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace DevService {

namespace {

const QString idleClockName = QStringLiteral("idleClock");

QTimer *idleClockOf(QTcpSocket *socket)
{
    return socket ? socket->findChild<QTimer *>(idleClockName, Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

void IdleClosingServer::holdIdleClock(QTcpSocket *socket)
{
    if (QTimer *clock = idleClockOf(socket))
        clock->stop();
}

void IdleClosingServer::restartIdleClock(QTcpSocket *socket)
{
    if (QTimer *clock = idleClockOf(socket))
        clock->start();
}

void IdleClosingServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    auto *clock = new QTimer(socket);
    clock->setObjectName(idleClockName);
    clock->setSingleShot(true);
    clock->setInterval(m_idleTimeout);
    connect(clock, &QTimer::timeout, socket, &QTcpSocket::abort);
    connect(socket, &QTcpSocket::readyRead, clock, qOverload<>(&QTimer::start));
    clock->start();
    addPendingConnection(socket);
}

} // namespace DevService
