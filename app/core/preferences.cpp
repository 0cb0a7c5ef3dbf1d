#include "core/preferences.h"

#include <QVariantMap>
#include <channelNames.h>
#include <messageChannel.h>

namespace {

void write(const QString &method, const QVariantMap &arguments, QObject *context,
           std::function<void(bool)> done)
{
    MessageChannel(Channels::preferences)
        .invoke(method, arguments, context, [done = std::move(done)](const ChannelResult &result) {
            if (done)
                done(result.ok && result.value.toBool());
        });
}

} // namespace

void Preferences::getString(const QString &key, QObject *context,
                            std::function<void(const ReadResult &)> done)
{
    MessageChannel(Channels::preferences)
        .invoke(QStringLiteral("getString"), QVariantMap{{QStringLiteral("key"), key}}, context,
                [done = std::move(done)](const ChannelResult &result) {
                    if (!result.ok)
                        done(std::unexpected(result.error));
                    else if (result.value.isNull())
                        done(std::optional<QString>());
                    else
                        done(std::optional<QString>(result.value.toString()));
                });
}

void Preferences::setString(const QString &key, const QString &value, QObject *context,
                            std::function<void(bool)> done)
{
    write(QStringLiteral("setString"),
          {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}}, context,
          std::move(done));
}

void Preferences::remove(const QString &key, QObject *context, std::function<void(bool)> done)
{
    write(QStringLiteral("remove"), {{QStringLiteral("key"), key}}, context, std::move(done));
}
