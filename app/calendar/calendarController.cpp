#include "calendar/calendarController.h"
#include "core/clock.h"

CalendarController::CalendarController(QObject *parent) : QObject(parent) {}

void CalendarController::setDisplayDate(QDate displayDate)
{
    if (m_displayDate == displayDate)
        return;
    m_displayDate = displayDate;
    emit displayDateChanged();
    emit periodChanged();
}

void CalendarController::setView(Calendar::View view)
{
    if (m_view == view)
        return;
    m_view = view;
    emit viewChanged();
    emit periodChanged();
}

void CalendarController::setSelectedDate(const QDateTime &selectedDate)
{
    if (m_selectedDate == selectedDate)
        return;
    const bool shownMoves = !m_displayDate.isValid();
    m_selectedDate = selectedDate;
    emit selectedDateChanged();
    if (shownMoves)
        emit periodChanged();
}

QDate CalendarController::shownDate() const
{
    if (m_displayDate.isValid())
        return m_displayDate;
    if (m_selectedDate.isValid())
        return m_selectedDate.date();
    return Clock::today();
}

CalendarPeriod::Days CalendarController::daysShown() const
{
    return CalendarPeriod::daysShown(m_view, shownDate());
}

QString CalendarController::title() const
{
    return CalendarPeriod::title(m_view, shownDate());
}

void CalendarController::backward()
{
    setDisplayDate(CalendarPeriod::stepped(m_view, shownDate(), -1));
}

void CalendarController::forward()
{
    setDisplayDate(CalendarPeriod::stepped(m_view, shownDate(), 1));
}

void CalendarController::goToToday()
{
    setDisplayDate(Clock::today());
}
