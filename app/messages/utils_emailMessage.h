#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The e-mails the application writes itself: one HTML part, one recipient, and nothing a caller
// passes in can add a header line.
namespace Utils {

struct HtmlEmail
{
    QString senderAddress;
    QString senderName;
    QString recipient;
    QString subject;
    QString html;
};

// A bare addr-spec of ASCII atoms (local@domain), the only form put on the SMTP command lines.
[[nodiscard]] bool isPlainMailAddress(const QString &address);

// "<unique@domain of the sender>"; the sender address must be plain.
[[nodiscard]] QString newMessageId(const QString &senderAddress);

// The whole message with CRLF line ends, header lines folded within 78 characters, texts that
// are not short printable ASCII as RFC 2047 encoded-words and the body in base64.
[[nodiscard]] QByteArray formatHtmlEmail(const HtmlEmail &email, const QDateTime &date,
                                         const QString &messageId);

} // namespace Utils
