#include "messages/utils_email.h"

#include "core/appSettings.h"
#include "messages/utils_emailConnection.h"
#include "messages/utils_emailMessage.h"
#include "messages/utils_emailTransfer.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent>
#include <memory>
#include <mutex>
#include <vector>

namespace Utils {
namespace {

// Sendings beyond this many wait for a thread; each one's time-outs start when it runs.
constexpr int maxConcurrentSendings = 8;

// The threads of the sendings, owned by the application object. The global pool would hold
// the application's exit until every server had answered or timed out; here, the application
// going abandons the sendings still running, each within a moment.
class EmailSendings : public QObject
{
public:
    explicit EmailSendings(QObject *application) : QObject(application)
    {
        m_pool.setMaxThreadCount(maxConcurrentSendings);
    }

    ~EmailSendings() override
    {
        {
            const std::lock_guard lock(m_mutex);
            for (const auto &cancellation : m_running)
                cancellation->cancel();
        }
        m_pool.waitForDone();
    }

    static EmailSendings &instance()
    {
        static QPointer<EmailSendings> sendings;
        if (!sendings)
            sendings = new EmailSendings(QCoreApplication::instance());
        return *sendings;
    }

    QFuture<EmailResult> start(std::function<EmailResult(SmtpCancellation &)> send)
    {
        auto cancellation = std::make_shared<SmtpCancellation>();
        {
            const std::lock_guard lock(m_mutex);
            m_running.push_back(cancellation);
        }
        return QtConcurrent::run(&m_pool, [this, cancellation, send = std::move(send)] {
            EmailResult result = send(*cancellation);
            const std::lock_guard lock(m_mutex);
            std::erase(m_running, cancellation);
            return result;
        });
    }

private:
    std::mutex m_mutex;
    std::vector<std::shared_ptr<SmtpCancellation>> m_running;
    QThreadPool m_pool;
};

} // namespace

void sendEmailSmtp(const AppSettings &settings, const QString &subject, const QString &html,
                   const QString &recipient, const QString &senderName, QObject *context,
                   std::function<void(EmailResult error)> done, std::chrono::milliseconds timeout)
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
    watcher->setFuture(
        EmailSendings::instance().start([settings, timeout, email](SmtpCancellation &cancellation) {
            const QByteArray message = formatHtmlEmail(email, QDateTime::currentDateTime(),
                                                       newMessageId(email.senderAddress));
            return transferSmtp(settings, email.recipient, message, timeout, cancellation);
        }));
}

} // namespace Utils
