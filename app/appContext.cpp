#include "appContext.h"

#include "calendarApp.h"

AppContext::AppContext(AppSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_webService(m_settings), m_ui(),
      m_screens(*this, *m_ui.navigator())
{
    CalendarApp::registerScreens(m_screens);
}
