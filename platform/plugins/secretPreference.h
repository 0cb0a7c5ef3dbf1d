#pragma once

#include "../messageChannel.h"
#include "secretStore.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// A preference kept in the platform's secret store instead of the plain preferences file.
// The store is read once, when the plugin is registered at start: a locked store asks the user
// at most that once, before any screen can take the keyboard, and every later read answers
// from what that read found. Where no store answers, or the user cancels its unlock prompt,
// the value lives in memory for this run only and is never written to a file: the user simply
// logs in again at the next start.
class SecretPreference : public std::enable_shared_from_this<SecretPreference>
{
public:
    SecretPreference(std::shared_ptr<SecretStore> store, QString key);

    // Starts the one read of the store.
    void start();

    // Each answers its reply once: the text or null for a read, true for a write or a removal.
    // Calls made while the first read is under way wait for it, in order.
    void read(const ChannelReply &reply);
    void write(const QString &value, const ChannelReply &reply);
    void remove(const ChannelReply &reply);

private:
    void answered(SecretStore::Outcome outcome, const QString &text);
    // Keeps the value in memory and, while the store answers, in the store.
    void store(const std::optional<QString> &value, const ChannelReply &reply);

    std::shared_ptr<SecretStore> m_store;
    QString m_key;
    bool m_reading = false;
    bool m_storeAnswers = true;
    std::optional<QString> m_value;
    QList<std::function<void()>> m_waiting;
};
