#pragma once

#include "net/requestTransport.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace Utils {
class SmtpCancellation;
class SmtpConnection;
} // namespace Utils

// The web service's transport and the SMTP connection use libcurl, which with the libraries it
// pulls in (TLS, GSSAPI, LDAP, SSH, ...) takes longer to load than the rest of the start-up
// before the login shows, which sends no request. They live in a library of their own beside
// this one, loaded once, off the UI thread: after the login's first frame, or as soon as a
// request or a sending needs it.
namespace TransfersLibrary {

// What the library provides, or why it could not be loaded.
struct Loaded
{
    RequestTransport *(*createTransport)() = nullptr;
    Utils::SmtpConnection *(*createSmtpConnection)(Utils::SmtpCancellation &,
                                                   std::chrono::milliseconds) = nullptr;
    QString error;
};

// Starts loading the library on a worker thread, unless it has started already.
void loadInBackground();
// Runs then on context's thread once the library is loaded (at once when it is), unless context
// is gone by then.
void whenLoaded(QObject *context, std::function<void(const Loaded &)> then);
// Waits for the library: for worker threads only.
[[nodiscard]] Loaded waitUntilLoaded();
// Loads the library from path instead: false, and nothing changes, once loading has started.
[[nodiscard]] bool setPathForTesting(const QString &path);

} // namespace TransfersLibrary

extern "C" {
RequestTransport *kavirelCreateRequestTransport();
Utils::SmtpConnection *kavirelCreateSmtpConnection(Utils::SmtpCancellation &cancellation,
                                                   std::chrono::milliseconds timeout);
}
