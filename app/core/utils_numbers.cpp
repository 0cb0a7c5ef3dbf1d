#include "core/utils.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>

namespace Utils {

namespace {

// Only ASCII digits: the service never sends others, and "\d" would also match them.
const QRegularExpression &decimalPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    return pattern;
}

// The common shape of hours and prices, a minus, digits and at most one point, read without the
// cost of the pattern and of the general reader. Empty for any other text and for a value out of
// range, which the general reader then judges.
std::optional<double> readPlainDecimal(QStringView text)
{
    std::array<char, 32> ascii{};
    if (text.size() > qsizetype(ascii.size()))
        return std::nullopt;
    bool digitSeen = false;
    bool pointSeen = false;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index].unicode();
        if (unit >= u'0' && unit <= u'9')
            digitSeen = true;
        else if (unit == u'.' && !pointSeen)
            pointSeen = true;
        else if (unit != u'-' || index != 0)
            return std::nullopt;
        ascii[std::size_t(index)] = char(unit);
    }
    if (!digitSeen)
        return std::nullopt;
    const char *last = ascii.data() + text.size();
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

// A value too large or too small for a double is unreadable rather than silently turned into
// infinity or zero.
std::optional<double> readPointDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (const std::optional<double> plain = readPlainDecimal(trimmed))
        return plain;
    if (!decimalPattern().match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok); // always the C locale
    if (!ok)
        return std::nullopt;
    return value;
}

// 2^63: the first magnitude that no longer fits a qint64.
constexpr double wholeNumberLimit = 9223372036854775808.0;

} // namespace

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
    const std::optional<double> hours = strToDouble(text);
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

} // namespace Utils
