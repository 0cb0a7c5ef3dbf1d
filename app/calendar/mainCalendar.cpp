#include "calendar/mainCalendar.h"

#include "calendar/calendarScreenOpeners.h"
#include "core/clock.h"
#include "ui/appContext.h"

#include <QUuid>

MainCalendarState::MainCalendarState(AppContext &context, QString licenseKey,
                                     std::unique_ptr<CalendarOpeners> openers, QObject *parent)
    : QObject(parent), m_context(context),
      m_fabKey(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_openers(openers ? std::move(openers)
                        : std::make_unique<CalendarScreenOpeners>(*this, context)),
      m_loading(context.webService(), context.settings(), std::move(licenseKey),
                [this] { return loadTarget(); }),
      m_menuActions(*m_openers, context.ui(), *this),
      m_groomers(context.webService(), context.ui()),
      m_searchTabs(context.webService(), *m_openers),
      m_frame(context.ui(), context.settings(), m_searchTabs, *m_openers)
{
    m_selectedDate = Clock::now();
    m_calendarView = Calendar::View::Week;
    m_savedCalendarView = Calendar::View::Week;
    calendarController()->setView(m_calendarView);
    m_loading.setItemsView(m_calendarView);
    connect(this, &MainCalendarState::calendarViewChanged, this, [this] {
        calendarController()->setView(m_calendarView);
        m_loading.setItemsView(m_calendarView);
    });
    connect(&m_calendar, &CalendarViewState::pointerWentDown, this,
            &MainCalendarState::onTapPosition);
    connect(&m_calendar, &CalendarViewState::tapped, this, &MainCalendarState::onTapCalendar);
    connect(&m_calendar, &CalendarViewState::longPressed, this,
            &MainCalendarState::onLongPressCalendar);
    connect(&m_loading, &CalendarLoading::keyAccepted, this, &MainCalendarState::keyAccepted);
    connect(&m_loading, &CalendarLoading::keyRefused, this, &MainCalendarState::keyRefused);
    connect(&m_loading, &CalendarLoading::entriesLoaded, this, &MainCalendarState::showItems);
    connect(&m_groomers, &CalendarGroomers::groomerChosen, &m_loading, &CalendarLoading::reload);
    connect(&m_groomers, &CalendarGroomers::listFailed, &m_loading,
            &CalendarLoading::showLoadFailed);
    // The screens opened from the calendar get the list from the session.
    connect(&m_groomers, &CalendarGroomers::listToiletteurChanged, this,
            [this] { m_session.global_listToiletteur = m_groomers.listToiletteur(); });
    connect(&m_groomers, &CalendarGroomers::listIdToiletteurChanged, this,
            [this] { m_session.global_listIdToiletteur = m_groomers.listIdToiletteur(); });
    connect(&m_frame, &CalendarFrame::calendarTabChosen, this, &MainCalendarState::showCalendarTab);
    connect(&m_frame, &CalendarFrame::logoutChosen, this, &MainCalendarState::logout);
    connectSearchTabs();
    initState();
}

void MainCalendarState::initState()
{
    m_session.globalLicenceKey = licenseKey();
    m_loading.getData_validateLicenseKey();
    m_frame.listenToBack();
}

CalendarLoadTarget MainCalendarState::loadTarget() const
{
    return {m_selectedDate, m_groomers.idToiletteur(),
            m_frame.selectedIndex() != CalendarFrame::Horaire};
}

void MainCalendarState::keyAccepted(const QString &idToiletteurConnecte, const QString &typeCompte)
{
    m_groomers.setIdToiletteurConnecte(idToiletteurConnecte);
    m_groomers.setTypeCompte(typeCompte);
    m_searchTabs.setLicenseKey(licenseKey());
    m_groomers.getData_fillListToiletteuse(licenseKey());
}

void MainCalendarState::keyRefused()
{
    m_context.ui().navigator()->popPageOf(this);
    m_context.screens().open(Screens::LoginPage{false});
}

void MainCalendarState::showCalendarTab(CalendarFrame::Tab tab)
{
    setCalendarView(tab == CalendarFrame::Rappel ? Calendar::View::Month : m_savedCalendarView);
    m_loading.reload();
}

void MainCalendarState::showItems(const CalendarCaseHoraireDataSource &items)
{
    // The items replaced are let go of last on a worker thread, once the screen holds them no
    // more: thousands of records are slow to free. Comparing the lists would cost as much, so
    // the new one is taken as it is.
    auto replaced = std::pair(m_calendar.dataSource(), m_calendarItems);
    m_calendarItems = items.source;
    emit calendarItemsChanged();
    m_calendar.setDataSource(items);
    releaseOffThread(std::move(replaced));
}
