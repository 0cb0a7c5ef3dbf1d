#pragma once

#include "messageChannel.h"
#include "platformExport.h"

#include <QString>

// What a plugin is handed when it registers: the means to answer on its channels.
class PLATFORM_EXPORT PluginRegistrar
{
public:
    explicit PluginRegistrar(QString pluginName) : m_pluginName(std::move(pluginName)) {}

    [[nodiscard]] const QString &pluginName() const { return m_pluginName; }
    void addChannelHandler(const QString &channelName, ChannelHandler handler) const;

private:
    QString m_pluginName;
};

// Hands out one registrar per plugin name.
class PLATFORM_EXPORT PluginRegistry
{
public:
    virtual ~PluginRegistry() = default;
    [[nodiscard]] virtual PluginRegistrar *registrarForPlugin(const QString &pluginName) = 0;
};
