#include "calendar/calendarLayout_spans.h"
#include "core/utils.h"

#include <algorithm>
#include <cmath>

using namespace CalendarMetrics;
using namespace Qt::StringLiterals;

namespace CalendarSpans {

namespace {

// The spans of each shown day, in the order of their start, then of the source.
QList<QList<const Span *>> spansByDay(const QList<Span> &spans, int dayCount)
{
    QList<const Span *> ordered;
    ordered.reserve(spans.size());
    for (const Span &span : spans)
        ordered.append(&span);
    std::ranges::stable_sort(ordered, {}, &Span::start);
    QList<QList<const Span *>> byDay(dayCount);
    for (const Span *span : ordered) {
        const qint64 first = std::max<qint64>(span->firstDay(), 0);
        const qint64 last = std::min<qint64>(span->lastDay(), dayCount - 1);
        for (qint64 day = first; day <= last; ++day)
            byDay[day].append(span);
    }
    return byDay;
}

// As many dots as fit the cell, at most a few; when the entries are more, the last place shows
// how many are left instead of a dot.
void placeDots(CalendarRow &cell, const CalendarLayout &layout)
{
    const int fitting =
        std::clamp(int(std::floor(cell.rect.width() / indicatorDotPitch)) - 1, 0, maxIndicatorDots);
    const qsizetype entries = cell.entries.size();
    const qsizetype dots = entries <= fitting ? entries : std::max(fitting - 1, 0);
    for (qsizetype i = 0; i < dots; ++i)
        cell.dots.append(layout.source.item(cell.entries.at(i)).background);
    cell.moreCount = int(entries - dots);
}

void layoutCells(CalendarLayout &layout, const QList<QList<const Span *>> &byDay,
                 const QDateTime &selected, QDate today)
{
    const double width = layout.columnWidth();
    const double height = layout.monthCellHeight();
    const double top = headerHeight + viewHeaderHeight;
    for (int day = 0; day < layout.days.count; ++day) {
        const QDate date = layout.days.first.addDays(day);
        const int column = day % daysPerWeek;
        CalendarRow cell;
        cell.rect = QRectF(column * width, top + (day / daysPerWeek) * height, width, height);
        cell.text = QString::number(date.day());
        cell.day = date;
        cell.isToday = date == today;
        cell.isSelected = selected.isValid() && selected.date() == date;
        cell.inPeriod = date.month() == layout.shownDate.month();
        for (const Span *span : byDay.at(day))
            cell.entries.append(span->index);
        placeDots(cell, layout);
        layout.monthCells.append(std::move(cell));
    }
    for (int column = 0; column < daysPerWeek; ++column) {
        const QDate date = layout.days.first.addDays(column);
        CalendarRow header;
        header.rect = QRectF(column * width, headerHeight, width, viewHeaderHeight);
        header.detail = CalendarPeriod::shortDayName(date);
        header.day = date;
        layout.dayHeaders.append(std::move(header));
    }
}

// The entries of the agenda's day, all-day ones first, the others in the order of their start.
void layoutAgenda(CalendarLayout &layout, const QList<Span> &spans)
{
    const qint64 day = layout.days.indexOf(layout.agendaDay);
    QList<const Span *> entries;
    for (const Span &span : spans) {
        if (span.firstDay() <= day && span.lastDay() >= day)
            entries.append(&span);
    }
    std::ranges::stable_sort(entries, [](const Span *a, const Span *b) {
        if (a->isAllDay != b->isAllDay)
            return a->isAllDay;
        return a->start < b->start;
    });
    for (const Span *span : entries) {
        const CalendarCaseHoraire &item = layout.source.item(span->index);
        CalendarRow row;
        row.rect =
            QRectF(0, layout.agenda.size() * agendaRowHeight, layout.size.width(), agendaRowHeight);
        row.text = item.eventName;
        row.detail = item.isAllDay
                         ? u"Toute la journée"_s
                         : Utils::getTimePart(item.from) + u" - "_s + Utils::getTimePart(item.to);
        row.color = item.background;
        row.day = layout.agendaDay;
        row.itemIndex = span->index;
        layout.agenda.append(std::move(row));
    }
}

} // namespace

QDate agendaDayOf(const QDateTime &selected, QDate shownDate)
{
    return selected.isValid() ? selected.date() : shownDate;
}

void layoutMonth(CalendarLayout &layout, const QList<Span> &spans, const QDateTime &selected,
                 QDate today)
{
    layoutCells(layout, spansByDay(spans, layout.days.count), selected, today);
    layout.agendaDay = agendaDayOf(selected, layout.shownDate);
    layoutAgenda(layout, spans);
}

} // namespace CalendarSpans
