#include "utils.h"

#include <QRegularExpression>

#include <cmath>

namespace utils {

namespace {

// Only ASCII digits: the service never sends others, and "\d" would also match them.
const QRegularExpression &decimalPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    return pattern;
}

// 2^63: the first magnitude that no longer fits a qint64.
constexpr double wholeNumberLimit = 9223372036854775808.0;

} // namespace

// A value too large or too small for a double is unreadable rather than silently turned into
// infinity or zero.
std::optional<double> readPointDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!decimalPattern().match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok); // always the C locale
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> strToDouble(const OptionalText &text)
{
    if (!text)
        return std::nullopt;
    QString pointText = *text;
    pointText.replace(QLatin1Char(','), QLatin1Char('.'));
    return readPointDecimal(pointText);
}

QString getMoneyFormat(const OptionalText &text)
{
    const std::optional<double> value = strToDouble(text);
    return value ? fixedText(*value, 2) : QStringLiteral("0.00");
}

QString getIntFormat(const OptionalText &text)
{
    const QString zero = QStringLiteral("0");
    if (!text || text->trimmed().isEmpty())
        return zero;
    const std::optional<double> value = strToDouble(text);
    return value ? fixedText(*value, 0) : zero;
}

std::optional<qint64> strHeureToMinute(const OptionalText &text)
{
    if (!text)
        return std::nullopt;
    const std::optional<double> hours = readPointDecimal(*text);
    if (!hours)
        return std::nullopt;
    const double minutes = std::round(*hours * 60); // halves away from zero
    if (std::fabs(minutes) >= wholeNumberLimit)
        return std::nullopt;
    return static_cast<qint64>(minutes);
}

QString strHourToMinutes(const OptionalText &text)
{
    const std::optional<double> hours = strToDouble(text);
    if (!hours)
        return QStringLiteral("0");
    return getIntFormat(shortestText(*hours * 60));
}

QString strMinuteToHour(const OptionalText &text)
{
    const std::optional<double> minutes = strToDouble(text);
    if (!minutes)
        return QStringLiteral("0");
    return shortestText(*minutes / 60);
}

} // namespace utils
