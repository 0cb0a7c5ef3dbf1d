// Linked whole into every test program: before main runs, each test gets a private runtime
// folder and Qt's test locations, so no test touches the user's own settings or files.
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace {

struct TestEnvironment
{
    TestEnvironment()
    {
        static QTemporaryDir runtimeFolder;
        QFile::setPermissions(runtimeFolder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
        QStandardPaths::setTestModeEnabled(true);
        keepLoadedToTheEnd(qgetenv("KAVIREL_TEST_KEEP_LOADED"));
    }

    // The sanitized build's window tests name Mesa's driver here. Mesa unloads it as the program
    // ends, before LeakSanitizer looks: the memory that the driver still held would be taken for
    // leaks, with no name on their stack to tell them from ours. Loaded once more and never
    // unloaded, the driver keeps that memory reachable.
    static void keepLoadedToTheEnd(const QByteArray &library)
    {
        if (!library.isEmpty() && !dlopen(library.constData(), RTLD_NOW | RTLD_NODELETE))
            qFatal("%s could not be loaded: %s", library.constData(), dlerror());
    }
};

const TestEnvironment environment;

} // namespace
