#include "formInput.h"
#include "salonSeed.h"
#include "salonStore.h"
#include "seedCatalogue.h"
#include "sessions.h"

namespace DevService {

namespace {

bool seedStaff(SalonStore &store)
{
    const QList<SeedCatalogue::Groomer> &groomers = SeedCatalogue::groomers();
    for (qsizetype i = 0; i < groomers.size(); ++i) {
        const SeedCatalogue::Groomer &groomer = groomers.at(i);
        // The first groomer runs the salon and holds the demo login; the second logs in as a
        // plain groomer; the others have no login.
        const std::optional<SeedLogin> login = i == 0   ? std::optional(seedDemoLogin())
                                               : i == 1 ? std::optional(seedGroomerLogin())
                                                        : std::nullopt;
        const QString salt = login ? newPasswordSalt() : QString();
        if (!store.exec(
                QStringLiteral(
                    "INSERT INTO groomers (idToiletteur, prenom, nom, code, email, "
                    "passwordSalt, passwordHash, typeCompte) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {i + 1, groomer.prenom, groomer.nom, groomer.code,
                 login ? QVariant(login->email) : QVariant(), login ? QVariant(salt) : QVariant(),
                 login ? QVariant(passwordHash(salt, login->password)) : QVariant(),
                 i == 0 ? QStringLiteral("admin") : QStringLiteral("toiletteur")}))
            return false;
    }
    return true;
}

bool seedKinds(SalonStore &store)
{
    int order = 0;
    for (const SeedCatalogue::Status &status : SeedCatalogue::statuses()) {
        if (!store.exec(QStringLiteral(
                            "INSERT INTO statuses (idStatut, statut, couleur, descCouleur, ordre) "
                            "VALUES (?, ?, ?, ?, ?)"),
                        {status.id, status.name, status.colour, status.colourName, ++order}))
            return false;
    }
    order = 0;
    for (const SeedCatalogue::SlotKind &kind : SeedCatalogue::slotKinds()) {
        if (!store.exec(
                QStringLiteral(
                    "INSERT INTO slotKinds (idTypeCase, label, couleur, descCouleur, ordre) "
                    "VALUES (?, ?, ?, ?, ?)"),
                {kind.id, kind.label, kind.colour, kind.colourName, ++order}))
            return false;
    }
    return true;
}

bool seedAnimalKinds(SalonStore &store)
{
    const QStringList &species = SeedCatalogue::speciesNames();
    for (qsizetype i = 0; i < species.size(); ++i) {
        if (!store.exec(QStringLiteral("INSERT INTO species (idEspece, nomEspece) VALUES (?, ?)"),
                        {i + 1, species.at(i)}))
            return false;
    }
    const QList<SeedCatalogue::Size> &sizes = SeedCatalogue::sizes();
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const SeedCatalogue::Size &size = sizes.at(i);
        if (!store.exec(QStringLiteral("INSERT INTO sizes (idTaille, taille, codeTaille, idEspece) "
                                       "VALUES (?, ?, ?, ?)"),
                        {i + 1, size.label, size.code, size.species}))
            return false;
    }
    for (const SeedCatalogue::Breed &breed : SeedCatalogue::breeds()) {
        const SeedCatalogue::Size &size = sizes.at(breed.size - 1);
        const double hours = size.hours + (breed.heavyCoat ? 0.25 : 0.0);
        const double price = size.price + (breed.heavyCoat ? 5.0 : 0.0);
        if (!store.exec(
                QStringLiteral(
                    "INSERT INTO breeds (idEspece, idTaille, nomRaceFr, nomRaceEn, "
                    "tempsExtra, tarifExtra, actif, soins) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {size.species, breed.size, breed.french, breed.english, hours, moneyText(price),
                 breed.active ? QStringLiteral("1") : QStringLiteral("0"), breed.soins}))
            return false;
    }
    return true;
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool seedSoins(SalonStore &store)
{
    for (const SeedCatalogue::Soins &soins : SeedCatalogue::soins()) {
        if (!store.exec(
                QStringLiteral("INSERT INTO soins (codeSoins, codeDisplay, soinsTempsExtra, "
                               "tarifExtra, idEspece, toiletteurs, descSoins, descSoinsWeb, "
                               "nonUtilise, tarifAbsolu, tempsAbsolu, dispoWeb, allRaces) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {soins.code, soins.code, soins.hours, moneyText(soins.price), soins.species,
                 soins.groomers, soins.description, soins.description, flag(!soins.inUse),
                 flag(soins.absolutePrice), flag(soins.absoluteTime), flag(soins.inUse),
                 flag(soins.allBreeds)}))
            return false;
    }
    for (const auto &[name, value] : SeedCatalogue::settings()) {
        if (!store.exec(QStringLiteral("INSERT INTO settings (name, value) VALUES (?, ?)"),
                        {name, value}))
            return false;
    }
    return true;
}

} // namespace

bool seedReference(SalonStore &store)
{
    return seedStaff(store) && seedKinds(store) && seedAnimalKinds(store) && seedSoins(store);
}

} // namespace DevService
