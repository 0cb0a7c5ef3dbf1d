#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QObject;
struct AppSettings;

namespace Utils {

// How long each wait on the SMTP server lasts before the sending gives up: the connection with
// its TLS handshake, each reply awaited, and each write that the server takes no byte of.
inline constexpr std::chrono::milliseconds smtpTimeout = std::chrono::seconds(60);

// Why a sending failed: the cause that the salon is told, and the exchange's own account of it
// for whoever looks into it. The account quotes the server's reply, so it is never shown; it
// never holds the password that was sent.
struct EmailFailure
{
    enum class Cause {
        LoginRefused,
        RecipientRefused,
        // Nothing answers at the server's address, or the address leads nowhere.
        Unreachable,
        TimedOut,
        Other,
    };

    // Any failure that is not named otherwise is of no cause the salon could act on.
    EmailFailure(QString detail, Cause cause = Cause::Other)
        : detail(std::move(detail)), cause(cause)
    {
    }

    QString detail;
    Cause cause;
};

// How a sending ended: none once the server has accepted the message.
using EmailResult = std::optional<EmailFailure>;

// Sends an HTML e-mail from settings.smtpUser, shown as senderName, to the one recipient,
// through settings.smtpHost:smtpPort over TLS from the first byte with an AUTH LOGIN; the
// server's certificate must chain to settings.smtpCaFile, or to the system's authorities when
// that is empty. The exchange runs on a thread of the application's own, with a connection of
// its own, and is abandoned when the application object goes. `done` runs on the thread of
// `context` (the caller's), and not at all once `context` is destroyed. Needs the application
// object.
void sendEmailSmtp(const AppSettings &settings, const QString &subject, const QString &html,
                   const QString &recipient, const QString &senderName, QObject *context,
                   std::function<void(EmailResult error)> done = {},
                   std::chrono::milliseconds timeout = smtpTimeout);

} // namespace Utils
