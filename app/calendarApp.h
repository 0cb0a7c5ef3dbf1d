#pragma once

#include "ui/calendarAppNames.h"

#include <QSize>
#include <QString>

class AppContext;
class ScreenFactories;
class QQmlApplicationEngine;

// The application shell: the window with the salon's title, theme and locale, presenting the
// navigator, dialogs and toasts, with the welcome screen as its home.
namespace CalendarApp {

// Loads the shell into the engine, shows its window and pushes the home screen. False when
// the QML fails.
bool build(AppContext &context, QQmlApplicationEngine &engine);
// A phone-like window that fits the screen's free area with room for the window's frame.
[[nodiscard]] QSize windowSizeFor(const QSize &available);

} // namespace CalendarApp
