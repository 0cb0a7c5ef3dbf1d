#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QObject;
struct AppSettings;

namespace Utils {

// How long each wait on the SMTP server lasts before the sending gives up: the connection with
// its TLS handshake, each reply awaited, and each write that the server takes no byte of.
inline constexpr std::chrono::milliseconds smtpTimeout = std::chrono::seconds(60);

// The error text of a failed sending, none once the server has accepted the message.
using EmailResult = std::optional<QString>;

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
