#include "animalStore.h"

#include "endpoints.h"
#include "formInput.h"
#include "salonStore.h"

namespace DevService {

std::optional<QString> readAnimalCare(const SalonStore &store, const ServiceRequest &request,
                                      AnimalCare &care)
{
    care.nomAnimal = request.value(QStringLiteral("nomAnimal")).trimmed();
    if (care.nomAnimal.isEmpty())
        return QStringLiteral("le nom de l'animal est obligatoire");
    const std::optional<qint64> breed = readId(request.value(QStringLiteral("idRace")));
    if (!breed || !store.exists(QStringLiteral("SELECT 1 FROM breeds WHERE idRace = ?"), {*breed}))
        return QStringLiteral("race inconnue");
    care.idRace = *breed;
    const std::optional<double> hours =
        readDecimalOrZero(request.value(QStringLiteral("soinsTempsExtra")));
    if (!hours)
        return QStringLiteral("soinsTempsExtra invalide");
    care.soinsTempsExtra = *hours;
    const std::optional<double> price =
        readDecimalOrZero(request.value(QStringLiteral("tarifExtra")));
    if (!price)
        return QStringLiteral("tarifExtra invalide");
    care.tarifExtra = moneyText(*price);
    care.note = request.value(QStringLiteral("noteAnimal"));
    return std::nullopt;
}

std::optional<qint64> animalOwner(const SalonStore &store, qint64 animalId)
{
    const std::optional<QVariant> owner =
        store.scalar(QStringLiteral("SELECT idClient FROM animals WHERE idAnimal = ?"), {animalId});
    if (!owner)
        return std::nullopt;
    return owner->toLongLong();
}

std::optional<qint64> insertAnimal(SalonStore &store, qint64 clientId, const AnimalCare &care,
                                   qint64 preferredGroomer)
{
    return store.insert(
        QStringLiteral(
            "INSERT INTO animals (idClient, nomAnimal, idRace, note, soinsTempsExtra, tarifExtra, "
            "codeDifficulte, codeDegriffe, dateRappel, rappelAutorise, rappelAEnvoyer, "
            "toiletteurPref, actif) VALUES (?, ?, ?, ?, ?, ?, '', '', '', '1', '0', ?, '1')"),
        {clientId, care.nomAnimal, care.idRace, care.note, care.soinsTempsExtra, care.tarifExtra,
         QString::number(preferredGroomer)});
}

bool updateAnimalCare(SalonStore &store, qint64 animalId, const AnimalCare &care)
{
    return store.exec(
        QStringLiteral("UPDATE animals SET nomAnimal = ?, idRace = ?, note = ?, "
                       "soinsTempsExtra = ?, tarifExtra = ? WHERE idAnimal = ?"),
        {care.nomAnimal, care.idRace, care.note, care.soinsTempsExtra, care.tarifExtra, animalId});
}

} // namespace DevService
