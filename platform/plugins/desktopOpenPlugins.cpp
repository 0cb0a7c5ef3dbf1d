#include "../channelNames.h"
#include "devicePlugins.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

ChannelResult openLocalFile(const QVariant &path)
{
    const QString file = path.toString();
    if (file.isEmpty())
        return ChannelResult::failure(QStringLiteral("No file given"));
    return ChannelResult::success(QDesktopServices::openUrl(QUrl::fromLocalFile(file)));
}

} // namespace

void FileOpenerPlugin::registerWithRegistrar(PluginRegistrar *registrar)
{
    registrar->addChannelHandler(
        Channels::fileOpener,
        [](const QString &method, const QVariant &arguments, const ChannelReply &reply) {
            if (method == QLatin1String("open"))
                reply(openLocalFile(arguments));
            else
                reply(ChannelResult::failure(QStringLiteral("Unknown method ") + method));
        });
}

// A desktop has no share sheet: the shared file is opened instead.
void ShareSheetPlugin::registerWithRegistrar(PluginRegistrar *registrar)
{
    registrar->addChannelHandler(Channels::shareSheet, [](const QString &method,
                                                          const QVariant &arguments,
                                                          const ChannelReply &reply) {
        if (method != QLatin1String("shareFiles")) {
            reply(ChannelResult::failure(QStringLiteral("Unknown method ") + method));
            return;
        }
        const QStringList paths = arguments.toMap().value(QStringLiteral("paths")).toStringList();
        reply(paths.isEmpty() ? ChannelResult::failure(QStringLiteral("No file given"))
                              : openLocalFile(paths.first()));
    });
}

void UrlLauncherPlugin::registerWithRegistrar(PluginRegistrar *registrar)
{
    registrar->addChannelHandler(
        Channels::links,
        [](const QString &method, const QVariant &arguments, const ChannelReply &reply) {
            const QUrl url(arguments.toString());
            if (method == QLatin1String("canLaunch"))
                reply(ChannelResult::success(url.isValid() && !url.scheme().isEmpty()));
            else if (method == QLatin1String("launch"))
                reply(ChannelResult::success(QDesktopServices::openUrl(url)));
            else
                reply(ChannelResult::failure(QStringLiteral("Unknown method ") + method));
        });
}
