#pragma once

#include "core/appSettings.h"
#include "messages/utils_email.h"

#include <QByteArray>
#include <QList>
#include <chrono>
#include <functional>
#include <mutex>

namespace Utils {

// Ends the waits of one sending at once, from any thread.
class SmtpCancellation
{
public:
    void cancel()
    {
        const std::lock_guard lock(m_mutex);
        m_cancelled = true;
        if (m_wake)
            m_wake();
    }

    [[nodiscard]] bool isCancelled() const
    {
        const std::lock_guard lock(m_mutex);
        return m_cancelled;
    }

    // What interrupts the connection's current wait, while the connection exists.
    void attach(std::function<void()> wake)
    {
        const std::lock_guard lock(m_mutex);
        m_wake = std::move(wake);
    }

    void detach() { attach({}); }

private:
    mutable std::mutex m_mutex;
    std::function<void()> m_wake;
    bool m_cancelled = false;
};

// One reply of the server: its three-digit code and the text of each of its lines.
struct SmtpReply
{
    int code = 0;
    QList<QByteArray> lines;
};

// A connection to the SMTP server over TLS from the first byte, with the server's certificate
// checked, whose every wait lasts at most the timeout it was made with: the connection with its
// handshake, each reply awaited, and each write that the server takes no byte of. A cancellation
// ends any wait at once. Errors are short reasons, without the prefix of a failed sending. Made
// by the transfers library (transfersLibrary.h).
class SmtpConnection
{
public:
    virtual ~SmtpConnection() = default;

    [[nodiscard]] virtual EmailResult open(const AppSettings &settings) = 0;
    [[nodiscard]] virtual EmailResult write(QByteArrayView bytes) = 0;
    [[nodiscard]] virtual EmailResult readReply(SmtpReply &reply) = 0;
    // Hands the bytes over when the connection takes them at once; never waits.
    virtual void writeWithoutWaiting(QByteArrayView bytes) = 0;
    // This end's address as an EHLO argument: "[127.0.0.1]" or "[IPv6:::1]".
    [[nodiscard]] virtual QByteArray localAddressLiteral() const = 0;
};

} // namespace Utils
