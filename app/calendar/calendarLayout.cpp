#include "calendarLayout.h"
#include "calendarLayout_spans.h"

#include <algorithm>
#include <cmath>

using namespace CalendarMetrics;

namespace CalendarSpans {

qint64 Span::firstDay() const
{
    return floorDiv(start, minutesPerDay);
}

qint64 Span::lastDay() const
{
    return end > start ? floorDiv(end - 1, minutesPerDay) : firstDay();
}

namespace {

[[nodiscard]] qint64 wallClockMinutes(QDate origin, const QDateTime &dateTime)
{
    return origin.daysTo(dateTime.date()) * minutesPerDay +
           dateTime.time().msecsSinceStartOfDay() / 60'000;
}

} // namespace

QList<Span> spansOf(const CalendarCaseHoraireDataSource &source, QDate origin)
{
    QList<Span> spans;
    spans.reserve(source.count());
    for (qsizetype index = 0; index < source.count(); ++index) {
        const CalendarCaseHoraire &item = source.item(index);
        if (!item.from.isValid() || !item.to.isValid())
            continue;
        const qint64 start = wallClockMinutes(origin, item.from);
        const qint64 end = std::max(start, wallClockMinutes(origin, item.to));
        spans.append({int(index), start, end, item.isAllDay});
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
    const QList<CalendarSpans::Span> spans =
        CalendarSpans::spansOf(layout.source, layout.days.first);
    if (layout.isMonth())
        CalendarSpans::layoutMonth(layout, spans, input.selectedDate, input.today);
    else
        CalendarSpans::layoutDayAndWeek(layout, spans, input.selectedDate, input.today);
    return layout;
}
