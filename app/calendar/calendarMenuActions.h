#pragma once

#include "calendar/calendarOpeners.h"
#include "core/optionalText.h"
#include "records/casehoraire.h"
#include "ui/mainCalendarMenus.h"

#include <QDateTime>
#include <QObject>

class UiServices;

// The calendar's menus turned into actions: what the entry chosen in the empty cell's menu or in
// an entry's menu opens or starts, through the openers the main screen was given.
class CalendarMenuActions
{
public:
    CalendarMenuActions(CalendarOpeners &openers, UiServices &ui, QObject &context)
        : m_openers(openers), m_ui(ui), m_context(context)
    {
    }

    // The day actions take their hours from the salon's settings: without them they do nothing.
    void cellChosen(MainCalendarMenus::CellAction action, const QDateTime &date,
                    bool hasSalonSettings);
    // `idCaseHoraire` is the touched item's, `record` the entry it shows.
    void entryChosen(MainCalendarMenus::EntryAction action, const OptionalText &idCaseHoraire,
                     const CaseHoraire &record, const QDateTime &date);

private:
    CalendarOpeners &m_openers;
    UiServices &m_ui;
    // What the device hand-offs are tied to.
    QObject &m_context;
};
