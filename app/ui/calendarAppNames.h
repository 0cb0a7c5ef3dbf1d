#pragma once

#include <QString>

// The application shell's title and locale, which the screens it shows name too.
namespace CalendarApp {

inline const QString title = QStringLiteral("Kavirel");
inline const QString locale = QStringLiteral("fr_CA");

} // namespace CalendarApp
