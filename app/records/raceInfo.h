#pragma once

#include "core/optionalText.h"
#include "records/recordJson.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// A breed, as the web service sends it.
struct RaceInfo
{
    OptionalText idRace;
    OptionalText idEspece;
    OptionalText nomEspece;
    OptionalText nomRaceFr;
    OptionalText nomRaceEn;
    OptionalText idTaille;
    OptionalText nomTaille;
    OptionalText codeTaille;
    OptionalText tempsExtra;
    OptionalText tarifExtra;
    OptionalText actif;
    OptionalText soins;

    [[nodiscard]] static std::optional<RaceInfo> fromJson(const QJsonObject &object);
    [[nodiscard]] RecordJson toJson() const;
    [[nodiscard]] std::optional<QString> toString() const;

    friend bool operator==(const RaceInfo &, const RaceInfo &) = default;
};

// The idRace of the first breed named nomRaceFr exactly; "-1" when none is.
[[nodiscard]] OptionalText getIdRaceInList(const QList<RaceInfo> &races, const QString &nomRaceFr);

// The first breed whose idRace is idRace, else the list's first breed; empty for an empty list.
[[nodiscard]] std::optional<RaceInfo> findInRaceInfoList(const QList<RaceInfo> &races,
                                                         const OptionalText &idRace);
