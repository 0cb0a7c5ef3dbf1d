#include "calendar/casehoraire_calendar.h"

#include "calendar/calendarMetrics.h"
#include "core/utils.h"
#include "records/recordText.h"
#include "records/statutInfo.h"

#include <QHash>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using RecordText::join;

namespace {

enum class ItemClass { Appointment, Reminder, Money, CancelledAppointment, OtherNegative, NoItem };

[[nodiscard]] bool isText(const OptionalText &text, QLatin1StringView value)
{
    return text && *text == value;
}

// Empty when the kind is not a whole number, which no record may have.
[[nodiscard]] std::optional<ItemClass> classOf(const CaseHoraire &record)
{
    const bool cancelled = hasStatut(record.idStatut, Statut::Annule);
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
    return Utils::phoneFormat(*tel, u"-"_s);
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

} // namespace

std::optional<QDateTime> CalendarItemsBuilder::DateTimes::at(const OptionalText &date,
                                                             const OptionalText &hours)
{
    if (!date || !hours)
        return Utils::getDateTimeFromStrings(date, hours);
    const auto key = std::pair(*date, *hours);
    auto found = m_read.constFind(key);
    if (found == m_read.cend())
        found = m_read.insert(key, Utils::getDateTimeFromStrings(date, hours));
    return *found;
}

namespace {

using DateTimes = CalendarItemsBuilder::DateTimes;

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
    const auto startMinutes = Utils::strHeureToMinute(record.hreDebut);
    const auto endMinutes = Utils::strHeureToMinute(record.hreFin);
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

} // namespace

void CalendarItemsBuilder::expect(qsizetype count)
{
    m_items.reserve(count);
}

bool CalendarItemsBuilder::take(CaseHoraire record)
{
    auto span = spanOf(record, m_dateTimes);
    const auto itemClass = classOf(record);
    if (!span || !itemClass)
        return false;
    auto text = textOf(*itemClass, record, m_view, *span);
    switch (*itemClass) {
    case ItemClass::NoItem:
        return true;
    case ItemClass::CancelledAppointment:
        return takeCancelled(std::move(record), std::move(*span));
    case ItemClass::Reminder:
    case ItemClass::OtherNegative:
        span = clamped(std::move(*span), record, m_dateTimes);
        if (!span)
            return false;
        break;
    case ItemClass::Appointment:
    case ItemClass::Money:
        break;
    }
    const auto color = record.getColor();
    if (!text || !color)
        return false;
    const bool isAllDay = drawnAllDay(*itemClass, record, m_view);
    OptionalText id = record.idCaseHoraire;
    QString typeCase = *record.typeCase;
    m_items.append(CalendarCaseHoraire{
        .eventName = std::move(*text),
        .from = std::move(span->from),
        .to = std::move(span->to),
        .background = *color,
        .isAllDay = isAllDay,
        .idCaseHoraire = std::move(id),
        .typeCase = std::move(typeCase),
        .caseHoraire = std::move(record),
    });
    return true;
}

bool CalendarItemsBuilder::takeCancelled(CaseHoraire record, Span span)
{
    // One item per run of cancelled appointments of the same date, in their order.
    const auto lines = cancelledLines(record, span);
    if (!lines)
        return false;
    if (!m_cancellations.isEmpty() && m_lastCancelledDate == record.dateJour) {
        m_cancellations.last().eventName += *lines;
        return true;
    }
    m_lastCancelledDate = record.dateJour;
    m_cancellations.append(CalendarCaseHoraire{
        .eventName = u"Annulation"_s + *lines + u"\n"_s,
        .from = std::move(span.from),
        .to = std::move(span.to),
        .background = cancellationColor,
        .isAllDay = false,
        .idCaseHoraire = CalendarCaseHoraire::cancellationId,
        .typeCase = cancellationKind,
        .caseHoraire = std::move(record),
    });
    return true;
}

QList<CalendarCaseHoraire> CalendarItemsBuilder::finish()
{
    m_items.append(std::move(m_cancellations));
    m_cancellations = {};
    return std::move(m_items);
}

std::optional<QList<CalendarCaseHoraire>>
CalendarCaseHoraire::fromRecords(const QList<CaseHoraire> &records, Calendar::View view)
{
    CalendarItemsBuilder builder(view);
    builder.expect(records.size());
    for (const CaseHoraire &record : records) {
        if (!builder.take(record))
            return std::nullopt;
    }
    return builder.finish();
}

namespace {

[[nodiscard]] qint64 wallClockMinutes(const QDateTime &dateTime)
{
    return dateTime.date().toJulianDay() * CalendarMetrics::minutesPerDay +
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
        const auto begin = std::ranges::lower_bound(
            m_byStart, firstDay * CalendarMetrics::minutesPerDay - m_longest, {}, &Placed::start);
        const auto end = std::ranges::lower_bound(
            m_byStart, (lastDay + 1) * CalendarMetrics::minutesPerDay, {}, &Placed::start);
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
