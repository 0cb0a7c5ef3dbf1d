#pragma once

#include "core/appSettings.h"
#include "messages/utils_email.h"

#include <QByteArray>
#include <QList>
#include <chrono>
#include <mutex>

namespace utils {

// Ends the waits of one sending at once, from any thread.
class SmtpCancellation
{
public:
    void cancel();
    [[nodiscard]] bool isCancelled() const;

private:
    friend class SmtpConnection;
    // The libcurl multi handle whose wait a cancellation interrupts, while it exists.
    void attach(void *multi);
    void detach();

    mutable std::mutex m_mutex;
    void *m_multi = nullptr;
    bool m_cancelled = false;
};

// One reply of the server: its three-digit code and the text of each of its lines.
struct SmtpReply
{
    int code = 0;
    QList<QByteArray> lines;
};

// A connection to the SMTP server over TLS from the first byte, with the server's certificate
// checked, whose every wait lasts at most `timeout`: the connection with its handshake, each
// reply awaited, and each write that the server takes no byte of. A cancellation ends any wait
// at once. Errors are short reasons, without the prefix of a failed sending.
class SmtpConnection
{
public:
    SmtpConnection(SmtpCancellation &cancellation, std::chrono::milliseconds timeout);
    ~SmtpConnection();
    SmtpConnection(const SmtpConnection &) = delete;
    SmtpConnection &operator=(const SmtpConnection &) = delete;

    [[nodiscard]] EmailResult open(const AppSettings &settings);
    [[nodiscard]] EmailResult write(QByteArrayView bytes);
    [[nodiscard]] EmailResult readReply(SmtpReply &reply);
    // Hands the bytes over when the connection takes them at once; never waits.
    void writeWithoutWaiting(QByteArrayView bytes);
    // This end's address as an EHLO argument: "[127.0.0.1]" or "[IPv6:::1]".
    [[nodiscard]] QByteArray localAddressLiteral() const;

private:
    using Deadline = std::chrono::steady_clock::time_point;

    [[nodiscard]] EmailResult receive(Deadline deadline);
    [[nodiscard]] EmailResult waitFor(short events, Deadline deadline, const QString &lateReason);
    [[nodiscard]] Deadline nextDeadline() const;

    SmtpCancellation &m_cancellation;
    std::chrono::milliseconds m_timeout;
    void *m_multi = nullptr;
    void *m_easy = nullptr;
    // The connected socket, once open() succeeded.
    qintptr m_socket = -1;
    QByteArray m_received;
    // Where libcurl writes the detail of a failure, as long as the handle lives.
    QByteArray m_errorDetail;
};

} // namespace utils
