#include "casehoraire_calendar.h"
#include "calendarMetrics.h"
#include "recordText.h"
#include "utils.h"

#include <QHash>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using recordText::join;

namespace {

enum class ItemClass { Appointment, Reminder, Money, CancelledAppointment, OtherNegative, NoItem };

[[nodiscard]] bool isText(const OptionalText &text, QLatin1StringView value)
{
    return text && *text == value;
}

// Empty when the kind is not a whole number, which no record may have.
[[nodiscard]] std::optional<ItemClass> classOf(const CaseHoraire &record)
{
    const bool cancelled = isText(record.idStatut, "99"_L1);
    if (isText(record.typeCase, "1"_L1))
        return cancelled ? ItemClass::CancelledAppointment : ItemClass::Appointment;
    if (isText(record.typeCase, "-98"_L1))
        return ItemClass::Reminder;
    bool whole = false;
    const qlonglong kind = record.typeCase ? record.typeCase->toLongLong(&whole) : 0;
    if (!whole)
        return std::nullopt;
    if (cancelled || kind > 0)
        return ItemClass::NoItem;
    return kind == 0 ? ItemClass::Money : ItemClass::OtherNegative;
}

[[nodiscard]] OptionalText phoneText(const OptionalText &tel)
{
    if (!tel)
        return std::nullopt;
    return utils::phoneFormat(*tel, u"-"_s);
}

using Span = CaseHoraire::Span;

// The texts show the entry's own hours, before any clamping of its span.
[[nodiscard]] std::optional<QString> textOf(ItemClass itemClass, const CaseHoraire &record,
                                            Calendar::View view, const Span &span)
{
    using Calendar::View;
    switch (itemClass) {
    case ItemClass::Appointment:
        if (view == View::Day)
            return record.toStringLong(span);
        return view == View::Week ? record.toStringShort(span) : record.toStringSingleLine(span);
    case ItemClass::OtherNegative:
        // The reverse of appointments: the short text in the day view, the long one in the week.
        if (view == View::Day)
            return record.toStringShort(span);
        return view == View::Week ? record.toStringLong(span) : record.toStringSingleLine(span);
    case ItemClass::Money:
        return record.toStringShort(span);
    case ItemClass::Reminder:
        return join(record.descFr, u": "_s, record.nomAnimal, u" "_s, phoneText(record.tel),
                    u"\n"_s);
    case ItemClass::CancelledAppointment:
    case ItemClass::NoItem:
        break;
    }
    return std::nullopt;
}

[[nodiscard]] bool drawnAllDay(ItemClass itemClass, const CaseHoraire &record, Calendar::View view)
{
    if (itemClass != ItemClass::OtherNegative)
        return false;
    return view == Calendar::View::Month || isText(record.typeCase, "-99"_L1);
}

// The date-times of a build's entries. Many entries share a date and an hour, and reading them
// is most of a build's cost, so each distinct pair is read once.
class DateTimes
{
public:
    [[nodiscard]] std::optional<QDateTime> at(const OptionalText &date, const OptionalText &hours)
    {
        if (!date || !hours)
            return utils::getDateTimeFromStrings(date, hours);
        const auto key = std::pair(*date, *hours);
        auto found = m_read.constFind(key);
        if (found == m_read.cend())
            found = m_read.insert(key, utils::getDateTimeFromStrings(date, hours));
        return *found;
    }

private:
    QHash<std::pair<QString, QString>, std::optional<QDateTime>> m_read;
};

[[nodiscard]] std::optional<Span> spanOf(const CaseHoraire &record, DateTimes &dateTimes)
{
    auto from = dateTimes.at(record.dateJour, record.hreDebut);
    auto to = dateTimes.at(record.dateJour, record.hreFin);
    if (!from || !to)
        return std::nullopt;
    return Span{std::move(*from), std::move(*to)};
}

// Unavailable hours and reminders are kept inside the day: from 06:00 at the earliest, to the
// midnight that ends the date at the latest.
[[nodiscard]] std::optional<Span> clamped(Span span, const CaseHoraire &record,
                                          DateTimes &dateTimes)
{
    const auto startMinutes = utils::strHeureToMinute(record.hreDebut);
    const auto endMinutes = utils::strHeureToMinute(record.hreFin);
    if (!startMinutes || !endMinutes)
        return std::nullopt;
    if (*startMinutes < 6 * 60) {
        auto six = dateTimes.at(record.dateJour, u"6"_s);
        if (!six)
            return std::nullopt;
        span.from = std::move(*six);
    }
    if (*endMinutes > 24 * 60) {
        const auto midnight = dateTimes.at(record.dateJour, u"0"_s);
        if (!midnight)
            return std::nullopt;
        span.to = midnight->date().addDays(1).startOfDay();
    }
    return span;
}

// Cancellation items are grey whatever the colours of the appointments they gather, and they
// take the kind of a sale so that a second tap opens nothing and a long press offers no menu.
const QColor cancellationColor{0x75, 0x75, 0x75};
const QString cancellationKind = u"0"_s;
const QString cancellationSeparator = u"\n==========\n"_s;

[[nodiscard]] std::optional<QString> cancelledLines(const CaseHoraire &record, const Span &span)
{
    return join(cancellationSeparator, record.prenomClient, u" "_s, record.nomClient, u"\n"_s,
                phoneText(record.tel), u"\n"_s, record.toStringShort(span));
}

struct Cancelled
{
    const CaseHoraire *record;
    Span span;
};

// One item per run of cancelled appointments of the same date, in their order.
[[nodiscard]] bool appendCancellationItems(const QList<Cancelled> &cancelled,
                                           QList<CalendarCaseHoraire> &items)
{
    const OptionalText *previousDate = nullptr;
    for (const Cancelled &entry : cancelled) {
        const auto lines = cancelledLines(*entry.record, entry.span);
        if (!lines)
            return false;
        if (previousDate && *previousDate == entry.record->dateJour) {
            items.last().eventName += *lines;
        } else {
            items.append(CalendarCaseHoraire{
                .eventName = u"Annulation"_s + *lines + u"\n"_s,
                .from = entry.span.from,
                .to = entry.span.to,
                .background = cancellationColor,
                .isAllDay = false,
                .idCaseHoraire = CalendarCaseHoraire::cancellationId,
                .typeCase = cancellationKind,
                .caseHoraire = *entry.record,
            });
        }
        previousDate = &entry.record->dateJour;
    }
    return true;
}

} // namespace

std::optional<QList<CalendarCaseHoraire>>
CalendarCaseHoraire::fromRecords(const QList<CaseHoraire> &records, Calendar::View view)
{
    QList<CalendarCaseHoraire> items;
    items.reserve(records.size());
    QList<Cancelled> cancelled;
    DateTimes dateTimes;
    for (const CaseHoraire &record : records) {
        auto span = spanOf(record, dateTimes);
        const auto itemClass = classOf(record);
        if (!span || !itemClass)
            return std::nullopt;
        auto text = textOf(*itemClass, record, view, *span);
        switch (*itemClass) {
        case ItemClass::NoItem:
            continue;
        case ItemClass::CancelledAppointment:
            cancelled.append({&record, std::move(*span)});
            continue;
        case ItemClass::Reminder:
        case ItemClass::OtherNegative:
            span = clamped(std::move(*span), record, dateTimes);
            if (!span)
                return std::nullopt;
            break;
        case ItemClass::Appointment:
        case ItemClass::Money:
            break;
        }
        const auto color = record.getColor();
        if (!text || !color)
            return std::nullopt;
        items.append(CalendarCaseHoraire{
            .eventName = std::move(*text),
            .from = std::move(span->from),
            .to = std::move(span->to),
            .background = *color,
            .isAllDay = drawnAllDay(*itemClass, record, view),
            .idCaseHoraire = record.idCaseHoraire,
            .typeCase = *record.typeCase,
            .caseHoraire = record,
        });
    }
    if (!appendCancellationItems(cancelled, items))
        return std::nullopt;
    return items;
}

namespace {

using CalendarMetrics::minutesPerDay;

[[nodiscard]] qint64 wallClockMinutes(const QDateTime &dateTime)
{
    return dateTime.date().toJulianDay() * minutesPerDay +
           dateTime.time().msecsSinceStartOfDay() / 60'000;
}

} // namespace

CalendarCaseHoraireDataSource::CalendarCaseHoraireDataSource(QList<CalendarCaseHoraire> items)
    : source(std::move(items))
{
    m_byStart.reserve(source.size());
    for (qsizetype index = 0; index < source.size(); ++index) {
        const CalendarCaseHoraire &item = source.at(index);
        if (!item.from.isValid() || !item.to.isValid())
            continue;
        const qint64 start = wallClockMinutes(item.from);
        const qint64 end = std::max(start, wallClockMinutes(item.to));
        m_byStart.append({start, end, index});
        m_longest = std::max(m_longest, end - start);
    }
    std::ranges::stable_sort(m_byStart, {}, &Placed::start);
}

QList<CalendarCaseHoraireDataSource::Placed>
CalendarCaseHoraireDataSource::placedTouching(std::initializer_list<Days> periods) const
{
    QList<Placed> touching;
    for (const auto &[first, last] : periods) {
        if (!first.isValid() || !last.isValid())
            continue;
        const qint64 firstDay = first.toJulianDay();
        const qint64 lastDay = last.toJulianDay();
        // Nothing that starts longer before the first day than the longest item lasts reaches it.
        const auto begin = std::ranges::lower_bound(m_byStart, firstDay * minutesPerDay - m_longest,
                                                    {}, &Placed::start);
        const auto end =
            std::ranges::lower_bound(m_byStart, (lastDay + 1) * minutesPerDay, {}, &Placed::start);
        for (auto placed = begin; placed < end; ++placed) {
            if (CalendarMetrics::lastDayOf(placed->start, placed->end) >= firstDay &&
                CalendarMetrics::firstDayOf(placed->start) <= lastDay)
                touching.append(*placed);
        }
    }
    std::ranges::sort(touching, {}, &Placed::index);
    const auto repeated = std::ranges::unique(touching, {}, &Placed::index);
    touching.erase(repeated.begin(), repeated.end());
    return touching;
}
