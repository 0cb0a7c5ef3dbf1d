#include "calendarApp.h"
#include "ui/appContext.h"
#include "ui/startWarmUp.h"
#include "ui/uiServices.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QTimer>
#include <cstdio>
#include <launchTrace.h>

namespace App {

// Runs the application with CalendarApp as its root; everything else happens in the loop.
void main()
{
    StartWarmUp::start();
    auto *context = new AppContext(AppSettings::load(), QCoreApplication::instance());
    UiServices::setInstance(&context->ui());
    LaunchTrace::time(QStringLiteral("services created"));
    auto *engine = new QQmlApplicationEngine;
    LaunchTrace::time(QStringLiteral("QML engine created"));
    // The views go before the services they bind to, while the loop is still alive.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, context,
                     [context, engine] {
                         delete engine;
                         delete context;
                     });
    if (!CalendarApp::build(*context, *engine)) {
        std::fprintf(stderr, "Kavirel: the application's views failed to load\n");
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
        return;
    }
    LaunchTrace::record(QStringLiteral("app running"));
}

} // namespace App

extern "C" Q_DECL_EXPORT void kavirelAppMain()
{
    App::main();
}
