#pragma once

#include <QHostAddress>
#include <QTcpServer>

// A port of 127.0.0.1 that nothing listens on: one the system has just handed out and taken
// back, so that a connection to it is refused at once.
[[nodiscard]] inline quint16 closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("No loopback port could be bound");
    return probe.serverPort();
}
