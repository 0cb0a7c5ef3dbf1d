#pragma once

#include "core/optionalText.h"
#include "records/recordJson.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// An animal, as the web service sends it.
struct AnimalInfo
{
    OptionalText idAnimal;
    OptionalText idClient;
    OptionalText nomAnimal;
    OptionalText idRace;
    OptionalText nomRace;
    OptionalText idEspece;
    OptionalText nomEspece;
    OptionalText soinsTempsExtra;
    OptionalText tarifExtra;
    OptionalText codeDifficulte;
    OptionalText codeDegriffe;
    OptionalText dateRappel;
    OptionalText rappelAutorise;
    OptionalText rappelAEnvoyer;
    OptionalText toiletteurPref;
    OptionalText note;
    OptionalText tempsEstime;
    OptionalText tarifEstime;
    OptionalText actif;

    [[nodiscard]] static std::optional<AnimalInfo> fromJson(const QJsonObject &object);
    [[nodiscard]] RecordJson toJson() const;
    [[nodiscard]] std::optional<QString> toString() const;

    friend bool operator==(const AnimalInfo &, const AnimalInfo &) = default;
};

// The idAnimal of the first animal named nomAnimal exactly; "0" when none is.
[[nodiscard]] OptionalText getIdAnimalInList(const QList<AnimalInfo> &animals,
                                             const QString &nomAnimal);
