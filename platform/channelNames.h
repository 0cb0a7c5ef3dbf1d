#pragma once

#include <QString>

// The channels through which app code reaches the device plugins, and their methods.
namespace Channels {
inline const QString urlLauncher = QStringLiteral("kavirel/url_launcher");
inline const QString fileOpener = QStringLiteral("kavirel/file_opener");
inline const QString shareSheet = QStringLiteral("kavirel/share_sheet");
inline const QString appDirectory = QStringLiteral("kavirel/app_directory");
inline const QString preferences = QStringLiteral("kavirel/preferences");
} // namespace Channels
