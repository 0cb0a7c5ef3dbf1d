#include "ui/appContext.h"

AppContext::AppContext(AppSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_webService(m_settings), m_ui()
{
    registerScreens(m_screens);
}
