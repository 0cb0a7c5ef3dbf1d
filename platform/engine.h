#pragma once

#include "platformExport.h"

#include <QString>
#include <memory>

class QLibrary;

// Loads the App library at run time and runs its entry point on the UI thread.
class PLATFORM_EXPORT Engine
{
public:
    Engine();
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // The library named by KAVIREL_APP_LIBRARY, else libApp beside the executable.
    [[nodiscard]] static QString appLibraryPath();
    // Returns false when the library or its entry point cannot be found.
    bool run();
    [[nodiscard]] const QString &errorString() const { return m_error; }

private:
    // Held for as long as the engine lives, which is the program's life; never unloaded.
    std::unique_ptr<QLibrary> m_library;
    QString m_error;
};

// The symbol the App library exports as its entry point.
inline constexpr const char *appEntryPointSymbol = "kavirelAppMain";
