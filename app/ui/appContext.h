#pragma once

#include "core/appSettings.h"
#include "core/backgroundWork.h"
#include "ui/screenFactories.h"
#include "ui/uiServices.h"
#include "net/webService.h"

#include <QObject>
#include <type_traits>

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
    // The screens opened by name; each screen registers its factory here.
    [[nodiscard]] ScreenFactories &screens() { return m_screens; }
    // Pushes the screen registered under `name`, built with `args`. Null when no screen is
    // registered under it or its view failed to load.
    template <class... Args>
    PageEntry *pushScreen(const ScreenFactories::Name<Args...> &name,
                          std::type_identity_t<Args>... args)
    {
        const auto screen = m_screens.make(name, *this, args...);
        return screen ? m_ui.navigator()->push(screen->view, screen->state, screen->locale)
                      : nullptr;
    }

private:
    AppSettings m_settings;
    WebService m_webService;
    BackgroundWork m_background;
    UiServices m_ui;
    ScreenFactories m_screens;
};

// Registers the screens that others open by name. The composition root defines it
// (calendarApp.cpp): it alone knows every screen.
void registerScreens(ScreenFactories &screens);
