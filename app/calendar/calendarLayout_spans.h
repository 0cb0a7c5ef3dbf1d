#pragma once

#include "calendar/calendarLayout.h"
#include "calendar/calendarMetrics.h"

#include <QList>

// What the layout knows of an item: its wall-clock start and end as minutes from midnight of the
// first shown day, so that a day of the period is a plain range of minutes.
namespace CalendarSpans {

struct Span
{
    int index = 0;
    qint64 start = 0;
    qint64 end = 0;
    bool isAllDay = false;

    // The days touched, counted from the first shown day; an end at midnight touches no more.
    [[nodiscard]] qint64 firstDay() const;
    [[nodiscard]] qint64 lastDay() const;
};

// One span per item with valid dates that touches a day from `origin` to `last` or the other
// day given, in the order of the source; an end before the start is taken as the start.
[[nodiscard]] QList<Span> spansOf(const CalendarCaseHoraireDataSource &source, QDate origin,
                                  QDate last, QDate otherDay);

void layoutDayAndWeek(CalendarLayout &layout, const QList<Span> &spans, const QDateTime &selected,
                      QDate today);
// The day whose entries the agenda under the month grid lists.
[[nodiscard]] QDate agendaDayOf(const QDateTime &selected, QDate shownDate);
void layoutMonth(CalendarLayout &layout, const QList<Span> &spans, const QDateTime &selected,
                 QDate today);

} // namespace CalendarSpans
