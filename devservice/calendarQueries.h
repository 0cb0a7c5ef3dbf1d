#pragma once

#include <QString>

namespace DevService::CalendarQueries {

// SELECT of calendar entries with the columns named after the record's keys; append a
// WHERE clause over the entry "e" and an ORDER BY.
[[nodiscard]] const QString &entrySelect();
// The grooming reminders (kind "-98") of the animals whose reminder is to be sent.
[[nodiscard]] const QString &reminderSelect();

} // namespace DevService::CalendarQueries
