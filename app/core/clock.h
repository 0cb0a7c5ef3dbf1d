#pragma once

#include <QDateTime>

// The one source of the current time, so that tests can set it.
namespace Clock {
[[nodiscard]] QDateTime now();
[[nodiscard]] QDate today();
// An invalid date-time goes back to the system clock.
void setForTesting(const QDateTime &fixedNow);
} // namespace Clock
