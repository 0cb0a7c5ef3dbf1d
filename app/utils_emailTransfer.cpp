#include "utils_emailTransfer.h"

#include "utils_emailMessage.h"

#include <QFile>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <memory>

namespace utils {
namespace {

constexpr long smtpLoginAccepted = 235;

struct Exchange
{
    CURL *handle = nullptr;
    QByteArray message;
    qsizetype sent = 0;
    bool loginSkipped = false;
};

size_t readMessage(char *buffer, size_t size, size_t count, void *userData)
{
    auto *exchange = static_cast<Exchange *>(userData);
    const qsizetype length =
        std::min(qsizetype(size * count), exchange->message.size() - exchange->sent);
    std::memcpy(buffer, exchange->message.constData() + exchange->sent, size_t(length));
    exchange->sent += length;
    return size_t(length);
}

// A server that offers no AUTH makes libcurl skip the login and send anyway. Between the
// connection set-up and MAIL FROM, the last reply is the login's 235 only when it took place.
int requireLogin(void *userData, char *, char *, int, int)
{
    auto *exchange = static_cast<Exchange *>(userData);
    long lastReply = 0;
    curl_easy_getinfo(exchange->handle, CURLINFO_RESPONSE_CODE, &lastReply);
    exchange->loginSkipped = lastReply != smtpLoginAccepted;
    return exchange->loginSkipped ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
}

bool curlReady()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

// Stops at the first option that libcurl refuses.
class Options
{
public:
    explicit Options(CURL *handle) : m_handle(handle) {}

    template <class Value> Options &set(CURLoption option, Value value)
    {
        if (m_status == CURLE_OK)
            m_status = curl_easy_setopt(m_handle, option, value);
        return *this;
    }

    [[nodiscard]] CURLcode status() const { return m_status; }

private:
    CURL *m_handle;
    CURLcode m_status = CURLE_OK;
};

QString failure(const QString &reason)
{
    return QStringLiteral("Sending the e-mail failed: %1").arg(reason);
}

QString failure(CURLcode code, const char *detail)
{
    return failure(QString::fromUtf8(*detail != '\0' ? detail : curl_easy_strerror(code)));
}

QByteArray serverUrl(const AppSettings &settings)
{
    QUrl url;
    url.setScheme(QStringLiteral("smtps"));
    url.setHost(settings.smtpHost);
    url.setPort(settings.smtpPort);
    return url.isValid() && !url.host().isEmpty() ? url.toEncoded() : QByteArray();
}

} // namespace

EmailResult transferSmtp(const AppSettings &settings, const SmtpTimeouts &timeouts,
                         const QString &recipient, const QByteArray &message)
{
    if (!isPlainMailAddress(settings.smtpUser))
        return failure(QStringLiteral("the sender address is not valid"));
    if (!isPlainMailAddress(recipient))
        return failure(QStringLiteral("the recipient address is not valid"));
    const QByteArray url = serverUrl(settings);
    if (url.isEmpty())
        return failure(QStringLiteral("no valid SMTP host"));
    if (!curlReady())
        return failure(QStringLiteral("libcurl could not start"));
    // All that libcurl points to outlives the handle, whose clean-up still talks to the server.
    char detail[CURL_ERROR_SIZE] = {};
    Exchange exchange{nullptr, message};
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
        curl_slist_append(nullptr, ('<' + recipient.toUtf8() + '>').constData()),
        curl_slist_free_all);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(),
                                                                     curl_easy_cleanup);
    if (!handle || !recipients)
        return failure(QStringLiteral("out of memory"));
    exchange.handle = handle.get();
    const QByteArray caFile = QFile::encodeName(settings.smtpCaFile);
    Options options(handle.get());
    options.set(CURLOPT_ERRORBUFFER, detail)
        .set(CURLOPT_NOSIGNAL, 1L)
        .set(CURLOPT_URL, url.constData())
        .set(CURLOPT_PROTOCOLS_STR, "smtps")
        .set(CURLOPT_USE_SSL, long(CURLUSESSL_ALL))
        .set(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2))
        .set(CURLOPT_SSL_VERIFYPEER, 1L)
        .set(CURLOPT_SSL_VERIFYHOST, 2L)
        .set(CURLOPT_USERNAME, settings.smtpUser.toUtf8().constData())
        .set(CURLOPT_PASSWORD, settings.smtpPassword.toUtf8().constData())
        .set(CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN")
        .set(CURLOPT_PREREQFUNCTION, requireLogin)
        .set(CURLOPT_PREREQDATA, &exchange)
        .set(CURLOPT_MAIL_FROM, ('<' + settings.smtpUser.toUtf8() + '>').constData())
        .set(CURLOPT_MAIL_RCPT, recipients.get())
        .set(CURLOPT_UPLOAD, 1L)
        .set(CURLOPT_READFUNCTION, readMessage)
        .set(CURLOPT_READDATA, &exchange)
        .set(CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()))
        .set(CURLOPT_CONNECTTIMEOUT, long(timeouts.connect.count()))
        .set(CURLOPT_SERVER_RESPONSE_TIMEOUT, long(timeouts.eachReply.count()))
        .set(CURLOPT_LOW_SPEED_LIMIT, 1L)
        .set(CURLOPT_LOW_SPEED_TIME, long(timeouts.eachWrite.count()));
    if (!caFile.isEmpty())
        options.set(CURLOPT_CAINFO, caFile.constData())
            .set(CURLOPT_CAPATH, static_cast<const char *>(nullptr));
    if (options.status() != CURLE_OK)
        return failure(options.status(), detail);

    const CURLcode code = curl_easy_perform(handle.get());
    if (exchange.loginSkipped)
        return failure(QStringLiteral("the server did not ask for a login"));
    if (code != CURLE_OK)
        return failure(code, detail);
    return std::nullopt;
}

} // namespace utils
