#include "calendar/mainCalendar.h"

#include "core/clock.h"
#include "core/preferences.h"
#include "records/recordIds.h"
#include "ui/appContext.h"

// What the app bar's and the floating buttons' presses do, and the end of the session.

namespace {

const QString fermerNow = QStringLiteral("fermer now");

} // namespace

void MainCalendarState::setSearchText(const QString &text)
{
    const auto shown = m_frame.shownSearchTab();
    if (!shown)
        return;
    m_searchTabs.setFieldText(*shown, text);
    m_openers->refreshSearchList();
}

void MainCalendarState::clearSearch()
{
    setSearchText(QString());
}

void MainCalendarState::onPressFab()
{
    switch (m_frame.selectedIndex()) {
    case CalendarFrame::Horaire:
        m_context.ui().showSimpleAlert(QStringLiteral("SHOW MENU cellule vide"),
                                       m_selectedDate.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                       fermerNow);
        break;
    case CalendarFrame::Client:
        m_openers->openClientInfo(RecordIds::newRecord);
        break;
    case CalendarFrame::Race:
        m_openers->openRacePage(RecordIds::newRecord);
        break;
    case CalendarFrame::Soins:
        m_openers->openSoinsPage(RecordIds::newRecord, QString(), QString());
        break;
    default:
        m_context.ui().showSimpleAlert(
            QStringLiteral("SHOW MENU"),
            QStringLiteral("bottom index = %1").arg(m_frame.selectedIndex()), fermerNow);
        break;
    }
}

void MainCalendarState::onPressFabRefresh()
{
    if (m_frame.showsCalendar())
        m_loading.reload();
    else
        m_openers->refreshSearchList();
}

void MainCalendarState::chooseCalendarView(int index)
{
    static constexpr Calendar::View views[] = {Calendar::View::Day, Calendar::View::Week,
                                               Calendar::View::Month};
    if (index < 0 || index >= int(std::size(views)))
        return;
    setCalendarView(views[index]);
    setSavedCalendarView(views[index]);
    onCalendarViewChanged();
}

void MainCalendarState::onCalendarViewChanged()
{
    m_loading.reload();
}

void MainCalendarState::backward()
{
    calendarController()->backward();
}

void MainCalendarState::forward()
{
    calendarController()->forward();
}

void MainCalendarState::showJumpToDatePicker()
{
    m_context.ui().openPicker(PickerRequest::wheelSheet(), Clock::today(), {},
                              {this, [this](const QDate &date, const QTime &) {
                                   setSelectedDate(date.startOfDay());
                                   calendarController()->setDisplayDate(date);
                               }});
}

void MainCalendarState::logout()
{
    Preferences::remove(Preferences::licenseKey);
    Navigator &navigator = *m_context.ui().navigator();
    PageEntry *welcome = m_context.screens().open(Screens::WelcomePage{});
    // A welcome screen that cannot be shown leaves the main screen as it was.
    if (!welcome)
        return;
    // The session ends with the main screen: nothing of it may reload with the removed key or
    // take the back action of the screens that follow. The next login makes a new one.
    dispose();
    navigator.removePagesBelow(welcome);
}

void MainCalendarState::dispose()
{
    m_frame.stopListeningToBack();
    m_loading.stop();
}
