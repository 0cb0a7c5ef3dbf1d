#include "ui/datePickerRequest.h"

#include <QLocale>

DatePickerRequest::DatePickerRequest(QDate minimum, QDate maximum, QDate initial, QObject *context,
                                     Confirmed confirmed, QObject *parent)
    : QObject(parent), m_minimum(minimum), m_maximum(maximum),
      m_initial(std::clamp(initial, minimum, maximum)), m_context(context),
      m_confirmed(std::move(confirmed))
{
}

QStringList DatePickerRequest::years() const
{
    QStringList years;
    for (int year = m_minimum.year(); year <= m_maximum.year(); ++year)
        years.append(QString::number(year));
    return years;
}

QStringList DatePickerRequest::months()
{
    const QLocale french(QLocale::French, QLocale::Canada);
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months.append(french.standaloneMonthName(month, QLocale::LongFormat));
    return months;
}

int DatePickerRequest::dayCount(int yearIndex, int monthIndex) const
{
    return QDate(m_minimum.year() + yearIndex, std::clamp(monthIndex, 0, 11) + 1, 1).daysInMonth();
}

QDate DatePickerRequest::dateAt(int yearIndex, int monthIndex, int dayIndex) const
{
    const int year = m_minimum.year() + std::clamp(yearIndex, 0, int(years().size()) - 1);
    const int month = std::clamp(monthIndex, 0, 11) + 1;
    const int lastDay = QDate(year, month, 1).daysInMonth();
    const QDate date(year, month, std::clamp(dayIndex + 1, 1, lastDay));
    return std::clamp(date, m_minimum, m_maximum);
}

void DatePickerRequest::confirm(int yearIndex, int monthIndex, int dayIndex)
{
    if (m_closed)
        return;
    m_closed = true;
    const QDate date = dateAt(yearIndex, monthIndex, dayIndex);
    const QPointer<QObject> context = m_context;
    const Confirmed confirmed = m_confirmed;
    emit closed();
    if (context && confirmed)
        confirmed(date);
}

void DatePickerRequest::cancel()
{
    if (m_closed)
        return;
    m_closed = true;
    emit closed();
}
