#include "webService.h"

#include "endpoints.h"
#include "formEncoding.h"

#include <QNetworkReply>
#include <QPointer>
#include <QStringDecoder>

namespace {

QByteArray charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parameters = contentType.split(';');
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        const QByteArray parameter = parameters[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// An HTTP error status is judged by each reader; a broken connection or protocol is not.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    const int code = error;
    return (code > 0 && code < QNetworkReply::ContentAccessDenied)
           || (code >= QNetworkReply::ProtocolUnknownError
               && code <= QNetworkReply::ProtocolFailure);
}

} // namespace

std::optional<QString> decodeAnswerBody(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType);
    // Stateless: a sequence cut off at the end of the body is an error, not a wait for more.
    constexpr auto flags = QStringConverter::Flag::Stateless;
    QStringDecoder decoder(charset.isEmpty() ? "ISO-8859-1" : charset.constData(), flags);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Latin1, flags);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

WebService::WebService(AppSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings))
{
}

QUrl WebService::endpointAddress(const QString &endpoint) const
{
    QUrl address = m_settings.serviceBaseAddress;
    address.setPath(Endpoint::servicePath + endpoint);
    return address;
}

QByteArray WebService::encodeForm(const QString &license, const FormFields &fields)
{
    QByteArray body = "license=" + formEncode(license);
    for (const auto &[name, value] : fields)
        body += '&' + formEncode(name) + '=' + formEncode(value);
    return body;
}

void WebService::postText(const QString &endpoint, const QString &license,
                          const FormFields &fields, StatusRule rule, QObject *context,
                          std::function<void(const TextResult &)> done)
{
    const QPointer<QObject> guard(context);
    auto deliver = [guard, done = std::move(done)](const TextResult &result) {
        if (guard && done)
            done(result);
    };
    if (!m_settings.hasAcceptableServiceAddress()) {
        // Keys and passwords never travel in the clear to another machine.
        QMetaObject::invokeMethod(
            this, [deliver] { deliver(std::unexpected(QStringLiteral("Insecure service address"))); },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(endpointAddress(endpoint));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    QNetworkReply *reply = m_network.post(request, encodeForm(license, fields));
    connect(reply, &QNetworkReply::finished, this, [reply, rule, deliver] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 0 || isTransportFailure(reply->error())) {
            deliver(std::unexpected(reply->errorString()));
            return;
        }
        if (rule == StatusRule::Only200 && status != 200) {
            deliver(std::unexpected(failedToLoadInternet));
            return;
        }
        const auto text = decodeAnswerBody(reply->readAll(), reply->rawHeader("Content-Type"));
        if (!text)
            deliver(std::unexpected(QStringLiteral("Undecodable answer")));
        else
            deliver(*text);
    });
}
