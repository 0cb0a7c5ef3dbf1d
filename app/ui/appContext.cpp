#include "ui/appContext.h"

AppContext::AppContext(AppSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_webService(m_settings), m_ui(),
      m_screens(*this, *m_ui.navigator())
{
    registerScreens(m_screens);
}
