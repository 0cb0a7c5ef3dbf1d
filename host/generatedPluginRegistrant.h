#pragma once

#include <pluginRegistry.h>

namespace GeneratedPluginRegistrant {
// Registers the device plugins, always in the same order.
void registerWithRegistry(PluginRegistry *registry);
}
