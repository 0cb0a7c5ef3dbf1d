#include "calendar/mainCalendar.h"

#include "ui/appContext.h"
#include "ui/calendarAppNames.h"
#include "editing/caseHorairePageState.h"
#include "editing/caseNaPageState.h"
#include "settings/horairePage.h"
#include "recordPages/racePage.h"
#include "recordPages/soinsPage.h"
#include "settings/exportPage.h"
#include "settings/paramAppPage.h"

namespace {

const QString savedResult = QStringLiteral("saved");
const QString savedToast = QStringLiteral("sauvegardé");
const QString caseNaView = QStringLiteral("editing/CaseNaPage");
const QString newRecordId = QStringLiteral("0");

// Only "saved" changes anything on the main screen: the toast, then the screen's refresh.
PageEntry::ResultHandler whenSaved(QObject *context, UiServices &ui, std::function<void()> refresh)
{
    return {context, [&ui, refresh = std::move(refresh)](const std::optional<QString> &result) {
                if (result != savedResult)
                    return;
                ui.textToast(savedToast);
                refresh();
            }};
}

} // namespace

void MainCalendarState::openAppointmentEditor(const OptionalText &idCaseHoraire,
                                              const QDateTime &date)
{
    auto *editor = new CaseHorairePageState(
        m_context, idCaseHoraire.value_or(QString()), m_listClientInfo, m_listToiletteur,
        m_listIdToiletteur, m_idToiletteur, m_idToiletteurConnecte, m_session.globalLicenceKey,
        date.isValid() ? std::optional<QDateTime>(date) : std::nullopt,
        m_paramApp.value_or(ParamAppInfo()));
    CaseHorairePageState::open(m_context, editor,
                               whenSaved(this, m_context.ui(), [this] { reload(); }));
}

void MainCalendarState::openUnavailableSlotEditor(const OptionalText &idCaseHoraire,
                                                  const QDateTime &date)
{
    auto *editor = new CaseNaPageState(m_context, idCaseHoraire.value_or(QString()),
                                       m_listToiletteur, m_listIdToiletteur, m_idToiletteur,
                                       m_idToiletteurConnecte, m_session.globalLicenceKey, date);
    m_context.ui().navigator()->push(caseNaView, editor, QString(),
                                     whenSaved(this, m_context.ui(), [this] { reload(); }));
}

void MainCalendarState::openAnimalInfo(const OptionalText &idAnimal, const OptionalText &idClient)
{
    const auto screen =
        m_context.screens().make(Screens::animalPage, m_context, idAnimal.value_or(QString()),
                                 idClient.value_or(QString()), m_session.globalLicenceKey);
    if (!screen)
        return;
    m_context.ui().navigator()->push(screen->view, screen->state, screen->locale,
                                     whenSaved(this, m_context.ui(), [this] { reload(); }));
}

void MainCalendarState::openClientInfo(const OptionalText &idClient)
{
    const auto screen = m_context.screens().make(
        Screens::clientPage, m_context, idClient.value_or(QString()), m_session.globalLicenceKey,
        m_session.global_listIdToiletteur, m_session.global_listToiletteur,
        m_paramApp.value_or(ParamAppInfo()));
    if (!screen)
        return;
    m_context.ui().navigator()->push(screen->view, screen->state, screen->locale,
                                     whenSaved(this, m_context.ui(), [this] {
                                         setFiltreClient(m_controllerClient);
                                         refreshSearchList();
                                     }));
}

void MainCalendarState::openNewBreed()
{
    openRacePage(newRecordId);
}

void MainCalendarState::openRacePage(const QString &idRace)
{
    auto *screen = new RacePageState(m_context, idRace, m_session.globalLicenceKey);
    m_context.ui().navigator()->push(RacePageState::view, screen, QString(),
                                     whenSaved(this, m_context.ui(), [this] {
                                         setFiltreRace(m_controllerRace);
                                         refreshSearchList();
                                     }));
}

void MainCalendarState::openNewService()
{
    openSoinsPage(newRecordId, QString(), QString());
}

void MainCalendarState::openSoinsPage(const QString &idSoins, const QString &codeSoins,
                                      const QString &nomEspece)
{
    auto *screen =
        new SoinsPageState(m_context, idSoins, m_session.globalLicenceKey, codeSoins, nomEspece);
    m_context.ui().navigator()->push(SoinsPageState::view, screen, QString(),
                                     whenSaved(this, m_context.ui(), [this] {
                                         setFiltreSoins(m_controllerSoins);
                                         refreshSearchList();
                                     }));
}

void MainCalendarState::openSchedule(const QDateTime &date)
{
    // It closes without a result: nothing to await.
    auto *screen = new HorairePageState(m_context.ui(), m_session.globalLicenceKey,
                                        m_session.global_listIdToiletteur,
                                        m_session.global_listToiletteur, m_nomToiletteur, date);
    m_context.ui().navigator()->push(HorairePageState::view, screen, CalendarApp::locale);
}

void MainCalendarState::openSettings()
{
    auto *screen = new ParamAppPageState(m_context, m_session.globalLicenceKey);
    m_context.ui().navigator()->push(ParamAppPageState::view, screen, QString(),
                                     whenSaved(this, m_context.ui(), [this] { getParamApp(); }));
}

void MainCalendarState::openExportCsv()
{
    // Its result is not looked at.
    auto *screen =
        new ExportPageState(m_context, m_licenseKey, m_listIdToiletteur, m_listToiletteur);
    m_context.ui().navigator()->push(ExportPageState::view, screen, QString());
}
