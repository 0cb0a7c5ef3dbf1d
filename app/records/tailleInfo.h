#pragma once

#include "core/optionalText.h"
#include "records/recordJson.h"

#include <QJsonObject>
#include <optional>

// A size of a species, as the web service sends it.
struct TailleInfo
{
    OptionalText idTaille;
    OptionalText taille;
    OptionalText codeTaille;
    OptionalText idEspece;
    OptionalText espece;

    [[nodiscard]] static std::optional<TailleInfo> fromJson(const QJsonObject &object);
    [[nodiscard]] RecordJson toJson() const;

    friend bool operator==(const TailleInfo &, const TailleInfo &) = default;
};
