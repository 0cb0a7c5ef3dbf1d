#include "start/startScreenState.h"

#include "core/preferences.h"
#include "ui/appContext.h"

StartScreenState::StartScreenState(AppContext &context, QObject *parent)
    : QObject(parent), m_context(context)
{
}

void StartScreenState::loadSharedPref()
{
    Preferences::getString(Preferences::licenseKey, this,
                           [this](const Preferences::ReadResult &read) {
                               if (!read)
                                   return;
                               setPrefs(true);
                               m_licenseKey = *read;
                               keyRead();
                           });
}

void StartScreenState::replaceWithCalendarShell(const QString &licenseKey)
{
    if (m_context.ui().navigator()->popPageOf(this))
        m_context.screens().open(
            Screens::MainCalendar{licenseKey, Screens::MainCalendar::Shell::CalendarShell});
}
