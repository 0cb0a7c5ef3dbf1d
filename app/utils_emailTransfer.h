#pragma once

#include "appSettings.h"
#include "utils_email.h"

#include <QByteArray>

namespace utils {

// One blocking SMTP exchange on a connection of its own: logs in, then hands the formatted
// message to the server for the one recipient. An address that is not plain fails at once.
[[nodiscard]] EmailResult transferSmtp(const AppSettings &settings, const SmtpTimeouts &timeouts,
                                       const QString &recipient, const QByteArray &message);

} // namespace utils
