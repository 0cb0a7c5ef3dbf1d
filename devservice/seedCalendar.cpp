#include "formInput.h"
#include "salonSeed.h"
#include "salonStore.h"
#include "seedCatalogue.h"
#include "seedRandom.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace DevService {

namespace {

constexpr int daysBack = 60;
constexpr int daysAhead = 60;
constexpr double opening = 8.0;
constexpr double closing = 17.0;
constexpr double lunchStart = 12.0;
constexpr double lunchEnd = 12.5;
constexpr double endOfDay = 23.0 + 59.0 / 60.0;
const QString tpsRate = QStringLiteral("0.05");
const QString tvqRate = QStringLiteral("0.09975");
constexpr double withTaxes = 1.0 + 0.05 + 0.09975;

struct BookableAnimal
{
    qint64 id;
    qint64 client;
    int species;
    QString breedSoins;
    double breedHours;
    double breedPrice;
    double ownHours;
    double ownPrice;
};

// A grooming service of the catalogue with the id that the seed gave it.
struct BookableSoins
{
    qint64 id;
    SeedCatalogue::Soins soins;
};

// One appointment as planned, before it is known to fit the day.
struct Booking
{
    const BookableAnimal *animal = nullptr;
    const BookableSoins *soins = nullptr;
    double start = 0;
    double end = 0;
    double price = 0;
};

struct Colour
{
    QString colour;
    QString name;
};

// What the calendar is made from, read back from the store.
struct Salon
{
    QList<BookableAnimal> animals;
    QList<BookableSoins> soins;
    QHash<QString, Colour> statusColours;
    QHash<int, Colour> slotColours;
    QHash<int, QString> slotLabels;
};

Salon readSalon(const SalonStore &store)
{
    Salon salon;
    QSqlQuery animals =
        store.run(QStringLiteral("SELECT a.idAnimal, a.idClient, r.idEspece, r.soins, "
                                 "r.tempsExtra, r.tarifExtra, a.soinsTempsExtra, "
                                 "a.tarifExtra FROM animals a JOIN breeds r ON r.idRace = a.idRace "
                                 "JOIN clients c ON c.idClient = a.idClient "
                                 "WHERE a.actif = '1' AND c.actif = '1' ORDER BY a.idAnimal"));
    while (animals.next()) {
        salon.animals.append({animals.value(0).toLongLong(), animals.value(1).toLongLong(),
                              animals.value(2).toInt(), animals.value(3).toString(),
                              animals.value(4).toDouble(), animals.value(5).toDouble(),
                              animals.value(6).toDouble(), animals.value(7).toDouble()});
    }
    // The grooming services were stored in the catalogue's order, numbered from 1.
    const QList<SeedCatalogue::Soins> &soins = SeedCatalogue::soins();
    for (qsizetype i = 0; i < soins.size(); ++i) {
        if (soins.at(i).inUse)
            salon.soins.append({i + 1, soins.at(i)});
    }
    for (const SeedCatalogue::Status &status : SeedCatalogue::statuses())
        salon.statusColours.insert(status.id, {status.colour, status.colourName});
    for (const SeedCatalogue::SlotKind &kind : SeedCatalogue::slotKinds()) {
        salon.slotColours.insert(kind.id, {kind.colour, kind.colourName});
        salon.slotLabels.insert(kind.id, kind.label);
    }
    return salon;
}

class CalendarSeeder
{
public:
    CalendarSeeder(SalonStore &store, SeedRandom &random)
        : m_store(store), m_random(random), m_salon(readSalon(store))
    {
    }

    bool seedGroomer(int groomer, const QList<int> &workDays);

private:
    bool seedDay(int groomer, int offset);
    bool addSlot(int groomer, QDate date, int kind, double start, double end,
                 const QString &note = {});
    std::optional<Booking> planAppointment(int groomer, double start);
    bool book(int groomer, int offset, QDate date, const Booking &booking);
    bool addMoneyEntry(int groomer, QDate date);
    QString statusFor(int offset, double start);

    SalonStore &m_store;
    SeedRandom &m_random;
    Salon m_salon;
};

// The kind of a vacation or day off of a groomer, by days from today.
std::optional<int> awayKind(int groomer, int offset)
{
    if ((groomer == 2 && offset >= 20 && offset <= 24) ||
        (groomer == 3 && offset >= -40 && offset <= -38))
        return -4;
    if ((groomer == 1 && offset == 10) || (groomer == 3 && offset == -15))
        return -5;
    return std::nullopt;
}

bool CalendarSeeder::seedGroomer(int groomer, const QList<int> &workDays)
{
    for (int offset = -daysBack; offset <= daysAhead; ++offset) {
        const QDate date = m_store.today().addDays(offset);
        if (!workDays.contains(date.dayOfWeek()))
            continue;
        if (const std::optional<int> away = awayKind(groomer, offset)) {
            if (!addSlot(groomer, date, *away, opening, closing))
                return false;
            continue;
        }
        if (!seedDay(groomer, offset))
            return false;
    }
    return true;
}

bool CalendarSeeder::seedDay(int groomer, int offset)
{
    const QDate date = m_store.today().addDays(offset);
    // Stretches of the day that appointments go around.
    QList<std::pair<double, double>> blocked;
    const auto block = [&](int kind, double start, double end, const QString &note = {}) {
        blocked.append({start, end});
        return addSlot(groomer, date, kind, start, end, note);
    };
    double dayEnd = closing;
    if (m_random.chance(30) && !block(-6, lunchStart, lunchEnd))
        return false;
    if (m_random.chance(4) &&
        !block(-3, 10.0, 11.0, QStringLiteral("Rendez-vous chez le dentiste")))
        return false;
    if (m_random.chance(3)) {
        dayEnd = 14.0;
        if (!addSlot(groomer, date, -7, dayEnd, closing,
                     QStringLiteral("Formation sur l'épilation")))
            return false;
    }
    if (m_random.chance(8) && !(addSlot(groomer, date, -1, 0.0, opening) &&
                                addSlot(groomer, date, -2, closing, endOfDay)))
        return false;
    if (m_random.chance(3) &&
        !addSlot(groomer, date, -99, 0.0, 1.0, m_random.pick(SeedCatalogue::dayNotes())))
        return false;
    if (offset < 0 && m_random.chance(25) && !addMoneyEntry(groomer, date))
        return false;

    // The further ahead, the emptier the day.
    const int fillPercent = offset <= 0 ? 95 : std::max(35, 95 - offset);
    static const QList<double> gaps = {0.0, 0.0, 0.0, 0.25, 0.5};
    double start = opening;
    for (;;) {
        start += m_random.pick(gaps);
        if (!m_random.chance(fillPercent))
            start += 1.0;
        if (start >= dayEnd)
            return true;
        const std::optional<Booking> booking = planAppointment(groomer, start);
        if (!booking)
            return true;
        const auto overlap =
            std::find_if(blocked.cbegin(), blocked.cend(), [&](const auto &stretch) {
                return start < stretch.second && booking->end > stretch.first;
            });
        if (overlap != blocked.cend()) {
            start = overlap->second;
            continue;
        }
        if (booking->end > dayEnd)
            return true;
        if (!book(groomer, offset, date, *booking))
            return false;
        start = booking->end;
    }
}

bool CalendarSeeder::addSlot(int groomer, QDate date, int kind, double start, double end,
                             const QString &note)
{
    const Colour colour = m_salon.slotColours.value(kind);
    return m_store.exec(
        QStringLiteral("INSERT INTO entries (typeCase, idToiletteur, dateJour, hreDebut, hreFin, "
                       "idStatut, couleur, descCouleur, descFr, noteRDV) "
                       "VALUES (?, ?, ?, ?, ?, '1', ?, ?, ?, ?)"),
        {kind, groomer, dateText(date), start, end, colour.colour, colour.name,
         m_salon.slotLabels.value(kind), note});
}

QString CalendarSeeder::statusFor(int offset, double start)
{
    const int roll = m_random.between(1, 100);
    if (offset < 0)
        return roll <= 6 ? QStringLiteral("99")
                         : (roll <= 10 ? QStringLiteral("4") : QStringLiteral("8"));
    if (offset == 0)
        return start < 11 ? QStringLiteral("8")
                          : (start < 14 ? QStringLiteral("7") : QStringLiteral("3"));
    if (roll <= 8)
        return QStringLiteral("99");
    if (offset <= 2)
        return roll <= 50 ? QStringLiteral("3")
                          : (roll <= 80 ? QStringLiteral("2") : QStringLiteral("5"));
    return roll <= 70 ? QStringLiteral("1")
                      : (roll <= 90 ? QStringLiteral("3") : QStringLiteral("2"));
}

std::optional<Booking> CalendarSeeder::planAppointment(int groomer, double start)
{
    const BookableAnimal &animal = m_random.pick(m_salon.animals);
    QList<const BookableSoins *> offered;
    for (const BookableSoins &bookable : m_salon.soins) {
        const SeedCatalogue::Soins &soins = bookable.soins;
        if (soins.species == animal.species &&
            soins.groomers.split(QLatin1Char(',')).contains(QString::number(groomer)) &&
            (soins.allBreeds ||
             animal.breedSoins.contains(QLatin1Char('[') + soins.code + QLatin1Char(']'))))
            offered.append(&bookable);
    }
    if (offered.isEmpty())
        return std::nullopt;
    const BookableSoins &bookable = *m_random.pick(offered);
    const SeedCatalogue::Soins &soins = bookable.soins;
    const double hours =
        soins.absoluteTime ? soins.hours : soins.hours + animal.breedHours + animal.ownHours;
    const double price =
        soins.absolutePrice ? soins.price : soins.price + animal.breedPrice + animal.ownPrice;
    return Booking{&animal, &bookable, start, start + std::ceil(hours * 4.0) / 4.0, price};
}

bool CalendarSeeder::book(int groomer, int offset, QDate date, const Booking &booking)
{
    const QString status = statusFor(offset, booking.start);
    const Colour colour = m_salon.statusColours.value(status);
    const QString note =
        m_random.chance(10) ? m_random.pick(SeedCatalogue::appointmentNotes()) : QString();
    const bool ownerStays = m_random.chance(10);
    return m_store.exec(
        QStringLiteral(
            "INSERT INTO entries (typeCase, idToiletteur, idClient, idAnimal, idSoins, idStatut, "
            "dateJour, "
            "hreDebut, hreFin, couleur, descCouleur, proprioPresent, noteRDV, prixFinal, prixAvTx, "
            "tauxTPS, tauxTVQ, soinsTempsExtra, tarifExtra) "
            "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {groomer, booking.animal->client, booking.animal->id, booking.soins->id, status,
         dateText(date), booking.start, booking.end, colour.colour, colour.name,
         ownerStays ? QStringLiteral("1") : QStringLiteral("0"), note, moneyText(booking.price),
         moneyText(booking.price * withTaxes), tpsRate, tvqRate, booking.animal->ownHours,
         moneyText(booking.animal->ownPrice)});
}

// A sale of products at the counter, now and then an expense.
bool CalendarSeeder::addMoneyEntry(int groomer, QDate date)
{
    const bool expense = m_random.chance(20);
    const int dollars = m_random.between(12, 60);
    const double amount = dollars + (m_random.chance(50) ? 0.99 : 0.0);
    const double signedAmount = expense ? -amount : amount;
    return m_store.exec(
        QStringLiteral("INSERT INTO entries (typeCase, idToiletteur, idStatut, dateJour, hreDebut, "
                       "hreFin, couleur, "
                       "descCouleur, descFr, descSoins, prixFinal, prixAvTx, tauxTPS, tauxTVQ) "
                       "VALUES (0, ?, '1', ?, 16.5, 16.75, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {groomer, dateText(date), expense ? QStringLiteral("#92ca2c") : QStringLiteral("#ca2c92"),
         expense ? QStringLiteral("vert") : QStringLiteral("rose"),
         expense ? QStringLiteral("Dépense") : QStringLiteral("Vente"),
         expense ? QStringLiteral("Achat de fournitures") : QStringLiteral("Vente de produits"),
         moneyText(signedAmount), moneyText(signedAmount * withTaxes), tpsRate, tvqRate});
}

} // namespace

bool seedCalendar(SalonStore &store, SeedRandom &random)
{
    CalendarSeeder seeder(store, random);
    const QList<SeedCatalogue::Groomer> &groomers = SeedCatalogue::groomers();
    for (qsizetype i = 0; i < groomers.size(); ++i) {
        if (!seeder.seedGroomer(static_cast<int>(i + 1), groomers.at(i).workDays))
            return false;
    }
    return true;
}

} // namespace DevService
