#pragma once

#include "../messageChannel.h"

#include <QString>
#include <memory>
#include <optional>

namespace QKeychain {
class Job;
}

// A preference kept in the platform's secret store instead of the plain preferences file.
// Where no secret store answers, the value lives in memory for this run only and is never
// written to a file: the user simply logs in again at the next start.
class SecretPreference : public std::enable_shared_from_this<SecretPreference>
{
public:
    SecretPreference(QString service, QString key);

    // Each answers its reply once, when the store has answered: the text or null for a read,
    // true for a write or a removal once the value reads back as asked.
    void read(const ChannelReply &reply);
    void write(const QString &value, const ChannelReply &reply);
    void remove(const ChannelReply &reply);

private:
    // True when the job failed in a way that means no store is there (not a missing entry).
    bool storeFailed(const QKeychain::Job &job);
    template <class JobType, class Finished> void start(JobType *job, Finished finished);

    QString m_service;
    QString m_key;
    bool m_storeAnswers = true;
    std::optional<QString> m_memory;
};
