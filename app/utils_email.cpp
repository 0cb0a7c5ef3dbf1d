#include "utils_email.h"

#include "appSettings.h"
#include "utils_emailMessage.h"
#include "utils_emailTransfer.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace utils {
namespace {

EmailResult sendNow(const AppSettings &settings, const SmtpTimeouts &timeouts,
                    const HtmlEmail &email)
{
    const QByteArray message =
        formatHtmlEmail(email, QDateTime::currentDateTime(), newMessageId(email.senderAddress));
    return transferSmtp(settings, timeouts, email.recipient, message);
}

} // namespace

void sendEmailSmtp(const AppSettings &settings, const QString &subject, const QString &html,
                   const QString &recipient, const QString &senderName, QObject *context,
                   std::function<void(EmailResult error)> done, const SmtpTimeouts &timeouts)
{
    const HtmlEmail email{settings.smtpUser, senderName, recipient, subject, html};
    // A child of the context: when the context goes first, so does the watcher and the result.
    auto *watcher = new QFutureWatcher<EmailResult>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, done = std::move(done)] {
                         if (done)
                             done(watcher->result());
                         watcher->deleteLater();
                     });
    watcher->setFuture(QtConcurrent::run(
        [settings, timeouts, email] { return sendNow(settings, timeouts, email); }));
}

} // namespace utils
