#include "../channelNames.h"
#include "devicePlugins.h"

#include <QSettings>

namespace {

QSettings &store()
{
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                              QStringLiteral("Kavirel"), QStringLiteral("preferences"));
    return settings;
}

} // namespace

void PreferencesPlugin::registerWithRegistrar(PluginRegistrar *registrar)
{
    registrar->addChannelHandler(Channels::preferences, [](const QString &method,
                                                           const QVariant &arguments,
                                                           const ChannelReply &reply) {
        const QVariantMap args = arguments.toMap();
        const QString key = args.value(QStringLiteral("key")).toString();
        if (method == QLatin1String("getString")) {
            const QVariant value = store().value(key);
            reply(ChannelResult::success(value.isValid() ? QVariant(value.toString()) : QVariant()));
        } else if (method == QLatin1String("setString")) {
            store().setValue(key, args.value(QStringLiteral("value")).toString());
            store().sync();
            reply(ChannelResult::success(store().status() == QSettings::NoError));
        } else if (method == QLatin1String("remove")) {
            store().remove(key);
            store().sync();
            reply(ChannelResult::success(store().status() == QSettings::NoError));
        } else {
            reply(ChannelResult::failure(QStringLiteral("Unknown method ") + method));
        }
    });
}
