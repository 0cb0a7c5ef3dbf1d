#pragma once

#include "serviceAnswer.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QTcpServer>
#include <QUrl>

#include <functional>

namespace devservice {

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
    FormFields fields;
    QByteArray contentType;
};

// The stand-in web service on loopback, answering POST /webService/kavirelMobile/<endpoint>,
// and GET on the address autocomplete path.
// Scripted answers take precedence; other endpoints go to the salon when one is attached,
// else get 404. Every request is recorded with its fields in the order they were posted.
class StandInServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    explicit StandInServer(QObject *parent = nullptr);

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the bound port, 0 on failure.
    quint16 listen(quint16 port = 0);
    [[nodiscard]] QUrl baseAddress() const;

    void setSalon(SalonService *salon);
    // The key that the address autocomplete stand-in accepts.
    void setPlacesApiKey(const QString &key);
    void script(const QString &endpoint, const ScriptedAnswer &answer);
    void clearScript(const QString &endpoint);

    // Sends the answers held back so far, in the order their requests came.
    void releaseHeld();
    [[nodiscard]] qsizetype heldCount() const { return m_held.size(); }

    [[nodiscard]] const QList<RecordedRequest> &requests() const { return m_requests; }
    void clearRequests();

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
    void send(QTcpSocket *socket, const ScriptedAnswer &answer);

    QTcpServer m_tcpServer;
    SalonService *m_salon = nullptr;
    QString m_placesApiKey;
    QHash<QString, ScriptedAnswer> m_scripts;
    QList<RecordedRequest> m_requests;
    QList<std::function<void()>> m_held;
    int m_barriersReached = 0;
};

// Decodes an application/x-www-form-urlencoded body, keeping the order of the fields.
[[nodiscard]] FormFields decodeForm(const QByteArray &body);

} // namespace devservice
