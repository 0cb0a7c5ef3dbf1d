#pragma once

#include <QString>

// The ids that stand for no record of the salon's yet.
namespace RecordIds {

// Opens a screen on a new record, and is what a record not yet saved carries.
inline const QString newRecord = QStringLiteral("0");

} // namespace RecordIds
