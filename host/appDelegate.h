#pragma once

#include <toolkitAppDelegate.h>

class AppDelegate : public ToolkitAppDelegate
{
public:
    bool applicationDidFinishLaunchingWithOptions(UIApplication *application,
                                                  const LaunchOptions *launchOptions) override;
};
