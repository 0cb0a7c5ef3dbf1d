#pragma once

#include <QString>
#include <optional>

// A text that the web service may leave out: a missing key or a JSON null is "absent",
// which is not the same as an empty text.
using OptionalText = std::optional<QString>;
