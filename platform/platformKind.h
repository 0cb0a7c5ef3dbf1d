#pragma once

#include "platformExport.h"

// Which kind of device the app runs on. This desktop answers Other; tests may pose as iOS or
// Android to exercise those branches.
enum class PlatformKind { IOS, Android, Other };

namespace Platform {
[[nodiscard]] PLATFORM_EXPORT PlatformKind current();
PLATFORM_EXPORT void setCurrentForTesting(PlatformKind kind);
} // namespace Platform
