#include "../channelNames.h"
#include "devicePlugins.h"
#include "keychainSecretStore.h"
#include "secretPreference.h"

#include <QSettings>

namespace {

// The access key goes to the secret store; every other preference to the plain file.
const QString licenseKey = QStringLiteral("licenseKey");

QSettings &store()
{
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                              QStringLiteral("Kavirel"), QStringLiteral("preferences"));
    return settings;
}

ChannelResult synced()
{
    store().sync();
    return ChannelResult::success(store().status() == QSettings::NoError);
}

void answerPlain(const QString &method, const QString &key, const QString &value,
                 const ChannelReply &reply)
{
    if (method == QLatin1String("getString")) {
        const QVariant stored = store().value(key);
        reply(ChannelResult::success(stored.isValid() ? QVariant(stored.toString()) : QVariant()));
    } else if (method == QLatin1String("setString")) {
        store().setValue(key, value);
        reply(synced());
    } else {
        store().remove(key);
        reply(synced());
    }
}

void answerSecret(SecretPreference &secret, const QString &method, const QString &value,
                  const ChannelReply &reply)
{
    if (method == QLatin1String("getString"))
        secret.read(reply);
    else if (method == QLatin1String("setString"))
        secret.write(value, reply);
    else
        secret.remove(reply);
}

} // namespace

void PreferencesPlugin::registerWithRegistrar(PluginRegistrar *registrar)
{
    registerWithRegistrar(registrar,
                          std::make_shared<KeychainSecretStore>(QStringLiteral("Kavirel")));
}

void PreferencesPlugin::registerWithRegistrar(PluginRegistrar *registrar,
                                              std::shared_ptr<SecretStore> secretStore)
{
    // An access key that earlier builds left in the plain file must not stay there.
    if (store().contains(licenseKey)) {
        store().remove(licenseKey);
        store().sync();
    }
    auto secret = std::make_shared<SecretPreference>(std::move(secretStore), licenseKey);
    secret->start();
    registrar->addChannelHandler(
        Channels::preferences,
        [secret](const QString &method, const QVariant &arguments, const ChannelReply &reply) {
            static const QStringList methods{QStringLiteral("getString"),
                                             QStringLiteral("setString"), QStringLiteral("remove")};
            if (!methods.contains(method)) {
                reply(ChannelResult::failure(QStringLiteral("Unknown method ") + method));
                return;
            }
            const QVariantMap args = arguments.toMap();
            const QString key = args.value(QStringLiteral("key")).toString();
            const QString value = args.value(QStringLiteral("value")).toString();
            if (key == licenseKey)
                answerSecret(*secret, method, value, reply);
            else
                answerPlain(method, key, value, reply);
        });
}
