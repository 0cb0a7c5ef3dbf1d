#include "mainCalendar.h"

#include "appContext.h"
#include "calendarApp.h"

MainCalendarState::MainCalendarState(AppContext &context, QString licenseKey, QObject *parent)
    : QObject(parent), m_context(context), m_licenseKey(std::move(licenseKey))
{
}

void MainCalendarState::push(AppContext &context, const QString &licenseKey)
{
    context.ui().navigator()->push(view, new MainCalendarState(context, licenseKey),
                                   CalendarApp::locale);
}

void MainCalendarState::pushInCalendarShell(AppContext &context, const QString &licenseKey)
{
    // The calendar shell names no locale, but everything it shows is the main screen, whose own
    // shell is French: the page is shown, and its toolkit texts given, in French.
    context.ui().navigator()->push(calendarShellView, new MainCalendarState(context, licenseKey),
                                   CalendarApp::locale);
}
