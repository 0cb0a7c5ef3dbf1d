#include "calendar/calendarLayout_spans.h"

#include <QTime>

#include <algorithm>
#include <queue>
#include <utility>
#include <vector>

using namespace CalendarMetrics;

namespace CalendarSpans {

namespace {

// The part of an item drawn in one day's column, in minutes from midnight of the first day.
struct Segment
{
    int spanIndex = 0;
    int day = 0;
    qint64 start = 0;
    qint64 end = 0;
    int column = 0;
    int columnCount = 1;
};

// The part of the span inside the hours of the day, at least one slot long; empty when none of it
// falls inside them.
std::optional<Segment> segmentIn(const Span &span, int spanIndex, int day)
{
    const qint64 dayStart = qint64(day) * minutesPerDay + firstMinute;
    const qint64 dayEnd = qint64(day) * minutesPerDay + lastMinute;
    const bool instant = span.start == span.end;
    if (instant ? (span.start < dayStart || span.start >= dayEnd)
                : (span.end <= dayStart || span.start >= dayEnd))
        return std::nullopt;
    Segment segment{spanIndex, day, std::max(span.start, dayStart), std::min(span.end, dayEnd)};
    if (segment.end - segment.start < shortestDrawnMinutes) {
        segment.end = std::min(segment.start + shortestDrawnMinutes, dayEnd);
        segment.start = segment.end - shortestDrawnMinutes;
    }
    return segment;
}

// Places that are taken until a moment and free afterwards (the columns of a day's cluster, the
// all-day lines), handed out lowest first. Each place is freed and taken at most once per item,
// so that k items cost O(k log k) however many of them overlap.
class Places
{
public:
    // The lowest place free at `moment`, taken until `end`: from then on it is free again. The
    // moments asked for never go back.
    int take(qint64 moment, qint64 end)
    {
        while (!m_busy.empty() && m_busy.top().first <= moment) {
            m_free.push(m_busy.top().second);
            m_busy.pop();
        }
        int place = m_count;
        if (m_free.empty()) {
            ++m_count;
        } else {
            place = m_free.top();
            m_free.pop();
        }
        m_busy.emplace(end, place);
        return place;
    }

    [[nodiscard]] int count() const { return m_count; }

private:
    template <class T> using MinHeap = std::priority_queue<T, std::vector<T>, std::greater<>>;
    MinHeap<std::pair<qint64, int>> m_busy;
    MinHeap<int> m_free;
    int m_count = 0;
};

// Items that overlap, directly or through others, form a cluster whose columns share the day's
// width; each item takes the first column free at its start.
void assignColumns(QList<Segment> &segments)
{
    std::ranges::sort(segments, [](const Segment &a, const Segment &b) {
        if (a.day != b.day)
            return a.day < b.day;
        if (a.start != b.start)
            return a.start < b.start;
        if (a.end != b.end)
            return a.end > b.end;
        return a.spanIndex < b.spanIndex;
    });
    qsizetype clusterBegin = 0;
    qint64 clusterEnd = 0;
    Places columns;
    const auto closeCluster = [&](qsizetype clusterEndIndex) {
        for (qsizetype i = clusterBegin; i < clusterEndIndex; ++i)
            segments[i].columnCount = columns.count();
        columns = {};
        clusterBegin = clusterEndIndex;
    };
    for (qsizetype i = 0; i < segments.size(); ++i) {
        Segment &segment = segments[i];
        if (i > clusterBegin && (segment.day != segments[i - 1].day || segment.start >= clusterEnd))
            closeCluster(i);
        if (i == clusterBegin)
            clusterEnd = segment.end;
        clusterEnd = std::max(clusterEnd, segment.end);
        segment.column = columns.take(segment.start, segment.end);
    }
    closeCluster(segments.size());
}

void layoutTimedItems(CalendarLayout &layout, const QList<Span> &spans)
{
    QList<Segment> segments;
    for (int spanIndex = 0; spanIndex < spans.size(); ++spanIndex) {
        const Span &span = spans.at(spanIndex);
        if (span.isAllDay)
            continue;
        const qint64 first = std::max<qint64>(span.firstDay(), 0);
        const qint64 last = std::min<qint64>(span.lastDay(), layout.days.count - 1);
        for (qint64 day = first; day <= last; ++day) {
            if (const auto segment = segmentIn(span, spanIndex, int(day)))
                segments.append(*segment);
        }
    }
    assignColumns(segments);

    const double width = layout.columnWidth();
    layout.timedItems.reserve(segments.size());
    for (const Segment &segment : segments) {
        const Span &span = spans.at(segment.spanIndex);
        const CalendarCaseHoraire &item = layout.source.item(span.index);
        const qint64 dayOrigin = qint64(segment.day) * minutesPerDay + firstMinute;
        const double share = width / segment.columnCount;
        CalendarRow row;
        row.rect = QRectF(rulerWidth + segment.day * width + segment.column * share,
                          (segment.start - dayOrigin) * pixelsPerMinute, share,
                          (segment.end - segment.start) * pixelsPerMinute);
        row.text = item.eventName;
        row.color = item.background;
        row.day = layout.days.first.addDays(segment.day);
        row.itemIndex = span.index;
        row.column = segment.column;
        row.columnCount = segment.columnCount;
        row.continuesBefore = span.start < segment.start;
        row.continuesAfter = span.end > segment.end;
        layout.timedItems.append(std::move(row));
    }
}

// All-day items lie on lines, each on the first line free over all of its shown days.
void layoutAllDayItems(CalendarLayout &layout, const QList<Span> &spans)
{
    struct Bar
    {
        const Span *span;
        qint64 first;
        qint64 last;
    };
    QList<Bar> bars;
    for (const Span &span : spans) {
        const qint64 first = std::max<qint64>(span.firstDay(), 0);
        const qint64 last = std::min<qint64>(span.lastDay(), layout.days.count - 1);
        if (span.isAllDay && first <= last)
            bars.append({&span, first, last});
    }
    std::ranges::stable_sort(bars, [](const Bar &a, const Bar &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.last - a.first > b.last - b.first;
    });
    Places lines;
    const double width = layout.columnWidth();
    for (const Bar &bar : bars) {
        // A line is free again the day after the bar's last.
        const int line = lines.take(bar.first, bar.last + 1);
        const CalendarCaseHoraire &item = layout.source.item(bar.span->index);
        CalendarRow row;
        row.rect =
            QRectF(rulerWidth + bar.first * width, layout.allDayTop() + line * allDayLineHeight,
                   (bar.last - bar.first + 1) * width, allDayLineHeight);
        row.text = item.eventName;
        row.color = item.background;
        row.day = layout.days.first.addDays(bar.first);
        row.itemIndex = bar.span->index;
        row.continuesBefore = bar.span->firstDay() < bar.first;
        row.continuesAfter = bar.span->lastDay() > bar.last;
        layout.allDayItems.append(std::move(row));
    }
    layout.allDayLines = lines.count();
}

void layoutHeaders(CalendarLayout &layout, const QDateTime &selected, QDate today)
{
    const double width = layout.columnWidth();
    for (int day = 0; day < layout.days.count; ++day) {
        const QDate date = layout.days.first.addDays(day);
        CalendarRow row;
        row.rect = QRectF(rulerWidth + day * width, headerHeight, width, viewHeaderHeight);
        row.text = QString::number(date.day());
        row.detail = CalendarPeriod::shortDayName(date);
        row.day = date;
        row.isToday = date == today;
        row.isSelected = selected.isValid() && selected.date() == date;
        layout.dayHeaders.append(std::move(row));
    }
    for (int hour = firstHour; hour < lastHour; ++hour) {
        CalendarRow row;
        const double hourHeight = 60 * pixelsPerMinute;
        row.rect = QRectF(0, (hour - firstHour) * hourHeight, rulerWidth, hourHeight);
        row.text = QTime(hour, 0).toString(QStringLiteral("HH:mm"));
        layout.rulerLabels.append(std::move(row));
    }
}

void layoutSelectedSlot(CalendarLayout &layout, const QDateTime &selected)
{
    if (!selected.isValid() || !layout.days.contains(selected.date()))
        return;
    const int minute = selected.time().msecsSinceStartOfDay() / 60'000;
    if (minute < firstMinute || minute >= lastMinute)
        return;
    const int slot = (minute - firstMinute) / slotMinutes;
    const double width = layout.columnWidth();
    layout.selectedSlot = QRectF(rulerWidth + layout.days.indexOf(selected.date()) * width,
                                 slot * slotHeight, width, slotHeight);
}

} // namespace

void layoutDayAndWeek(CalendarLayout &layout, const QList<Span> &spans, const QDateTime &selected,
                      QDate today)
{
    layoutHeaders(layout, selected, today);
    layoutAllDayItems(layout, spans);
    layoutTimedItems(layout, spans);
    layoutSelectedSlot(layout, selected);
}

} // namespace CalendarSpans
