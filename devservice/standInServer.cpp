#include "standInServer.h"

#include "placesAutocomplete.h"
#include "salonService.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <utility>

namespace DevService {

namespace {

const QString servicePath = QStringLiteral("/webService/kavirelMobile/");

QString reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return QStringLiteral("OK");
    case 400:
        return QStringLiteral("Bad Request");
    case 404:
        return QStringLiteral("Not Found");
    case 500:
        return QStringLiteral("Internal Server Error");
    default:
        return QStringLiteral("Status");
    }
}

QByteArray decodeFormPart(QByteArray part)
{
    part.replace('+', ' ');
    return QByteArray::fromPercentEncoding(part);
}

} // namespace

FormFields decodeForm(const QByteArray &body)
{
    FormFields fields;
    if (body.isEmpty())
        return fields;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        fields.append(
            {QString::fromUtf8(decodeFormPart(name)), QString::fromUtf8(decodeFormPart(value))});
    }
    return fields;
}

StandInServer::StandInServer(QObject *parent)
    : QAbstractHttpServer(parent), m_placesApiKey(PlacesAutocomplete::defaultKey)
{
}

quint16 StandInServer::listen(quint16 port)
{
    if (!m_tcpServer.listen(QHostAddress::LocalHost, port))
        return 0;
    bind(&m_tcpServer);
    return m_tcpServer.serverPort();
}

QUrl StandInServer::baseAddress() const
{
    QUrl address;
    address.setScheme(QStringLiteral("http"));
    address.setHost(QStringLiteral("127.0.0.1"));
    address.setPort(m_tcpServer.serverPort());
    return address;
}

void StandInServer::setSalon(SalonService *salon)
{
    m_salon = salon;
}

void StandInServer::setPlacesApiKey(const QString &key)
{
    m_placesApiKey = key;
}

void StandInServer::script(const QString &endpoint, const ScriptedAnswer &answer)
{
    m_scripts.insert(endpoint, answer);
}

void StandInServer::clearScript(const QString &endpoint)
{
    m_scripts.remove(endpoint);
}

void StandInServer::setIdleTimeout(std::chrono::milliseconds timeout)
{
    m_tcpServer.setIdleTimeout(timeout);
}

void StandInServer::clearRequests()
{
    m_requests.clear();
    m_recordedBodyBytes = 0;
}

void StandInServer::setRecordingBounds(qsizetype requests, qsizetype bodyBytes)
{
    m_maxRecordedRequests = requests;
    m_maxRecordedBodyBytes = bodyBytes;
}

void StandInServer::record(RecordedRequest request)
{
    if (request.bodySize > m_maxRecordedBodyBytes)
        request.fields.clear();
    const qsizetype kept = request.fields.isEmpty() ? 0 : request.bodySize;
    m_requests.append(std::move(request));
    m_recordedBodyBytes += kept;
    while (m_requests.size() > m_maxRecordedRequests ||
           m_recordedBodyBytes > m_maxRecordedBodyBytes) {
        const RecordedRequest &oldest = m_requests.constFirst();
        m_recordedBodyBytes -= oldest.fields.isEmpty() ? 0 : oldest.bodySize;
        m_requests.removeFirst();
    }
}

bool StandInServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = request.url().path();
    if (request.method() == QHttpServerRequest::Method::Get && path == PlacesAutocomplete::path) {
        const QUrlQuery query(request.url());
        record({path, query.queryItems(QUrl::FullyDecoded), {}});
        emit requestReceived(path);
        const ServiceAnswer answer = PlacesAutocomplete::answer(query, m_placesApiKey);
        send(socket, {answer.status, answer.body, answer.contentType});
        return true;
    }
    if (request.method() != QHttpServerRequest::Method::Post || !path.startsWith(servicePath))
        return false;
    const QString endpoint = path.mid(servicePath.size());
    if (endpoint == barrierEndpoint) {
        ++m_barriersReached;
        send(socket, {200, "succes"});
        return true;
    }
    const FormFields fields = decodeForm(request.body());
    record({endpoint, fields, request.value("Content-Type"), request.body().size()});
    emit requestReceived(endpoint);

    const auto scripted = m_scripts.constFind(endpoint);
    if (scripted != m_scripts.constEnd()) {
        send(socket, *scripted);
    } else if (m_salon) {
        const ServiceAnswer answer = m_salon->answer(endpoint, fields);
        send(socket, {answer.status, answer.body, answer.contentType});
    } else {
        return false;
    }
    return true;
}

void StandInServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    send(socket, {404, "Not Found", "text/plain"});
}

void StandInServer::send(QTcpSocket *socket, const ScriptedAnswer &answer)
{
    QPointer<QTcpSocket> target(socket);
    // The client waits on the answer: its silence until then is not idleness.
    IdleClosingServer::holdIdleClock(socket);
    auto write = [target, answer] {
        if (!target)
            return;
        IdleClosingServer::restartIdleClock(target);
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                          reasonPhrase(answer.status).toLatin1() + "\r\n";
        if (!answer.contentType.isEmpty())
            head += "Content-Type: " + answer.contentType + "\r\n";
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        head += "Connection: keep-alive\r\n\r\n";
        if (answer.dropConnection) {
            target->write(head + answer.body.left(answer.body.size() / 2));
            target->flush();
            target->abort();
            return;
        }
        target->write(head + answer.body);
    };
    if (answer.held)
        m_held.append(write);
    else if (answer.delayMs > 0)
        QTimer::singleShot(answer.delayMs, this, write);
    else
        write();
}

void StandInServer::releaseHeld()
{
    for (const std::function<void()> &write : std::exchange(m_held, {}))
        write();
}

} // namespace DevService
