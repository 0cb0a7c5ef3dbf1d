#include "../channelNames.h"
#include "devicePlugins.h"

#include <QDir>
#include <QStandardPaths>

void AppDirectoryPlugin::registerWithRegistrar(PluginRegistrar *registrar)
{
    registrar->addChannelHandler(Channels::appDirectory, [](const QString &method, const QVariant &,
                                                            const ChannelReply &reply) {
        if (method != QLatin1String("documentsDirectory")) {
            reply(ChannelResult::failure(QStringLiteral("Unknown method ") + method));
            return;
        }
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                               QStringLiteral("/Documents");
        if (!QDir().mkpath(folder)) {
            reply(ChannelResult::failure(QStringLiteral("Cannot create ") + folder));
            return;
        }
        reply(ChannelResult::success(folder));
    });
}
