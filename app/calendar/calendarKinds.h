#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The views of the calendar and the kinds of element that a point of it can touch.
namespace Calendar {
Q_NAMESPACE
QML_ELEMENT

enum class View { Day, Week, Month };
Q_ENUM_NS(View)

enum class Element {
    None,       // outside the calendar
    Header,     // the title of the shown period
    ViewHeader, // day names and dates above the columns or the month grid
    Ruler,      // the time labels left of the day and week grid
    AllDayArea, // the empty part of the all-day lines
    TimeSlot,   // an empty 15-minute slot of the day and week grid
    MonthCell,  // a day of the month grid
    Agenda,     // the empty part of the agenda list under the month grid
    Item,       // an item, wherever it is drawn
};
Q_ENUM_NS(Element)

} // namespace Calendar
