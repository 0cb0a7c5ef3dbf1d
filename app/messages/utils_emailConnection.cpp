#include "messages/utils_emailConnection.h"

#include <QFile>
#include <QUrl>
#include <algorithm>
#include <curl/curl.h>
#include <limits>

namespace Utils {
namespace {

using namespace std::chrono;
using Clock = steady_clock;

// Room for any reply a real server sends (RFC 5321 allows 512 bytes a line), not for a stream
// that never ends.
constexpr qsizetype maxReplySize = 64 * 1024;
// Small pieces, so that a write the TLS layer could not finish is retried with the same bytes.
constexpr qsizetype writePieceSize = 16 * 1024;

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

QString reasonOf(CURLcode code, const char *detail)
{
    return QString::fromUtf8(*detail != '\0' ? detail : curl_easy_strerror(code));
}

// The connection's failure by the cause the salon is told.
EmailFailure connectionFailure(CURLcode code, const char *detail)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return {reasonOf(code, detail), EmailFailure::Cause::Unreachable};
    case CURLE_OPERATION_TIMEDOUT:
        return {reasonOf(code, detail), EmailFailure::Cause::TimedOut};
    default:
        return reasonOf(code, detail);
    }
}

// libcurl opens the connection only: an https address with nothing sent gives the TLS
// connection with its certificate checks, and the SMTP exchange is ours, so that each reply has
// a time-out of its own and the exchange ends the moment the message is accepted.
QByteArray connectionUrl(const AppSettings &settings)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(settings.smtpHost);
    url.setPort(settings.smtpPort);
    return url.isValid() && !url.host().isEmpty() ? url.toEncoded() : QByteArray();
}

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = ceil<milliseconds>(deadline - Clock::now()).count();
    return int(std::clamp<decltype(left)>(left, 0, std::numeric_limits<int>::max()));
}

QString abandoned()
{
    return QStringLiteral("the sending was abandoned");
}

} // namespace

// libcurl does the TLS and its certificate checks; the SMTP exchange is the caller's.
class CurlSmtpConnection : public SmtpConnection
{
public:
    CurlSmtpConnection(SmtpCancellation &cancellation, std::chrono::milliseconds timeout);
    ~CurlSmtpConnection() override;
    CurlSmtpConnection(const CurlSmtpConnection &) = delete;
    CurlSmtpConnection &operator=(const CurlSmtpConnection &) = delete;

    [[nodiscard]] EmailResult open(const AppSettings &settings) override;
    [[nodiscard]] EmailResult write(QByteArrayView bytes) override;
    [[nodiscard]] EmailResult readReply(SmtpReply &reply) override;
    void writeWithoutWaiting(QByteArrayView bytes) override;
    [[nodiscard]] QByteArray localAddressLiteral() const override;

private:
    using Deadline = std::chrono::steady_clock::time_point;

    [[nodiscard]] EmailResult receive(Deadline deadline);
    [[nodiscard]] EmailResult waitFor(short events, Deadline deadline, const QString &lateReason);
    [[nodiscard]] Deadline nextDeadline() const;

    SmtpCancellation &m_cancellation;
    std::chrono::milliseconds m_timeout;
    CURLM *m_multi = nullptr;
    CURL *m_easy = nullptr;
    // The connected socket, once open() succeeded.
    qintptr m_socket = -1;
    QByteArray m_received;
    // Where libcurl writes the detail of a failure, as long as the handle lives.
    QByteArray m_errorDetail;
};

CurlSmtpConnection::CurlSmtpConnection(SmtpCancellation &cancellation,
                                       std::chrono::milliseconds timeout)
    : m_cancellation(cancellation), m_timeout(timeout)
{
}

CurlSmtpConnection::~CurlSmtpConnection()
{
    m_cancellation.detach();
    if (m_multi && m_easy)
        curl_multi_remove_handle(m_multi, m_easy);
    if (m_easy)
        curl_easy_cleanup(m_easy);
    if (m_multi)
        curl_multi_cleanup(m_multi);
}

EmailResult CurlSmtpConnection::open(const AppSettings &settings)
{
    const QByteArray url = connectionUrl(settings);
    if (url.isEmpty())
        return QStringLiteral("no valid SMTP host");
    if (!curlReady())
        return QStringLiteral("libcurl could not start");
    m_multi = curl_multi_init();
    m_easy = curl_easy_init();
    if (!m_multi || !m_easy)
        return QStringLiteral("out of memory");
    m_cancellation.attach([multi = m_multi] { curl_multi_wakeup(multi); });

    m_errorDetail = QByteArray(CURL_ERROR_SIZE, '\0');
    char *detail = m_errorDetail.data();
    const QByteArray caFile = QFile::encodeName(settings.smtpCaFile);
    Options options(m_easy);
    options.set(CURLOPT_ERRORBUFFER, detail)
        .set(CURLOPT_NOSIGNAL, 1L)
        .set(CURLOPT_URL, url.constData())
        .set(CURLOPT_PROTOCOLS_STR, "https")
        .set(CURLOPT_CONNECT_ONLY, 1L)
        // The server is reached directly, whatever proxy the environment names.
        .set(CURLOPT_PROXY, "")
        .set(CURLOPT_SSL_ENABLE_ALPN, 0L)
        .set(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2))
        .set(CURLOPT_SSL_VERIFYPEER, 1L)
        .set(CURLOPT_SSL_VERIFYHOST, 2L)
        .set(CURLOPT_CONNECTTIMEOUT_MS, long(m_timeout.count()));
    if (!caFile.isEmpty())
        options.set(CURLOPT_CAINFO, caFile.constData())
            .set(CURLOPT_CAPATH, static_cast<const char *>(nullptr));
    if (options.status() != CURLE_OK)
        return reasonOf(options.status(), detail);
    if (curl_multi_add_handle(m_multi, m_easy) != CURLM_OK)
        return QStringLiteral("libcurl could not start the connection");

    for (;;) {
        if (m_cancellation.isCancelled())
            return abandoned();
        int running = 0;
        curl_multi_perform(m_multi, &running);
        int queued = 0;
        while (const CURLMsg *message = curl_multi_info_read(m_multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            if (message->data.result != CURLE_OK)
                return connectionFailure(message->data.result, detail);
            curl_socket_t socket = CURL_SOCKET_BAD;
            if (curl_easy_getinfo(m_easy, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK ||
                socket == CURL_SOCKET_BAD)
                return QStringLiteral("the connection was lost");
            m_socket = socket;
            return std::nullopt;
        }
        // Returns by libcurl's own connection time-out at the latest, or when cancelled.
        curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
}

EmailResult CurlSmtpConnection::write(QByteArrayView bytes)
{
    Deadline deadline = nextDeadline();
    while (!bytes.isEmpty()) {
        const QByteArrayView piece = bytes.first(std::min(bytes.size(), writePieceSize));
        size_t sent = 0;
        const CURLcode code = curl_easy_send(m_easy, piece.data(), size_t(piece.size()), &sent);
        if (code != CURLE_OK && code != CURLE_AGAIN)
            return QString::fromUtf8(curl_easy_strerror(code));
        if (sent > 0) {
            bytes = bytes.sliced(qsizetype(sent));
            deadline = nextDeadline();
            continue;
        }
        if (const EmailResult error = waitFor(CURL_WAIT_POLLOUT, deadline,
                                              QStringLiteral("the server took no data in time")))
            return error;
    }
    return std::nullopt;
}

void CurlSmtpConnection::writeWithoutWaiting(QByteArrayView bytes)
{
    size_t sent = 0;
    curl_easy_send(m_easy, bytes.data(), size_t(bytes.size()), &sent);
}

EmailResult CurlSmtpConnection::readReply(SmtpReply &reply)
{
    reply = {};
    const Deadline deadline = nextDeadline();
    qsizetype replySize = 0;
    for (;;) {
        qsizetype lineEnd = m_received.indexOf('\n');
        while (lineEnd >= 0) {
            QByteArray line = m_received.first(lineEnd);
            m_received.remove(0, lineEnd + 1);
            replySize += lineEnd + 1;
            if (line.endsWith('\r'))
                line.chop(1);
            const bool hasCode =
                line.size() >= 3 && std::all_of(line.begin(), line.begin() + 3,
                                                [](char c) { return c >= '0' && c <= '9'; });
            const char separator = line.size() > 3 ? line[3] : ' ';
            if (!hasCode || (separator != ' ' && separator != '-'))
                return QStringLiteral("the server's reply is not SMTP");
            const int code = line.first(3).toInt();
            if (!reply.lines.isEmpty() && code != reply.code)
                return QStringLiteral("the server's reply is not SMTP");
            reply.code = code;
            reply.lines += line.mid(4);
            if (separator == ' ')
                return std::nullopt;
            lineEnd = m_received.indexOf('\n');
        }
        if (replySize + m_received.size() > maxReplySize)
            return QStringLiteral("the server's reply is too long");
        if (const EmailResult error = receive(deadline))
            return error;
    }
}

QByteArray CurlSmtpConnection::localAddressLiteral() const
{
    const char *address = nullptr;
    if (curl_easy_getinfo(m_easy, CURLINFO_LOCAL_IP, &address) != CURLE_OK || !address)
        return QByteArrayLiteral("[127.0.0.1]");
    const QByteArray text(address);
    return text.contains(':') ? "[IPv6:" + text + ']' : '[' + text + ']';
}

EmailResult CurlSmtpConnection::receive(Deadline deadline)
{
    for (;;) {
        char buffer[4096];
        size_t received = 0;
        const CURLcode code = curl_easy_recv(m_easy, buffer, sizeof buffer, &received);
        if (code == CURLE_OK) {
            if (received == 0)
                return QStringLiteral("the server closed the connection");
            m_received.append(buffer, qsizetype(received));
            return std::nullopt;
        }
        if (code != CURLE_AGAIN)
            return QString::fromUtf8(curl_easy_strerror(code));
        if (const EmailResult error = waitFor(CURL_WAIT_POLLIN, deadline,
                                              QStringLiteral("the server did not answer in time")))
            return error;
    }
}

EmailResult CurlSmtpConnection::waitFor(short events, Deadline deadline, const QString &lateReason)
{
    if (m_cancellation.isCancelled())
        return abandoned();
    const int left = millisecondsUntil(deadline);
    if (left == 0)
        return EmailFailure(lateReason, EmailFailure::Cause::TimedOut);
    curl_waitfd socket{curl_socket_t(m_socket), events, 0};
    if (curl_multi_poll(m_multi, &socket, 1, left, nullptr) != CURLM_OK)
        return QStringLiteral("waiting on the connection failed");
    if (m_cancellation.isCancelled())
        return abandoned();
    // A wait that ran out is the time-out, even when the system would now take a few bytes: a
    // full send buffer accepts some again before it says it is writable, and counting those as
    // the server's progress would restart the time-out of a server that reads nothing.
    if ((socket.revents & events) == 0 && millisecondsUntil(deadline) == 0)
        return EmailFailure(lateReason, EmailFailure::Cause::TimedOut);
    return std::nullopt;
}

CurlSmtpConnection::Deadline CurlSmtpConnection::nextDeadline() const
{
    return Clock::now() + m_timeout;
}

} // namespace Utils

extern "C" Q_DECL_EXPORT Utils::SmtpConnection *
kavirelCreateSmtpConnection(Utils::SmtpCancellation &cancellation,
                            std::chrono::milliseconds timeout)
{
    return new Utils::CurlSmtpConnection(cancellation, timeout);
}
