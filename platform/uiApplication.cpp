#include "uiApplication.h"

#include "launchTrace.h"
#include "toolkitAppDelegate.h"

#include <map>
#include <string>

namespace {

std::map<std::string, ClassRegistry::DelegateFactory> &delegateClasses()
{
    static std::map<std::string, ClassRegistry::DelegateFactory> classes;
    return classes;
}

std::map<std::string, ClassRegistry::ApplicationFactory> &applicationClasses()
{
    static std::map<std::string, ClassRegistry::ApplicationFactory> classes;
    return classes;
}

} // namespace

UIApplication::UIApplication(int &argc, char **argv) : m_gui(argc, argv) {}

void UIApplication::setDelegate(std::unique_ptr<ToolkitAppDelegate> delegate)
{
    m_delegate = std::move(delegate);
}

bool ClassRegistry::registerDelegateClass(const char *className, DelegateFactory factory)
{
    return delegateClasses().emplace(className, std::move(factory)).second;
}

bool ClassRegistry::registerApplicationClass(const char *className, ApplicationFactory factory)
{
    return applicationClasses().emplace(className, std::move(factory)).second;
}

int UIApplicationMain(int argc, char *argv[], const char *principalClassName,
                      const char *delegateClassName)
{
    LaunchTrace::time(QStringLiteral("main"));
    // QGuiApplication keeps a reference to the count for its whole life.
    static int applicationArgc = argc;
    std::unique_ptr<UIApplication> application;
    if (principalClassName) {
        const auto found = applicationClasses().find(principalClassName);
        if (found == applicationClasses().end())
            return -1;
        application = found->second(applicationArgc, argv);
    } else {
        application = std::make_unique<UIApplication>(applicationArgc, argv);
    }
    LaunchTrace::time(QStringLiteral("application created"));
    if (delegateClassName) {
        const auto found = delegateClasses().find(delegateClassName);
        if (found == delegateClasses().end())
            return -1;
        application->setDelegate(found->second());
        application->delegate()->applicationDidFinishLaunchingWithOptions(application.get(),
                                                                          nullptr);
    }
    return QGuiApplication::exec();
}
