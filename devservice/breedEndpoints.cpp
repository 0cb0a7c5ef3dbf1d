#include "endpoints.h"
#include "formInput.h"
#include "recordKeys.h"
#include "recordWriter.h"
#include "salonStore.h"
#include "serviceAnswers.h"
#include "textFolding.h"

#include <QJsonObject>

#include <algorithm>

namespace DevService {

namespace {

const QString breedSelect = QStringLiteral(R"(SELECT
    r.idRace, r.idEspece, sp.nomEspece, r.nomRaceFr, r.nomRaceEn, r.idTaille, t.taille AS nomTaille,
    t.codeTaille, r.tempsExtra, r.tarifExtra, r.actif, r.soins
FROM breeds r
LEFT JOIN species sp ON sp.idEspece = r.idEspece
LEFT JOIN sizes t ON t.idTaille = r.idTaille
)");

const QString breedOrder = QStringLiteral(" ORDER BY r.nomRaceFr COLLATE NOCASE, r.idRace");

// A species name lists the breeds of that species (the service record asks that way);
// any other text lists the breeds whose names hold it.
ServiceAnswer searchRace(const SalonStore &store, const ServiceRequest &request)
{
    QSqlQuery query = store.run(breedSelect + breedOrder);
    if (!query.isActive())
        return storeFailure();
    const QString search = request.value(QStringLiteral("search"));
    const QString foldedSearch = foldForSearch(search.trimmed());
    const QList<QJsonObject> breeds = readRecords(query, RecordKeys::race());
    const bool bySpecies =
        std::any_of(breeds.cbegin(), breeds.cend(), [&](const QJsonObject &breed) {
            return !foldedSearch.isEmpty() &&
                   foldForSearch(recordText(breed, "nomEspece")) == foldedSearch;
        });
    QList<QJsonObject> found;
    for (const QJsonObject &breed : breeds) {
        const bool matches = bySpecies
                                 ? foldForSearch(recordText(breed, "nomEspece")) == foldedSearch
                                 : matchesSearch(search, {recordText(breed, "nomRaceFr"),
                                                          recordText(breed, "nomRaceEn"),
                                                          recordText(breed, "nomTaille")});
        if (matches)
            found.append(breed);
    }
    return recordListAnswer(found);
}

ServiceAnswer getRace(const SalonStore &store, const ServiceRequest &)
{
    return queryAnswer(store.run(breedSelect + breedOrder), RecordKeys::race());
}

ServiceAnswer getRaceById(const SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> id = readId(request.value(QStringLiteral("idRace")));
    if (!id)
        return recordListAnswer({});
    return queryAnswer(store.run(breedSelect + QStringLiteral("WHERE r.idRace = ?"), {*id}),
                       RecordKeys::race());
}

// Creates ("0") or changes a breed; its size fixes its species.
ServiceAnswer insertRace(SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> id = readId(request.value(QStringLiteral("idRace")));
    if (!id)
        return refusal(QStringLiteral("idRace invalide"));
    if (*id != 0 && !store.exists(QStringLiteral("SELECT 1 FROM breeds WHERE idRace = ?"), {*id}))
        return refusal(QStringLiteral("race introuvable"));
    const QString name = request.value(QStringLiteral("nomRace")).trimmed();
    if (name.isEmpty())
        return refusal(QStringLiteral("le nom de la race est obligatoire"));
    QString englishName = request.value(QStringLiteral("nomRaceEn")).trimmed();
    if (englishName.isEmpty())
        englishName = name;
    const std::optional<double> price = readDecimal(request.value(QStringLiteral("tarifExtra")));
    const std::optional<double> hours =
        readDecimal(request.value(QStringLiteral("soinsTempsExtra")));
    if (!price || !hours || *hours < 0)
        return refusal(QStringLiteral("prix ou durée invalide"));
    const std::optional<qint64> size = readId(request.value(QStringLiteral("idTaille")));
    const std::optional<QVariant> species = store.scalar(
        QStringLiteral("SELECT idEspece FROM sizes WHERE idTaille = ?"), {size.value_or(-1)});
    if (!size || !species)
        return refusal(QStringLiteral("taille inconnue"));
    if (request.value(QStringLiteral("idEspece")).trimmed() != species->toString())
        return refusal(QStringLiteral("la taille n'est pas de cette espèce"));

    const QVariantList values = {species->toLongLong(),
                                 *size,
                                 name,
                                 englishName,
                                 *hours,
                                 moneyText(*price),
                                 flagText(request.value(QStringLiteral("actif"))),
                                 request.value(QStringLiteral("soins")).trimmed()};
    const bool saved =
        *id == 0
            ? store
                  .insert(
                      QStringLiteral(
                          "INSERT INTO breeds (idEspece, idTaille, nomRaceFr, nomRaceEn, "
                          "tempsExtra, tarifExtra, actif, soins) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      values)
                  .has_value()
            : store.exec(QStringLiteral(
                             "UPDATE breeds SET idEspece = ?, idTaille = ?, nomRaceFr = ?, "
                             "nomRaceEn = ?, tempsExtra = ?, tarifExtra = ?, actif = ?, soins = ? "
                             "WHERE idRace = ?"),
                         values + QVariantList{*id});
    return saved ? succesAnswer() : storeFailure();
}

ServiceAnswer searchEspece(const SalonStore &store, const ServiceRequest &request)
{
    const QString search = request.value(QStringLiteral("search"));
    return filteredAnswer(
        store.run(QStringLiteral("SELECT idEspece, nomEspece FROM species ORDER BY idEspece")),
        RecordKeys::espece(), [&](const QJsonObject &species) {
            return matchesSearch(search, {recordText(species, "nomEspece")});
        });
}

ServiceAnswer getTaille(const SalonStore &store, const ServiceRequest &)
{
    return queryAnswer(
        store.run(QStringLiteral(
            "SELECT t.idTaille, t.taille, t.codeTaille, t.idEspece, sp.nomEspece AS espece "
            "FROM sizes t LEFT JOIN species sp ON sp.idEspece = t.idEspece "
            "ORDER BY t.idEspece, t.idTaille")),
        RecordKeys::taille());
}

} // namespace

QList<Endpoint> breedEndpoints()
{
    return {
        {QStringLiteral("searchRace.php"), searchRace},
        {QStringLiteral("getRace.php"), getRace},
        {QStringLiteral("getRaceById.php"), getRaceById},
        {QStringLiteral("insertRace.php"), insertRace},
        {QStringLiteral("searchEspece.php"), searchEspece},
        {QStringLiteral("getTaille.php"), getTaille},
    };
}

} // namespace DevService
