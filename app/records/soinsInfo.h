#pragma once

#include "core/optionalText.h"
#include "records/recordJson.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// A grooming service, as the web service sends it.
struct SoinsInfo
{
    OptionalText idSoins;
    OptionalText codeSoins;
    OptionalText codeDisplay;
    OptionalText soinsTempsExtra;
    OptionalText tarifExtra;
    OptionalText idEspece;
    OptionalText nomEspece;
    OptionalText toiletteurs;
    OptionalText descSoins;
    OptionalText descSoinsWeb;
    OptionalText nonUtilise;
    OptionalText tarifAbsolu;
    OptionalText tempsAbsolu;
    OptionalText dispoWeb;
    OptionalText allRaces;

    [[nodiscard]] static std::optional<SoinsInfo> fromJson(const QJsonObject &object);
    [[nodiscard]] RecordJson toJson() const;
    [[nodiscard]] std::optional<QString> toString() const;

    friend bool operator==(const SoinsInfo &, const SoinsInfo &) = default;
};
