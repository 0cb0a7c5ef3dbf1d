#include "recordList.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace recordList {

std::optional<QJsonArray> parseArray(const QByteArray &utf8)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

} // namespace recordList
