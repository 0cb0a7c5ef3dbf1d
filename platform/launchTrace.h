#pragma once

#include "platformExport.h"

#include <QString>

// When KAVIREL_LAUNCH_TRACE names a file, the platform appends one line per launch step to it
// (plugin registrations, engine start, app entry), so that launch order can be checked from
// outside the process. Nothing is written otherwise.
namespace LaunchTrace {
PLATFORM_EXPORT void record(const QString &step);
}
