#pragma once

#include <QString>
#include <functional>

class QObject;

// Hand-offs to the device: the dialler, the messages app, the mail composer, the map search,
// the share sheet and the file opener. None of them reports whether the device could handle
// what it was given. Where an answer of the device is awaited, it is delivered to `context` and
// dropped once `context` is gone; `finished` then runs on a later turn of the event loop.
namespace Utils {

void callIntent(const QString &phoneNumber);
void smsIntent(const QString &phoneNumber, const QString &message, QObject *context,
               std::function<void()> finished = {});
void mailtoMultiPlatform(const QString &subject, const QString &body, const QString &recipient);
void showDirection(const QString &address, QObject *context, std::function<void()> finished = {});
// A missing file is first created, with its folders; when that fails nothing is offered.
void shareFile(const QString &path, const QString &subject, const QString &body);
// `answered` learns whether the device opened the file: a desktop may have no program for it.
void openFile(const QString &path, QObject *context = nullptr,
              std::function<void(bool opened)> answered = {});

} // namespace Utils
