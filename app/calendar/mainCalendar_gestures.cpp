#include "calendar/mainCalendar.h"

#include "ui/appContext.h"
#include "ui/mainCalendarMenus.h"
#include "device/utils_device.h"

namespace {

namespace Label = MainCalendarMenus::Label;

const QString appointmentKind = QStringLiteral("1");
const QString reminderKind = QStringLiteral("-98");
const QString newEntryId = QStringLiteral("0");
const QString cellulaireNonSpecifie = QStringLiteral("Cellulaire non spécifié");
const QString courrielNonDefini = QStringLiteral("Courriel non défini");

// The empty test of a record's field: a field the record lacks is not empty.
[[nodiscard]] bool isEmptyText(const OptionalText &text)
{
    return text && text->isEmpty();
}

[[nodiscard]] const CalendarCaseHoraire *touchedItem(const CalendarTapDetails &details)
{
    return details.element == Calendar::Element::Item && !details.items.isEmpty()
               ? &details.items.constFirst()
               : nullptr;
}

} // namespace

void MainCalendarState::onTapPosition(QPointF windowPosition)
{
    setTapPosition(windowPosition);
}

void MainCalendarState::onTapCalendar(const CalendarTapDetails &details)
{
    setSelectedDate(details.date);
    const bool secondTap = !m_lastTapDetails.isEmpty() && details.date == m_lastTapDetails.date;
    if (const CalendarCaseHoraire *item = touchedItem(details)) {
        if (!secondTap) {
            setLastTapDetails(details);
            if (item->idCaseHoraire == CalendarCaseHoraire::cancellationId)
                m_context.ui().showSimpleAlert(QStringLiteral("ANNULATION"), item->eventName,
                                               QStringLiteral("Fermer"));
            return;
        }
        if (item->typeCase == appointmentKind)
            openAppointmentEditor(item->idCaseHoraire, m_selectedDate);
        else if (item->typeCase == reminderKind)
            openAnimalInfo(item->caseHoraire.idAnimal, item->caseHoraire.idClient);
        else if (item->typeCase.contains(QLatin1Char('-')))
            openUnavailableSlotEditor(item->idCaseHoraire, m_selectedDate);
        setLastTapDetails({});
        return;
    }
    if (m_selectedIndex == Rappel)
        return;
    if (secondTap) {
        openAppointmentEditor(newEntryId, details.date);
        setLastTapDetails({});
        return;
    }
    setLastTapDetails(details);
    applyLoadedWindow();
}

void MainCalendarState::onLongPressCalendar(const CalendarTapDetails &details)
{
    setSelectedDate(details.date);
    if (const CalendarCaseHoraire *item = touchedItem(details))
        showMenuCaseHoraire(*item);
    else if (m_selectedIndex != Rappel)
        showMenuCellule(details.date);
}

void MainCalendarState::showGridMenu(const MainCalendarMenus::Menu &menu,
                                     void (MainCalendarState::*dispatch)(const QString &))
{
    m_context.ui().showGridMenu(
        menu.columns, menu.background, menu.entries, *m_tapPosition, this,
        [this, dispatch](const QString &label) { (this->*dispatch)(label); });
}

void MainCalendarState::showMenuCellule(const QDateTime &date)
{
    if (!m_tapPosition)
        return;
    setMenuDate(date);
    showGridMenu(MainCalendarMenus::cellule(), &MainCalendarState::onClickMenuCellule);
}

void MainCalendarState::showMenuCaseHoraire(const CalendarCaseHoraire &item)
{
    setMenuCaseHoraire(item.caseHoraire);
    if (!m_tapPosition)
        return;
    setMenuIdCaseHoraire(item.idCaseHoraire);
    // The item's kind rather than its record's: a cancellation item, whose record is one of the
    // cancelled appointments, is no appointment and gets no menu.
    const std::optional<MainCalendarMenus::Menu> menu =
        MainCalendarMenus::caseHoraire(item.typeCase);
    if (menu)
        showGridMenu(*menu, &MainCalendarState::onClickMenuCaseHoraire);
}

void MainCalendarState::onClickMenuCellule(const QString &label)
{
    if (label == Label::nouveauRdv)
        openAppointmentEditor(newEntryId, m_menuDate);
    else if (label == Label::nonDispo)
        openUnavailableSlotEditor(newEntryId, m_menuDate);
    else if (label == Label::horaire)
        openSchedule(m_menuDate);
    else if (label == Label::noteDuJour)
        insertNoteDuJour(m_menuDate);
    // The day actions take their hours from the salon's settings.
    else if (!m_paramApp)
        return;
    else if (label == Label::ouvertureFermeture)
        insertOuvertureFermeture(m_menuDate);
    else if (label == Label::vacances)
        insertVacances(m_menuDate);
    else if (label == Label::jourConge)
        insertJourConge(m_menuDate);
}

const CaseHoraire &MainCalendarState::menuRecord() const
{
    static const CaseHoraire none;
    return m_menuCaseHoraire ? *m_menuCaseHoraire : none;
}

void MainCalendarState::onClickMenuCaseHoraire(const QString &label)
{
    const CaseHoraire &record = menuRecord();
    const auto status = [&](const QString &match, Statut statut) {
        if (label != match)
            return false;
        updateCaseStatut(statutCode(statut));
        return true;
    };
    if (status(Label::confirmer, Statut::Confirme) ||
        status(Label::clientArrive, Statut::ClientArrive) || status(Label::noShow, Statut::NoShow) ||
        status(Label::inscrit, Statut::Inscrit) || status(Label::msgLaisse, Statut::MsgLaisse))
        return;
    if (label == Label::ouvrirRdv) {
        openAppointmentEditor(m_menuIdCaseHoraire, m_menuDate);
    } else if (label == Label::annuler) {
        confirmCancellation();
    } else if (label == Label::smsConf) {
        if (isEmptyText(record.telCell)) {
            m_context.ui().textToast(cellulaireNonSpecifie);
            return;
        }
        updateCaseStatut(statutCode(Statut::SmsConf));
        sendConfirmationSms();
    } else if (label == Label::soinsTermines) {
        if (isEmptyText(record.telCell)) {
            m_context.ui().textToast(cellulaireNonSpecifie);
            return;
        }
        updateCaseStatut(statutCode(Statut::SoinsTermines));
        sendCareFinishedSms();
    } else if (label == Label::appeler) {
        utils::callIntent(record.tel.value_or(QString()));
    } else if (label == Label::itineraire) {
        utils::showDirection(record.adresseDep.value_or(QString()), this);
    } else if (label == Label::ficheClient) {
        openClientInfo(record.idClient);
    } else if (label == Label::ficheAnimal) {
        openAnimalInfo(record.idAnimal, record.idClient);
    } else if (label == Label::envoyerRecu) {
        if (isEmptyText(record.courriel)) {
            m_context.ui().textToast(courrielNonDefini);
            return;
        }
        sendReceipt();
    } else if (label == Label::envoyerRappel) {
        updateAnimalRappel(QStringLiteral("send"));
        sendReminderSms();
    } else if (label == Label::annulerRappel) {
        updateAnimalRappel(QStringLiteral("cancel"));
    } else if (label == Label::ouvrir) {
        openUnavailableSlotEditor(record.idCaseHoraire, m_menuDate);
    }
}

