#pragma once

#include "platformExport.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

// The answer of a plugin to one call: a value, or an error text.
struct ChannelResult
{
    bool ok = false;
    QVariant value;
    QString error;

    [[nodiscard]] static ChannelResult success(const QVariant &value = {})
    {
        return {true, value, {}};
    }
    [[nodiscard]] static ChannelResult failure(const QString &error) { return {false, {}, error}; }
};

using ChannelReply = std::function<void(const ChannelResult &)>;
// A plugin's side of a channel: it answers each call exactly once, now or later.
using ChannelHandler = std::function<void(const QString &method, const QVariant &arguments,
                                          const ChannelReply &reply)>;

// App code reaches a plugin by the channel's name. Calls are asynchronous: the answer is
// delivered later on the UI thread, to a context object that may be gone by then (the answer
// is then dropped). A channel with no plugin answers with an error.
class PLATFORM_EXPORT MessageChannel
{
public:
    explicit MessageChannel(QString name);

    void invoke(const QString &method, const QVariant &arguments, QObject *context,
                ChannelReply done = {}) const;

    // Plugins (and tests' recording plugins) attach here; an empty handler detaches.
    static void setHandler(const QString &channelName, ChannelHandler handler);
    [[nodiscard]] static bool hasHandler(const QString &channelName);

    [[nodiscard]] const QString &name() const { return m_name; }

private:
    QString m_name;
};
