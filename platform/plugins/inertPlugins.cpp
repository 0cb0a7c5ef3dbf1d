#include "devicePlugins.h"

// Registered so that the launch matches the device's, but nothing in the app calls them.
void EmailComposerPlugin::registerWithRegistrar(PluginRegistrar *) {}
void GeocoderPlugin::registerWithRegistrar(PluginRegistrar *) {}
void MapViewPlugin::registerWithRegistrar(PluginRegistrar *) {}
void DeviceLocationPlugin::registerWithRegistrar(PluginRegistrar *) {}
