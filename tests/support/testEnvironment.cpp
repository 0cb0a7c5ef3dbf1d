// Linked whole into every test program: before main runs, each test gets a private runtime
// folder and Qt's test locations, so no test touches the user's own settings or files.
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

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
    }
};

const TestEnvironment environment;

} // namespace
