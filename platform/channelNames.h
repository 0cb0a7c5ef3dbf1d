#pragma once

#include <QString>

// The channels through which app code reaches the device plugins, and their methods.
namespace Channels {
inline const QString links = QStringLiteral("kavirel/links");
inline const QString fileOpener = QStringLiteral("kavirel/file_opener");
inline const QString shareSheet = QStringLiteral("kavirel/share_sheet");
inline const QString appDirectory = QStringLiteral("kavirel/app_directory");
inline const QString preferences = QStringLiteral("kavirel/preferences");
} // namespace Channels
