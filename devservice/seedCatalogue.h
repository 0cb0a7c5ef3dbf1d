#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The fixed part of the demo salon: who works there, what it sells, and the words its
// clients and animals are named with.
namespace DevService::SeedCatalogue {

struct Groomer
{
    QString prenom;
    QString nom;
    QString code;
    QList<int> workDays; // 1 Monday ... 7 Sunday
};

struct Status
{
    QString id;
    QString name;
    QString colour;
    QString colourName;
};

struct SlotKind
{
    int id;
    QString label;
    QString colour;
    QString colourName;
};

struct Size
{
    QString label;
    QString code;
    int species; // 1 dog, 2 cat
    double hours;
    double price;
};

struct Breed
{
    Breed(const QString &frenchName, const QString &englishName, int sizeNumber, bool heavy,
          const QString &soinsCodes = {}, bool inUse = true)
        : french(frenchName), english(englishName), size(sizeNumber), heavyCoat(heavy),
          soins(soinsCodes), active(inUse)
    {
    }

    QString french;
    QString english;
    int size;       // position in sizes(), from 1
    bool heavyCoat; // takes longer and costs more than its size alone
    QString soins;  // the codes of the grooming services made for this breed, each in brackets
    bool active;
};

struct Soins
{
    Soins(const QString &soinsCode, const QString &text, int speciesId, double time, double amount,
          bool timeIsWhole = false, bool priceIsWhole = false, bool everyBreed = true,
          bool used = true, const QString &groomerIds = QStringLiteral("1,2,3"))
        : code(soinsCode), description(text), species(speciesId), hours(time), price(amount),
          absoluteTime(timeIsWhole), absolutePrice(priceIsWhole), allBreeds(everyBreed),
          inUse(used), groomers(groomerIds)
    {
    }

    QString code;
    QString description;
    int species;
    double hours;
    double price;
    bool absoluteTime;
    bool absolutePrice;
    bool allBreeds;
    bool inUse;
    QString groomers;
};

[[nodiscard]] const QList<Groomer> &groomers();
[[nodiscard]] const QList<Status> &statuses();
[[nodiscard]] const QList<SlotKind> &slotKinds();
[[nodiscard]] const QStringList &speciesNames();
[[nodiscard]] const QList<Size> &sizes();
[[nodiscard]] const QList<Breed> &breeds();
[[nodiscard]] const QList<Soins> &soins();
[[nodiscard]] const QList<std::pair<QString, QString>> &settings();

[[nodiscard]] const QStringList &firstNames();
[[nodiscard]] const QStringList &lastNames();
[[nodiscard]] const QStringList &streets();
[[nodiscard]] const QStringList &towns();
[[nodiscard]] const QStringList &animalNames();
[[nodiscard]] const QStringList &clientNotes();
[[nodiscard]] const QStringList &animalNotes();
[[nodiscard]] const QStringList &appointmentNotes();
[[nodiscard]] const QStringList &dayNotes();

} // namespace DevService::SeedCatalogue
