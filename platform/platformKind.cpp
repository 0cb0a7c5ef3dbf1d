#include "platformKind.h"

namespace {
PlatformKind currentKind = PlatformKind::Other;
}

PlatformKind Platform::current()
{
    return currentKind;
}

void Platform::setCurrentForTesting(PlatformKind kind)
{
    currentKind = kind;
}
