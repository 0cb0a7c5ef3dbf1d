#include "records/recordJson.h"

#include <QCborMap>
#include <QJsonValue>
#include <algorithm>

namespace RecordJsonCodec {

namespace {

thread_local TextPool *openPool = nullptr;

} // namespace

TextPool::TextPool() : m_outer(openPool)
{
    openPool = this;
}

TextPool::~TextPool()
{
    openPool = m_outer;
}

QString TextPool::shared(QString text)
{
    if (!openPool || text.isEmpty())
        return text;
    const auto found = openPool->m_texts.constFind(text);
    if (found != openPool->m_texts.cend())
        return *found;
    openPool->m_texts.insert(text);
    return text;
}

namespace {

[[nodiscard]] bool readValue(const QJsonValueConstRef &value, OptionalText &text)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return true;
    case QJsonValue::String:
        text = TextPool::shared(value.toString());
        return true;
    default:
        return false;
    }
}

[[nodiscard]] bool readByKey(const QJsonObject &object, QLatin1StringView key, OptionalText &text)
{
    const auto found = object.constFind(key);
    return found == object.constEnd() || readValue(*found, text);
}

} // namespace

FieldReader::FieldReader(std::span<const QLatin1StringView> keys)
{
    _sortedKeys.reserve(qsizetype(keys.size()));
    for (qsizetype field = 0; field < qsizetype(keys.size()); ++field)
        _sortedKeys.append({keys[field], QCborValue(keys[field]), field});
    std::sort(_sortedKeys.begin(), _sortedKeys.end(),
              [](const Key &a, const Key &b) { return a.name < b.name; });
}

bool FieldReader::read(const QJsonObject &object, std::span<OptionalText *const> targets) const
{
    // A JSON object keeps its keys sorted, so an object that holds exactly the record's keys
    // lines up with _sortedKeys and is read in one pass without searching. The keys are
    // compared through a CBOR view of the same data, which reads them without copying.
    const QCborMap keys = QCborMap::fromJsonObject(object);
    auto key = keys.constBegin();
    auto value = object.constBegin();
    qsizetype next = 0;
    for (; next < _sortedKeys.size() && key != keys.constEnd(); ++next, ++key, ++value) {
        const Key &expected = _sortedKeys.at(next);
        if (!(key.key() == expected.text))
            break;
        if (!readValue(*value, *targets[std::size_t(expected.field)]))
            return false;
    }
    // From the first difference (a missing or an extra key) on, each key is searched for.
    for (; next < _sortedKeys.size(); ++next) {
        const Key &expected = _sortedKeys.at(next);
        if (!readByKey(object, expected.name, *targets[std::size_t(expected.field)]))
            return false;
    }
    return true;
}

} // namespace RecordJsonCodec
