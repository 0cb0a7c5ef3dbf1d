#pragma once

#include <pluginRegistry.h>

// Registers the nine device plugins with the registry, each under its own name, always in the
// same order: e-mail composer, geocoder, map view, device location, file opener,
// application-directory provider, share sheet, key-value preferences, URL launcher.
void registerDevicePlugins(PluginRegistry *registry);
