#pragma once

#include "core/optionalText.h"
#include "records/recordJson.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// A kind of unavailable slot, as the web service sends it.
struct TypeCaseInfo
{
    OptionalText idTypeCase;
    OptionalText typeCase;

    [[nodiscard]] static std::optional<TypeCaseInfo> fromJson(const QJsonObject &object);
    [[nodiscard]] RecordJson toJson() const;

    friend bool operator==(const TypeCaseInfo &, const TypeCaseInfo &) = default;
};

// The idTypeCase of the first kind labelled typeCase exactly; "0" when none is.
[[nodiscard]] OptionalText getIdTypeCaseInList(const QList<TypeCaseInfo> &kinds,
                                               const QString &typeCase);
