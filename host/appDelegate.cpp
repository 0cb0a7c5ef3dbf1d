#include "appDelegate.h"

#include "generatedPluginRegistrant.h"

namespace {
const bool registered = ClassRegistry::registerDelegateClass(
    "AppDelegate", [] { return std::make_unique<AppDelegate>(); });
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication *application,
                                                           const LaunchOptions *launchOptions)
{
    GeneratedPluginRegistrant::registerWithRegistry(this);
    return ToolkitAppDelegate::applicationDidFinishLaunchingWithOptions(application,
                                                                        launchOptions);
}
