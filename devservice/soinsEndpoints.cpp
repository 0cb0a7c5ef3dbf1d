#include "endpoints.h"
#include "formInput.h"
#include "recordKeys.h"
#include "recordWriter.h"
#include "salonStore.h"
#include "serviceAnswers.h"
#include "textFolding.h"

#include <QJsonObject>
#include <QSet>

namespace DevService {

namespace {

const QString soinsSelect = QStringLiteral(R"(SELECT
    s.idSoins, s.codeSoins, s.codeDisplay, s.soinsTempsExtra, s.tarifExtra, s.idEspece, sp.nomEspece,
    s.toiletteurs, s.descSoins, s.descSoinsWeb, s.nonUtilise, s.tarifAbsolu, s.tempsAbsolu,
    s.dispoWeb, s.allRaces
FROM soins s
LEFT JOIN species sp ON sp.idEspece = s.idEspece
)");

ServiceAnswer searchSoins(const SalonStore &store, const ServiceRequest &request)
{
    const QString search = request.value(QStringLiteral("search"));
    return filteredAnswer(
        store.run(soinsSelect +
                  QStringLiteral("ORDER BY s.idEspece, s.descSoins COLLATE NOCASE, s.idSoins")),
        RecordKeys::soins(), [&](const QJsonObject &soins) {
            QStringList texts;
            for (const char *key : {"descSoins", "codeSoins", "codeDisplay", "nomEspece"})
                texts.append(soins.value(QLatin1String(key)).toString());
            return matchesSearch(search, texts);
        });
}

ServiceAnswer getSoinsById(const SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> id = readId(request.value(QStringLiteral("idSoins")));
    if (!id)
        return recordListAnswer({});
    return queryAnswer(store.run(soinsSelect + QStringLiteral("WHERE s.idSoins = ?"), {*id}),
                       RecordKeys::soins());
}

// The grooming services in use for a breed and a groomer: those of the breed's species that are for
// every breed or named in the breed's soins text, and that the groomer gives (an empty
// groomer list means every groomer).
ServiceAnswer getSoinsByRaceToiletteur(const SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> breed = readId(request.value(QStringLiteral("idRace")));
    const std::optional<qint64> groomer = readId(request.value(QStringLiteral("idToiletteur")));
    if (!breed || !groomer)
        return recordListAnswer({});
    return queryAnswer(
        store.run(soinsSelect +
                      QStringLiteral(
                          "JOIN breeds r ON r.idRace = ? AND r.idEspece = s.idEspece "
                          "WHERE s.nonUtilise = '0' "
                          "AND (s.allRaces = '1' OR instr(r.soins, '[' || s.codeSoins || ']') > 0) "
                          "AND (s.toiletteurs = '' OR instr(',' || s.toiletteurs || ',', ',' || ? "
                          "|| ',') > 0) "
                          "ORDER BY s.codeDisplay, s.idSoins"),
                  {*breed, QString::number(*groomer)}),
        RecordKeys::soins());
}

ServiceAnswer getSoinsByIdEspece(const SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> species = readId(request.value(QStringLiteral("idEspece")));
    if (!species)
        return recordListAnswer({});
    return queryAnswer(
        store.run(soinsSelect +
                      QStringLiteral("WHERE s.idEspece = ? ORDER BY s.codeSoins, s.idSoins"),
                  {*species}),
        RecordKeys::soins());
}

// The breed ids of "raceIds": ids followed by "," and the end mark 9999999.
std::optional<QSet<qint64>> readBreedIds(const QString &text)
{
    QSet<qint64> ids;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<qint64> id = readId(item);
        if (!id)
            return std::nullopt;
        ids.insert(*id);
    }
    return ids;
}

QString bracketed(const QString &code)
{
    return QLatin1Char('[') + code + QLatin1Char(']');
}

// The breeds of the grooming service's species name it in their soins text exactly when ticked;
// no other breed names it, under its old code or its new one.
bool applyBreedTicks(SalonStore &store, qint64 species, const QString &oldCode,
                     const QString &newCode, const QSet<qint64> &ticked)
{
    QSqlQuery breeds = store.run(QStringLiteral("SELECT idRace, idEspece, soins FROM breeds"));
    if (!breeds.isActive())
        return false;
    QList<std::pair<qint64, QString>> changes;
    while (breeds.next()) {
        const qint64 breed = breeds.value(0).toLongLong();
        const QString before = breeds.value(2).toString();
        QString after = before;
        after.remove(bracketed(oldCode)).remove(bracketed(newCode));
        if (breeds.value(1).toLongLong() == species && ticked.contains(breed))
            after += bracketed(newCode);
        if (after != before)
            changes.append({breed, after});
    }
    for (const auto &[breed, soins] : changes) {
        if (!store.exec(QStringLiteral("UPDATE breeds SET soins = ? WHERE idRace = ?"),
                        {soins, breed}))
            return false;
    }
    return true;
}

ServiceAnswer updateSoins_v1(SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> id = readId(request.value(QStringLiteral("idSoins")));
    if (!id)
        return refusal(QStringLiteral("idSoins invalide"));
    const std::optional<QVariant> oldCode =
        store.scalar(QStringLiteral("SELECT codeSoins FROM soins WHERE idSoins = ?"), {*id});
    if (*id != 0 && !oldCode)
        return refusal(QStringLiteral("soin introuvable"));
    const QString description = request.value(QStringLiteral("descSoins")).trimmed();
    const QString code = request.value(QStringLiteral("codeSoins")).trimmed();
    if (description.isEmpty() || code.isEmpty())
        return refusal(QStringLiteral("la description et le code sont obligatoires"));
    if (code.contains(QLatin1Char('[')) || code.contains(QLatin1Char(']')))
        return refusal(QStringLiteral("le code ne peut contenir de crochets"));
    const std::optional<qint64> species = readId(request.value(QStringLiteral("idEspece")));
    if (!species ||
        !store.exists(QStringLiteral("SELECT 1 FROM species WHERE idEspece = ?"), {*species}))
        return refusal(QStringLiteral("espèce inconnue"));
    const std::optional<double> price = readDecimal(request.value(QStringLiteral("tarifExtra")));
    const std::optional<double> hours =
        readDecimal(request.value(QStringLiteral("soinsTempsExtra")));
    if (!price || !hours || *hours < 0)
        return refusal(QStringLiteral("prix ou durée invalide"));
    const std::optional<QSet<qint64>> ticked =
        readBreedIds(request.value(QStringLiteral("raceIds")));
    if (!ticked)
        return refusal(QStringLiteral("raceIds invalide"));
    if (store.exists(QStringLiteral("SELECT 1 FROM soins WHERE codeSoins = ? COLLATE NOCASE "
                                    "AND idSoins <> ?"),
                     {code, *id}))
        return doublonAnswer(QStringLiteral("code de soin déjà utilisé"));

    const QVariantList values = {
        code,
        code,
        *hours,
        moneyText(*price),
        *species,
        description,
        description,
        flagText(request.value(QStringLiteral("inactif"))),
        flagText(request.value(QStringLiteral("tarifAbsolu"))),
        flagText(request.value(QStringLiteral("tempsAbsolu"))),
        flagText(request.value(QStringLiteral("dispoWeb"))),
        flagText(request.value(QStringLiteral("allRaces"))),
    };
    StoreTransaction transaction(store);
    const bool saved =
        *id == 0 ? store
                       .insert(QStringLiteral(
                                   "INSERT INTO soins (codeSoins, codeDisplay, soinsTempsExtra, "
                                   "tarifExtra, idEspece, descSoins, descSoinsWeb, nonUtilise, "
                                   "tarifAbsolu, tempsAbsolu, dispoWeb, allRaces, toiletteurs) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                               values)
                       .has_value()
                 : store.exec(
                       QStringLiteral(
                           "UPDATE soins SET codeSoins = ?, codeDisplay = ?, soinsTempsExtra = ?, "
                           "tarifExtra = ?, idEspece = ?, descSoins = ?, descSoinsWeb = ?, "
                           "nonUtilise = ?, tarifAbsolu = ?, tempsAbsolu = ?, dispoWeb = ?, "
                           "allRaces = ? WHERE idSoins = ?"),
                       values + QVariantList{*id});
    if (!saved ||
        !applyBreedTicks(store, *species, oldCode.value_or(QVariant(code)).toString(), code,
                         *ticked) ||
        !transaction.commit())
        return storeFailure();
    return succesAnswer();
}

} // namespace

QList<Endpoint> soinsEndpoints()
{
    return {
        {QStringLiteral("searchSoins.php"), searchSoins},
        {QStringLiteral("getSoinsById.php"), getSoinsById},
        {QStringLiteral("getSoinsByRaceToiletteur.php"), getSoinsByRaceToiletteur},
        {QStringLiteral("getSoinsByIdEspece.php"), getSoinsByIdEspece},
        {QStringLiteral("updateSoins_v1.php"), updateSoins_v1},
    };
}

} // namespace DevService
