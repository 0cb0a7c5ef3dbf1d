#pragma once

#include "../platformExport.h"
#include "../pluginRegistry.h"
#include "secretStore.h"

#include <memory>

// The nine device plugins of this desktop. Each attaches its channel handlers to the registrar
// it is given; the four that the app never calls attach none.
namespace EmailComposerPlugin {
PLATFORM_EXPORT void registerWithRegistrar(PluginRegistrar *registrar);
}
namespace GeocoderPlugin {
PLATFORM_EXPORT void registerWithRegistrar(PluginRegistrar *registrar);
}
namespace MapViewPlugin {
PLATFORM_EXPORT void registerWithRegistrar(PluginRegistrar *registrar);
}
namespace DeviceLocationPlugin {
PLATFORM_EXPORT void registerWithRegistrar(PluginRegistrar *registrar);
}
namespace FileOpenerPlugin {
PLATFORM_EXPORT void registerWithRegistrar(PluginRegistrar *registrar);
}
namespace AppDirectoryPlugin {
PLATFORM_EXPORT void registerWithRegistrar(PluginRegistrar *registrar);
}
namespace ShareSheetPlugin {
PLATFORM_EXPORT void registerWithRegistrar(PluginRegistrar *registrar);
}
namespace PreferencesPlugin {
PLATFORM_EXPORT void registerWithRegistrar(PluginRegistrar *registrar);
// The same with the secret store the access key is kept in (the desktop's, for the above).
PLATFORM_EXPORT void registerWithRegistrar(PluginRegistrar *registrar,
                                           std::shared_ptr<SecretStore> secretStore);
} // namespace PreferencesPlugin
namespace UrlLauncherPlugin {
PLATFORM_EXPORT void registerWithRegistrar(PluginRegistrar *registrar);
}
