#include "net/webService.h"

#include "net/endpoints.h"
#include "core/formEncoding.h"

WebService::WebService(AppSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)),
      m_addressProblem(m_settings.serviceAddressProblem())
{
    // A newcomer's first question is why nothing connects; the address itself may hold secrets.
    if (!m_addressProblem.isEmpty())
        qWarning("Kavirel: %s; no request reaches the web service", qPrintable(m_addressProblem));
}

QUrl WebService::endpointAddress(const QString &endpoint) const
{
    QUrl address = m_settings.serviceBaseAddress;
    QString basePath = address.path(QUrl::FullyEncoded);
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    address.setPath(basePath + Endpoint::servicePath + endpoint, QUrl::TolerantMode);
    return address;
}

QByteArray WebService::encodeForm(const QString &license, const FormFields &fields)
{
    QByteArray body = "license=" + formEncode(license);
    for (const auto &[name, value] : fields)
        body += '&' + formEncode(name) + '=' + formEncode(value);
    return body;
}

void WebService::setSilenceTimeout(std::chrono::milliseconds timeout)
{
    m_transport.setSilenceTimeout(timeout);
}

void WebService::setTotalTimeout(std::chrono::milliseconds timeout)
{
    m_transport.setTotalTimeout(timeout);
}

void WebService::setAnswerSizeLimit(qint64 bytes)
{
    m_transport.setAnswerSizeLimit(bytes);
}

void WebService::send(const QString &endpoint, const QString &license, const FormFields &fields,
                      std::function<void(RawAnswer)> received)
{
    if (!m_addressProblem.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [received = std::move(received)] {
                received(RawAnswer::failure(QStringLiteral("No usable service address")));
            },
            Qt::QueuedConnection);
        return;
    }
    m_transport.post(endpointAddress(endpoint).toEncoded(),
                     QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"),
                     encodeForm(license, fields), std::move(received));
}
