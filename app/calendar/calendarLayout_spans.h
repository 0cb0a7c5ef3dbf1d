#pragma once

#include "calendarLayout.h"
#include "calendarMetrics.h"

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

[[nodiscard]] constexpr qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// One span per item with valid dates, in the order of the source; an end before the start is
// taken as the start.
[[nodiscard]] QList<Span> spansOf(const CalendarCaseHoraireDataSource &source, QDate origin);

void layoutDayAndWeek(CalendarLayout &layout, const QList<Span> &spans, const QDateTime &selected,
                      QDate today);
void layoutMonth(CalendarLayout &layout, const QList<Span> &spans, const QDateTime &selected,
                 QDate today);

} // namespace CalendarSpans
