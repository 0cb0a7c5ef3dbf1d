#pragma once

#include "core/optionalText.h"
#include "records/recordJson.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// A species, as the web service sends it.
struct EspeceInfo
{
    OptionalText idEspece;
    OptionalText nomEspece;

    [[nodiscard]] static std::optional<EspeceInfo> fromJson(const QJsonObject &object);
    [[nodiscard]] RecordJson toJson() const;
    [[nodiscard]] std::optional<QString> toString() const;

    friend bool operator==(const EspeceInfo &, const EspeceInfo &) = default;
};

// The idEspece of the first species named nomEspece exactly; "0" when none is.
[[nodiscard]] OptionalText getIdEspeceInList(const QList<EspeceInfo> &species,
                                             const QString &nomEspece);
