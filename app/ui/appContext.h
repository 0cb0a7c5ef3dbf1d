#pragma once

#include "core/appSettings.h"
#include "core/backgroundWork.h"
#include "net/webService.h"
#include "ui/screenFactories.h"
#include "ui/uiServices.h"

#include <QObject>

// The composition root: the services every screen's state is handed.
class AppContext : public QObject
{
    Q_OBJECT
public:
    explicit AppContext(AppSettings settings, QObject *parent = nullptr);

    [[nodiscard]] const AppSettings &settings() const { return m_settings; }
    [[nodiscard]] WebService &webService() { return m_webService; }
    // Where the screens' work that grows with the data runs.
    [[nodiscard]] BackgroundWork &background() { return m_background; }
    [[nodiscard]] UiServices &ui() { return m_ui; }
    // The screen registry, which the composition root fills.
    [[nodiscard]] ScreenFactories &screens() { return m_screens; }

private:
    AppSettings m_settings;
    WebService m_webService;
    BackgroundWork m_background;
    UiServices m_ui;
    ScreenFactories m_screens;
};

// Registers every screen that another screen opens. The composition root defines it
// (calendarApp.cpp): it alone knows every screen.
void registerScreens(ScreenFactories &screens);
