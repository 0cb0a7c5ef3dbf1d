#include "records/raceInfo.h"
#include "records/recordLookup.h"

using namespace Qt::StringLiterals;

std::optional<QString> RaceInfo::toString() const
{
    return nomRaceFr;
}

OptionalText getIdRaceInList(const QList<RaceInfo> &races, const QString &nomRaceFr)
{
    return RecordLookup::idOfFirst(races, &RaceInfo::nomRaceFr, nomRaceFr, &RaceInfo::idRace,
                                   u"-1"_s);
}

std::optional<RaceInfo> findInRaceInfoList(const QList<RaceInfo> &races, const OptionalText &idRace)
{
    if (races.isEmpty())
        return std::nullopt;
    const RaceInfo *found =
        idRace ? RecordLookup::findFirst(races, &RaceInfo::idRace, *idRace) : nullptr;
    return found ? *found : races.first();
}

constexpr RecordFields<RaceInfo, 12> raceFields{{
    RECORD_FIELD(RaceInfo, idRace),
    RECORD_FIELD(RaceInfo, idEspece),
    RECORD_FIELD(RaceInfo, nomEspece),
    RECORD_FIELD(RaceInfo, nomRaceFr),
    RECORD_FIELD(RaceInfo, nomRaceEn),
    RECORD_FIELD(RaceInfo, idTaille),
    RECORD_FIELD(RaceInfo, nomTaille),
    RECORD_FIELD(RaceInfo, codeTaille),
    RECORD_FIELD(RaceInfo, tempsExtra),
    RECORD_FIELD(RaceInfo, tarifExtra),
    RECORD_FIELD(RaceInfo, actif),
    RECORD_FIELD(RaceInfo, soins),
}};

RECORD_JSON(RaceInfo, raceFields)
