#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>

class QSocketNotifier;
class QTimer;
using CURLM = void;

// What came back for one POST, before anything reads it. A non-empty transportError means the
// exchange itself failed (connection, TLS, a cut or undecodable body, silence); the status and
// headers then mean nothing.
struct RawAnswer
{
    QString transportError;
    long status = 0;
    QByteArray contentType;
    // The body in the blocks it arrived in: joining a large one is left to the reader's thread.
    QByteArrayList body;

    [[nodiscard]] static RawAnswer failure(QString reason)
    {
        RawAnswer answer;
        answer.transportError = std::move(reason);
        return answer;
    }
};

// Posts forms over HTTP/1.1 with libcurl's multi interface, driven by this thread's event loop.
// Each request travels on a connection of its own that is never reused, so libcurl has no
// reason to send it a second time; no cookie, redirect, compression, proxy or retry. A request
// ends with a transport error, as a broken connection does, when it receives no byte for
// silenceTimeout, when it has not finished within totalTimeout (an answer that trickles in never
// falls silent), or when its answer's body passes answerSizeLimit bytes.
class WebServiceTransport : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultSilenceTimeout = std::chrono::seconds(60);
    static constexpr std::chrono::milliseconds defaultTotalTimeout = std::chrono::seconds(120);
    static constexpr qint64 defaultAnswerSizeLimit = 100'000'000;

    explicit WebServiceTransport(QObject *parent = nullptr);
    ~WebServiceTransport() override;

    // Calls finished on this thread, once, unless the transport is destroyed first.
    void post(const QByteArray &url, const QByteArray &contentType, QByteArray body,
              std::function<void(RawAnswer)> finished);

    // Each takes effect from the next request on.
    [[nodiscard]] std::chrono::milliseconds silenceTimeout() const { return m_silenceTimeout; }
    void setSilenceTimeout(std::chrono::milliseconds timeout) { m_silenceTimeout = timeout; }
    [[nodiscard]] std::chrono::milliseconds totalTimeout() const { return m_totalTimeout; }
    void setTotalTimeout(std::chrono::milliseconds timeout) { m_totalTimeout = timeout; }
    [[nodiscard]] qint64 answerSizeLimit() const { return m_answerSizeLimit; }
    void setAnswerSizeLimit(qint64 bytes) { m_answerSizeLimit = bytes; }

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
    std::chrono::milliseconds m_silenceTimeout = defaultSilenceTimeout;
    std::chrono::milliseconds m_totalTimeout = defaultTotalTimeout;
    qint64 m_answerSizeLimit = defaultAnswerSizeLimit;
};
