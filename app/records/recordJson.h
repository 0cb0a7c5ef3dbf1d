#pragma once

#include "core/optionalText.h"

#include <QCborValue>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>

// One field of a record sent by the web service: its JSON key and the member that holds it.
template <class Record> struct RecordField
{
    QLatin1StringView key;
    OptionalText Record::*member;
};

// The JSON key of a field is its member's name.
#define RECORD_FIELD(R, member) (RecordField<R>{QLatin1StringView(#member), &R::member})

template <class Record, std::size_t Count>
using RecordFields = std::array<RecordField<Record>, Count>;

// A record's fromJson and toJson, both through its one table of fields.
#define RECORD_JSON(R, fields)                                                                     \
    std::optional<R> R::fromJson(const QJsonObject &object)                                        \
    {                                                                                              \
        return RecordJsonCodec::read(object, fields);                                              \
    }                                                                                              \
    RecordJson R::toJson() const                                                                   \
    {                                                                                              \
        return RecordJsonCodec::write(*this, fields);                                              \
    }

// A record holds its fields and nothing else, so a table that misses one is caught here.
template <class Record, std::size_t Count>
constexpr bool coversEveryField = sizeof(Record) == Count * sizeof(OptionalText);

// A record as keys and values in its field order (a QJsonObject would sort the keys).
using RecordJson = QList<std::pair<QString, OptionalText>>;

namespace RecordJsonCodec {

// While a pool is open on a thread, the texts that the records read there share one copy of
// each distinct text: the entries of a calendar repeat their clients', groomers' and services'
// texts many times over. The records' own readers keep their one argument; the pool is the
// reading thread's.
class TextPool
{
public:
    TextPool();
    ~TextPool();
    TextPool(const TextPool &) = delete;
    TextPool &operator=(const TextPool &) = delete;

    // The pool's copy of the text when the thread has an open pool, else the text.
    [[nodiscard]] static QString shared(QString text);

private:
    QSet<QString> m_texts;
    TextPool *m_outer;
};

// Reads the fields of one record from a JSON object, visiting the object once.
class FieldReader
{
public:
    explicit FieldReader(std::span<const QLatin1StringView> keys);

    // Fills each target (one per key, in the keys' order) from its key: a missing key or a
    // null leaves it absent. False when a value of one of the keys is not a string.
    [[nodiscard]] bool read(const QJsonObject &object,
                            std::span<OptionalText *const> targets) const;

private:
    struct Key
    {
        QLatin1StringView name;
        QCborValue text;
        qsizetype field;
    };
    QList<Key> _sortedKeys;
};

template <class Record, std::size_t Count>
[[nodiscard]] std::optional<Record> read(const QJsonObject &object,
                                         const RecordFields<Record, Count> &fields)
{
    static_assert(coversEveryField<Record, Count>);
    // One reader per record type: each record has one table of fields.
    static const FieldReader reader = [&fields] {
        std::array<QLatin1StringView, Count> keys;
        for (std::size_t i = 0; i < Count; ++i)
            keys[i] = fields[i].key;
        return FieldReader(keys);
    }();

    Record record;
    std::array<OptionalText *, Count> targets;
    for (std::size_t i = 0; i < Count; ++i)
        targets[i] = &(record.*fields[i].member);
    if (!reader.read(object, targets))
        return std::nullopt;
    return record;
}

template <class Record, std::size_t Count>
[[nodiscard]] RecordJson write(const Record &record, const RecordFields<Record, Count> &fields)
{
    static_assert(coversEveryField<Record, Count>);
    RecordJson json;
    json.reserve(qsizetype(Count));
    for (const RecordField<Record> &field : fields)
        json.emplace_back(QString(field.key), record.*field.member);
    return json;
}

} // namespace RecordJsonCodec
