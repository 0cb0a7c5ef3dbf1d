#include "webService.h"

#include "endpoints.h"
#include "formEncoding.h"

WebService::WebService(AppSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)),
      m_addressProblem(m_settings.serviceAddressProblem())
{
    // A newcomer's first question is why nothing connects; the address itself may hold secrets.
    if (!m_addressProblem.isEmpty())
        qWarning("Kavirel: %s; no request reaches the web service", qPrintable(m_addressProblem));
    m_readers.setMaxThreadCount(2);
}

WebService::~WebService()
{
    // Answers still being read post their hand-over to this object, which drops them on exit.
    m_readers.waitForDone();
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
                      StatusRule rule, std::shared_ptr<PendingAnswer> pending)
{
    if (!m_addressProblem.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [this, rule, pending = std::move(pending)] {
                readOffThread(RawAnswer::failure(QStringLiteral("No usable service address")),
                              rule, pending);
            },
            Qt::QueuedConnection);
        return;
    }
    m_transport.post(endpointAddress(endpoint).toEncoded(),
                     QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"),
                     encodeForm(license, fields),
                     [this, rule, pending = std::move(pending)](RawAnswer answer) {
                         readOffThread(std::move(answer), rule, pending);
                     });
}

void WebService::readOffThread(RawAnswer answer, StatusRule rule,
                               std::shared_ptr<PendingAnswer> pending)
{
    // A large record list takes seconds to decode and build: never on the UI thread. Only the
    // worker touches the result until the hand-over, and the result is released off the UI
    // thread too, since a list of many records is slow to free.
    m_readers.start([this, answer = std::move(answer), rule, pending]() mutable {
        pending->read(readAnswerText(answer, rule));
        answer = {};
        QMetaObject::invokeMethod(
            this,
            [this, pending = std::move(pending)]() mutable {
                pending->handOver();
                m_readers.start([released = std::move(pending)] {});
            },
            Qt::QueuedConnection);
    });
}
