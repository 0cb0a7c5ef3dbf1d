#pragma once

#include "core/optionalText.h"
#include "records/recordJson.h"

#include <QJsonObject>
#include <optional>

// An appointment status with its colour, as the web service sends it.
struct StatutInfo
{
    OptionalText idStatut;
    OptionalText statut;
    OptionalText couleur;
    OptionalText descCouleur;
    OptionalText ordre;

    [[nodiscard]] static std::optional<StatutInfo> fromJson(const QJsonObject &object);
    [[nodiscard]] RecordJson toJson() const;

    friend bool operator==(const StatutInfo &, const StatutInfo &) = default;
};
