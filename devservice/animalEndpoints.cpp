#include "animalStore.h"
#include "clientStore.h"
#include "endpoints.h"
#include "formInput.h"
#include "recordKeys.h"
#include "recordWriter.h"
#include "salonStore.h"
#include "serviceAnswers.h"

#include <QJsonObject>

namespace DevService {

namespace {

// The estimates are the breed's extras, to which the animal's own extras are added.
const QString animalSelect = QStringLiteral(R"(SELECT
    a.idAnimal, a.idClient, a.nomAnimal, a.idRace, r.nomRaceFr AS nomRace, r.idEspece,
    sp.nomEspece, a.soinsTempsExtra, a.tarifExtra, a.codeDifficulte, a.codeDegriffe, a.dateRappel,
    a.rappelAutorise, a.rappelAEnvoyer, a.toiletteurPref, a.note,
    r.tempsExtra AS tempsEstime, r.tarifExtra AS tarifEstime, a.actif
FROM animals a
LEFT JOIN breeds r ON r.idRace = a.idRace
LEFT JOIN species sp ON sp.idEspece = r.idEspece
)");

// The element that the appointment editor offers last, to book a new animal of the client.
QJsonObject newAnimalEntry(const QString &clientId)
{
    QJsonObject entry;
    for (const QString &key : RecordKeys::animal())
        entry.insert(key, QString());
    entry.insert(QStringLiteral("idAnimal"), QStringLiteral("0"));
    entry.insert(QStringLiteral("idClient"), clientId);
    entry.insert(QStringLiteral("nomAnimal"), QStringLiteral("Nouvel animal"));
    entry.insert(QStringLiteral("soinsTempsExtra"), QStringLiteral("0.0"));
    entry.insert(QStringLiteral("tarifExtra"), QStringLiteral("0.00"));
    entry.insert(QStringLiteral("tempsEstime"), QStringLiteral("0.0"));
    entry.insert(QStringLiteral("tarifEstime"), QStringLiteral("0.00"));
    entry.insert(QStringLiteral("rappelAutorise"), QStringLiteral("1"));
    entry.insert(QStringLiteral("rappelAEnvoyer"), QStringLiteral("0"));
    entry.insert(QStringLiteral("actif"), QStringLiteral("1"));
    return entry;
}

ServiceAnswer getAnimalFromClientV1(const SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> client = readId(request.value(QStringLiteral("idClient")));
    QList<QJsonObject> animals;
    if (client) {
        QSqlQuery query = store.run(
            animalSelect + QStringLiteral("WHERE a.idClient = ? "
                                          "ORDER BY a.actif DESC, a.nomAnimal, a.idAnimal"),
            {*client});
        if (!query.isActive())
            return storeFailure();
        animals = readRecords(query, RecordKeys::animal());
    }
    if (request.value(QStringLiteral("addNew")) == QLatin1String("1"))
        animals.append(newAnimalEntry(client ? QString::number(*client) : QStringLiteral("0")));
    return recordListAnswer(animals);
}

ServiceAnswer getAnimalById(const SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> id = readId(request.value(QStringLiteral("idAnimal")));
    if (!id)
        return recordListAnswer({});
    return queryAnswer(store.run(animalSelect + QStringLiteral("WHERE a.idAnimal = ?"), {*id}),
                       RecordKeys::animal());
}

// Creates ("0") or changes an animal of a client.
ServiceAnswer updateAnimal_V1(SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> id = readId(request.value(QStringLiteral("idAnimal")));
    const std::optional<qint64> client = readId(request.value(QStringLiteral("idClient")));
    if (!id)
        return refusal(QStringLiteral("idAnimal invalide"));
    if (!client || !clientExists(store, *client))
        return refusal(QStringLiteral("client introuvable"));
    if (*id != 0) {
        const std::optional<qint64> owner = animalOwner(store, *id);
        if (!owner)
            return refusal(QStringLiteral("animal introuvable"));
        if (*owner != *client)
            return refusal(QStringLiteral("l'animal appartient à un autre client"));
    }
    AnimalCare care;
    if (const auto reason = readAnimalCare(store, request, care))
        return refusal(*reason);
    const QString reminderDate = request.value(QStringLiteral("dateRappel")).trimmed();
    if (!reminderDate.isEmpty() && !readDate(reminderDate))
        return refusal(QStringLiteral("dateRappel invalide"));

    StoreTransaction transaction(store);
    qint64 animal = *id;
    if (animal == 0) {
        const std::optional<qint64> created = insertAnimal(store, *client, care, request.groomerId);
        if (!created)
            return storeFailure();
        animal = *created;
    } else if (!updateAnimalCare(store, animal, care)) {
        return storeFailure();
    }
    if (!store.exec(QStringLiteral(
                        "UPDATE animals SET actif = ?, rappelAutorise = ?, rappelAEnvoyer = ?, "
                        "dateRappel = ?, codeDegriffe = ?, codeDifficulte = ? WHERE idAnimal = ?"),
                    {flagText(request.value(QStringLiteral("actif"))),
                     flagText(request.value(QStringLiteral("rappelAutorise"))),
                     flagText(request.value(QStringLiteral("rappelAEnvoyer"))), reminderDate,
                     request.value(QStringLiteral("codeDegriffe")),
                     request.value(QStringLiteral("codeDifficulte")), animal}) ||
        !transaction.commit())
        return storeFailure();
    return succesAnswer();
}

} // namespace

QList<Endpoint> animalEndpoints()
{
    return {
        {QStringLiteral("getAnimalFromClientV1.php"), getAnimalFromClientV1},
        {QStringLiteral("getAnimalById.php"), getAnimalById},
        {QStringLiteral("updateAnimal_V1.php"), updateAnimal_V1},
    };
}

} // namespace DevService
