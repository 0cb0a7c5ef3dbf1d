#include "toolkitAppDelegate.h"

#include "launchTrace.h"

#include <QTimer>
#include <cstdio>

ToolkitAppDelegate::~ToolkitAppDelegate() = default;

bool ToolkitAppDelegate::applicationDidFinishLaunchingWithOptions(
    UIApplication *, const LaunchOptions *launchOptions)
{
    LaunchTrace::record(launchOptions
                            ? QStringLiteral("launch options: %1").arg(launchOptions->size())
                            : QStringLiteral("launch options: none"));
    if (m_engine.run())
        return true;
    // Without the App library there is nothing to show: say why and end the loop at once.
    std::fprintf(stderr, "Kavirel: cannot start the App library: %s\n",
                 qPrintable(m_engine.errorString()));
    QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    return false;
}

PluginRegistrar *ToolkitAppDelegate::registrarForPlugin(const QString &pluginName)
{
    auto found = m_registrars.find(pluginName);
    if (found == m_registrars.end()) {
        LaunchTrace::record(QStringLiteral("register %1").arg(pluginName));
        m_pluginOrder.append(pluginName);
        found =
            m_registrars.emplace(pluginName, std::make_unique<PluginRegistrar>(pluginName)).first;
    }
    return found->second.get();
}
