#include "webService_transport.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <curl/curl.h>
#include <memory>

namespace {

void initialiseCurlOnce()
{
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
}

// The answer's headers of the last response, without the interim 1xx ones.
QByteArray finalHeader(CURL *easy, const char *name)
{
    curl_header *header = nullptr;
    if (curl_easy_header(easy, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK || !header)
        return {};
    return QByteArray(header->value);
}

// The layer asks for no compression, so an encoded body is one it cannot read: reading it as
// text would turn a refusal into an empty, accepted answer.
bool carriesAnEncoding(CURL *easy)
{
    if (!finalHeader(easy, "Content-Encoding").trimmed().isEmpty())
        return true;
    const QList<QByteArray> transferCodings = finalHeader(easy, "Transfer-Encoding").split(',');
    for (const QByteArray &coding : transferCodings) {
        const QByteArray name = coding.trimmed().toLower();
        if (!name.isEmpty() && name != "chunked")
            return true;
    }
    return false;
}

} // namespace

struct WebServiceTransport::Transfer
{
    CURL *easy = nullptr;
    // Bytes of the body taken since the loop last turned.
    qsizetype receivedThisTurn = 0;
    curl_slist *headers = nullptr;
    QByteArray url;
    QByteArray requestBody;
    QByteArrayList received;
    qint64 receivedSize = 0;
    qint64 sizeLimit = 0;
    bool tooLarge = false;
    // The last response's head ended with its blank line.
    bool headEnded = false;
    QTimer silence;
    QTimer deadline;
    std::function<void(RawAnswer)> finished;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

WebServiceTransport::WebServiceTransport() : m_curlTimer(new QTimer(this))
{
    initialiseCurlOnce();
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &WebServiceTransport::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &WebServiceTransport::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_curlTimer->setSingleShot(true);
    connect(m_curlTimer, &QTimer::timeout, this, [this] { drive(CURL_SOCKET_TIMEOUT, 0); });
}

WebServiceTransport::~WebServiceTransport()
{
    for (Transfer *transfer : std::as_const(m_transfers)) {
        curl_multi_remove_handle(m_multi, transfer->easy);
        delete transfer;
    }
    curl_multi_cleanup(m_multi);
}

void WebServiceTransport::post(const QByteArray &url, const QByteArray &contentType,
                               QByteArray body, const TransferLimits &limits,
                               std::function<void(RawAnswer)> finished)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->url = url;
    transfer->requestBody = std::move(body);
    transfer->finished = std::move(finished);
    // The form's type, and nothing libcurl would add on its own: no Accept, no Expect.
    transfer->headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).constData());
    transfer->headers = curl_slist_append(transfer->headers, "Accept:");
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    CURL *easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_HTTP09_ALLOWED, 0L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.constData());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer->requestBody.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    // libcurl sends a request again only when a reused connection dies before the answer: a
    // connection of its own, closed afterwards, leaves it no such case.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // Straight to the service, whatever the environment's proxy variables say.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebServiceTransport::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebServiceTransport::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    Transfer *added = transfer.release();
    added->sizeLimit = limits.answerSize;
    m_transfers.insert(added);
    added->silence.setSingleShot(true);
    connect(&added->silence, &QTimer::timeout, this, [this, added, silence = limits.silence] {
        abandon(added, QStringLiteral("No answer within %1 ms").arg(silence.count()));
    });
    added->silence.start(limits.silence);
    added->deadline.setSingleShot(true);
    connect(&added->deadline, &QTimer::timeout, this, [this, added, total = limits.total] {
        abandon(added, QStringLiteral("Not finished within %1 ms").arg(total.count()));
    });
    added->deadline.start(limits.total);
    if (const CURLMcode code = curl_multi_add_handle(m_multi, easy); code != CURLM_OK) {
        const QString reason = QString::fromUtf8(curl_multi_strerror(code));
        QTimer::singleShot(0, this,
                           [this, added, reason] { finish(added, RawAnswer::failure(reason)); });
    }
}

int WebServiceTransport::onSocket(void *, int socket, int what, void *self, void *)
{
    auto *transport = static_cast<WebServiceTransport *>(self);
    if (what == CURL_POLL_REMOVE)
        transport->forgetSocket(socket);
    else
        transport->watchSocket(socket, what);
    return 0;
}

int WebServiceTransport::onTimer(CURLM *, long timeoutMs, void *self)
{
    auto *transport = static_cast<WebServiceTransport *>(self);
    if (timeoutMs < 0)
        transport->m_curlTimer->stop();
    else
        transport->m_curlTimer->start(std::chrono::milliseconds(timeoutMs));
    return 0;
}

size_t WebServiceTransport::onBody(char *data, size_t size, size_t count, void *transfer)
{
    // Appending to one growing buffer copies it whole each time it grows: tens of milliseconds
    // on the UI thread for a large answer. Blocks of a fixed size never move.
    constexpr qsizetype blockSize = 1024 * 1024;
    auto *receiving = static_cast<Transfer *>(transfer);
    const qsizetype length = qsizetype(size * count);
    if (receiving->receivedThisTurn >= bytesPerTurn) {
        resumeNextTurn(receiving);
        return CURL_WRITEFUNC_PAUSE;
    }
    receiving->receivedThisTurn += length;
    receiving->receivedSize += length;
    if (receiving->receivedSize > receiving->sizeLimit) {
        // Taking less than offered makes libcurl end the transfer with an error.
        receiving->tooLarge = true;
        return 0;
    }
    QByteArrayList &blocks = receiving->received;
    if (blocks.isEmpty() || blocks.last().size() + length > blocks.last().capacity()) {
        blocks.append(QByteArray());
        blocks.last().reserve(std::max(blockSize, length));
    }
    blocks.last().append(data, length);
    receiving->silence.start();
    return size * count;
}

void WebServiceTransport::resumeNextTurn(Transfer *transfer)
{
    // The transfer's own timer goes with it: a transfer ended meanwhile is not resumed. libcurl
    // hands over what it held back from within the call, then reads on at its next turn.
    QTimer::singleShot(0, &transfer->silence, [transfer] {
        transfer->receivedThisTurn = 0;
        curl_easy_pause(transfer->easy, CURLPAUSE_CONT);
    });
}

size_t WebServiceTransport::onHeader(char *data, size_t size, size_t count, void *transfer)
{
    auto *receiving = static_cast<Transfer *>(transfer);
    receiving->silence.start();
    const QByteArrayView line(data, qsizetype(size * count));
    if (line.startsWith("HTTP/"))
        receiving->headEnded = false;
    else if (line == "\r\n" || line == "\n")
        receiving->headEnded = true;
    return size * count;
}

void WebServiceTransport::watchSocket(int socket, int what)
{
    SocketWatch &watch = m_sockets[socket];
    const auto notifier = [this, socket](QSocketNotifier::Type type, int events) {
        auto *created = new QSocketNotifier(socket, type, this);
        connect(created, &QSocketNotifier::activated, this,
                [this, socket, events] { drive(socket, events); });
        return created;
    };
    if (!watch.read)
        watch.read = notifier(QSocketNotifier::Read, CURL_CSELECT_IN);
    if (!watch.write)
        watch.write = notifier(QSocketNotifier::Write, CURL_CSELECT_OUT);
    watch.read->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    watch.write->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void WebServiceTransport::forgetSocket(int socket)
{
    const auto found = m_sockets.constFind(socket);
    if (found == m_sockets.constEnd())
        return;
    // libcurl may call this from inside one of these notifiers' own signal, and may hand the
    // same descriptor number to a new socket before the loop runs again.
    for (QSocketNotifier *notifier : {found->read, found->write}) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    m_sockets.erase(found);
}

void WebServiceTransport::drive(int socket, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    collectFinished();
}

void WebServiceTransport::collectFinished()
{
    int queued = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL *easy = message->easy_handle;
        const CURLcode result = message->data.result;
        Transfer *transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        RawAnswer answer;
        if (transfer->tooLarge) {
            answer.transportError =
                QStringLiteral("An answer larger than %1 bytes").arg(transfer->sizeLimit);
        } else if (result != CURLE_OK) {
            answer.transportError = QString::fromUtf8(
                transfer->error[0] != '\0' ? transfer->error : curl_easy_strerror(result));
        } else if (carriesAnEncoding(easy)) {
            answer.transportError = QStringLiteral("An encoded answer that was not asked for");
        } else if (long status = 0;
                   !transfer->headEnded ||
                   curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
                   status < 200) {
            // libcurl takes a connection closed inside the head for an empty answer.
            answer.transportError = QStringLiteral("The answer ended inside its head");
        } else {
            answer.status = status;
            const char *contentType = nullptr;
            curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
            answer.contentType = contentType;
            answer.body = std::move(transfer->received);
        }
        curl_multi_remove_handle(m_multi, easy);
        finish(transfer, std::move(answer));
    }
}

void WebServiceTransport::abandon(Transfer *transfer, const QString &reason)
{
    curl_multi_remove_handle(m_multi, transfer->easy);
    finish(transfer, RawAnswer::failure(reason));
}

void WebServiceTransport::finish(Transfer *transfer, RawAnswer answer)
{
    m_transfers.remove(transfer);
    std::function<void(RawAnswer)> finished = std::move(transfer->finished);
    delete transfer;
    if (finished)
        finished(std::move(answer));
}

extern "C" Q_DECL_EXPORT RequestTransport *kavirelCreateRequestTransport()
{
    return new WebServiceTransport;
}
