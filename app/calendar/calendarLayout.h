#pragma once

#include "calendar/calendarKinds.h"
#include "calendar/calendarPeriod.h"
#include "calendar/casehoraire_calendar.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// One laid-out element of an area of the calendar: a day header, a time label, an item, a month
// cell or an agenda line, in pixels. Fields that an area has no use for keep their defaults.
struct CalendarRow
{
    QRectF rect;
    QString text;
    QString detail;
    QColor color;
    QDate day;
    // Position of the item in the data source; -1 for what is not an item.
    int itemIndex = -1;
    // Overlapping items of a day share its width: this one is in column `column` of
    // `columnCount`.
    int column = 0;
    int columnCount = 1;
    bool isToday = false;
    bool isSelected = false;
    // A month cell of the shown month rather than of a neighbouring one.
    bool inPeriod = true;
    // The item goes on before or after what is drawn of it.
    bool continuesBefore = false;
    bool continuesAfter = false;
    // A month cell's entries, in the order of their start, one dot for each of the first ones and
    // a count of those left without a dot.
    QList<int> entries;
    QList<QColor> dots;
    int moreCount = 0;

    friend bool operator==(const CalendarRow &, const CalendarRow &) = default;

    [[nodiscard]] bool contains(QPointF point) const
    {
        return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() &&
               point.y() < rect.bottom();
    }
};

struct CalendarLayoutInput
{
    Calendar::View view = Calendar::View::Week;
    QDate shownDate;
    QDateTime selectedDate;
    QDate today;
    QSizeF size;
    CalendarCaseHoraireDataSource source;
};

// Where everything of the calendar goes for a view, a size and a set of items.
//
// Coordinates: the day headers, the all-day items and the month cells are relative to the
// calendar's top left corner. The time labels, the timed items and the selected slot are relative
// to the scrolled grid, whose y 0 is 06:00 of each day and which starts at gridTop(). The agenda
// lines are relative to the scrolled agenda list, which starts at agendaTop().
struct CalendarLayout
{
    Calendar::View view = Calendar::View::Week;
    QDate shownDate;
    CalendarPeriod::Days days;
    QSizeF size;
    CalendarCaseHoraireDataSource source;

    QList<CalendarRow> dayHeaders;
    QList<CalendarRow> rulerLabels;
    QList<CalendarRow> timedItems;
    QList<CalendarRow> allDayItems;
    QList<CalendarRow> monthCells;
    QList<CalendarRow> agenda;
    int allDayLines = 0;
    QRectF selectedSlot;
    // The day whose entries the agenda lists.
    QDate agendaDay;

    [[nodiscard]] bool isMonth() const { return view == Calendar::View::Month; }
    [[nodiscard]] double columnWidth() const;
    [[nodiscard]] double allDayTop() const;
    [[nodiscard]] double allDayHeight() const;
    [[nodiscard]] double gridTop() const;
    [[nodiscard]] double monthGridHeight() const;
    [[nodiscard]] double monthCellHeight() const;
    [[nodiscard]] double agendaTop() const;
    [[nodiscard]] double agendaContentHeight() const;
    // The column of the day under an x, kept inside the shown days.
    [[nodiscard]] int columnAt(double x) const;
};

[[nodiscard]] CalendarLayout layoutCalendar(CalendarLayoutInput input);
