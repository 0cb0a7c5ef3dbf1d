#pragma once

#include "requestTransport.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace utils {
class SmtpCancellation;
class SmtpConnection;
} // namespace utils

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
    utils::SmtpConnection *(*createSmtpConnection)(utils::SmtpCancellation &,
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

} // namespace TransfersLibrary

extern "C" {
RequestTransport *kavirelCreateRequestTransport();
utils::SmtpConnection *kavirelCreateSmtpConnection(utils::SmtpCancellation &cancellation,
                                                   std::chrono::milliseconds timeout);
}
