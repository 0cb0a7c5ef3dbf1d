#include "start/welcomePage.h"

#include "ui/appContext.h"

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
        m_context.screens().open(Screens::LoginPage{true});
        return;
    }
    // An empty key counts as stored: the calendar checks it with the web service.
    replaceWithCalendarShell(*m_licenseKey);
}
