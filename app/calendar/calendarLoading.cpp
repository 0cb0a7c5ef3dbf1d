#include "calendar/calendarLoading.h"

#include "core/appSettings.h"
#include "core/clock.h"
#include "core/utils.h"
#include "net/answerForms.h"
#include "net/endpoints.h"
#include "ui/materialIcons.h"
#include "ui/theme.h"

namespace {

// Places in the key re-check's answer: the user's groomer id, the account type, the key that
// every later request carries.
constexpr qsizetype groomerIdField = 3;
constexpr qsizetype accountTypeField = 4;
constexpr qsizetype keyField = 5;

constexpr qint64 windowSeconds = qint64(CalendarLoading::windowDays) * 24 * 60 * 60;

} // namespace

CalendarLoading::CalendarLoading(WebService &webService, const AppSettings &settings,
                                 QString licenseKey, TargetReader target, QObject *parent)
    : QObject(parent), m_webService(webService), m_settings(settings),
      m_licenseKey(std::move(licenseKey)), m_target(std::move(target)),
      m_itemsView(std::make_shared<std::atomic<Calendar::View>>(Calendar::View::Week))
{
    m_isLoading = true;
    m_dateDebut = windowStartBefore(Clock::now());
    m_periodicReload.setInterval(periodicReloadSeconds * 1000);
    connect(&m_periodicReload, &QTimer::timeout, this, &CalendarLoading::periodicReload);
}

QDateTime CalendarLoading::windowStartBefore(const QDateTime &moment)
{
    return moment.addSecs(-windowSeconds);
}

QColor CalendarLoading::refreshColor() const
{
    return m_loadFailed ? Theme::failure() : Theme::button();
}

QString CalendarLoading::refreshIcon() const
{
    return MaterialIcons::text(m_loadFailed ? MaterialIcons::WifiOff : MaterialIcons::Refresh);
}

void CalendarLoading::getData_validateLicenseKey()
{
    const QString filler = m_settings.keyRecheckFiller;
    m_webService.postText(
        Endpoint::validateLicenseKeyAndOptions, m_licenseKey,
        {{QStringLiteral("username"), filler}, {QStringLiteral("password"), filler}},
        StatusRule::Any, this, [this](const TextResult &answer) { keyRecheckAnswered(answer); });
}

void CalendarLoading::keyRecheckAnswered(const TextResult &answer)
{
    // Without an answer nothing can be loaded; the refresh button turns red and stays usable,
    // rather than leaving the overlay spinning over a calendar that will never come.
    if (!answer) {
        showLoadFailed();
        return;
    }
    if (AnswerForm::isRefused(*answer)) {
        m_periodicReload.start();
        emit keyRefused();
        return;
    }
    // Both leave with the key the screen was opened with.
    getParamApp();
    getStatut();
    const AnswerForm::FieldAnswer fields(*answer);
    if (!fields.has(keyField)) {
        showLoadFailed();
        return;
    }
    m_licenseKey = fields.field(keyField);
    m_periodicReload.start();
    emit keyAccepted(fields.field(groomerIdField), fields.field(accountTypeField));
}

void CalendarLoading::getParamApp()
{
    m_webService.readRecords<ParamAppInfo>(Endpoint::getParam_V1, m_licenseKey, {}, StatusRule::Any,
                                           this,
                                           [this](const RecordsResult<ParamAppInfo> &records) {
                                               if (records && !records->isEmpty())
                                                   setParamApp(records->constFirst());
                                           });
}

void CalendarLoading::getStatut()
{
    m_webService.readRecords<StatutInfo>(Endpoint::getStatut, m_licenseKey, {}, StatusRule::Any,
                                         this, [this](const RecordsResult<StatutInfo> &records) {
                                             if (records)
                                                 setListStatutInfo(*records);
                                         });
}

void CalendarLoading::reload()
{
    const CalendarLoadTarget target = m_target();
    const QDateTime from = std::min(target.selectedDate, m_dateDebut);
    getData_fillCaseHoraire(Utils::getDatePart(from), target.idToiletteur);
}

void CalendarLoading::periodicReload()
{
    getData_fillCaseHoraire(Utils::getDatePart(m_dateDebut), m_target().idToiletteur);
}

void CalendarLoading::getData_fillCaseHoraire(const QString &startDate, const QString &groomerId)
{
    setLoadFailed(false);
    setIsLoading(true);
    const bool reminders = m_target().reminders;
    const FormFields fields = reminders ? FormFields{}
                                        : FormFields{{QStringLiteral("idToiletteur"), groomerId},
                                                     {QStringLiteral("dateDebut"), startDate}};
    m_webService.readAnswer<CalendarLoadResult>(
        reminders ? Endpoint::getRappel : Endpoint::getCaseHoraireByToiletteurV4, m_licenseKey,
        fields, StatusRule::Any, this,
        [view = m_itemsView](RawAnswer &answer, StatusRule rule) {
            return readCalendarLoad(answer, rule, view->load());
        },
        [this](const CalendarLoadResult &load) { entriesAnswered(load); });
}

void CalendarLoading::entriesAnswered(const CalendarLoadResult &load)
{
    if (!load) {
        showLoadFailed();
        return;
    }
    // Items made for a view left meanwhile: the change of view has a load of its own on the way.
    if (load->view != m_itemsView->load())
        return;
    emit entriesLoaded(load->items);
    setIsLoading(false);
}

void CalendarLoading::applyLoadedWindow()
{
    const QDateTime selectedDate = m_target().selectedDate;
    if (selectedDate < m_dateDebut) {
        setDateDebut(windowStartBefore(selectedDate));
        getData_fillCaseHoraire(Utils::getDatePart(m_dateDebut), m_target().idToiletteur);
        return;
    }
    const QDateTime initialStart = windowStartBefore(Clock::now());
    if (selectedDate > initialStart)
        setDateDebut(initialStart);
}

void CalendarLoading::setItemsView(Calendar::View view)
{
    m_itemsView->store(view);
}

void CalendarLoading::showLoadFailed()
{
    setIsLoading(false);
    setLoadFailed(true);
}

void CalendarLoading::stop()
{
    m_periodicReload.stop();
}
