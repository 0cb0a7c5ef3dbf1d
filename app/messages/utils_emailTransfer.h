#pragma once

#include "core/appSettings.h"
#include "messages/utils_email.h"

#include <QByteArray>
#include <chrono>

namespace Utils {

class SmtpCancellation;

// One blocking SMTP exchange on a connection of its own: logs in with AUTH LOGIN, then hands the
// formatted message to the server for the one recipient, and ends as soon as the server has
// accepted or refused it (QUIT is sent, its answer never awaited). An address that is not plain
// fails at once.
[[nodiscard]] EmailResult transferSmtp(const AppSettings &settings, const QString &recipient,
                                       const QByteArray &message, std::chrono::milliseconds timeout,
                                       SmtpCancellation &cancellation);

} // namespace Utils
