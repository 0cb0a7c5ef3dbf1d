#pragma once

#include "calendar/calendarKinds.h"
#include "calendar/casehoraire_calendar.h"
#include "net/webService_answer.h"

#include <expected>

// An entry load's answer made into what the calendar shows, on the worker thread that reads it:
// the records, their items for a view and the items' index, so that the UI thread only swaps
// them in. The records themselves live on in their items only.
struct CalendarLoad
{
    Calendar::View view = Calendar::View::Week;
    CalendarCaseHoraireDataSource items;
};
using CalendarLoadResult = std::expected<CalendarLoad, QString>;

// Fails as the record list does, and when a record cannot be placed.
[[nodiscard]] CalendarLoadResult readCalendarLoad(RawAnswer &answer, StatusRule rule,
                                                  Calendar::View view);
