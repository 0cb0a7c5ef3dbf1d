#include "keychainSecretStore.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// Whether a session bus can be found, as D-Bus itself looks for one. Without it no Secret
// Service answers, and asking would first try to start a bus, which takes the better part of a
// second before it fails.
bool sessionBusFound()
{
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
#else
    return true;
#endif
}

// Answers on a later turn of the event loop, as a store that was asked would.
void answerUnavailable(const SecretStore::Answer &answer)
{
    QTimer::singleShot(0, [answer] { answer(SecretStore::Outcome::Unavailable, QString()); });
}

SecretStore::Outcome outcomeOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return SecretStore::Outcome::Done;
    case QKeychain::EntryNotFound:
        return SecretStore::Outcome::Missing;
    default:
        return SecretStore::Outcome::Unavailable;
    }
}

template <class JobType, class Finished>
void start(JobType *job, const QString &key, Finished finished)
{
    job->setAutoDelete(true);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, job, [job, finished] { finished(*job); });
    job->start();
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

void KeychainSecretStore::read(const QString &key, Answer answer)
{
    if (!sessionBusFound()) {
        answerUnavailable(answer);
        return;
    }
    // The job keeps this store alive until it has answered.
    start(new QKeychain::ReadPasswordJob(m_service), key,
          [self = shared_from_this(), key, answer](QKeychain::ReadPasswordJob &job) {
              const Outcome outcome = outcomeOf(job);
              if (outcome == Outcome::Missing)
                  self->answerMissingOrLocked(key, answer);
              else
                  answer(outcome, outcome == Outcome::Done ? job.textData() : QString());
          });
}

void KeychainSecretStore::write(const QString &key, const QString &value, Answer answer)
{
    if (!sessionBusFound()) {
        answerUnavailable(answer);
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(value);
    start(job, key, [self = shared_from_this(), answer](QKeychain::WritePasswordJob &job) {
        answer(outcomeOf(job), QString());
    });
}

void KeychainSecretStore::remove(const QString &key, Answer answer)
{
    if (!sessionBusFound()) {
        answerUnavailable(answer);
        return;
    }
    start(new QKeychain::DeletePasswordJob(m_service), key,
          [self = shared_from_this(), answer](QKeychain::DeletePasswordJob &job) {
              const Outcome outcome = outcomeOf(job);
              answer(outcome == Outcome::Missing ? Outcome::Done : outcome, QString());
          });
}

void KeychainSecretStore::answerMissingOrLocked(const QString &key, Answer answer)
{
    using Attributes = QMap<QString, QString>;
    static const QMetaType attributesType = qDBusRegisterMetaType<Attributes>();
    Q_UNUSED(attributesType)
    // The attributes QtKeychain files its entries under in the Secret Service.
    QDBusMessage search = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
    search << QVariant::fromValue(
        Attributes{{QStringLiteral("user"), key}, {QStringLiteral("server"), m_service}});
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(search));
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher,
        [self = shared_from_this(), answer, watcher] {
            watcher->deleteLater();
            const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> found =
                *watcher;
            const bool stillLocked = found.isValid() && !found.argumentAt<1>().isEmpty();
            answer(stillLocked ? Outcome::Unavailable : Outcome::Missing, QString());
        });
}
