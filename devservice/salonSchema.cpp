#include "salonSchema.h"

#include "salonStore.h"

#include <QStringList>

namespace DevService {

namespace {

// Values the app reads as texts (money, flags, rates) are kept as the texts that are sent;
// hours and durations are numbers, so that they can be compared.
const char *const statements[] = {
    R"(CREATE TABLE IF NOT EXISTS groomers (
        idToiletteur INTEGER PRIMARY KEY, prenom TEXT NOT NULL, nom TEXT NOT NULL,
        code TEXT NOT NULL, email TEXT, passwordSalt TEXT, passwordHash TEXT,
        typeCompte TEXT NOT NULL DEFAULT 'admin', actif TEXT NOT NULL DEFAULT '1'))",
    R"(CREATE TABLE IF NOT EXISTS sessions (
        licenseKey TEXT PRIMARY KEY, idToiletteur INTEGER NOT NULL, created TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS statuses (
        idStatut TEXT PRIMARY KEY, statut TEXT NOT NULL, couleur TEXT NOT NULL,
        descCouleur TEXT NOT NULL, ordre INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS slotKinds (
        idTypeCase INTEGER PRIMARY KEY, label TEXT NOT NULL, couleur TEXT NOT NULL,
        descCouleur TEXT NOT NULL, ordre INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS species (idEspece INTEGER PRIMARY KEY, nomEspece TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS sizes (
        idTaille INTEGER PRIMARY KEY, taille TEXT NOT NULL, codeTaille TEXT NOT NULL,
        idEspece INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS breeds (
        idRace INTEGER PRIMARY KEY, idEspece INTEGER NOT NULL, idTaille INTEGER NOT NULL,
        nomRaceFr TEXT NOT NULL, nomRaceEn TEXT NOT NULL, tempsExtra REAL NOT NULL,
        tarifExtra TEXT NOT NULL, actif TEXT NOT NULL, soins TEXT NOT NULL DEFAULT ''))",
    R"(CREATE TABLE IF NOT EXISTS soins (
        idSoins INTEGER PRIMARY KEY, codeSoins TEXT NOT NULL, codeDisplay TEXT NOT NULL,
        soinsTempsExtra REAL NOT NULL, tarifExtra TEXT NOT NULL, idEspece INTEGER NOT NULL,
        toiletteurs TEXT NOT NULL, descSoins TEXT NOT NULL, descSoinsWeb TEXT NOT NULL,
        nonUtilise TEXT NOT NULL, tarifAbsolu TEXT NOT NULL, tempsAbsolu TEXT NOT NULL,
        dispoWeb TEXT NOT NULL, allRaces TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS clients (
        idClient INTEGER PRIMARY KEY, prenomClient TEXT NOT NULL, nomClient TEXT NOT NULL,
        telMaison TEXT NOT NULL, telCell TEXT NOT NULL, note TEXT NOT NULL, courriel TEXT NOT NULL,
        codeSMS TEXT NOT NULL, actif TEXT NOT NULL, creePar TEXT NOT NULL, dateCreation TEXT NOT NULL,
        rappelAutorise TEXT NOT NULL, adresseDep TEXT NOT NULL, note2 TEXT NOT NULL,
        note3 TEXT NOT NULL, note4 TEXT NOT NULL, anniversaire TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS animals (
        idAnimal INTEGER PRIMARY KEY, idClient INTEGER NOT NULL, nomAnimal TEXT NOT NULL,
        idRace INTEGER NOT NULL, soinsTempsExtra REAL NOT NULL, tarifExtra TEXT NOT NULL,
        codeDifficulte TEXT NOT NULL, codeDegriffe TEXT NOT NULL, dateRappel TEXT NOT NULL,
        rappelAutorise TEXT NOT NULL, rappelAEnvoyer TEXT NOT NULL, toiletteurPref TEXT NOT NULL,
        note TEXT NOT NULL, actif TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS entries (
        idCaseHoraire INTEGER PRIMARY KEY, typeCase INTEGER NOT NULL, idToiletteur INTEGER NOT NULL,
        idClient INTEGER NOT NULL DEFAULT 0, idAnimal INTEGER NOT NULL DEFAULT 0,
        idSoins INTEGER NOT NULL DEFAULT 0, idStatut TEXT NOT NULL, dateJour TEXT NOT NULL,
        hreDebut REAL NOT NULL, hreFin REAL NOT NULL, couleur TEXT NOT NULL,
        descCouleur TEXT NOT NULL, descFr TEXT NOT NULL DEFAULT '', descSoins TEXT NOT NULL DEFAULT '',
        proprioPresent TEXT NOT NULL DEFAULT '0', noteRDV TEXT NOT NULL DEFAULT '',
        prixFinal TEXT NOT NULL DEFAULT '0.00', prixAvTx TEXT NOT NULL DEFAULT '0.00',
        tauxTPS TEXT NOT NULL DEFAULT '', tauxTVQ TEXT NOT NULL DEFAULT '',
        soinsTempsExtra REAL NOT NULL DEFAULT 0, tarifExtra TEXT NOT NULL DEFAULT '0.00'))",
    R"(CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS smsRequests (
        idSms INTEGER PRIMARY KEY, idCaseHoraire INTEGER NOT NULL, telCell TEXT NOT NULL,
        message TEXT NOT NULL, messageId TEXT NOT NULL, type TEXT NOT NULL,
        sentStatus TEXT NOT NULL, requestedOn TEXT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS entriesByGroomerDate ON entries(idToiletteur, dateJour, hreDebut)",
    "CREATE INDEX IF NOT EXISTS entriesByClientDate ON entries(idClient, dateJour)",
    "CREATE INDEX IF NOT EXISTS entriesByDate ON entries(dateJour)",
    "CREATE INDEX IF NOT EXISTS animalsByClient ON animals(idClient)",
    "CREATE INDEX IF NOT EXISTS breedsBySpecies ON breeds(idEspece)",
    "CREATE INDEX IF NOT EXISTS soinsBySpecies ON soins(idEspece)",
};

// Raised whenever a table changes: a store laid out for an older version is emptied, and the
// seed then fills it again.
constexpr int schemaVersion = 2;

bool dropEveryTable(SalonStore &store)
{
    QSqlQuery tables = store.run(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    if (!tables.isActive())
        return false;
    QStringList names;
    while (tables.next())
        names.append(tables.value(0).toString());
    for (const QString &name : names) {
        if (!store.exec(QStringLiteral("DROP TABLE \"%1\"").arg(name)))
            return false;
    }
    return true;
}

} // namespace

bool createSchema(SalonStore &store)
{
    const std::optional<QVariant> version = store.scalar(QStringLiteral("PRAGMA user_version"));
    if (!version)
        return false;
    if (version->toInt() != schemaVersion) {
        if (!dropEveryTable(store) ||
            !store.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)))
            return false;
    }
    for (const char *statement : statements) {
        if (!store.exec(QString::fromUtf8(statement)))
            return false;
    }
    return true;
}

} // namespace DevService
