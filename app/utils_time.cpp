#include "utils.h"

namespace utils {

namespace {

// About 190 million years: keeps the milliseconds of the shift inside a qint64 and the result
// inside the range of QDateTime.
constexpr qint64 maxShiftMinutes = 100'000'000'000'000;

std::optional<QDateTime> afterElapsedMinutes(const QDateTime &start, qint64 minutes)
{
    if (minutes > maxShiftMinutes || minutes < -maxShiftMinutes)
        return std::nullopt;
    const QDateTime shifted = start.addSecs(minutes * 60);
    if (!shifted.isValid())
        return std::nullopt;
    return shifted;
}

} // namespace

QString floatToTimeFormat(const OptionalText &text)
{
    const QString midnight = QStringLiteral("00:00");
    if (!text)
        return midnight;
    // The comma-tolerant reading of the hours, rounded to minutes like any other hours text.
    QString pointText = *text;
    pointText.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<qint64> minutes = strHeureToMinute(pointText);
    if (!minutes)
        return midnight;
    const QDateTime origin(QDate(2020, 1, 1), QTime(0, 0));
    const std::optional<QDateTime> shifted = afterElapsedMinutes(origin, *minutes);
    return shifted ? getTimePart(*shifted) : midnight;
}

QString getTimePart(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("HH:mm"));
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
    if (!dateTime.isValid())
        return 0;
    const QTime time = dateTime.time();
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
    const QDate day = QDate::fromString(*date, QStringLiteral("yyyy-MM-dd"));
    const std::optional<qint64> minutes = strHeureToMinute(hours);
    if (!day.isValid() || !minutes)
        return std::nullopt;
    return afterElapsedMinutes(day.startOfDay(), *minutes);
}

} // namespace utils
