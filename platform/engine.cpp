#include "engine.h"

#include "launchTrace.h"

#include <QCoreApplication>
#include <QLibrary>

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
    // Never unloaded: the library's QML types and resources live as long as the process.
    auto *library = new QLibrary(appLibraryPath());
    library->setLoadHints(QLibrary::ExportExternalSymbolsHint);
    using EntryPoint = void (*)();
    const auto entry = reinterpret_cast<EntryPoint>(library->resolve(appEntryPointSymbol));
    if (!entry) {
        m_error = library->errorString();
        return false;
    }
    LaunchTrace::time(QStringLiteral("app library loaded"));
    entry();
    return true;
}
