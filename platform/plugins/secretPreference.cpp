#include "secretPreference.h"

#include "../launchTrace.h"

SecretPreference::SecretPreference(std::shared_ptr<SecretStore> store, QString key)
    : m_store(std::move(store)), m_key(std::move(key))
{
}

void SecretPreference::start()
{
    m_reading = true;
    LaunchTrace::time(QStringLiteral("secret store asked"));
    m_store->read(m_key,
                  [self = shared_from_this()](SecretStore::Outcome outcome, const QString &text) {
                      self->answered(outcome, text);
                  });
}

void SecretPreference::answered(SecretStore::Outcome outcome, const QString &text)
{
    LaunchTrace::time(QStringLiteral("secret store answered"));
    m_reading = false;
    if (outcome == SecretStore::Outcome::Done)
        m_value = text;
    m_storeAnswers = outcome != SecretStore::Outcome::Unavailable;
    for (const std::function<void()> &call : std::exchange(m_waiting, {}))
        call();
}

void SecretPreference::read(const ChannelReply &reply)
{
    if (m_reading) {
        m_waiting.append([self = shared_from_this(), reply] { self->read(reply); });
        return;
    }
    reply(ChannelResult::success(m_value ? QVariant(*m_value) : QVariant()));
}

void SecretPreference::write(const QString &value, const ChannelReply &reply)
{
    if (m_reading) {
        m_waiting.append([self = shared_from_this(), value, reply] { self->write(value, reply); });
        return;
    }
    store(value, reply);
}

void SecretPreference::remove(const ChannelReply &reply)
{
    if (m_reading) {
        m_waiting.append([self = shared_from_this(), reply] { self->remove(reply); });
        return;
    }
    store(std::nullopt, reply);
}

void SecretPreference::store(const std::optional<QString> &value, const ChannelReply &reply)
{
    m_value = value;
    if (!m_storeAnswers) {
        reply(ChannelResult::success(true));
        return;
    }
    const auto stored = [self = shared_from_this(), reply](SecretStore::Outcome outcome,
                                                           const QString &) {
        // A store that fails now (or whose unlock prompt the user cancels) is not asked again
        // in this run; the value stays in memory.
        if (outcome == SecretStore::Outcome::Unavailable)
            self->m_storeAnswers = false;
        reply(ChannelResult::success(true));
    };
    if (value)
        m_store->write(m_key, *value, stored);
    else
        m_store->remove(m_key, stored);
}
