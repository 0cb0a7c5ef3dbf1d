#include "recordPages/clientRecordLists.h"

#include "messages/appointmentMessages.h"
#include "net/endpoints.h"
#include "recordPages/clientStatusMenu.h"
#include "ui/appContext.h"
#include "ui/mainCalendarMenus.h"

ClientRecordLists::ClientRecordLists(AppContext &context, QString licenseKey,
                                     QStringList listToiletteur, QStringList listIdToiletteur,
                                     ParamAppInfo paramApp, QObject *parent)
    : QObject(parent), m_context(context), m_globalLicenceKey(std::move(licenseKey)),
      m_listToiletteur(std::move(listToiletteur)), m_listIdToiletteur(std::move(listIdToiletteur)),
      m_paramApp(std::move(paramApp))
{
}

void ClientRecordLists::setIdClient(const QString &idClient)
{
    m_idClient = idClient;
}

void ClientRecordLists::load()
{
    const quint64 animalsLoad = m_animals.requestStarted();
    m_context.webService().readRecords<AnimalInfo>(
        Endpoint::getAnimalFromClientV1, m_globalLicenceKey,
        {{QStringLiteral("idClient"), m_idClient}, {QStringLiteral("addNew"), QStringLiteral("0")}},
        StatusRule::Any, this, [this, animalsLoad](const RecordsResult<AnimalInfo> &answer) {
            m_animals.answered(animalsLoad, answer);
        });
    const quint64 appointmentsLoad = m_appointments.requestStarted();
    m_context.webService().readRecords<CaseHoraire>(
        Endpoint::getCaseHoraireByClient, m_globalLicenceKey,
        {{QStringLiteral("idClient"), m_idClient}}, StatusRule::Only200, this,
        [this, appointmentsLoad](const RecordsResult<CaseHoraire> &answer) {
            m_appointments.answered(appointmentsLoad, answer);
        });
}

void ClientRecordLists::openAnimalPage(const QString &idAnimal, const QString &idClient)
{
    m_context.screens().open(Screens::AnimalPage{idAnimal, idClient, m_globalLicenceKey},
                             {this, [this](std::optional<PageResult> result) {
                                  if (result != PageResult::Saved)
                                      return;
                                  m_context.ui().textToast(savedToast);
                                  load();
                              }});
}

void ClientRecordLists::openAnimal(int row)
{
    if (m_animals.pending() || row < 0 || row >= m_animals.records().size())
        return;
    const AnimalInfo &animal = m_animals.records().at(row);
    openAnimalPage(animal.idAnimal.value_or(QString()), animal.idClient.value_or(QString()));
}

void ClientRecordLists::openAppointment(int row)
{
    if (m_appointments.pending() || row < 0 || row >= m_appointments.records().size())
        return;
    const CaseHoraire &entry = m_appointments.records().at(row);
    openCaseHorairePage(entry.idCaseHoraire.value_or(QString()),
                        entry.idToiletteur.value_or(QString()));
}

void ClientRecordLists::openCaseHorairePage(const QString &idCaseHoraire,
                                            const QString &idToiletteur)
{
    m_context.screens().open(Screens::AppointmentEditor{idCaseHoraire,
                                                        {},
                                                        m_listToiletteur,
                                                        m_listIdToiletteur,
                                                        idToiletteur,
                                                        idToiletteur,
                                                        m_globalLicenceKey,
                                                        std::nullopt,
                                                        m_paramApp},
                             {this, [this](std::optional<PageResult> result) {
                                  if (result == PageResult::Saved)
                                      load();
                              }});
}

void ClientRecordLists::openStatusMenu(int row, QPointF anchor)
{
    if (m_appointments.pending() || row < 0 || row >= m_appointments.records().size())
        return;
    // The entry as it is now: a reload while the menu is open does not change what it acts on.
    const CaseHoraire record = m_appointments.records().at(row);
    m_context.ui().showListMenu<ClientStatusMenu::Action>(
        ClientStatusMenu::entries(record), anchor, this,
        [this, record](ClientStatusMenu::Action action) { onStatusChosen(record, action); });
}

void ClientRecordLists::onStatusChosen(const CaseHoraire &record, ClientStatusMenu::Action action)
{
    const QString idCaseHoraire = record.idCaseHoraire.value_or(QString());
    if (const std::optional<Statut> status = ClientStatusMenu::plainStatus(action)) {
        updateStatutCaseHoraire(idCaseHoraire, statutCode(*status));
    } else if (action == ClientStatusMenu::Action::Annuler) {
        AppointmentMessages::confirmCancellation(m_context, m_globalLicenceKey, idCaseHoraire, this,
                                                 [this] { load(); });
    } else if (action == ClientStatusMenu::Action::SmsConf) {
        // The status leaves first; the message does not wait for its answer.
        updateStatutCaseHoraire(idCaseHoraire, statutCode(Statut::SmsConf));
        sendSmsConfirmation(record);
    } else if (action == ClientStatusMenu::Action::EnvoyerRecu) {
        envoyerRecu(record);
    }
}

void ClientRecordLists::updateStatutCaseHoraire(const QString &idCaseHoraire,
                                                const QString &idStatut)
{
    AppointmentMessages::updateStatutCaseHoraire(m_context, m_globalLicenceKey, idCaseHoraire,
                                                 idStatut, this, [this] { load(); });
}

void ClientRecordLists::sendSmsConfirmation(const CaseHoraire &record)
{
    AppointmentMessages::sendSms(m_context, m_globalLicenceKey, SmsText::Kind::Confirmation,
                                 m_paramApp, record, this);
}

void ClientRecordLists::envoyerRecu(const CaseHoraire &record)
{
    AppointmentMessages::envoyerRecu(m_context, m_paramApp, record);
}
