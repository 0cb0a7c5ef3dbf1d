#pragma once

#include "calendar/calendarKinds.h"
#include "calendar/calendarLayout.h"
#include "calendar/casehoraire_calendar.h"

#include <QDateTime>
#include <QList>
#include <QPointF>

// What a tap or a long press touched: the start of the 15-minute slot (day and week views) or the
// day (month view, headers, all-day area), the kind of element, and the items under the point.
// The empty record, with no date, stands for no tap at all.
struct CalendarTapDetails
{
    QDateTime date;
    Calendar::Element element = Calendar::Element::None;
    QList<CalendarCaseHoraire> items;

    [[nodiscard]] bool isEmpty() const { return !date.isValid(); }

    friend bool operator==(const CalendarTapDetails &, const CalendarTapDetails &) = default;
};

// The point is in the calendar's own coordinates; scrollY is how far the grid of the day and
// week views, or the agenda list of the month view, is scrolled.
[[nodiscard]] CalendarTapDetails hitTest(const CalendarLayout &layout, QPointF point,
                                         double scrollY);
