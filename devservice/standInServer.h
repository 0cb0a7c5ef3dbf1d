#pragma once

#include "idleClosingServer.h"
#include "serviceAnswer.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QUrl>

#include <chrono>
#include <functional>

namespace DevService {

class SalonService;

// An answer a test puts in place of the salon's own for one endpoint.
struct ScriptedAnswer
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8"; // empty: no Content-Type header
    int delayMs = 0;
    bool dropConnection = false; // send the headers and half the body, then cut the connection
    // Kept back until releaseHeld(): for a test that looks at the app while the answer is on its
    // way, however slow the machine.
    bool held = false;
};

struct RecordedRequest
{
    QString endpoint;
    // Empty when the body was larger than a recorded request may be (bodySize tells).
    FormFields fields;
    QByteArray contentType;
    qsizetype bodySize = 0;
};

// The stand-in web service on loopback, answering POST /webService/kavirelMobile/<endpoint>,
// and GET on the address autocomplete path.
// Scripted answers take precedence; other endpoints go to the salon when one is attached,
// else get 404. The latest requests are recorded with their fields in the order they were
// posted, within bounds, since a local run serves the app for hours and a test may post 100 MB.
// A connection whose client sends nothing for a minute is closed.
class StandInServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    // The recorded requests stay within these, the oldest forgotten first; a request whose body
    // alone passes the bytes is recorded without its fields.
    static constexpr qsizetype defaultMaxRecordedRequests = 1000;
    static constexpr qsizetype defaultMaxRecordedBodyBytes = 16 * 1024 * 1024;

    explicit StandInServer(QObject *parent = nullptr);

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the bound port, 0 on failure.
    quint16 listen(quint16 port = 0);
    [[nodiscard]] QUrl baseAddress() const;

    void setSalon(SalonService *salon);
    // The key that the address autocomplete stand-in accepts.
    void setPlacesApiKey(const QString &key);
    // How long a connection may wait on its client: a minute unless a test shortens it, for the
    // connections accepted from then on.
    void setIdleTimeout(std::chrono::milliseconds timeout);
    void script(const QString &endpoint, const ScriptedAnswer &answer);
    void clearScript(const QString &endpoint);

    // Sends the answers held back so far, in the order their requests came.
    void releaseHeld();
    [[nodiscard]] qsizetype heldCount() const { return m_held.size(); }

    [[nodiscard]] const QList<RecordedRequest> &requests() const { return m_requests; }
    void clearRequests();
    // Smaller bounds, for tests of the bounds themselves; from the next request on.
    void setRecordingBounds(qsizetype requests, qsizetype bodyBytes);

    // An endpoint that answers "succes" and is left out of requests(): a test posts to it after
    // the requests it expects, and once it has arrived, those posted before it have too.
    static constexpr QStringView barrierEndpoint = u"testBarrier.php";
    [[nodiscard]] int barriersReached() const { return m_barriersReached; }

signals:
    void requestReceived(const QString &endpoint);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void record(RecordedRequest request);
    void send(QTcpSocket *socket, const ScriptedAnswer &answer);

    IdleClosingServer m_tcpServer;
    SalonService *m_salon = nullptr;
    QString m_placesApiKey;
    QHash<QString, ScriptedAnswer> m_scripts;
    QList<RecordedRequest> m_requests;
    qsizetype m_recordedBodyBytes = 0;
    qsizetype m_maxRecordedRequests = defaultMaxRecordedRequests;
    qsizetype m_maxRecordedBodyBytes = defaultMaxRecordedBodyBytes;
    QList<std::function<void()>> m_held;
    int m_barriersReached = 0;
};

// Decodes an application/x-www-form-urlencoded body, keeping the order of the fields.
[[nodiscard]] FormFields decodeForm(const QByteArray &body);

} // namespace DevService
