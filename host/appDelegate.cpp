#include "appDelegate.h"

#include "devicePluginRegistration.h"

namespace {
const bool registered = ClassRegistry::registerDelegateClass(
    "AppDelegate", [] { return std::make_unique<AppDelegate>(); });
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication *application,
                                                           const LaunchOptions *launchOptions)
{
    registerDevicePlugins(this);
    return ToolkitAppDelegate::applicationDidFinishLaunchingWithOptions(application, launchOptions);
}
