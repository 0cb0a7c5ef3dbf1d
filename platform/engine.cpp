#include "engine.h"

#include "launchTrace.h"

#include <QCoreApplication>
#include <QLibrary>

Engine::Engine() = default;

// Destroying the QLibrary object leaves the library loaded: its QML types and resources live as
// long as the process.
Engine::~Engine() = default;

QString Engine::appLibraryPath()
{
    const QString named = qEnvironmentVariable("KAVIREL_APP_LIBRARY");
    if (!named.isEmpty())
        return named;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libApp");
}

bool Engine::run()
{
    LaunchTrace::record(QStringLiteral("engine start"));
    m_library = std::make_unique<QLibrary>(appLibraryPath());
    m_library->setLoadHints(QLibrary::ExportExternalSymbolsHint);
    using EntryPoint = void (*)();
    const auto entry = reinterpret_cast<EntryPoint>(m_library->resolve(appEntryPointSymbol));
    if (!entry) {
        m_error = m_library->errorString();
        return false;
    }
    LaunchTrace::time(QStringLiteral("app library loaded"));
    entry();
    return true;
}
