#include "pluginRegistry.h"

void PluginRegistrar::addChannelHandler(const QString &channelName, ChannelHandler handler) const
{
    MessageChannel::setHandler(channelName, std::move(handler));
}
