#include "secretPreference.h"

#include <qt6keychain/keychain.h>

SecretPreference::SecretPreference(QString service, QString key)
    : m_service(std::move(service)), m_key(std::move(key))
{
}

bool SecretPreference::storeFailed(const QKeychain::Job &job)
{
    if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
        return false;
    m_storeAnswers = false;
    return true;
}

template <class JobType, class Finished>
void SecretPreference::start(JobType *job, Finished finished)
{
    job->setAutoDelete(true);
    job->setKey(m_key);
    // The job keeps this preference alive until it has answered, even if the plugin is
    // registered anew in the meantime.
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [self = shared_from_this(), job, finished] { finished(*self, *job); });
    job->start();
}

void SecretPreference::read(const ChannelReply &reply)
{
    if (!m_storeAnswers) {
        reply(ChannelResult::success(m_memory ? QVariant(*m_memory) : QVariant()));
        return;
    }
    start(new QKeychain::ReadPasswordJob(m_service),
          [reply](SecretPreference &self, QKeychain::ReadPasswordJob &job) {
              if (self.storeFailed(job))
                  self.read(reply);
              else if (job.error() == QKeychain::EntryNotFound)
                  reply(ChannelResult::success(QVariant()));
              else
                  reply(ChannelResult::success(job.textData()));
          });
}

void SecretPreference::write(const QString &value, const ChannelReply &reply)
{
    if (!m_storeAnswers) {
        m_memory = value;
        reply(ChannelResult::success(true));
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(value);
    start(job, [reply, value](SecretPreference &self, QKeychain::WritePasswordJob &job) {
        if (self.storeFailed(job))
            self.m_memory = value;
        reply(ChannelResult::success(true));
    });
}

void SecretPreference::remove(const ChannelReply &reply)
{
    m_memory.reset();
    if (!m_storeAnswers) {
        reply(ChannelResult::success(true));
        return;
    }
    start(new QKeychain::DeletePasswordJob(m_service),
          [reply](SecretPreference &self, QKeychain::DeletePasswordJob &job) {
              self.storeFailed(job);
              reply(ChannelResult::success(true));
          });
}
