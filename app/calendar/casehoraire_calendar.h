#pragma once

#include "calendar/calendarKinds.h"
#include "core/optionalText.h"
#include "records/casehoraire.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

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

// Builds the items of a load record by record, for one view: each record's item in the order of
// the records, then one item per run of cancelled appointments of the same date.
class CalendarItemsBuilder
{
public:
    // A groomer's entries repeat their clients', services' and days' texts many times over.
    static constexpr bool sharesTexts = true;

    explicit CalendarItemsBuilder(Calendar::View view) : m_view(view) {}

    void expect(qsizetype count);
    // False when the record cannot be placed, which fails the whole build.
    [[nodiscard]] bool take(CaseHoraire record);
    [[nodiscard]] QList<CalendarCaseHoraire> finish();

    // The date-times of a build's entries. Many entries share a date and an hour, and reading
    // them is most of a build's cost, so each distinct pair is read once.
    class DateTimes
    {
    public:
        [[nodiscard]] std::optional<QDateTime> at(const OptionalText &date,
                                                  const OptionalText &hours);

    private:
        QHash<std::pair<QString, QString>, std::optional<QDateTime>> m_read;
    };

private:
    [[nodiscard]] bool takeCancelled(CaseHoraire record, CaseHoraire::Span span);

    Calendar::View m_view;
    DateTimes m_dateTimes;
    QList<CalendarCaseHoraire> m_items;
    QList<CalendarCaseHoraire> m_cancellations;
    OptionalText m_lastCancelledDate;
};

// What the calendar reads its items through. Its items are set whole when it is made, which
// also indexes them by their wall-clock start, so that laying out a period reads only the items
// of that period however many are loaded.
class CalendarCaseHoraireDataSource
{
public:
    CalendarCaseHoraireDataSource() = default;
    explicit CalendarCaseHoraireDataSource(QList<CalendarCaseHoraire> source);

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

    // An item's start and end as wall-clock minutes from the start of the Julian day count; an
    // end before the start is taken as the start.
    struct Placed
    {
        qint64 start = 0;
        qint64 end = 0;
        qsizetype index = 0;
    };
    // The days from one to another, both included.
    using Days = std::pair<QDate, QDate>;
    // The items with valid dates that touch a day of one of the periods, each once, in the order
    // of the source. An item touches the days from its start to the moment before its end, its
    // start's day alone when it has no length.
    [[nodiscard]] QList<Placed> placedTouching(std::initializer_list<Days> periods) const;

    QList<CalendarCaseHoraire> source;

private:
    // The items with valid dates, in the order of their start.
    QList<Placed> m_byStart;
    qint64 m_longest = 0;
};
