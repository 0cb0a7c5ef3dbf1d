#include "calendar/mainCalendar.h"

#include "calendar/calendarScreenOpeners.h"
#include "core/clock.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "net/answerForms.h"
#include "net/endpoints.h"
#include "ui/appContext.h"

#include <QUuid>

namespace {

// Places in the key re-check's answer: the user's groomer id, the account type, the key that
// every later request carries.
constexpr qsizetype groomerIdField = 3;
constexpr qsizetype accountTypeField = 4;
constexpr qsizetype keyField = 5;

constexpr qint64 windowSeconds = qint64(MainCalendarState::windowDays) * 24 * 60 * 60;

} // namespace

MainCalendarState::MainCalendarState(AppContext &context, QString licenseKey,
                                     std::unique_ptr<CalendarOpeners> openers, QObject *parent)
    : QObject(parent), m_licenseKey(std::move(licenseKey)), m_context(context),
      m_fabKey(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_itemsView(std::make_shared<std::atomic<Calendar::View>>(Calendar::View::Week)),
      m_openers(openers ? std::move(openers)
                        : std::make_unique<CalendarScreenOpeners>(*this, context)),
      m_menuActions(*m_openers, context.ui(), *this),
      m_groomers(context.webService(), context.ui()),
      m_searchTabs(context.webService(), *m_openers),
      m_frame(context.ui(), context.settings(), m_searchTabs, *m_openers)
{
    const QDateTime now = Clock::now();
    m_isLoading = true;
    m_dateDebut = windowStartBefore(now);
    m_selectedDate = now;
    m_calendarView = Calendar::View::Week;
    m_savedCalendarView = Calendar::View::Week;
    calendarController()->setView(m_calendarView);
    connect(this, &MainCalendarState::calendarViewChanged, this, [this] {
        calendarController()->setView(m_calendarView);
        m_itemsView->store(m_calendarView);
    });
    connect(&m_calendar, &CalendarViewState::pointerWentDown, this,
            &MainCalendarState::onTapPosition);
    connect(&m_calendar, &CalendarViewState::tapped, this, &MainCalendarState::onTapCalendar);
    connect(&m_calendar, &CalendarViewState::longPressed, this,
            &MainCalendarState::onLongPressCalendar);
    connect(&m_groomers, &CalendarGroomers::groomerChosen, this, &MainCalendarState::reload);
    connect(&m_groomers, &CalendarGroomers::listFailed, this, [this] {
        setIsLoading(false);
        setLoadFailed(true);
    });
    // The screens opened from the calendar get the list from the session.
    connect(&m_groomers, &CalendarGroomers::listToiletteurChanged, this,
            [this] { m_session.global_listToiletteur = m_groomers.listToiletteur(); });
    connect(&m_groomers, &CalendarGroomers::listIdToiletteurChanged, this,
            [this] { m_session.global_listIdToiletteur = m_groomers.listIdToiletteur(); });
    connect(&m_frame, &CalendarFrame::logoutChosen, this, &MainCalendarState::logout);
    m_periodicReload.setInterval(periodicReloadSeconds * 1000);
    connect(&m_periodicReload, &QTimer::timeout, this, &MainCalendarState::periodicReload);
    connectSearchTabs();
    initState();
}

QDateTime MainCalendarState::windowStartBefore(const QDateTime &moment) const
{
    return moment.addSecs(-windowSeconds);
}

void MainCalendarState::initState()
{
    m_session.globalLicenceKey = m_licenseKey;
    getData_validateLicenseKey();
    m_context.ui().backHandlers().add(this, [this] { return myInterceptor(false); });
}

void MainCalendarState::getData_validateLicenseKey()
{
    const QString filler = m_context.settings().keyRecheckFiller;
    m_context.webService().postText(
        Endpoint::validateLicenseKeyAndOptions, m_licenseKey,
        {{QStringLiteral("username"), filler}, {QStringLiteral("password"), filler}},
        StatusRule::Any, this, [this](const TextResult &answer) { keyRecheckAnswered(answer); });
}

void MainCalendarState::keyRecheckAnswered(const TextResult &answer)
{
    // Without an answer nothing can be loaded; the refresh button turns red and stays usable,
    // rather than leaving the overlay spinning over a calendar that will never come.
    if (!answer) {
        setIsLoading(false);
        setLoadFailed(true);
        return;
    }
    if (AnswerForm::isRefused(*answer)) {
        m_context.ui().navigator()->popPageOf(this);
        m_context.screens().open(Screens::LoginPage{false});
        m_periodicReload.start();
        return;
    }
    // Both leave with the key the screen was opened with.
    getParamApp();
    getStatut();
    const AnswerForm::FieldAnswer fields(*answer);
    if (!fields.has(keyField)) {
        setIsLoading(false);
        setLoadFailed(true);
        return;
    }
    m_groomers.setIdToiletteurConnecte(fields.field(groomerIdField));
    m_groomers.setTypeCompte(fields.field(accountTypeField));
    setLicenseKey(fields.field(keyField));
    m_groomers.getData_fillListToiletteuse(m_licenseKey);
    m_periodicReload.start();
}

void MainCalendarState::getParamApp()
{
    m_context.webService().readRecords<ParamAppInfo>(
        Endpoint::getParam_V1, m_licenseKey, {}, StatusRule::Any, this,
        [this](const RecordsResult<ParamAppInfo> &records) {
            if (records && !records->isEmpty())
                setParamApp(records->constFirst());
        });
}

void MainCalendarState::getStatut()
{
    m_context.webService().readRecords<StatutInfo>(
        Endpoint::getStatut, m_licenseKey, {}, StatusRule::Any, this,
        [this](const RecordsResult<StatutInfo> &records) {
            if (records)
                setListStatutInfo(*records);
        });
}

void MainCalendarState::reload()
{
    const QDateTime from = std::min(m_selectedDate, m_dateDebut);
    getData_fillCaseHoraire(Utils::getDatePart(from), m_groomers.idToiletteur());
}

void MainCalendarState::periodicReload()
{
    getData_fillCaseHoraire(Utils::getDatePart(m_dateDebut), m_groomers.idToiletteur());
}

void MainCalendarState::getData_fillCaseHoraire(const QString &startDate, const QString &groomerId)
{
    setLoadFailed(false);
    setIsLoading(true);
    const bool reminders = m_frame.selectedIndex() != CalendarFrame::Horaire;
    const FormFields fields = reminders ? FormFields{}
                                        : FormFields{{QStringLiteral("idToiletteur"), groomerId},
                                                     {QStringLiteral("dateDebut"), startDate}};
    m_context.webService().readAnswer<CalendarLoadResult>(
        reminders ? Endpoint::getRappel : Endpoint::getCaseHoraireByToiletteurV4, m_licenseKey,
        fields, StatusRule::Any, this,
        [view = m_itemsView](RawAnswer &answer, StatusRule rule) {
            return readCalendarLoad(answer, rule, view->load());
        },
        [this](const CalendarLoadResult &load) { entriesAnswered(load); });
}

void MainCalendarState::entriesAnswered(const CalendarLoadResult &load)
{
    if (!load) {
        setIsLoading(false);
        setLoadFailed(true);
        return;
    }
    // Items made for a view left meanwhile: the change of view has a load of its own on the way.
    if (load->view != m_calendarView)
        return;
    showItems(load->items);
}

bool MainCalendarState::fillCalendarFromListCaseHoraire(const QList<CaseHoraire> &records)
{
    std::optional<QList<CalendarCaseHoraire>> items =
        CalendarCaseHoraire::fromRecords(records, m_calendarView);
    if (!items)
        return false;
    showItems(CalendarCaseHoraireDataSource(std::move(*items)));
    return true;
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
    setIsLoading(false);
}

void MainCalendarState::applyLoadedWindow()
{
    if (m_selectedDate < m_dateDebut) {
        setDateDebut(windowStartBefore(m_selectedDate));
        getData_fillCaseHoraire(Utils::getDatePart(m_dateDebut), m_groomers.idToiletteur());
        return;
    }
    const QDateTime initialStart = windowStartBefore(Clock::now());
    if (m_selectedDate > initialStart)
        setDateDebut(initialStart);
}
