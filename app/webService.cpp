#include "webService.h"

#include "endpoints.h"
#include "formEncoding.h"
#include "transfersLibrary.h"

namespace {

const QByteArray formContentType =
    QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8");

} // namespace

WebService::WebService(AppSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)),
      m_addressProblem(m_settings.serviceAddressProblem())
{
    // A newcomer's first question is why nothing connects; the address itself may hold secrets.
    if (!m_addressProblem.isEmpty())
        qWarning("Kavirel: %s; no request reaches the web service", qPrintable(m_addressProblem));
}

WebService::~WebService() = default;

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
    m_limits.silence = timeout;
}

void WebService::setTotalTimeout(std::chrono::milliseconds timeout)
{
    m_limits.total = timeout;
}

void WebService::setAnswerSizeLimit(qint64 bytes)
{
    m_limits.answerSize = bytes;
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
    Waiting request{endpointAddress(endpoint).toEncoded(), encodeForm(license, fields), m_limits,
                    std::move(received)};
    if (m_transport) {
        m_transport->post(request.url, formContentType, std::move(request.body), request.limits,
                          std::move(request.received));
        return;
    }
    m_waiting.append(std::move(request));
    if (m_waiting.size() == 1)
        startTransport();
}

void WebService::startTransport()
{
    TransfersLibrary::whenLoaded(this, [this](const TransfersLibrary::Loaded &loaded) {
        if (loaded.createTransport)
            m_transport.reset(loaded.createTransport());
        for (Waiting &request : std::exchange(m_waiting, {})) {
            if (m_transport)
                m_transport->post(request.url, formContentType, std::move(request.body),
                                  request.limits, std::move(request.received));
            else
                QMetaObject::invokeMethod(
                    this,
                    [received = std::move(request.received), error = loaded.error] {
                        received(RawAnswer::failure(error));
                    },
                    Qt::QueuedConnection);
        }
    });
}
