#pragma once

#include "calendar/casehoraire_calendar.h"

#include <QColor>
#include <QDateTime>
#include <QString>

// Calendar items written as the tests read them: times as "yyyy-MM-dd HH:mm".
namespace CalendarItemTesting {

[[nodiscard]] inline QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

[[nodiscard]] inline CalendarCaseHoraire item(const QString &name, const QString &from,
                                              const QString &to, bool isAllDay = false,
                                              QColor color = QColor(0x33, 0x66, 0xcc))
{
    CalendarCaseHoraire entry;
    entry.eventName = name;
    entry.from = at(from);
    entry.to = at(to);
    entry.isAllDay = isAllDay;
    entry.background = color;
    return entry;
}

} // namespace CalendarItemTesting
