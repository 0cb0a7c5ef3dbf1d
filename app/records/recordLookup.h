#pragma once

#include "core/optionalText.h"

#include <QList>
#include <QString>

namespace RecordLookup {

// The first record whose field equals value exactly; an absent field equals no text.
template <class Record>
[[nodiscard]] const Record *findFirst(const QList<Record> &records, OptionalText Record::*field,
                                      const QString &value)
{
    for (const Record &record : records) {
        if (record.*field == value)
            return &record;
    }
    return nullptr;
}

// The chosen field of the first record whose key field equals value, else notFound.
template <class Record>
[[nodiscard]] OptionalText idOfFirst(const QList<Record> &records, OptionalText Record::*keyField,
                                     const QString &value, OptionalText Record::*idField,
                                     const QString &notFound)
{
    const Record *found = findFirst(records, keyField, value);
    return found ? found->*idField : OptionalText(notFound);
}

} // namespace RecordLookup
