#pragma once

#include "serviceAnswer.h"

#include <QJsonObject>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace DevService {

// A stored value as the text the app reads: no value gives the empty text, a number
// of hours its shortest decimal text ("9.5", "9.0").
[[nodiscard]] QString cellText(const QVariant &value);

// A record's value at `key` as text, the empty text when it has none.
[[nodiscard]] inline QString recordText(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

// The rows of an active query as records holding exactly `keys`, each taken from the
// column of that name; every value is a JSON string.
[[nodiscard]] QList<QJsonObject> readRecords(QSqlQuery &query, const QStringList &keys);

// The rows as a record-list answer; a query that failed gives a store failure.
[[nodiscard]] ServiceAnswer queryAnswer(QSqlQuery query, const QStringList &keys);
// Only the rows whose record `keep` accepts.
[[nodiscard]] ServiceAnswer filteredAnswer(QSqlQuery query, const QStringList &keys,
                                           const std::function<bool(const QJsonObject &)> &keep);

} // namespace DevService
