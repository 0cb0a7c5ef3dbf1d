#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QTimer>
#include <functional>
#include <optional>
#include <plugins/secretStore.h>

// A secret store whose lock and unlock prompt the test decides. While it is locked, every call
// opens the unlock prompt; the prompt ends as `unlockAnswer` says, and `onPrompt` lets the test
// see the application's state at the moment the prompt would have taken the keyboard. Answers
// come later on the event loop, as a real store's do; `holdAnswers` keeps them until released.
class ScriptedSecretStore : public SecretStore
{
public:
    enum class Unlock { Accepted, Cancelled, NoStore };

    QMap<QString, QString> entries;
    bool locked = true;
    Unlock unlockAnswer = Unlock::Accepted;
    int prompts = 0;
    std::function<void()> onPrompt;
    bool holdAnswers = false;

    void read(const QString &key, Answer answer) override
    {
        settle(
            [this, key] {
                if (!entries.contains(key))
                    return std::pair{Outcome::Missing, QString()};
                return std::pair{Outcome::Done, entries.value(key)};
            },
            std::move(answer));
    }
    void write(const QString &key, const QString &value, Answer answer) override
    {
        settle(
            [this, key, value] {
                entries.insert(key, value);
                return std::pair{Outcome::Done, QString()};
            },
            std::move(answer));
    }
    void remove(const QString &key, Answer answer) override
    {
        settle(
            [this, key] {
                entries.remove(key);
                return std::pair{Outcome::Done, QString()};
            },
            std::move(answer));
    }

    // Delivers the answers kept while `holdAnswers` was set, in order.
    void release()
    {
        holdAnswers = false;
        for (const std::function<void()> &deliver : std::exchange(m_held, {}))
            deliver();
    }

private:
    void settle(std::function<std::pair<Outcome, QString>()> act, Answer answer)
    {
        std::pair<Outcome, QString> outcome{Outcome::Unavailable, QString()};
        if (unlockAnswer != Unlock::NoStore) {
            if (locked) {
                ++prompts;
                if (onPrompt)
                    onPrompt();
                locked = unlockAnswer != Unlock::Accepted;
            }
            if (!locked)
                outcome = act();
        }
        const auto deliver = [outcome, answer] { answer(outcome.first, outcome.second); };
        if (holdAnswers)
            m_held.append(deliver);
        else
            QTimer::singleShot(0, QCoreApplication::instance(), deliver);
    }

    QList<std::function<void()>> m_held;
};
