#pragma once

#include "platformExport.h"

#include <QString>

// Loads the App library at run time and runs its entry point on the UI thread.
class PLATFORM_EXPORT Engine
{
public:
    // The library named by KAVIREL_APP_LIBRARY, else libApp beside the executable.
    [[nodiscard]] static QString appLibraryPath();
    // Returns false when the library or its entry point cannot be found.
    bool run();
    [[nodiscard]] const QString &errorString() const { return m_error; }

private:
    QString m_error;
};

// The symbol the App library exports as its entry point.
inline constexpr const char *appEntryPointSymbol = "kavirelAppMain";
