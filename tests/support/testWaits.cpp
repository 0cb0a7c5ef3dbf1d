#include "testWaits.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace TestWaits {

int factor()
{
    static const int value = [] {
        bool ok = false;
        const int read = qEnvironmentVariableIntValue("KAVIREL_TEST_TIME_FACTOR", &ok);
        return ok && read > 0 ? read : 1;
    }();
    return value;
}

int scaled(int milliseconds)
{
    return milliseconds * factor();
}

bool postedEventsHandled()
{
    auto handled = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [handled] { *handled = true; }, Qt::QueuedConnection);
    return waitFor([handled] { return *handled; });
}

} // namespace TestWaits
