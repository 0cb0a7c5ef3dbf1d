#pragma once

#include "requestTransport.h"

#include <QHash>
#include <QObject>
#include <QSet>

class QSocketNotifier;
class QTimer;
using CURLM = void;

// Posts forms over HTTP/1.1 with libcurl's multi interface, driven by this thread's event loop.
// Each request travels on a connection of its own that is never reused, so libcurl has no
// reason to send it a second time; no cookie, redirect, compression, proxy or retry. A request
// ends with a transport error, as a broken connection does, when it passes its limits.
class WebServiceTransport : public QObject, public RequestTransport
{
    Q_OBJECT
public:
    WebServiceTransport();
    ~WebServiceTransport() override;

    void post(const QByteArray &url, const QByteArray &contentType, QByteArray body,
              const TransferLimits &limits, std::function<void(RawAnswer)> finished) override;

private:
    struct Transfer;
    struct SocketWatch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    static int onSocket(void *easy, int socket, int what, void *self, void *socketData);
    static int onTimer(CURLM *multi, long timeoutMs, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *transfer);
    // A large answer can arrive faster than the UI thread copies it: each turn of the loop
    // takes at most this much of a body, then the transfer waits for the next turn.
    static constexpr qsizetype bytesPerTurn = 256 * 1024;
    static void resumeNextTurn(Transfer *transfer);
    static size_t onHeader(char *data, size_t size, size_t count, void *transfer);

    void watchSocket(int socket, int what);
    void forgetSocket(int socket);
    void drive(int socket, int events);
    void collectFinished();
    void finish(Transfer *transfer, RawAnswer answer);
    // Ends a transfer that libcurl has not finished, as a transport error.
    void abandon(Transfer *transfer, const QString &reason);

    CURLM *m_multi = nullptr;
    QTimer *m_curlTimer = nullptr;
    QHash<int, SocketWatch> m_sockets;
    QSet<Transfer *> m_transfers;
};
