#include "core/utils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace Utils {

namespace {

// Fraction digits that write a double's binary value exactly: a double is an integer of 53 bits
// times 2^(exponent - 53), and each halving below 1 adds one decimal digit.
int exactFractionDigits(double magnitude)
{
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    return std::clamp(53 - exponent, 0, 1074);
}

std::string fixedDigits(double magnitude, int fractionDigits)
{
    // 309 integer digits at most, the point, the fraction.
    std::string text(311 + static_cast<std::size_t>(fractionDigits), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::fixed, fractionDigits);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

// Adds one unit in the last place of a text made of decimal digits.
void incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |value| with `decimals` fraction digits, from its exact expansion: the first dropped digit
// decides, so an exact tie goes up in magnitude (away from zero).
std::string roundedMagnitude(double magnitude, int decimals)
{
    const int exactDigits = exactFractionDigits(magnitude);
    if (decimals >= exactDigits)
        return fixedDigits(magnitude, decimals);

    const std::string exact = fixedDigits(magnitude, exactDigits);
    const std::size_t point = exact.find('.');
    std::string kept = exact.substr(0, point) + exact.substr(point + 1, decimals);
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5')
        incrementDigits(kept);
    if (decimals > 0)
        kept.insert(kept.size() - static_cast<std::size_t>(decimals), 1, '.');
    return kept;
}

struct ScientificParts
{
    bool negative = false;
    std::string digits; // significant digits, no point
    int exponent = 0;   // power of ten of the first digit
};

ScientificParts shortestScientific(double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific);
    const std::string text(buffer.data(), result.ptr);
    const std::size_t e = text.find('e');

    ScientificParts parts;
    std::string mantissa = text.substr(0, e);
    if (mantissa.front() == '-') {
        parts.negative = true;
        mantissa.erase(0, 1);
    }
    std::erase(mantissa, '.');
    parts.digits = mantissa;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    parts.exponent);
    return parts;
}

} // namespace

QString fixedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    std::string text = roundedMagnitude(std::fabs(value), std::max(decimals, 0));
    const bool isZero = text.find_first_not_of("0.") == std::string::npos;
    if (std::signbit(value) && !isZero)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString shortestText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const ScientificParts parts = shortestScientific(value);
    const std::string &digits = parts.digits;
    const double magnitude = std::fabs(value);

    std::string text;
    if (magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21)) {
        const std::string fraction = digits.size() > 1 ? digits.substr(1) : "0";
        text = digits.substr(0, 1) + '.' + fraction + 'e' + (parts.exponent < 0 ? '-' : '+') +
               std::to_string(std::abs(parts.exponent));
    } else if (parts.exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(parts.exponent) + 1;
        if (digits.size() <= integerDigits)
            text = digits + std::string(integerDigits - digits.size(), '0') + ".0";
        else
            text = digits.substr(0, integerDigits) + '.' + digits.substr(integerDigits);
    } else {
        text = "0." + std::string(static_cast<std::size_t>(-parts.exponent - 1), '0') + digits;
    }
    if (parts.negative)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace Utils
