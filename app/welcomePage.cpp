#include "welcomePage.h"

#include "appContext.h"
#include "preferences.h"

WelcomePageState::WelcomePageState(AppContext &context, QObject *parent)
    : QObject(parent), m_context(context)
{
    initState();
}

void WelcomePageState::initState()
{
    loadSharedPref();
}

void WelcomePageState::loadSharedPref()
{
    Preferences::getString(Preferences::licenseKey, this,
                           [this](const Preferences::ReadResult &read) {
                               // A store that cannot be opened leaves the picture on screen.
                               if (!read)
                                   return;
                               setPrefs(true);
                               m_licenseKey = *read;
                               navigate();
                           });
}

void WelcomePageState::navigate()
{
    if (!m_licenseKey) {
        m_context.screens().open(Screens::LoginPage{true});
        return;
    }
    // An empty key counts as stored: the calendar checks it with the web service.
    if (m_context.ui().navigator()->popPageOf(this))
        m_context.screens().open(
            Screens::MainCalendar{*m_licenseKey, Screens::MainCalendar::Shell::CalendarShell});
}
