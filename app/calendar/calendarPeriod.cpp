#include "calendar/calendarPeriod.h"
#include "calendar/calendarMetrics.h"

using namespace Qt::StringLiterals;

namespace CalendarPeriod {

QDate weekStart(QDate day)
{
    // dayOfWeek() counts Monday as 1 and Sunday as 7.
    return day.addDays(-(day.dayOfWeek() % CalendarMetrics::daysPerWeek));
}

Days daysShown(Calendar::View view, QDate date)
{
    using CalendarMetrics::daysPerWeek;
    switch (view) {
    case Calendar::View::Day:
        return {date, 1};
    case Calendar::View::Week:
        return {weekStart(date), daysPerWeek};
    case Calendar::View::Month:
        break;
    }
    return {weekStart(QDate(date.year(), date.month(), 1)),
            CalendarMetrics::monthRows * daysPerWeek};
}

QDate stepped(Calendar::View view, QDate date, int steps)
{
    switch (view) {
    case Calendar::View::Day:
        return date.addDays(steps);
    case Calendar::View::Week:
        return date.addDays(qint64(steps) * CalendarMetrics::daysPerWeek);
    case Calendar::View::Month:
        break;
    }
    return date.addMonths(steps);
}

const QLocale &frenchLocale()
{
    static const QLocale locale(QLocale::French, QLocale::Canada);
    return locale;
}

QString shortDayName(QDate day)
{
    return frenchLocale().dayName(day.dayOfWeek(), QLocale::ShortFormat);
}

namespace {

QString monthAndYear(QDate day)
{
    return frenchLocale().standaloneMonthName(day.month()) + u' ' + QString::number(day.year());
}

} // namespace

QString title(Calendar::View view, QDate date)
{
    const QLocale &locale = frenchLocale();
    switch (view) {
    case Calendar::View::Day:
        return locale.dayName(date.dayOfWeek()) + u' ' + QString::number(date.day()) + u' ' +
               locale.monthName(date.month()) + u' ' + QString::number(date.year());
    case Calendar::View::Week: {
        const Days week = daysShown(view, date);
        const QDate last = week.last();
        if (week.first.month() == last.month())
            return monthAndYear(last);
        if (week.first.year() == last.year())
            return locale.standaloneMonthName(week.first.month()) + u" – "_s + monthAndYear(last);
        return monthAndYear(week.first) + u" – "_s + monthAndYear(last);
    }
    case Calendar::View::Month:
        break;
    }
    return monthAndYear(date);
}

} // namespace CalendarPeriod
