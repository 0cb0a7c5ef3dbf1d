#pragma once

#include <QTcpServer>
#include <chrono>

class QTcpSocket;

namespace DevService {

// A TCP server that closes a connection whose client sends nothing for idleTimeout, so that a
// client that connects and goes quiet does not hold a socket for good. The clock runs only while
// the connection waits on its client: the server holds it while it prepares an answer.
class IdleClosingServer : public QTcpServer
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultIdleTimeout = std::chrono::seconds(60);

    using QTcpServer::QTcpServer;

    // For the connections accepted from now on.
    void setIdleTimeout(std::chrono::milliseconds timeout) { m_idleTimeout = timeout; }

    // Stops a connection's clock while its answer is on its way, and starts it afresh once the
    // answer is written. A socket this server did not accept is left alone.
    static void holdIdleClock(QTcpSocket *socket);
    static void restartIdleClock(QTcpSocket *socket);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    std::chrono::milliseconds m_idleTimeout = defaultIdleTimeout;
};

} // namespace DevService
