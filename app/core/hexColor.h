#pragma once

#include <QColor>
#include <QString>
#include <optional>

// A colour made from a hexadecimal text such as "#ca2c92", "CA2C92" or "80ca2c92".
namespace HexColor {

// The 0xAARRGGBB value of the text; six digits are made opaque. Empty when not hexadecimal.
[[nodiscard]] std::optional<quint32> getColorFromHex(const QString &text);
[[nodiscard]] std::optional<QColor> fromText(const QString &text);

} // namespace HexColor
