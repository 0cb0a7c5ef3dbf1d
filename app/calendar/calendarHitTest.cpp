#include "calendar/calendarHitTest.h"
#include "calendar/calendarMetrics.h"

#include <QTime>

#include <cmath>

using namespace CalendarMetrics;
using Calendar::Element;

namespace {

[[nodiscard]] QDateTime startOf(QDate day)
{
    return QDateTime(day, QTime(0, 0));
}

// Every row under the point that stands for an item, in the order of the rows.
[[nodiscard]] QList<CalendarCaseHoraire> itemsAt(const CalendarLayout &layout,
                                                 const QList<CalendarRow> &rows, QPointF point)
{
    QList<CalendarCaseHoraire> items;
    for (const CalendarRow &row : rows) {
        if (row.itemIndex >= 0 && row.contains(point))
            items.append(layout.source.item(row.itemIndex));
    }
    return items;
}

[[nodiscard]] CalendarTapDetails onItemsOrElse(QDateTime date, QList<CalendarCaseHoraire> items,
                                               Element otherwise)
{
    const Element element = items.isEmpty() ? otherwise : Element::Item;
    return {std::move(date), element, std::move(items)};
}

[[nodiscard]] CalendarTapDetails inDayOrWeek(const CalendarLayout &layout, QPointF point,
                                             double scrollY)
{
    const bool onRuler = point.x() < rulerWidth;
    const QDate day = layout.days.first.addDays(onRuler ? 0 : layout.columnAt(point.x()));
    if (point.y() < layout.allDayTop())
        return {startOf(day), Element::ViewHeader, {}};
    if (point.y() < layout.gridTop()) {
        return onItemsOrElse(startOf(day), itemsAt(layout, layout.allDayItems, point),
                             Element::AllDayArea);
    }
    const QPointF inGrid(point.x(), point.y() - layout.gridTop() + scrollY);
    if (inGrid.y() < 0 || inGrid.y() >= gridContentHeight)
        return {};
    const int minute = firstMinute + int(std::floor(inGrid.y() / slotHeight)) * slotMinutes;
    const QDateTime slot(day, QTime(minute / 60, minute % 60));
    if (onRuler)
        return {slot, Element::Ruler, {}};
    return onItemsOrElse(slot, itemsAt(layout, layout.timedItems, inGrid), Element::TimeSlot);
}

[[nodiscard]] CalendarTapDetails inMonth(const CalendarLayout &layout, QPointF point,
                                         double scrollY)
{
    if (point.y() < headerHeight + viewHeaderHeight)
        return {startOf(layout.days.first.addDays(layout.columnAt(point.x()))),
                Element::ViewHeader,
                {}};
    if (point.y() < layout.agendaTop()) {
        for (const CalendarRow &cell : layout.monthCells) {
            if (!cell.contains(point))
                continue;
            CalendarTapDetails details{startOf(cell.day), Element::MonthCell, {}};
            for (const int index : cell.entries)
                details.items.append(layout.source.item(index));
            return details;
        }
        return {};
    }
    const QPointF inAgenda(point.x(), point.y() - layout.agendaTop() + scrollY);
    return onItemsOrElse(startOf(layout.agendaDay), itemsAt(layout, layout.agenda, inAgenda),
                         Element::Agenda);
}

} // namespace

CalendarTapDetails hitTest(const CalendarLayout &layout, QPointF point, double scrollY)
{
    if (point.x() < 0 || point.y() < 0 || point.x() >= layout.size.width() ||
        point.y() >= layout.size.height())
        return {};
    if (point.y() < headerHeight)
        return {startOf(layout.shownDate), Element::Header, {}};
    return layout.isMonth() ? inMonth(layout, point, scrollY) : inDayOrWeek(layout, point, scrollY);
}
