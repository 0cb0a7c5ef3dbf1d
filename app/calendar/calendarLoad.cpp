#include "calendar/calendarLoad.h"

CalendarLoadResult readCalendarLoad(RawAnswer &answer, StatusRule rule, Calendar::View view)
{
    CalendarItemsBuilder builder(view);
    if (auto read = readRecordsInto<CaseHoraire>(answer, rule, builder); !read)
        return std::unexpected(read.error());
    return CalendarLoad{view, CalendarCaseHoraireDataSource(builder.finish())};
}
