#include "ui/picker.h"

void Picker::openDate(Kind kind, const QString &title, const QDate &initial, const QDate &minimum,
                      const QDate &maximum, DateChosen chosen)
{
    setKind(kind);
    setTitle(title);
    setMinimumDate(minimum);
    setMaximumDate(maximum);
    setDate(std::clamp(initial, minimum, maximum));
    m_dateChosen = std::move(chosen);
    m_timeChosen = {};
    open();
}

void Picker::openTime(const QTime &initial, TimeChosen chosen)
{
    setKind(Kind::TimeWheels);
    setTitle({});
    setTime(QTime(initial.hour(), initial.minute()));
    m_timeChosen = std::move(chosen);
    m_dateChosen = {};
    open();
}

void Picker::open()
{
    // A picker still open is replaced: the newer tap is what the user sees.
    setIsOpen(false);
    setIsOpen(true);
}

void Picker::confirmDate(int year, int month, int day)
{
    // The day wheel always offers 31 days: a day past the month's end is its last day.
    const QDate firstOfMonth(year, month, 1);
    if (!isOpen() || !m_dateChosen || !firstOfMonth.isValid()) {
        cancel();
        return;
    }
    const QDate chosen = firstOfMonth.addDays(std::clamp(day, 1, firstOfMonth.daysInMonth()) - 1);
    const DateChosen done = std::exchange(m_dateChosen, {});
    setIsOpen(false);
    done(std::clamp(chosen, minimumDate(), maximumDate()));
}

void Picker::confirmTime(int hour, int minute)
{
    const QTime chosen(hour, minute);
    if (!isOpen() || !m_timeChosen || !chosen.isValid()) {
        cancel();
        return;
    }
    const TimeChosen done = std::exchange(m_timeChosen, {});
    setIsOpen(false);
    done(chosen);
}

void Picker::cancel()
{
    m_dateChosen = {};
    m_timeChosen = {};
    setIsOpen(false);
}
