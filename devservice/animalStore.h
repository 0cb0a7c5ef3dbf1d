#pragma once

#include <QString>
#include <optional>

namespace DevService {

class SalonStore;
struct ServiceRequest;

// What the animal record and the appointment editor both send about an animal, under the
// same field names: "nomAnimal", "idRace", "noteAnimal", "soinsTempsExtra", "tarifExtra".
struct AnimalCare
{
    QString nomAnimal;
    qint64 idRace = 0;
    QString note;
    double soinsTempsExtra = 0; // hours
    QString tarifExtra;         // money text
};

// Reads and checks the animal's fields; gives the reason of a refusal.
[[nodiscard]] std::optional<QString>
readAnimalCare(const SalonStore &store, const ServiceRequest &request, AnimalCare &care);
// The owner of an animal, when the animal exists.
[[nodiscard]] std::optional<qint64> animalOwner(const SalonStore &store, qint64 animalId);

std::optional<qint64> insertAnimal(SalonStore &store, qint64 clientId, const AnimalCare &care,
                                   qint64 preferredGroomer);
bool updateAnimalCare(SalonStore &store, qint64 animalId, const AnimalCare &care);

} // namespace DevService
