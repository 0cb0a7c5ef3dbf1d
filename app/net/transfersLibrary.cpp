#include "net/transfersLibrary.h"

#include <QFileInfo>
#include <QFuture>
#include <QLibrary>
#include <QtConcurrent/QtConcurrentRun>
#include <dlfcn.h>
#include <mutex>

namespace {

// The library stands beside the one holding this code, as the App library stands beside the
// host.
QString libraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&TransfersLibrary::loadInBackground), &info) == 0 ||
        !info.dli_fname)
        return QStringLiteral("libAppTransfers.so");
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() +
           QStringLiteral("/libAppTransfers.so");
}

TransfersLibrary::Loaded load()
{
    // Never unloaded nor destroyed: transports and connections it made may live until the
    // process ends. Loaded once, on the loading thread.
    static auto *library = new QLibrary(libraryPath());
    TransfersLibrary::Loaded loaded;
    loaded.createTransport = reinterpret_cast<decltype(loaded.createTransport)>(
        library->resolve("kavirelCreateRequestTransport"));
    loaded.createSmtpConnection = reinterpret_cast<decltype(loaded.createSmtpConnection)>(
        library->resolve("kavirelCreateSmtpConnection"));
    if (!loaded.createTransport || !loaded.createSmtpConnection) {
        loaded = {};
        loaded.error = QStringLiteral("The transfers library could not be loaded: %1")
                           .arg(library->errorString());
    }
    return loaded;
}

// Made on first use and kept to the end of the process, as the library is.
QFuture<TransfersLibrary::Loaded> &loading()
{
    static std::once_flag started;
    static auto *future = new QFuture<TransfersLibrary::Loaded>;
    std::call_once(started, [] { *future = QtConcurrent::run(&load); });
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
