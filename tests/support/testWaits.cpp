#include "testWaits.h"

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

} // namespace TestWaits
