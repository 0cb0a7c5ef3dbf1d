#include "messages/utils_emailTransfer.h"

#include "messages/utils_emailConnection.h"
#include "messages/utils_emailMessage.h"
#include "net/transfersLibrary.h"

#include <QList>
#include <algorithm>
#include <memory>

namespace Utils {
namespace {

constexpr qsizetype maxQuotedReplyLength = 200;

EmailFailure failure(EmailFailure reason)
{
    reason.detail = QStringLiteral("Sending the e-mail failed: %1").arg(reason.detail);
    return reason;
}

// RFC 5321 transparency: a line that begins with a dot gets one more, and the message ends
// with the line that holds a dot alone.
QByteArray dataSection(const QByteArray &message)
{
    QByteArray data;
    data.reserve(message.size() + message.size() / 64 + 5);
    bool atLineStart = true;
    for (const char c : message) {
        if (atLineStart && c == '.')
            data += '.';
        data += c;
        atLineStart = c == '\n';
    }
    if (!data.isEmpty() && !data.endsWith("\r\n"))
        data += "\r\n";
    return data + ".\r\n";
}

bool offersAuthLogin(const SmtpReply &ehlo)
{
    // "AUTH PLAIN LOGIN", or "AUTH=LOGIN" from older servers; the first line is the greeting.
    return std::ranges::any_of(
        ehlo.lines.sliced(std::min<qsizetype>(1, ehlo.lines.size())), [](const QByteArray &line) {
            QByteArray words = line.toUpper();
            words.replace('=', ' ');
            const QList<QByteArray> parts = words.simplified().split(' ');
            return parts.first() == "AUTH" && parts.sliced(1).contains("LOGIN");
        });
}

class Exchange
{
public:
    explicit Exchange(SmtpConnection &connection) : m_connection(connection) {}

    // Sends the command (none for the greeting) and reads its reply, which must be of the
    // expected class: 2 for a completion, 3 for an invitation to go on. Another reply is a
    // refusal of that cause.
    [[nodiscard]] EmailResult step(QByteArrayView command, int expectedClass, const QString &what,
                                   EmailFailure::Cause refusal)
    {
        if (!command.isEmpty()) {
            if (const EmailResult error = m_connection.write(command))
                return lost(*error);
        }
        if (const EmailResult error = m_connection.readReply(m_reply))
            return lost(*error);
        if (m_reply.code / 100 != expectedClass)
            return refused(what, refusal);
        return std::nullopt;
    }

    [[nodiscard]] const SmtpReply &reply() const { return m_reply; }

    // A server that still answers is told goodbye; one that failed to answer is not.
    void end() const
    {
        if (m_serverAnswering)
            m_connection.writeWithoutWaiting("QUIT\r\n");
    }

private:
    EmailFailure lost(EmailFailure reason)
    {
        m_serverAnswering = false;
        return reason;
    }

    EmailFailure refused(const QString &what, EmailFailure::Cause cause) const
    {
        const QByteArray text =
            QByteArray::number(m_reply.code) + ' ' + m_reply.lines.value(0).trimmed();
        return {QStringLiteral("the server refused %1: %2")
                    .arg(what, QString::fromUtf8(text.left(maxQuotedReplyLength))),
                cause};
    }

    SmtpConnection &m_connection;
    SmtpReply m_reply;
    bool m_serverAnswering = true;
};

struct Step
{
    QByteArray command;
    int expectedClass;
    QString what;
    EmailFailure::Cause refusal = EmailFailure::Cause::Other;
};

EmailResult run(Exchange &exchange, std::initializer_list<Step> steps)
{
    for (const Step &step : steps) {
        if (const EmailResult error =
                exchange.step(step.command, step.expectedClass, step.what, step.refusal))
            return error;
    }
    return std::nullopt;
}

EmailResult converse(Exchange &exchange, const QByteArray &localAddress,
                     const AppSettings &settings, const QString &recipient,
                     const QByteArray &message)
{
    if (const EmailResult error =
            run(exchange, {{{}, 2, QStringLiteral("the connection")},
                           {"EHLO " + localAddress + "\r\n", 2, QStringLiteral("the greeting")}}))
        return error;
    // Without AUTH LOGIN on offer there is no login, and no message goes out without one.
    if (!offersAuthLogin(exchange.reply()))
        return QStringLiteral("the server offers no AUTH LOGIN");
    const QByteArray sender = settings.smtpUser.toUtf8();
    using enum EmailFailure::Cause;
    return run(exchange,
               {{"AUTH LOGIN\r\n", 3, QStringLiteral("the login"), LoginRefused},
                {sender.toBase64() + "\r\n", 3, QStringLiteral("the user name"), LoginRefused},
                {settings.smtpPassword.toUtf8().toBase64() + "\r\n", 2, QStringLiteral("the login"),
                 LoginRefused},
                {"MAIL FROM:<" + sender + ">\r\n", 2, QStringLiteral("the sender")},
                {"RCPT TO:<" + recipient.toUtf8() + ">\r\n", 2, QStringLiteral("the recipient"),
                 RecipientRefused},
                {"DATA\r\n", 3, QStringLiteral("the message")},
                {dataSection(message), 2, QStringLiteral("the message")}});
}

} // namespace

EmailResult transferSmtp(const AppSettings &settings, const QString &recipient,
                         const QByteArray &message, std::chrono::milliseconds timeout,
                         SmtpCancellation &cancellation)
{
    if (!isPlainMailAddress(settings.smtpUser))
        return failure(QStringLiteral("the sender address is not valid"));
    if (!isPlainMailAddress(recipient))
        return failure(QStringLiteral("the recipient address is not valid"));
    const TransfersLibrary::Loaded library = TransfersLibrary::waitUntilLoaded();
    if (!library.createSmtpConnection)
        return failure(library.error);
    const std::unique_ptr<SmtpConnection> opened(
        library.createSmtpConnection(cancellation, timeout));
    SmtpConnection &connection = *opened;
    if (const EmailResult error = connection.open(settings))
        return failure(*error);
    Exchange exchange(connection);
    const EmailResult error =
        converse(exchange, connection.localAddressLiteral(), settings, recipient, message);
    exchange.end();
    return error ? failure(*error) : error;
}

} // namespace Utils
