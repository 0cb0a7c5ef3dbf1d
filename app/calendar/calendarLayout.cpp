#include "calendar/calendarLayout.h"
#include "calendar/calendarLayout_spans.h"

#include <algorithm>
#include <cmath>

using namespace CalendarMetrics;

namespace CalendarSpans {

qint64 Span::firstDay() const
{
    return firstDayOf(start);
}

qint64 Span::lastDay() const
{
    return lastDayOf(start, end);
}

QList<Span> spansOf(const CalendarCaseHoraireDataSource &source, QDate origin, QDate last,
                    QDate otherDay)
{
    if (!origin.isValid())
        return {};
    const qint64 originMinutes = origin.toJulianDay() * minutesPerDay;
    const QList<CalendarCaseHoraireDataSource::Placed> placed =
        source.placedTouching({{origin, last}, {otherDay, otherDay}});
    QList<Span> spans;
    spans.reserve(placed.size());
    for (const CalendarCaseHoraireDataSource::Placed &item : placed) {
        spans.append({int(item.index), item.start - originMinutes, item.end - originMinutes,
                      source.item(item.index).isAllDay});
    }
    return spans;
}

} // namespace CalendarSpans

double CalendarLayout::columnWidth() const
{
    if (isMonth())
        return size.width() / daysPerWeek;
    return days.count > 0 ? std::max(0.0, size.width() - rulerWidth) / days.count : 0.0;
}

double CalendarLayout::allDayTop() const
{
    return headerHeight + viewHeaderHeight;
}

double CalendarLayout::allDayHeight() const
{
    return allDayLines * allDayLineHeight;
}

double CalendarLayout::gridTop() const
{
    return allDayTop() + allDayHeight();
}

double CalendarLayout::monthGridHeight() const
{
    return std::max(0.0, size.height() - headerHeight - viewHeaderHeight) * monthGridShare;
}

double CalendarLayout::monthCellHeight() const
{
    return monthGridHeight() / monthRows;
}

double CalendarLayout::agendaTop() const
{
    return headerHeight + viewHeaderHeight + monthGridHeight();
}

double CalendarLayout::agendaContentHeight() const
{
    return agenda.size() * agendaRowHeight;
}

int CalendarLayout::columnAt(double x) const
{
    const double width = columnWidth();
    const int columns = isMonth() ? daysPerWeek : days.count;
    if (width <= 0 || columns <= 0)
        return 0;
    const double offset = isMonth() ? x : x - rulerWidth;
    return std::clamp(int(std::floor(offset / width)), 0, columns - 1);
}

CalendarLayout layoutCalendar(CalendarLayoutInput input)
{
    CalendarLayout layout;
    layout.view = input.view;
    layout.shownDate = input.shownDate;
    layout.days = CalendarPeriod::daysShown(input.view, input.shownDate);
    layout.size = input.size;
    layout.source = std::move(input.source);
    // The agenda's day may lie outside the month's six weeks.
    const QDate agendaDay = layout.isMonth()
                                ? CalendarSpans::agendaDayOf(input.selectedDate, layout.shownDate)
                                : layout.days.first;
    const QList<CalendarSpans::Span> spans =
        CalendarSpans::spansOf(layout.source, layout.days.first, layout.days.last(), agendaDay);
    if (layout.isMonth())
        CalendarSpans::layoutMonth(layout, spans, input.selectedDate, input.today);
    else
        CalendarSpans::layoutDayAndWeek(layout, spans, input.selectedDate, input.today);
    return layout;
}
