#pragma once

#include "records/recordJson.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace RecordList {

// Walks a JSON array of objects held in consecutive blocks of UTF-8: tells `expect` how many
// elements it holds, then hands each element, in order, to `take`, releasing each block once
// every element in it has been read, so that an answer's bytes go as its records come. False
// when the bytes are not a JSON array of objects or `take` refuses an element.
[[nodiscard]] bool readObjects(QByteArrayList blocks, const std::function<void(qsizetype)> &expect,
                               const std::function<bool(const QJsonObject &)> &take);

} // namespace RecordList

// Where a record stream goes: the records of a list, in their order. A sink that keeps many
// records with many repeated texts may ask for one copy of each distinct text, at some cost to
// the reading.
template <class Record> struct RecordListSink
{
    static constexpr bool sharesTexts = false;

    void expect(qsizetype count) { list.reserve(count); }
    bool take(Record &&record)
    {
        list.append(std::move(record));
        return true;
    }

    QList<Record> list;
};

// Reads a record-list answer, a JSON array of objects, record by record into `sink`, which is
// told how many to expect and then takes each record (false when it cannot). When the sink
// asks, equal texts of the records share one copy. False when the bytes are not a JSON array of
// objects, a record cannot be read or the sink refuses one.
template <class Record, class Sink>
[[nodiscard]] bool readRecordStream(QByteArrayList utf8, Sink &sink)
{
    std::optional<RecordJsonCodec::TextPool> pool;
    if constexpr (Sink::sharesTexts)
        pool.emplace();
    return RecordList::readObjects(
        std::move(utf8), [&sink](qsizetype count) { sink.expect(count); },
        [&sink](const QJsonObject &object) {
            std::optional<Record> record = Record::fromJson(object);
            return record && sink.take(std::move(*record));
        });
}

// Reads a record-list answer in array order. Empty (a failure) when the text is not a JSON
// array, an element is not an object, or a record cannot be read.
template <class Record>
[[nodiscard]] std::optional<QList<Record>> decodeRecordList(const QByteArray &utf8)
{
    RecordListSink<Record> records;
    if (!readRecordStream<Record>({utf8}, records))
        return std::nullopt;
    return std::move(records.list);
}

template <class Record>
[[nodiscard]] std::optional<QList<Record>> decodeRecordList(const QString &answerText)
{
    return decodeRecordList<Record>(answerText.toUtf8());
}
