#pragma once

#include "calendar/calendarKinds.h"

#include <QDate>
#include <QLocale>
#include <QString>

// The days that a view shows around a date, the steps between periods and the French names.
namespace CalendarPeriod {

struct Days
{
    QDate first;
    int count = 0;

    [[nodiscard]] QDate last() const { return first.addDays(count - 1); }
    [[nodiscard]] bool contains(QDate day) const { return day >= first && day <= last(); }
    // The position of the day from the first one, which may fall outside the period.
    [[nodiscard]] qint64 indexOf(QDate day) const { return first.daysTo(day); }
};

// Weeks start on Sunday.
[[nodiscard]] QDate weekStart(QDate day);
// The day view shows the date, the week view its week, the month view the six weeks from the
// week of the month's first day.
[[nodiscard]] Days daysShown(Calendar::View view, QDate date);
// The date one period before (steps < 0) or after (steps > 0): a day, a week or a month.
[[nodiscard]] QDate stepped(Calendar::View view, QDate date, int steps);
// The title of the period: "vendredi 15 mars 2024", "mars 2024", "mars – avril 2024".
[[nodiscard]] QString title(Calendar::View view, QDate date);

[[nodiscard]] const QLocale &frenchLocale();
// "ven.", "sam.": the day name of the view header.
[[nodiscard]] QString shortDayName(QDate day);

} // namespace CalendarPeriod
