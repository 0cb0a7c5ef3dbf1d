// An App library that ends the event loop as soon as it starts, to see what the host's main
// returns when the loop comes back.
#include <QCoreApplication>
#include <QTimer>
#include <launchTrace.h>

extern "C" Q_DECL_EXPORT void kavirelAppMain()
{
    LaunchTrace::record(QStringLiteral("app running"));
    QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
}
