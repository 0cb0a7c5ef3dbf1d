#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace recordList {

// The answer's top-level array; empty when the bytes are not JSON or not an array.
[[nodiscard]] std::optional<QJsonArray> parseArray(const QByteArray &utf8);

} // namespace recordList

// Reads a record-list answer, a JSON array of objects, in array order. Empty (a failure) when
// the text is not a JSON array, an element is not an object, or a record cannot be read.
template <class Record>
[[nodiscard]] std::optional<QList<Record>> decodeRecordList(const QByteArray &utf8)
{
    const std::optional<QJsonArray> array = recordList::parseArray(utf8);
    if (!array)
        return std::nullopt;
    QList<Record> records;
    records.reserve(array->size());
    for (const auto &value : *array) {
        if (!value.isObject())
            return std::nullopt;
        std::optional<Record> record = Record::fromJson(value.toObject());
        if (!record)
            return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

template <class Record>
[[nodiscard]] std::optional<QList<Record>> decodeRecordList(const QString &answerText)
{
    return decodeRecordList<Record>(answerText.toUtf8());
}
