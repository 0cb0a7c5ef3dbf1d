#include "formInput.h"
#include "salonSeed.h"
#include "salonStore.h"
#include "seedCatalogue.h"
#include "seedRandom.h"
#include "textFolding.h"

#include <QSet>

namespace DevService {

namespace {

constexpr int clientCount = 200;

// Ten digits in Québec City's area codes, never twice the same.
QString newPhone(SeedRandom &random, QSet<QString> &taken)
{
    static const QList<QString> areaCodes = {QStringLiteral("418"), QStringLiteral("418"),
                                             QStringLiteral("581"), QStringLiteral("367")};
    for (;;) {
        const QString area = random.pick(areaCodes);
        const int exchange = random.between(200, 999);
        const int line = random.between(0, 9999);
        const QString phone = area + QString::number(exchange) +
                              QStringLiteral("%1").arg(line, 4, 10, QLatin1Char('0'));
        if (!taken.contains(phone)) {
            taken.insert(phone);
            return phone;
        }
    }
}

QString emailOf(const QString &first, const QString &last, SeedRandom &random)
{
    static const QList<QString> domains = {QStringLiteral("exemple.ca"),
                                           QStringLiteral("courriel.example"),
                                           QStringLiteral("exemple.com")};
    QString local = foldForSearch(first) + QLatin1Char('.') + foldForSearch(last);
    local.remove(QLatin1Char('\'')).remove(QLatin1Char(' '));
    return local + QLatin1Char('@') + random.pick(domains);
}

QString maybe(SeedRandom &random, int percent, const QString &text)
{
    return random.chance(percent) ? text : QString();
}

std::optional<qint64> seedClient(SalonStore &store, SeedRandom &random, QSet<QString> &phones)
{
    const QDate today = store.today();
    const QString first = random.pick(SeedCatalogue::firstNames());
    const QString last = random.pick(SeedCatalogue::lastNames());
    QString home = maybe(random, 70, newPhone(random, phones));
    const QString cell = maybe(random, 85, newPhone(random, phones));
    if (home.isEmpty() && cell.isEmpty())
        home = newPhone(random, phones);
    const int number = random.between(10, 4999);
    const QString street = random.pick(SeedCatalogue::streets());
    const QString town = random.pick(SeedCatalogue::towns());
    const QString address = QStringLiteral("%1, %2, %3").arg(number).arg(street, town);
    const int year = random.between(1950, 2004);
    const int month = random.between(1, 12);
    const QDate birthday(year, month, random.between(1, 28));
    return store.insert(
        QStringLiteral(
            "INSERT INTO clients (prenomClient, nomClient, telMaison, telCell, note, courriel, "
            "codeSMS, actif, creePar, dateCreation, rappelAutorise, adresseDep, note2, note3, "
            "note4, "
            "anniversaire) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {first, last, home, cell, maybe(random, 20, random.pick(SeedCatalogue::clientNotes())),
         maybe(random, 60, emailOf(first, last, random)),
         cell.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"),
         random.chance(95) ? QStringLiteral("1") : QStringLiteral("0"),
         QString::number(random.between(1, 3)), dateText(today.addDays(-random.between(30, 2000))),
         random.chance(90) ? QStringLiteral("1") : QStringLiteral("0"), maybe(random, 80, address),
         maybe(random, 10, random.pick(SeedCatalogue::clientNotes())), QString(), QString(),
         maybe(random, 30, dateText(birthday))});
}

struct BreedChoice
{
    qint64 id;
    int species;
};

QList<BreedChoice> activeBreeds(const SalonStore &store)
{
    QList<BreedChoice> breeds;
    QSqlQuery query = store.run(
        QStringLiteral("SELECT idRace, idEspece FROM breeds WHERE actif = '1' ORDER BY idRace"));
    while (query.next())
        breeds.append({query.value(0).toLongLong(), query.value(1).toInt()});
    return breeds;
}

bool seedAnimal(SalonStore &store, SeedRandom &random, qint64 client, const QString &name,
                const QList<BreedChoice> &breeds)
{
    const int species = random.chance(78) ? 1 : 2;
    QList<qint64> ofSpecies;
    for (const BreedChoice &breed : breeds) {
        if (breed.species == species)
            ofSpecies.append(breed.id);
    }
    // A few animals wait for the reminder of their next grooming, around today.
    const bool reminderDue = random.chance(12);
    const int reminderIn = reminderDue ? random.between(-10, 30) : random.between(-20, 120);
    static const QList<QString> extraPrices = {QStringLiteral("0.00"), QStringLiteral("0.00"),
                                               QStringLiteral("0.00"), QStringLiteral("5.00"),
                                               QStringLiteral("10.00")};
    static const QList<double> extraHours = {0.0, 0.0, 0.0, 0.0, 0.25, 0.5};
    return store.exec(
        QStringLiteral(
            "INSERT INTO animals (idClient, nomAnimal, idRace, soinsTempsExtra, tarifExtra, "
            "codeDifficulte, codeDegriffe, dateRappel, rappelAutorise, rappelAEnvoyer, "
            "toiletteurPref, note, actif) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {client, name, random.pick(ofSpecies), random.pick(extraHours), random.pick(extraPrices),
         maybe(random, 20, QString::number(random.between(1, 3))),
         maybe(random, 15, QStringLiteral("1")), dateText(store.today().addDays(reminderIn)),
         reminderDue || random.chance(85) ? QStringLiteral("1") : QStringLiteral("0"),
         reminderDue ? QStringLiteral("1") : QStringLiteral("0"),
         QString::number(random.between(1, 3)),
         maybe(random, 25, random.pick(SeedCatalogue::animalNotes())),
         random.chance(96) ? QStringLiteral("1") : QStringLiteral("0")});
}

} // namespace

bool seedPeople(SalonStore &store, SeedRandom &random)
{
    const QList<BreedChoice> breeds = activeBreeds(store);
    QSet<QString> phones;
    for (int i = 0; i < clientCount; ++i) {
        const std::optional<qint64> client = seedClient(store, random, phones);
        if (!client)
            return false;
        const int animals = random.chance(60) ? 1 : (random.chance(75) ? 2 : 3);
        QStringList names;
        while (names.size() < animals) {
            const QString name = random.pick(SeedCatalogue::animalNames());
            if (!names.contains(name))
                names.append(name);
        }
        for (const QString &name : names) {
            if (!seedAnimal(store, random, *client, name, breeds))
                return false;
        }
    }
    return true;
}

} // namespace DevService
