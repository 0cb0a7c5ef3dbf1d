#pragma once

#include "core/optionalText.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

// Shared helpers that turn the web service's texts into numbers, money, times and dates and
// back, validate phones and hours, fold accents and compute the Québec sales taxes.
// A helper that can fail returns an empty optional: the caller decides what a failure means.
namespace Utils {

// Numbers and money. strToDouble is the one decimal reader: hours, prices and rates all read
// "12,5" as 12.5, wherever they are read.
[[nodiscard]] std::optional<double> strToDouble(const OptionalText &text);
[[nodiscard]] QString fixedText(double value, int decimals);
[[nodiscard]] QString shortestText(double value);
[[nodiscard]] QString getMoneyFormat(const OptionalText &text);
[[nodiscard]] QString getIntFormat(const OptionalText &text);
[[nodiscard]] std::optional<qint64> strHeureToMinute(const OptionalText &text);
[[nodiscard]] QString strHourToMinutes(const OptionalText &text);
[[nodiscard]] QString strMinuteToHour(const OptionalText &text);
[[nodiscard]] std::optional<double> calculateApresTaxes(const OptionalText &amount,
                                                        const OptionalText &tauxTPS,
                                                        const OptionalText &tauxTVQ);
[[nodiscard]] std::optional<double> calculateAvantTaxes(const OptionalText &amount,
                                                        const OptionalText &tauxTPS,
                                                        const OptionalText &tauxTVQ);

// Times and dates (local time). The web service writes its dates as serviceDateFormat.
inline const QString serviceDateFormat = QStringLiteral("yyyy-MM-dd");
constexpr qint64 minutesPerDay = 24 * 60;
[[nodiscard]] QString floatToTimeFormat(const OptionalText &text);
[[nodiscard]] QString getTimePart(const QDateTime &dateTime);
[[nodiscard]] QString getDatePart(const QDateTime &dateTime);
[[nodiscard]] std::optional<QString> getDatePart(const QString &valueText);
[[nodiscard]] double timeFloatFormat(const QDateTime &dateTime);
[[nodiscard]] double timeFloatFormat(const QTime &time);
[[nodiscard]] std::optional<double> strTimeFloatFormat(const QString &text);
[[nodiscard]] std::optional<QDateTime> getDateTimeFromStrings(const OptionalText &date,
                                                              const OptionalText &hours);

// A day and a time of day as the wall clock shows them, kept apart: a time that a daylight-saving
// change skips or repeats still reads as written.
struct WallClock
{
    QDate date;
    QTime time;
};
// The wall clock `minutes` after midnight of `day`: whole days carry into the next days (or,
// below zero, the days before). None when the result leaves the calendar.
[[nodiscard]] std::optional<WallClock> wallClockAfter(QDate day, qint64 minutes);
// The editors' date-and-time text "yyyy-MM-dd HH:mm", read and written on the wall clock.
[[nodiscard]] std::optional<WallClock> readDateTimeText(const QString &text);
[[nodiscard]] QString dateTimeText(const WallClock &shown);

// Validation: the empty text when valid, otherwise the message to show
[[nodiscard]] QString validateHeures(const QString &start, const QString &end);
[[nodiscard]] QString validateTel(const OptionalText &text);

// Texts
[[nodiscard]] QString phoneFormat(const QString &text, const QString &separator);
[[nodiscard]] int findInArrayString(const QStringList &list, const QString &value);
[[nodiscard]] QString removeAccent(const QString &text);

} // namespace Utils
