#include "core/utils.h"

#include <array>

namespace Utils {

namespace {

// About 190 million years: keeps the date inside the range of QDateTime.
constexpr qint64 maxShiftMinutes = 100'000'000'000'000;

// The local date-time that a wall clock shows on that day; a time the clocks skip when they go
// forward is read with the offset in force before the change, so it moves forward by the gap.
QDateTime wallClock(QDate day, QTime time)
{
    const QDateTime exact(day, time);
    if (exact.isValid())
        return exact;
    const int offsetBefore = day.startOfDay().addSecs(-1).offsetFromUtc();
    return QDateTime(day, time, Qt::UTC).addSecs(-offsetBefore).toLocalTime();
}

struct DayAndTime
{
    qint64 days;
    QTime time;
};

// Hours of a day are a wall-clock time, not time elapsed since midnight: on the days the clocks
// change, 9.5 is still 09:30. Minutes past a whole day carry into the next days, negative ones
// into the days before.
std::optional<DayAndTime> splitMinutes(qint64 minutes)
{
    if (minutes > maxShiftMinutes || minutes < -maxShiftMinutes)
        return std::nullopt;
    qint64 days = minutes / minutesPerDay;
    qint64 minuteOfDay = minutes % minutesPerDay;
    if (minuteOfDay < 0) {
        minuteOfDay += minutesPerDay;
        --days;
    }
    return DayAndTime{
        days, QTime(static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60))};
}

// The service writes every date as "yyyy-MM-dd"; reading those digits by hand is many times
// faster than the format reader, which stays the judge of every other text.
QDate readDate(const QString &text)
{
    const auto digitAt = [&text](qsizetype index) {
        const char16_t unit = text.at(index).unicode();
        return unit >= u'0' && unit <= u'9' ? int(unit - u'0') : -1;
    };
    const auto numberAt = [&digitAt](qsizetype first, qsizetype count) {
        int number = 0;
        for (qsizetype index = first; index < first + count; ++index) {
            const int digit = digitAt(index);
            if (digit < 0)
                return -1;
            number = number * 10 + digit;
        }
        return number;
    };
    if (text.size() == 10 && text.at(4) == u'-' && text.at(7) == u'-') {
        const int year = numberAt(0, 4);
        const int month = numberAt(5, 2);
        const int day = numberAt(8, 2);
        if (year > 0 && month > 0 && day > 0 && QDate::isValid(year, month, day))
            return QDate(year, month, day);
    }
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString floatToTimeFormat(const OptionalText &text)
{
    const QString midnight = QStringLiteral("00:00");
    const std::optional<qint64> minutes = strHeureToMinute(text);
    if (!minutes)
        return midnight;
    const std::optional<DayAndTime> shown = splitMinutes(*minutes);
    return shown ? shown->time.toString(QStringLiteral("HH:mm")) : midnight;
}

// Written by hand: the format reader is costly when every calendar item shows two times.
QString getTimePart(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QTime time = dateTime.time();
    const std::array<char16_t, 5> text{
        char16_t(u'0' + time.hour() / 10), char16_t(u'0' + time.hour() % 10), u':',
        char16_t(u'0' + time.minute() / 10), char16_t(u'0' + time.minute() % 10)};
    return QStringView(text).toString();
}

QString getDatePart(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QString> getDatePart(const QString &valueText)
{
    if (valueText.size() < 10)
        return std::nullopt;
    return valueText.left(10);
}

double timeFloatFormat(const QDateTime &dateTime)
{
    return dateTime.isValid() ? timeFloatFormat(dateTime.time()) : 0;
}

double timeFloatFormat(const QTime &time)
{
    return time.hour() + time.minute() / 60.0;
}

std::optional<double> strTimeFloatFormat(const QString &text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
    if (!time.isValid())
        return std::nullopt;
    return time.hour() + time.minute() / 60.0;
}

std::optional<QDateTime> getDateTimeFromStrings(const OptionalText &date, const OptionalText &hours)
{
    if (!date)
        return std::nullopt;
    const std::optional<qint64> minutes = strHeureToMinute(hours);
    if (!minutes)
        return std::nullopt;
    const std::optional<WallClock> shown = wallClockAfter(readDate(*date), *minutes);
    if (!shown)
        return std::nullopt;
    const QDateTime result = wallClock(shown->date, shown->time);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

std::optional<WallClock> wallClockAfter(QDate day, qint64 minutes)
{
    if (!day.isValid())
        return std::nullopt;
    const std::optional<DayAndTime> split = splitMinutes(minutes);
    if (!split)
        return std::nullopt;
    const QDate date = day.addDays(split->days);
    if (!date.isValid())
        return std::nullopt;
    return WallClock{date, split->time};
}

std::optional<WallClock> readDateTimeText(const QString &text)
{
    if (text.size() != 16 || text.at(10) != u' ')
        return std::nullopt;
    const QDate date = readDate(text.left(10));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return WallClock{date, time};
}

QString dateTimeText(const WallClock &shown)
{
    return shown.date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           shown.time.toString(QStringLiteral("HH:mm"));
}

} // namespace Utils
