#include "net/transfersLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <dlfcn.h>
#include <mutex>

namespace {

std::atomic<bool> loadingStarted = false;

QString &pathForTesting()
{
    static QString path;
    return path;
}

// The library stands beside the one holding this code, as the App library stands beside the
// host.
QString libraryPath()
{
    if (!pathForTesting().isEmpty())
        return pathForTesting();
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&TransfersLibrary::loadInBackground), &info) == 0 ||
        !info.dli_fname)
        return QStringLiteral("libAppTransfers.so");
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() +
           QStringLiteral("/libAppTransfers.so");
}

template <typename Function> Function resolve(void *library, const char *name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

TransfersLibrary::Loaded load()
{
    const QString path = libraryPath();
    TransfersLibrary::Loaded loaded;
    // Never closed: transports and connections it made may live until the process ends.
    // Loaded once, on the loading thread, which also reads the loader's reason for a failure.
    if (void *library = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL)) {
        loaded.createTransport =
            resolve<decltype(loaded.createTransport)>(library, "kavirelCreateRequestTransport");
        if (loaded.createTransport)
            loaded.createSmtpConnection = resolve<decltype(loaded.createSmtpConnection)>(
                library, "kavirelCreateSmtpConnection");
    }
    if (!loaded.createTransport || !loaded.createSmtpConnection) {
        const char *reason = dlerror();
        loaded = {};
        loaded.error = QStringLiteral("cannot load the request library %1: %2")
                           .arg(path, reason ? QString::fromLocal8Bit(reason)
                                             : QStringLiteral("unknown reason"));
        // Every request and every receipt then fails alike, and none can say why: the console
        // does, once, as the library is loaded once.
        qWarning("Kavirel: %s", qPrintable(loaded.error));
    }
    return loaded;
}

// Made on first use and kept to the end of the process, as the library is.
QFuture<TransfersLibrary::Loaded> &loading()
{
    static std::once_flag started;
    static auto *future = new QFuture<TransfersLibrary::Loaded>;
    std::call_once(started, [] {
        loadingStarted = true;
        *future = QtConcurrent::run(&load);
    });
    return *future;
}

} // namespace

void TransfersLibrary::loadInBackground()
{
    loading();
}

void TransfersLibrary::whenLoaded(QObject *context, std::function<void(const Loaded &)> then)
{
    QFuture<Loaded> &future = loading();
    if (future.isFinished()) {
        then(future.result());
        return;
    }
    future.then(context, [then = std::move(then)](const Loaded &loaded) { then(loaded); });
}

TransfersLibrary::Loaded TransfersLibrary::waitUntilLoaded()
{
    return loading().result();
}

bool TransfersLibrary::setPathForTesting(const QString &path)
{
    if (loadingStarted)
        return false;
    pathForTesting() = path;
    return true;
}
