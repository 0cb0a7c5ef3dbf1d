#include <uiApplication.h>

int main(int argc, char *argv[])
{
    UIApplicationMain(argc, argv, nullptr, "AppDelegate");
    return 0;
}
