#include "welcomePage.h"

#include "appContext.h"
#include "calendarApp.h"
#include "loginPage.h"

WelcomePageState::WelcomePageState(AppContext &context, QObject *parent)
    : StartScreenState(context, parent)
{
    initState();
}

void WelcomePageState::initState()
{
    loadSharedPref();
}

void WelcomePageState::navigate()
{
    if (!m_licenseKey) {
        m_context.ui().navigator()->push(LoginPageState::view,
                                         new LoginPageState(m_context, CalendarApp::title, true),
                                         CalendarApp::locale);
        return;
    }
    // An empty key counts as stored: the calendar checks it with the web service.
    replaceWithCalendarShell(*m_licenseKey);
}
