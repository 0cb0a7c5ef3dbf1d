#pragma once

#include <ui/navigator.h>

#include <QString>
#include <optional>

// The names a screen's results go by in the tests' expectations: "saved" and "cancel".
[[nodiscard]] inline std::optional<QString> resultText(std::optional<PageResult> result)
{
    if (!result)
        return std::nullopt;
    return *result == PageResult::Saved ? QStringLiteral("saved") : QStringLiteral("cancel");
}

// The result a page closes with under one of those names; none for any other text.
[[nodiscard]] inline std::optional<PageResult> resultNamed(const std::optional<QString> &text)
{
    if (text == QLatin1String("saved"))
        return PageResult::Saved;
    if (text == QLatin1String("cancel"))
        return PageResult::Cancelled;
    return std::nullopt;
}
