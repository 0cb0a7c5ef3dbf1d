#include "records/animalInfo.h"
#include "records/recordLookup.h"
#include "records/recordText.h"

using namespace Qt::StringLiterals;

std::optional<QString> AnimalInfo::toString() const
{
    return RecordText::join(nomAnimal, u" ("_s, nomRace, u")"_s);
}

OptionalText getIdAnimalInList(const QList<AnimalInfo> &animals, const QString &nomAnimal)
{
    return RecordLookup::idOfFirst(animals, &AnimalInfo::nomAnimal, nomAnimal,
                                   &AnimalInfo::idAnimal, u"0"_s);
}

constexpr RecordFields<AnimalInfo, 19> animalFields{{
    RECORD_FIELD(AnimalInfo, idAnimal),       RECORD_FIELD(AnimalInfo, idClient),
    RECORD_FIELD(AnimalInfo, nomAnimal),      RECORD_FIELD(AnimalInfo, idRace),
    RECORD_FIELD(AnimalInfo, nomRace),        RECORD_FIELD(AnimalInfo, idEspece),
    RECORD_FIELD(AnimalInfo, nomEspece),      RECORD_FIELD(AnimalInfo, soinsTempsExtra),
    RECORD_FIELD(AnimalInfo, tarifExtra),     RECORD_FIELD(AnimalInfo, codeDifficulte),
    RECORD_FIELD(AnimalInfo, codeDegriffe),   RECORD_FIELD(AnimalInfo, dateRappel),
    RECORD_FIELD(AnimalInfo, rappelAutorise), RECORD_FIELD(AnimalInfo, rappelAEnvoyer),
    RECORD_FIELD(AnimalInfo, toiletteurPref), RECORD_FIELD(AnimalInfo, note),
    RECORD_FIELD(AnimalInfo, tempsEstime),    RECORD_FIELD(AnimalInfo, tarifEstime),
    RECORD_FIELD(AnimalInfo, actif),
}};

RECORD_JSON(AnimalInfo, animalFields)
