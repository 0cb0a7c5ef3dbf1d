#pragma once

#include "calendarKinds.h"
#include "casehoraire.h"
#include "optionalText.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One item of the calendar: what is drawn for a calendar entry, or for the cancelled
// appointments of one date gathered together.
struct CalendarCaseHoraire
{
    // The id of the item that gathers the cancelled appointments of a date.
    inline static const QString cancellationId = QStringLiteral("-1000");

    QString eventName;
    QDateTime from;
    QDateTime to;
    QColor background;
    bool isAllDay = false;
    OptionalText idCaseHoraire;
    QString typeCase;
    CaseHoraire caseHoraire;

    // The items of a load, in the order of its records, the cancellation items last. Empty when
    // one record cannot be placed: a load shows all of its records or none.
    [[nodiscard]] static std::optional<QList<CalendarCaseHoraire>>
    fromRecords(const QList<CaseHoraire> &records, Calendar::View view);

    friend bool operator==(const CalendarCaseHoraire &, const CalendarCaseHoraire &) = default;
};

// What the calendar reads its items through.
class CalendarCaseHoraireDataSource
{
public:
    CalendarCaseHoraireDataSource() = default;
    explicit CalendarCaseHoraireDataSource(QList<CalendarCaseHoraire> source)
        : source(std::move(source))
    {
    }

    [[nodiscard]] qsizetype count() const { return source.size(); }
    [[nodiscard]] const CalendarCaseHoraire &item(qsizetype index) const
    {
        return source.at(index);
    }
    [[nodiscard]] QDateTime getStartTime(qsizetype index) const { return source.at(index).from; }
    [[nodiscard]] QDateTime getEndTime(qsizetype index) const { return source.at(index).to; }
    [[nodiscard]] QString getSubject(qsizetype index) const { return source.at(index).eventName; }
    [[nodiscard]] QColor getColor(qsizetype index) const { return source.at(index).background; }
    [[nodiscard]] bool isAllDay(qsizetype index) const { return source.at(index).isAllDay; }

    QList<CalendarCaseHoraire> source;
};
