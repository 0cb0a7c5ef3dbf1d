#include "calendar/calendarMenuActions.h"

#include "device/utils_device.h"
#include "records/recordIds.h"
#include "records/statutInfo.h"
#include "ui/uiServices.h"

namespace {

const QString cellulaireNonSpecifie = QStringLiteral("Cellulaire non spécifié");
const QString courrielNonDefini = QStringLiteral("Courriel non défini");

// The empty test of a record's field: a field the record lacks is not empty.
[[nodiscard]] bool isEmptyText(const OptionalText &text)
{
    return text && text->isEmpty();
}

} // namespace

void CalendarMenuActions::cellChosen(MainCalendarMenus::CellAction action, const QDateTime &date,
                                     bool hasSalonSettings)
{
    using Action = MainCalendarMenus::CellAction;
    switch (action) {
    case Action::NouveauRdv:
        m_openers.openAppointmentEditor(RecordIds::newRecord, date);
        return;
    case Action::NonDispo:
        m_openers.openUnavailableSlotEditor(RecordIds::newRecord, date);
        return;
    case Action::Horaire:
        m_openers.openSchedule(date);
        return;
    case Action::NoteDuJour:
        m_openers.insertNoteDuJour(date);
        return;
    case Action::OuvertureFermeture:
        if (hasSalonSettings)
            m_openers.insertOuvertureFermeture(date);
        return;
    case Action::Vacances:
        if (hasSalonSettings)
            m_openers.insertVacances(date);
        return;
    case Action::JourConge:
        if (hasSalonSettings)
            m_openers.insertJourConge(date);
        return;
    }
}

void CalendarMenuActions::entryChosen(MainCalendarMenus::EntryAction action,
                                      const OptionalText &idCaseHoraire, const CaseHoraire &record,
                                      const QDateTime &date)
{
    using Action = MainCalendarMenus::EntryAction;
    const auto status = [&](Statut statut) {
        m_openers.updateCaseStatut(idCaseHoraire, statutCode(statut));
    };
    switch (action) {
    case Action::Confirmer:
        status(Statut::Confirme);
        return;
    case Action::ClientArrive:
        status(Statut::ClientArrive);
        return;
    case Action::NoShow:
        status(Statut::NoShow);
        return;
    case Action::Inscrit:
        status(Statut::Inscrit);
        return;
    case Action::MsgLaisse:
        status(Statut::MsgLaisse);
        return;
    case Action::OuvrirRdv:
        m_openers.openAppointmentEditor(idCaseHoraire, date);
        return;
    case Action::Annuler:
        m_openers.confirmCancellation(idCaseHoraire);
        return;
    case Action::SmsConf:
    case Action::SoinsTermines:
        if (isEmptyText(record.telCell)) {
            m_ui.textToast(cellulaireNonSpecifie);
            return;
        }
        status(action == Action::SmsConf ? Statut::SmsConf : Statut::SoinsTermines);
        m_openers.sendSms(action == Action::SmsConf ? SmsText::Kind::Confirmation
                                                    : SmsText::Kind::SoinsTermines,
                          record);
        return;
    case Action::Appeler:
        Utils::callIntent(record.tel.value_or(QString()));
        return;
    case Action::Itineraire:
        Utils::showDirection(record.adresseDep.value_or(QString()), &m_context);
        return;
    case Action::FicheClient:
        m_openers.openClientInfo(record.idClient);
        return;
    case Action::FicheAnimal:
        m_openers.openAnimalInfo(record.idAnimal, record.idClient);
        return;
    case Action::EnvoyerRecu:
        if (isEmptyText(record.courriel)) {
            m_ui.textToast(courrielNonDefini);
            return;
        }
        m_openers.sendReceipt(record);
        return;
    case Action::EnvoyerRappel:
        m_openers.updateAnimalRappel(record, CalendarOpeners::Reminder::Send);
        m_openers.sendSms(SmsText::Kind::Rappel, record);
        return;
    case Action::AnnulerRappel:
        m_openers.updateAnimalRappel(record, CalendarOpeners::Reminder::Cancel);
        return;
    case Action::Ouvrir:
        m_openers.openUnavailableSlotEditor(record.idCaseHoraire, date);
        return;
    }
}
