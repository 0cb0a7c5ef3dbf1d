#include "core/hexColor.h"

#include <algorithm>

namespace HexColor {

std::optional<quint32> getColorFromHex(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    // Plain ASCII digits from the first character to the last: no sign, blank, "0x" or line
    // end that toUInt would let through, and nothing that only upper-cases to digits ("ﬀ").
    const auto isHexDigit = [](QChar character) {
        return (character >= u'0' && character <= u'9') ||
               (character >= u'a' && character <= u'f') || (character >= u'A' && character <= u'F');
    };
    if (digits.isEmpty() || !std::ranges::all_of(digits, isHexDigit))
        return std::nullopt;
    digits = digits.toUpper();
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));

    bool fits = false;
    const uint value = digits.toUInt(&fits, 16); // fails rather than wraps past 32 bits
    if (!fits)
        return std::nullopt;
    return value;
}

std::optional<QColor> fromText(const QString &text)
{
    const std::optional<quint32> value = getColorFromHex(text);
    if (!value)
        return std::nullopt;
    return QColor::fromRgba(*value);
}

} // namespace HexColor
