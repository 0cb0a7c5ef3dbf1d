#pragma once

#include "platformExport.h"

#include <QGuiApplication>
#include <QVariantMap>
#include <functional>
#include <memory>

class ToolkitAppDelegate;

// The launch options handed to the delegate; absent (a null pointer) on an ordinary launch.
using LaunchOptions = QVariantMap;

// The application object of the life cycle: one per process, around the GUI event loop.
class PLATFORM_EXPORT UIApplication
{
public:
    UIApplication(int &argc, char **argv);
    virtual ~UIApplication() = default;

    [[nodiscard]] QGuiApplication &guiApplication() { return m_gui; }
    [[nodiscard]] ToolkitAppDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(std::unique_ptr<ToolkitAppDelegate> delegate);

private:
    QGuiApplication m_gui;
    std::unique_ptr<ToolkitAppDelegate> m_delegate;
};

// Classes that UIApplicationMain can make by name, as the platform's runtime would.
namespace ClassRegistry {
using DelegateFactory = std::function<std::unique_ptr<ToolkitAppDelegate>()>;
using ApplicationFactory = std::function<std::unique_ptr<UIApplication>(int &, char **)>;
PLATFORM_EXPORT bool registerDelegateClass(const char *className, DelegateFactory factory);
PLATFORM_EXPORT bool registerApplicationClass(const char *className, ApplicationFactory factory);
} // namespace ClassRegistry

// Makes the application (principal class, UIApplication when none is named) and its delegate
// by class name, tells the delegate that launching finished, then runs the event loop.
// Returns the loop's exit code; a class that is not registered gives -1 without a loop.
PLATFORM_EXPORT int UIApplicationMain(int argc, char *argv[], const char *principalClassName,
                                      const char *delegateClassName);
