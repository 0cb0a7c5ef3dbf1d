#include "hexColor.h"

#include <QRegularExpression>

namespace HexColor {

std::optional<quint32> getColorFromHex(const QString &text)
{
    QString digits = text.toUpper();
    digits.remove(QLatin1Char('#'));
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));

    // Plain digits only: no sign, blank or "0x" that toUInt would otherwise let through.
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-F]+$"));
    if (!hexDigits.match(digits).hasMatch())
        return std::nullopt;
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
