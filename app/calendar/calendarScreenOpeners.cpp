#include "calendar/calendarScreenOpeners.h"

#include "calendar/mainCalendar.h"
#include "messages/appointmentMessages.h"
#include "net/endpoints.h"
#include "ui/appContext.h"
#include "ui/writeAnswers.h"

namespace {

const QString savedToast = QStringLiteral("sauvegardé");
const QString vacationKind = QStringLiteral("-4");
const QString dayOffKind = QStringLiteral("-5");

// Only a save changes anything on the main screen: the toast, then the screen's refresh.
PageEntry::ResultHandler whenSaved(QObject *context, UiServices &ui, std::function<void()> refresh)
{
    return {context, [&ui, refresh = std::move(refresh)](std::optional<PageResult> result) {
                if (result != PageResult::Saved)
                    return;
                ui.textToast(savedToast);
                refresh();
            }};
}

} // namespace

void CalendarScreenOpeners::openAppointmentEditor(const OptionalText &idCaseHoraire,
                                                  const QDateTime &date)
{
    MainCalendarState &calendar = m_calendar;
    m_context.screens().open(
        Screens::AppointmentEditor{
            idCaseHoraire.value_or(QString()),
            calendar.searchTabs()->clientSearch()->listClientInfo(),
            calendar.groomers()->listToiletteur(), calendar.groomers()->listIdToiletteur(),
            calendar.groomers()->idToiletteur(), calendar.groomers()->idToiletteurConnecte(),
            calendar.session()->globalLicenceKey,
            date.isValid() ? std::optional<QDateTime>(date) : std::nullopt,
            calendar.loading()->paramApp().value_or(ParamAppInfo())},
        whenSaved(&calendar, m_context.ui(), [&calendar] { calendar.loading()->reload(); }));
}

void CalendarScreenOpeners::openUnavailableSlotEditor(const OptionalText &idCaseHoraire,
                                                      const QDateTime &date)
{
    MainCalendarState &calendar = m_calendar;
    m_context.screens().open(
        Screens::UnavailableSlotEditor{
            idCaseHoraire.value_or(QString()), calendar.groomers()->listToiletteur(),
            calendar.groomers()->listIdToiletteur(), calendar.groomers()->idToiletteur(),
            calendar.groomers()->idToiletteurConnecte(), calendar.session()->globalLicenceKey,
            date},
        whenSaved(&calendar, m_context.ui(), [&calendar] { calendar.loading()->reload(); }));
}

void CalendarScreenOpeners::openAnimalInfo(const OptionalText &idAnimal,
                                           const OptionalText &idClient)
{
    MainCalendarState &calendar = m_calendar;
    m_context.screens().open(
        Screens::AnimalPage{idAnimal.value_or(QString()), idClient.value_or(QString()),
                            calendar.session()->globalLicenceKey},
        whenSaved(&calendar, m_context.ui(), [&calendar] { calendar.loading()->reload(); }));
}

void CalendarScreenOpeners::openClientInfo(const OptionalText &idClient)
{
    MainCalendarState &calendar = m_calendar;
    const CalendarSession &session = *calendar.session();
    m_context.screens().open(
        Screens::ClientPage{idClient.value_or(QString()), session.globalLicenceKey,
                            session.global_listIdToiletteur, session.global_listToiletteur,
                            calendar.loading()->paramApp().value_or(ParamAppInfo())},
        whenSaved(&calendar, m_context.ui(), [this, &calendar] {
            calendar.searchTabs()->sendFieldText(CalendarSearchTabs::Tab::Client);
            refreshSearchList();
        }));
}

void CalendarScreenOpeners::openRacePage(const QString &idRace)
{
    MainCalendarState &calendar = m_calendar;
    m_context.screens().open(Screens::RacePage{idRace, calendar.session()->globalLicenceKey},
                             whenSaved(&calendar, m_context.ui(), [this, &calendar] {
                                 calendar.searchTabs()->sendFieldText(
                                     CalendarSearchTabs::Tab::Race);
                                 refreshSearchList();
                             }));
}

void CalendarScreenOpeners::openSoinsPage(const QString &idSoins, const QString &codeSoins,
                                          const QString &nomEspece)
{
    MainCalendarState &calendar = m_calendar;
    m_context.screens().open(
        Screens::SoinsPage{idSoins, calendar.session()->globalLicenceKey, codeSoins, nomEspece},
        whenSaved(&calendar, m_context.ui(), [this, &calendar] {
            calendar.searchTabs()->sendFieldText(CalendarSearchTabs::Tab::Soins);
            refreshSearchList();
        }));
}

void CalendarScreenOpeners::openSchedule(const QDateTime &date)
{
    // It closes without a result: nothing to await.
    const CalendarSession &session = *m_calendar.session();
    m_context.screens().open(Screens::HorairePage{
        session.globalLicenceKey, session.global_listIdToiletteur, session.global_listToiletteur,
        m_calendar.groomers()->nomToiletteur(), date});
}

void CalendarScreenOpeners::openSettings()
{
    MainCalendarState &calendar = m_calendar;
    m_context.screens().open(
        Screens::ParamAppPage{calendar.session()->globalLicenceKey},
        whenSaved(&calendar, m_context.ui(), [&calendar] { calendar.loading()->getParamApp(); }));
}

void CalendarScreenOpeners::openExportCsv()
{
    // Its result is not looked at.
    m_context.screens().open(Screens::ExportPage{m_calendar.licenseKey(),
                                                 m_calendar.groomers()->listIdToiletteur(),
                                                 m_calendar.groomers()->listToiletteur()});
}

void CalendarScreenOpeners::showLegend()
{
    m_calendar.openLegendePage();
}

void CalendarScreenOpeners::refreshSearchList()
{
    m_calendar.refreshShownSearchTab();
}

void CalendarScreenOpeners::insertOuvertureFermeture(const QDateTime &date)
{
    if (const auto &paramApp = m_calendar.loading()->paramApp())
        m_calendar.addOuvertureFermeture(date, paramApp->hreOuverture.value_or(QString()),
                                         paramApp->hreFermeture.value_or(QString()));
}

void CalendarScreenOpeners::insertVacances(const QDateTime &date)
{
    if (const auto &paramApp = m_calendar.loading()->paramApp())
        m_calendar.addJourConge(date, paramApp->hreOuverture.value_or(QString()),
                                paramApp->hreFermeture.value_or(QString()), vacationKind);
}

void CalendarScreenOpeners::insertJourConge(const QDateTime &date)
{
    if (const auto &paramApp = m_calendar.loading()->paramApp())
        m_calendar.addJourConge(date, paramApp->hreOuverture.value_or(QString()),
                                paramApp->hreFermeture.value_or(QString()), dayOffKind);
}

void CalendarScreenOpeners::insertNoteDuJour(const QDateTime &date)
{
    m_calendar.addNoteJour(date);
}

void CalendarScreenOpeners::confirmCancellation(const OptionalText &idCaseHoraire)
{
    MainCalendarState &calendar = m_calendar;
    AppointmentMessages::confirmCancellation(m_context, calendar.licenseKey(),
                                             idCaseHoraire.value_or(QString()), &calendar,
                                             [&calendar] { calendar.loading()->reload(); });
}

void CalendarScreenOpeners::updateCaseStatut(const OptionalText &idCaseHoraire,
                                             const QString &idStatut)
{
    m_calendar.updateStatutCaseHoraire(idCaseHoraire.value_or(QString()), idStatut);
}

void CalendarScreenOpeners::sendSms(SmsText::Kind kind, const CaseHoraire &record)
{
    m_calendar.sendSms(kind, record);
}

void CalendarScreenOpeners::sendReceipt(const CaseHoraire &record)
{
    m_calendar.envoyerRecu(record);
}

void CalendarScreenOpeners::updateAnimalRappel(const CaseHoraire &record, Reminder reminder)
{
    // Either way the reminder leaves the list; a cancelled one is pushed a year back.
    MainCalendarState &calendar = m_calendar;
    WriteAnswers::postAction(
        m_context, Endpoint::updateAnimalRappel, calendar.licenseKey(),
        {{QStringLiteral("idAnimal"), record.idAnimal.value_or(QString())},
         {QStringLiteral("rappelAEnvoyer"), QStringLiteral("0")},
         {QStringLiteral("deltaDate"),
          reminder == Reminder::Send ? QStringLiteral("0") : QStringLiteral("-365")}},
        &calendar, [&calendar] { calendar.loading()->reload(); });
}
