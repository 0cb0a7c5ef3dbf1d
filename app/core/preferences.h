#pragma once

#include <QObject>
#include <QString>
#include <expected>
#include <functional>
#include <optional>

// The key-value preferences store on the device, reached through its plugin. Every call is
// asynchronous; the answer is dropped when the context is gone.
namespace Preferences {

inline const QString licenseKey = QStringLiteral("licenseKey");
inline const QString nomToiletteur = QStringLiteral("nomToiletteur");

// The stored text (none when nothing is stored), or an error when the store cannot be reached.
using ReadResult = std::expected<std::optional<QString>, QString>;

void getString(const QString &key, QObject *context, std::function<void(const ReadResult &)> done);
void setString(const QString &key, const QString &value, QObject *context = nullptr,
               std::function<void(bool)> done = {});
void remove(const QString &key, QObject *context = nullptr, std::function<void(bool)> done = {});

} // namespace Preferences
