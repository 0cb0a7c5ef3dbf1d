#include "messageChannel.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace {

QHash<QString, ChannelHandler> &handlers()
{
    static QHash<QString, ChannelHandler> table;
    return table;
}

} // namespace

MessageChannel::MessageChannel(QString name) : m_name(std::move(name)) {}

void MessageChannel::setHandler(const QString &channelName, ChannelHandler handler)
{
    if (handler)
        handlers().insert(channelName, std::move(handler));
    else
        handlers().remove(channelName);
}

bool MessageChannel::hasHandler(const QString &channelName)
{
    return handlers().contains(channelName);
}

void MessageChannel::invoke(const QString &method, const QVariant &arguments, QObject *context,
                            ChannelReply done) const
{
    const QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    auto deliver = [guard, hadContext, done](const ChannelResult &result) {
        if (!done || (hadContext && !guard))
            return;
        QObject *target = hadContext ? guard.data() : QCoreApplication::instance();
        QMetaObject::invokeMethod(
            target,
            [guard, hadContext, done, result] {
                if (hadContext && !guard)
                    return;
                done(result);
            },
            Qt::QueuedConnection);
    };
    // The plugin runs on a later turn of the event loop, as a real platform call would.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [name = m_name, method, arguments, deliver] {
            // A copy: the plugin may detach itself, or another, while it runs.
            const ChannelHandler handler = handlers().value(name);
            if (!handler) {
                deliver(ChannelResult::failure(
                    QStringLiteral("No plugin answers on channel %1").arg(name)));
                return;
            }
            handler(method, arguments, deliver);
        },
        Qt::QueuedConnection);
}
