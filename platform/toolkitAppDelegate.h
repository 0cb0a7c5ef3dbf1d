#pragma once

#include "engine.h"
#include "pluginRegistry.h"
#include "uiApplication.h"

#include <QStringList>
#include <map>
#include <memory>

// The toolkit's application-delegate base class. It is also the plugin registry, and when
// launching has finished it starts the engine that loads and runs the App library.
class PLATFORM_EXPORT ToolkitAppDelegate : public PluginRegistry
{
public:
    ToolkitAppDelegate() = default;
    ~ToolkitAppDelegate() override;
    ToolkitAppDelegate(const ToolkitAppDelegate &) = delete;
    ToolkitAppDelegate &operator=(const ToolkitAppDelegate &) = delete;

    // Starts the engine. Returns false when the App library cannot be run.
    virtual bool applicationDidFinishLaunchingWithOptions(UIApplication *application,
                                                          const LaunchOptions *launchOptions);

    [[nodiscard]] PluginRegistrar *registrarForPlugin(const QString &pluginName) override;
    // In the order the plugins asked for their registrars.
    [[nodiscard]] const QStringList &registeredPluginNames() const { return m_pluginOrder; }

private:
    // The delegate lives as long as the application, and so does the library the engine loaded.
    Engine m_engine;
    std::map<QString, std::unique_ptr<PluginRegistrar>> m_registrars;
    QStringList m_pluginOrder;
};
