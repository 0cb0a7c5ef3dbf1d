#pragma once

#include "core/optionalText.h"

#include <QString>
#include <optional>

// Display texts join fields of a record with fixed pieces; a text that needs an absent field
// cannot be made.
namespace RecordText {

[[nodiscard]] inline bool isPresent(const QString &)
{
    return true;
}
[[nodiscard]] inline bool isPresent(const OptionalText &text)
{
    return text.has_value();
}
[[nodiscard]] inline const QString &textOf(const QString &text)
{
    return text;
}
[[nodiscard]] inline const QString &textOf(const OptionalText &text)
{
    return *text;
}

template <class... Parts> [[nodiscard]] std::optional<QString> join(const Parts &...parts)
{
    if (!(isPresent(parts) && ...))
        return std::nullopt;
    QString text;
    text.reserve((textOf(parts).size() + ...));
    (text.append(textOf(parts)), ...);
    return text;
}

// A yes-or-no field: "1" is yes, anything else (or nothing) no.
[[nodiscard]] inline QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}
[[nodiscard]] inline bool isTicked(const OptionalText &flag)
{
    return flag.value_or(QString()) == QLatin1StringView("1");
}

} // namespace RecordText
