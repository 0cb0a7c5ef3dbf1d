#pragma once

#include <QString>
#include <QVariant>
#include <messageChannel.h>

// Stands in for a device plugin on one channel: it records every call and answers with what
// the test set (success with a value by default).
class RecordingPlugin
{
public:
    struct Call
    {
        QString method;
        QVariant arguments;
    };

    explicit RecordingPlugin(QString channel) : m_channel(std::move(channel))
    {
        MessageChannel::setHandler(m_channel, [this](const QString &method, const QVariant &args,
                                                     const ChannelReply &reply) {
            m_calls.append({method, args});
            reply(m_answer ? m_answer(method, args) : ChannelResult::success(true));
        });
    }
    ~RecordingPlugin() { MessageChannel::setHandler(m_channel, {}); }
    RecordingPlugin(const RecordingPlugin &) = delete;
    RecordingPlugin &operator=(const RecordingPlugin &) = delete;

    void answerWith(std::function<ChannelResult(const QString &, const QVariant &)> answer)
    {
        m_answer = std::move(answer);
    }
    [[nodiscard]] const QList<Call> &calls() const { return m_calls; }

private:
    QString m_channel;
    QList<Call> m_calls;
    std::function<ChannelResult(const QString &, const QVariant &)> m_answer;
};

// Calls on every channel are served in the order they were made: once a later call has been
// answered, whatever an action sent before it has reached its plugin.
[[nodiscard]] inline bool channelCallsSettled()
{
    const QString channel = QStringLiteral("test/settle");
    RecordingPlugin sentinel(channel);
    bool answered = false;
    QObject context;
    MessageChannel(channel).invoke(QStringLiteral("ping"), {}, &context,
                                   [&](const ChannelResult &) { answered = true; });
    return TestWaits::waitFor([&] { return answered; });
}
