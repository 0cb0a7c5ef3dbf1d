#pragma once

#include "appSettings.h"
#include "uiServices.h"
#include "webService.h"

#include <QObject>

// The composition root: the services every screen's state is handed.
class AppContext : public QObject
{
    Q_OBJECT
public:
    explicit AppContext(AppSettings settings, QObject *parent = nullptr);

    [[nodiscard]] const AppSettings &settings() const { return m_settings; }
    [[nodiscard]] WebService &webService() { return m_webService; }
    [[nodiscard]] UiServices &ui() { return m_ui; }

private:
    AppSettings m_settings;
    WebService m_webService;
    UiServices m_ui;
};
