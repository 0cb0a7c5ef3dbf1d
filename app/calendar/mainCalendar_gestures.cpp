#include "calendar/mainCalendar.h"

#include "device/utils_device.h"
#include "records/recordIds.h"
#include "ui/appContext.h"
#include "ui/mainCalendarMenus.h"

namespace {

const QString appointmentKind = QStringLiteral("1");
const QString reminderKind = QStringLiteral("-98");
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
            m_openers->openAppointmentEditor(item->idCaseHoraire, m_selectedDate);
        else if (item->typeCase == reminderKind)
            m_openers->openAnimalInfo(item->caseHoraire.idAnimal, item->caseHoraire.idClient);
        else if (item->typeCase.contains(QLatin1Char('-')))
            m_openers->openUnavailableSlotEditor(item->idCaseHoraire, m_selectedDate);
        setLastTapDetails({});
        return;
    }
    if (m_frame.selectedIndex() == CalendarFrame::Rappel)
        return;
    if (secondTap) {
        m_openers->openAppointmentEditor(RecordIds::newRecord, details.date);
        setLastTapDetails({});
        return;
    }
    setLastTapDetails(details);
    m_loading.applyLoadedWindow();
}

void MainCalendarState::onLongPressCalendar(const CalendarTapDetails &details)
{
    setSelectedDate(details.date);
    if (const CalendarCaseHoraire *item = touchedItem(details))
        showMenuCaseHoraire(*item);
    else if (m_frame.selectedIndex() != CalendarFrame::Rappel)
        showMenuCellule(details.date);
}

void MainCalendarState::showMenuCellule(const QDateTime &date)
{
    if (!m_tapPosition)
        return;
    setMenuDate(date);
    m_context.ui().showGridMenu<MainCalendarMenus::CellAction>(
        MainCalendarMenus::cellule(), *m_tapPosition, this,
        [this](MainCalendarMenus::CellAction action) { onClickMenuCellule(action); });
}

void MainCalendarState::showMenuCaseHoraire(const CalendarCaseHoraire &item)
{
    setMenuCaseHoraire(item.caseHoraire);
    if (!m_tapPosition)
        return;
    setMenuIdCaseHoraire(item.idCaseHoraire);
    // The item's kind rather than its record's: a cancellation item, whose record is one of the
    // cancelled appointments, is no appointment and gets no menu.
    const std::optional<MainCalendarMenus::EntryMenu> menu =
        MainCalendarMenus::caseHoraire(item.typeCase);
    if (menu)
        m_context.ui().showGridMenu<MainCalendarMenus::EntryAction>(
            *menu, *m_tapPosition, this,
            [this](MainCalendarMenus::EntryAction action) { onClickMenuCaseHoraire(action); });
}

void MainCalendarState::onClickMenuCellule(MainCalendarMenus::CellAction action)
{
    m_menuActions.cellChosen(action, m_menuDate, m_loading.paramApp().has_value());
}

const CaseHoraire &MainCalendarState::menuRecord() const
{
    static const CaseHoraire none;
    return m_menuCaseHoraire ? *m_menuCaseHoraire : none;
}

void MainCalendarState::onClickMenuCaseHoraire(MainCalendarMenus::EntryAction action)
{
    m_menuActions.entryChosen(action, m_menuIdCaseHoraire, menuRecord(), m_menuDate);
}
