#include "recordWriter.h"

#include "formInput.h"
#include "serviceAnswers.h"

#include <QSqlRecord>

namespace DevService {

QString cellText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return decimalText(value.toDouble());
    return value.toString();
}

QList<QJsonObject> readRecords(QSqlQuery &query, const QStringList &keys)
{
    QList<int> columns;
    const QSqlRecord layout = query.record();
    columns.reserve(keys.size());
    for (const QString &key : keys)
        columns.append(layout.indexOf(key));

    QList<QJsonObject> records;
    while (query.next()) {
        QJsonObject record;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const int column = columns.at(i);
            record.insert(keys.at(i), column < 0 ? QString() : cellText(query.value(column)));
        }
        records.append(record);
    }
    return records;
}

ServiceAnswer queryAnswer(QSqlQuery query, const QStringList &keys)
{
    if (!query.isActive())
        return storeFailure();
    return recordListAnswer(readRecords(query, keys));
}

ServiceAnswer filteredAnswer(QSqlQuery query, const QStringList &keys,
                             const std::function<bool(const QJsonObject &)> &keep)
{
    if (!query.isActive())
        return storeFailure();
    QList<QJsonObject> records = readRecords(query, keys);
    records.removeIf([&](const QJsonObject &record) { return !keep(record); });
    return recordListAnswer(records);
}

} // namespace DevService
