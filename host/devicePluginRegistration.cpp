#include "devicePluginRegistration.h"

#include <plugins/devicePlugins.h>

void registerDevicePlugins(PluginRegistry *registry)
{
    EmailComposerPlugin::registerWithRegistrar(registry->registrarForPlugin("EmailComposerPlugin"));
    GeocoderPlugin::registerWithRegistrar(registry->registrarForPlugin("GeocoderPlugin"));
    MapViewPlugin::registerWithRegistrar(registry->registrarForPlugin("MapViewPlugin"));
    DeviceLocationPlugin::registerWithRegistrar(
        registry->registrarForPlugin("DeviceLocationPlugin"));
    FileOpenerPlugin::registerWithRegistrar(registry->registrarForPlugin("FileOpenerPlugin"));
    AppDirectoryPlugin::registerWithRegistrar(registry->registrarForPlugin("AppDirectoryPlugin"));
    ShareSheetPlugin::registerWithRegistrar(registry->registrarForPlugin("ShareSheetPlugin"));
    PreferencesPlugin::registerWithRegistrar(registry->registrarForPlugin("PreferencesPlugin"));
    UrlLauncherPlugin::registerWithRegistrar(registry->registrarForPlugin("UrlLauncherPlugin"));
}
