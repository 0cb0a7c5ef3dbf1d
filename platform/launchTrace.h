#pragma once

#include "platformExport.h"

#include <QString>

// When KAVIREL_LAUNCH_TRACE names a file, the platform appends one line per launch step to it
// (plugin registrations, engine start, app entry), so that launch order can be checked from
// outside the process. Nothing is written otherwise.
//
// When KAVIREL_LAUNCH_TIMES names a file, every recorded step and every timed milestone is also
// appended there as "<monotonic clock in ns> <step>", so that a benchmark can tell where the
// start-up time goes. The clock is the one every process of the machine shares.
namespace LaunchTrace {
PLATFORM_EXPORT void record(const QString &step);
PLATFORM_EXPORT void time(const QString &milestone);
} // namespace LaunchTrace
