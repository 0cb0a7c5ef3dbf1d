#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <chrono>
#include <functional>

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

// When a request gives up as a broken connection would: it receives no byte for silence, it
// has not finished within total (an answer that trickles in never falls silent), or its
// answer's body passes answerSize bytes.
struct TransferLimits
{
    std::chrono::milliseconds silence = std::chrono::seconds(60);
    std::chrono::milliseconds total = std::chrono::seconds(120);
    qint64 answerSize = 100'000'000;
};

// Posts forms for the web service on the thread that made it, driven by its event loop; made
// by the transfers library (transfersLibrary.h).
class RequestTransport
{
public:
    virtual ~RequestTransport() = default;

    // Calls finished on this thread, once, unless the transport is destroyed first.
    virtual void post(const QByteArray &url, const QByteArray &contentType, QByteArray body,
                      const TransferLimits &limits, std::function<void(RawAnswer)> finished) = 0;
};
