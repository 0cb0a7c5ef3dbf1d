#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QObject;
struct AppSettings;

namespace utils {

// How long the sender waits on the SMTP server before it gives up.
struct SmtpTimeouts
{
    // Until the server is reached, TLS is up and the login is answered.
    std::chrono::seconds connect{60};
    std::chrono::seconds eachReply{60};
    // The message upload going on without a byte taken by the server.
    std::chrono::seconds eachWrite{60};
};

// The error text of a failed sending, none once the server has accepted the message.
using EmailResult = std::optional<QString>;

// Sends an HTML e-mail from settings.smtpUser, shown as senderName, to the one recipient,
// through settings.smtpHost:smtpPort over TLS from the first byte with an AUTH LOGIN; the
// server's certificate must chain to settings.smtpCaFile, or to the system's authorities when
// that is empty. The exchange runs on a worker thread with a connection of its own. `done` runs
// on the thread of `context` (the caller's), and not at all once `context` is destroyed.
void sendEmailSmtp(const AppSettings &settings, const QString &subject, const QString &html,
                   const QString &recipient, const QString &senderName, QObject *context,
                   std::function<void(EmailResult error)> done = {},
                   const SmtpTimeouts &timeouts = {});

} // namespace utils
