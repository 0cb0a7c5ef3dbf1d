#include "recordPageTesting.h"

#include <core/clock.h>
#include <core/utils.h>
#include <net/endpoints.h>
#include <recordPages/animalPage.h>
#include <ui/pickerRequest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using Page = OpenedRecordPage<AnimalPageState>;
using Field = AnimalPageState::Field;
using Box = AnimalPageState::Box;

// The animal record against the stand-in salon: the new and loaded forms, the breed field with
// its folded matching, the totals, the reminder date, the save with its fields and answers, the
// leave rules, and an animal created and then edited through the screen.
class TestAnimalPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newAnimalOpensWithDefaults();
    void totalsFollowTheBreedAndTheExtras_data();
    void totalsFollowTheBreedAndTheExtras();
    void loadedRecordShowsItsOwnTotals();
    void textTypedBeforeTheLoadIsReplaced();
    void recordWithMissingTexts_data();
    void recordWithMissingTexts();
    void reminderDateIsSavedAsShown_data();
    void reminderDateIsSavedAsShown();
    void typedBreedResolvesToItsName_data();
    void typedBreedResolvesToItsName();
    void unknownBreedIsRefused();
    void refusedBreedIsRefusedEachTimeTheFieldIsLeft();
    void clearedBreedZeroesTheTotals();
    void submitCompletesTheBreed();
    void reminderDateNeedsBothBoxes();
    void saveSendsTheFieldsInOrder();
    void saveAnswers_data();
    void saveAnswers();
    void failedSaveKeepsTheEdits();
    void failedBreedListRefusesEverySave();
    void unknownAnimalIsSavedAsANewOne();
    void leaveRules();
    void animalCreatedThenEdited();
};

namespace {

const QDateTime now(QDate(2024, 3, 12), QTime(10, 30));

QJsonObject race(const QString &id, const QString &name, const QString &tempsExtra,
                 const QString &tarifExtra)
{
    return {{u"idRace"_s, id},      {u"idEspece"_s, u"1"_s},       {u"nomEspece"_s, u"Chien"_s},
            {u"nomRaceFr"_s, name}, {u"tempsExtra"_s, tempsExtra}, {u"tarifExtra"_s, tarifExtra}};
}

QByteArray listOf(const QList<QJsonObject> &records)
{
    QJsonArray array;
    for (const QJsonObject &record : records)
        array.append(record);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QByteArray breeds()
{
    return listOf({race(u"31"_s, u"Bichon maltais"_s, u"0.5"_s, u"10"_s),
                   race(u"32"_s, u"Bichon frisé"_s, u"0.25"_s, u"7.5"_s),
                   race(u"33"_s, u"Épagneul breton"_s, u"0.25"_s, u"10"_s)});
}

// A record of "getAnimalById.php", with the values given over the usual ones.
QByteArray animalRecord(const QJsonObject &over = {})
{
    QJsonObject record{{u"idAnimal"_s, u"7"_s},
                       {u"idClient"_s, u"3"_s},
                       {u"nomAnimal"_s, u"Filou"_s},
                       {u"idRace"_s, u"33"_s},
                       {u"nomRace"_s, u"Épagneul breton"_s},
                       {u"soinsTempsExtra"_s, u"0.25"_s},
                       {u"tarifExtra"_s, u"5"_s},
                       {u"tempsEstime"_s, u"1.5"_s},
                       {u"tarifEstime"_s, u"35.5"_s},
                       {u"note"_s, u"Mord un peu"_s},
                       {u"dateRappel"_s, u"2024-06-01 00:00:00"_s},
                       {u"rappelAutorise"_s, u"1"_s},
                       {u"rappelAEnvoyer"_s, u"0"_s},
                       {u"actif"_s, u"0"_s}};
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it->isNull())
            record.remove(it.key());
        else
            record.insert(it.key(), *it);
    }
    return listOf({record});
}

// The user types in the breed field and leaves it.
void typeBreed(AnimalPageState &animal, const QString &text)
{
    AutocompleteField &field = *animal.controllerRace();
    field.setFocused(true);
    field.edit(text);
    field.setFocused(false);
}

// The user types in an amount field and leaves it.
void typeAmount(AnimalPageState &animal, Field field, const QString &text)
{
    animal.focusChanged(field, true);
    animal.typeText(field, text);
    animal.focusChanged(field, false);
}

// A new animal of the client, with the scripted breeds loaded.
AnimalPageState *openNew(Page &page)
{
    page.script(Endpoint::getRace, breeds());
    AnimalPageState *animal = page.open(u"0"_s, u"3"_s, page.key);
    [&] { QTRY_COMPARE(animal->listRaceInfo().size(), 3); }();
    return animal;
}

// The id of the client's animal of that name, asked of the salon directly.
QString idOfAnimal(Page &page, const QString &idClient, const QString &name)
{
    const DevService::ServiceAnswer answer = page.service.answer(
        Endpoint::getAnimalFromClientV1,
        {{u"license"_s, page.key}, {u"idClient"_s, idClient}, {u"addNew"_s, u"0"_s}});
    for (const QJsonValue &value : QJsonDocument::fromJson(answer.body).array()) {
        if (value[u"nomAnimal"_s].toString() == name)
            return value[u"idAnimal"_s].toString();
    }
    return {};
}

// The id of a seeded client, asked of the salon directly.
QString someClient(Page &page)
{
    const DevService::ServiceAnswer answer = page.service.answer(
        Endpoint::searchClient, {{u"license"_s, page.key}, {u"search"_s, u""_s}});
    return QJsonDocument::fromJson(answer.body).array().first()[u"idClient"_s].toString();
}

} // namespace

void TestAnimalPage::init()
{
    Clock::setForTesting(now);
}

void TestAnimalPage::cleanup()
{
    Clock::setForTesting({});
}

void TestAnimalPage::newAnimalOpensWithDefaults()
{
    Page page;
    AnimalPageState *animal = openNew(page);
    QCOMPARE(animal->pageTitle(), u"Nouvel animal              "_s);
    QCOMPARE(animal->pageTitle().size(), 27);
    QCOMPARE(animal->controllerMinutesExtra(), u"0"_s);
    QCOMPARE(animal->controllerTarifExtra(), u"0.00"_s);
    QCOMPARE(animal->controllerNomAnimal(), QString());
    QCOMPARE(animal->controllerDateRappel(), u"2024-03-12"_s);
    QCOMPARE(animal->controllerRace()->text(), QString());
    QCOMPARE(animal->controllerTotalPrix(), QString());
    QCOMPARE(animal->controllerTotalDuree(), QString());
    QVERIFY(!animal->isInactif() && !animal->rappelAutorise() && !animal->rappelAEnvoyer());
    QCOMPARE(page.formsTo(Endpoint::getRace), (QList<DevService::FormFields>{{}}));
    QCOMPARE(page.countOf(Endpoint::getAnimalById), 0);
    QVERIFY(page.allCarryTheKey());

    // Every breed is offered as soon as the empty field has focus.
    animal->controllerRace()->setFocused(true);
    QCOMPARE(animal->controllerRace()->suggestions()->count(), 3);

    animal->saveFiche();
    QVERIFY(page.closed);
    QCOMPARE(page.result, u"cancel"_s);
    QCOMPARE(page.countOf(Endpoint::updateAnimal_V1), 0);
}

void TestAnimalPage::totalsFollowTheBreedAndTheExtras_data()
{
    QTest::addColumn<QString>("breed");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("tarif");
    QTest::addColumn<QString>("minutesShown");
    QTest::addColumn<QString>("tarifShown");
    QTest::addColumn<QString>("totalDuree");
    QTest::addColumn<QString>("totalPrix");

    QTest::newRow("15 min + 0.5 h") << u"Bichon maltais"_s << u"15"_s << u"5"_s << u"15"_s
                                    << u"5.00"_s << u"45"_s << u"15.00"_s;
    // 34.999… minutes: rounded, never truncated.
    QTest::newRow("20 min + 0.25 h") << u"Bichon frisé"_s << u"20"_s << u"2,5"_s << u"20"_s
                                     << u"2.50"_s << u"35"_s << u"10.00"_s;
    QTest::newRow("minutes cleared") << u"Bichon maltais"_s << u""_s << u"0.125"_s << u"0"_s
                                     << u"0.13"_s << u"30"_s << u"10.13"_s;
    QTest::newRow("decimal minutes") << u"Bichon maltais"_s << u"12.5"_s << u"abc"_s << u"13"_s
                                     << u"0.00"_s << u"43"_s << u"10.00"_s;
}

void TestAnimalPage::totalsFollowTheBreedAndTheExtras()
{
    QFETCH(QString, breed);
    QFETCH(QString, minutes);
    QFETCH(QString, tarif);
    QFETCH(QString, minutesShown);
    QFETCH(QString, tarifShown);
    QFETCH(QString, totalDuree);
    QFETCH(QString, totalPrix);

    Page page;
    AnimalPageState *animal = openNew(page);
    typeBreed(*animal, breed);
    typeAmount(*animal, Field::MinutesExtra, minutes);
    typeAmount(*animal, Field::TarifExtra, tarif);
    QCOMPARE(animal->controllerMinutesExtra(), minutesShown);
    QCOMPARE(animal->controllerTarifExtra(), tarifShown);
    QCOMPARE(animal->controllerTotalDuree(), totalDuree);
    QCOMPARE(animal->controllerTotalPrix(), totalPrix);
}

void TestAnimalPage::loadedRecordShowsItsOwnTotals()
{
    Page page;
    page.script(Endpoint::getRace, breeds());
    page.script(Endpoint::getAnimalById, animalRecord());
    AnimalPageState *animal = page.open(u"7"_s, u"3"_s, page.key);
    QCOMPARE(animal->pageTitle(), u"Modif. animal               "_s);
    QCOMPARE(animal->pageTitle().size(), 28);
    QTRY_COMPARE(animal->controllerNomAnimal(), u"Filou"_s);
    QCOMPARE(page.formsTo(Endpoint::getAnimalById),
             (QList<DevService::FormFields>{{{u"idAnimal"_s, u"7"_s}}}));
    QCOMPARE(animal->controllerTotalPrix(), u"40.50"_s);
    QCOMPARE(animal->controllerTarifExtra(), u"5.00"_s);
    QCOMPARE(animal->controllerTotalDuree(), u"105"_s);
    QCOMPARE(animal->controllerMinutesExtra(), u"15"_s);
    QCOMPARE(animal->controllerRace()->text(), u"Épagneul breton"_s);
    QCOMPARE(animal->controllerNoteAnimal(), u"Mord un peu"_s);
    QCOMPARE(animal->controllerDateRappel(), u"2024-06-01"_s);
    QVERIFY(animal->isInactif());
    QVERIFY(animal->rappelAutorise());
    QVERIFY(!animal->rappelAEnvoyer());
    QVERIFY(!animal->isModified());
    QCOMPARE(animal->idAnimal(), u"7"_s);
}

void TestAnimalPage::textTypedBeforeTheLoadIsReplaced()
{
    Page page;
    page.script(Endpoint::getAnimalById, animalRecord(), 200, Delivery::Held);
    AnimalPageState *animal = page.open(u"7"_s, u"3"_s, page.key);
    animal->typeText(Field::NomAnimal, u"Rex"_s);
    animal->setBox(Box::RappelAEnvoyer, true);
    QVERIFY(animal->isModified());
    QVERIFY(page.releaseHeld());
    QTRY_COMPARE(animal->controllerNomAnimal(), u"Filou"_s);
    QVERIFY(!animal->rappelAEnvoyer());
    QVERIFY(!animal->isModified());
    animal->onLeavePage();
    QVERIFY(page.closed);
    QCOMPARE(page.result, std::nullopt);
}

void TestAnimalPage::recordWithMissingTexts_data()
{
    QTest::addColumn<QJsonObject>("over");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("tarif");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("totalPrix");
    QTest::addColumn<QString>("totalDuree");

    const QJsonValue absent(QJsonValue::Null);
    QTest::newRow("no reminder date") << QJsonObject{{u"dateRappel"_s, absent}} << u"2024-03-12"_s
                                      << u"5.00"_s << u"15"_s << u"40.50"_s << u"105"_s;
    QTest::newRow("empty reminder date") << QJsonObject{{u"dateRappel"_s, u""_s}} << u"2024-03-12"_s
                                         << u"5.00"_s << u"15"_s << u"40.50"_s << u"105"_s;
    // A date that does not read is shown as no date, never as today's.
    QTest::newRow("short reminder date") << QJsonObject{{u"dateRappel"_s, u"2024-6"_s}} << u""_s
                                         << u"5.00"_s << u"15"_s << u"40.50"_s << u"105"_s;
    QTest::newRow("reminder date in words")
        << QJsonObject{{u"dateRappel"_s, u"printemps"_s}} << u""_s << u"5.00"_s << u"15"_s
        << u"40.50"_s << u"105"_s;
    QTest::newRow("no extras") << QJsonObject{{u"tarifExtra"_s, absent},
                                              {u"soinsTempsExtra"_s, absent}}
                               << u"2024-06-01"_s << u"0.00"_s << u"0"_s << u"35.50"_s << u"90"_s;
    QTest::newRow("no estimates") << QJsonObject{{u"tarifEstime"_s, absent},
                                                 {u"tempsEstime"_s, u"n/a"_s}}
                                  << u"2024-06-01"_s << u"5.00"_s << u"15"_s << u"5.00"_s
                                  << u"15"_s;
}

void TestAnimalPage::recordWithMissingTexts()
{
    QFETCH(QJsonObject, over);
    QFETCH(QString, date);
    QFETCH(QString, tarif);
    QFETCH(QString, minutes);
    QFETCH(QString, totalPrix);
    QFETCH(QString, totalDuree);

    Page page;
    page.script(Endpoint::getAnimalById, animalRecord(over));
    AnimalPageState *animal = page.open(u"7"_s, u"3"_s, page.key);
    QTRY_COMPARE(animal->controllerNomAnimal(), u"Filou"_s);
    QCOMPARE(animal->controllerDateRappel(), date);
    QCOMPARE(animal->controllerTarifExtra(), tarif);
    QCOMPARE(animal->controllerMinutesExtra(), minutes);
    QCOMPARE(animal->controllerTotalPrix(), totalPrix);
    QCOMPARE(animal->controllerTotalDuree(), totalDuree);
}

void TestAnimalPage::reminderDateIsSavedAsShown_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("sent");

    QTest::newRow("a date with its time") << u"2024-06-01 00:00:00"_s << u"2024-06-01"_s;
    QTest::newRow("a date that does not read") << u"2024-6"_s << u""_s;
}

void TestAnimalPage::reminderDateIsSavedAsShown()
{
    QFETCH(QString, loaded);
    QFETCH(QString, sent);

    Page page;
    page.script(Endpoint::getRace, breeds());
    page.script(Endpoint::getAnimalById, animalRecord({{u"dateRappel"_s, loaded}}));
    page.script(Endpoint::updateAnimal_V1, "succes");
    AnimalPageState *animal = page.open(u"7"_s, u"3"_s, page.key);
    QTRY_COMPARE(animal->controllerNomAnimal(), u"Filou"_s);
    QTRY_COMPARE(animal->listRaceInfo().size(), 3);
    animal->typeText(Field::NoteAnimal, u"mord"_s);
    animal->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(valueOf(page.formsTo(Endpoint::updateAnimal_V1).value(0), "dateRappel"), sent);
}

void TestAnimalPage::typedBreedResolvesToItsName_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("idRace");

    QTest::newRow("lower case, no accents")
        << breeds() << u"epagneul breton"_s << u"Épagneul breton"_s << u"33"_s;
    QTest::newRow("upper case") << breeds() << u"BICHON FRISE"_s << u"Bichon frisé"_s << u"32"_s;
    QTest::newRow("part of a name, first in list order")
        << breeds() << u"bichon"_s << u"Bichon maltais"_s << u"31"_s;
    QTest::newRow("accented part") << breeds() << u"frisé"_s << u"Bichon frisé"_s << u"32"_s;
    // Two breeds that fold to one name: the exact name wins, else the first in list order.
    const QByteArray twins = listOf({race(u"41"_s, u"Epagneul"_s, u"0.5"_s, u"10"_s),
                                     race(u"42"_s, u"Épagneul"_s, u"0.25"_s, u"10"_s)});
    QTest::newRow("twins, exact") << twins << u"Épagneul"_s << u"Épagneul"_s << u"42"_s;
    QTest::newRow("twins, folded") << twins << u"EPAGNEUL"_s << u"Epagneul"_s << u"41"_s;
}

void TestAnimalPage::typedBreedResolvesToItsName()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, idRace);

    Page page;
    page.script(Endpoint::getRace, list);
    page.script(Endpoint::updateAnimal_V1, "succes");
    AnimalPageState *animal = page.open(u"0"_s, u"3"_s, page.key);
    QTRY_VERIFY(!animal->listRaceInfo().isEmpty());
    typeBreed(*animal, typed);
    QCOMPARE(animal->controllerRace()->text(), shown);
    QVERIFY(animal->isModified());
    QCOMPARE(page.ui().dialog(), nullptr);
    const RaceInfo chosen = *findInRaceInfoList(animal->listRaceInfo(), idRace);
    QCOMPARE(animal->controllerTotalDuree(),
             Utils::getIntFormat(Utils::shortestText(*Utils::strToDouble(chosen.tempsExtra) * 60)));

    animal->typeText(Field::NomAnimal, u"Filou"_s);
    animal->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(valueOf(page.formsTo(Endpoint::updateAnimal_V1).value(0), "idRace"), idRace);
}

void TestAnimalPage::unknownBreedIsRefused()
{
    Page page;
    AnimalPageState *animal = openNew(page);
    typeBreed(*animal, u"Bichon maltais"_s);
    QCOMPARE(animal->controllerTotalDuree(), u"30"_s);
    QSignalSpy focusBack(animal->controllerRace(), &AutocompleteField::focusRequested);

    typeBreed(*animal, u"Caniche"_s);
    QVERIFY(page.ui().dialog());
    QCOMPARE(page.ui().dialog()->title(), QString());
    QCOMPARE(page.ui().dialog()->message(), u"Race inexistante"_s);
    QCOMPARE(page.ui().dialog()->buttons(), QStringList{u"fermer"_s});
    // The totals keep their values.
    QCOMPARE(animal->controllerTotalDuree(), u"30"_s);
    // The alert takes the focus from the field, which commits again without a second alert.
    animal->controllerRace()->setFocused(true);
    animal->controllerRace()->setFocused(false);
    QCOMPARE(page.ui().openDialogCount(), 1);
    QCOMPARE(focusBack.count(), 0);
    QVERIFY(page.choose(u"fermer"_s));
    QCOMPARE(focusBack.count(), 1);
    // The keyboard's action key refuses it again; another name is refused on leaving too.
    animal->controllerRace()->submit();
    QVERIFY(page.choose(u"fermer"_s));
    typeBreed(*animal, u"Caniches"_s);
    QVERIFY(page.choose(u"fermer"_s));
    QCOMPARE(focusBack.count(), 3);

    animal->typeText(Field::NomAnimal, u"Filou"_s);
    animal->saveFiche();
    QCOMPARE(animal->errorRace(), u"champ obligatoire"_s);
    QCOMPARE(animal->errorNomAnimal(), QString());
    QVERIFY(!page.closed);
    QCOMPARE(page.countOf(Endpoint::updateAnimal_V1), 0);
}

void TestAnimalPage::refusedBreedIsRefusedEachTimeTheFieldIsLeft()
{
    Page page;
    AnimalPageState *animal = openNew(page);
    for (int leaving = 0; leaving < 3; ++leaving) {
        if (leaving == 0)
            typeBreed(*animal, u"Caniche"_s);
        else
            typeBreed(*animal, animal->controllerRace()->text());
        QCOMPARE(page.ui().openDialogCount(), 1);
        QCOMPARE(page.ui().dialog()->message(), u"Race inexistante"_s);
        QVERIFY(page.choose(u"fermer"_s));
    }
    QCOMPARE(animal->controllerRace()->text(), u"Caniche"_s);
}

void TestAnimalPage::clearedBreedZeroesTheTotals()
{
    Page page;
    AnimalPageState *animal = openNew(page);
    typeBreed(*animal, u"Bichon frisé"_s);
    QCOMPARE(animal->controllerTotalPrix(), u"7.50"_s);
    typeBreed(*animal, QString());
    QCOMPARE(animal->controllerTotalDuree(), u"0"_s);
    QCOMPARE(animal->controllerTotalPrix(), u"0.00"_s);
    QCOMPARE(page.ui().dialog(), nullptr);
}

void TestAnimalPage::submitCompletesTheBreed()
{
    Page page;
    AnimalPageState *animal = openNew(page);
    AutocompleteField &field = *animal->controllerRace();
    field.setFocused(true);
    field.edit(u"breton"_s);
    QCOMPARE(field.suggestions()->count(), 1);
    field.submit();
    QCOMPARE(field.text(), u"Épagneul breton"_s);
    // Nothing is recomputed nor marked until the field is left.
    QCOMPARE(animal->controllerTotalDuree(), QString());
    QVERIFY(!animal->isModified());
    field.setFocused(false);
    QCOMPARE(animal->controllerTotalDuree(), u"15"_s);

    field.setFocused(true);
    field.edit(u"xyz"_s);
    field.submit();
    QVERIFY(page.ui().dialog());
    QCOMPARE(page.ui().dialog()->message(), u"Race inexistante"_s);
}

void TestAnimalPage::reminderDateNeedsBothBoxes()
{
    Page page;
    page.script(Endpoint::getAnimalById, animalRecord());
    AnimalPageState *animal = page.open(u"7"_s, u"3"_s, page.key);
    QTRY_VERIFY(animal->rappelAutorise());
    QVERIFY(!animal->dateRappelEnabled());
    animal->pickDateRappel();
    QCOMPARE(page.ui().picker(), nullptr);

    QSignalSpy enabled(animal, &AnimalPageState::dateRappelEnabledChanged);
    animal->setBox(Box::RappelAEnvoyer, true);
    QCOMPARE(enabled.count(), 1);
    QVERIFY(animal->dateRappelEnabled());
    animal->pickDateRappel();
    PickerRequest *picker = page.ui().picker();
    QVERIFY(picker);
    QCOMPARE(picker->date(), QDate(2024, 6, 1));
    QCOMPARE(picker->minimumDate(), QDate(1900, 1, 1));
    QCOMPARE(picker->maximumDate(), QDate(3000, 12, 31));
    picker->cancel();
    QCOMPARE(animal->controllerDateRappel(), u"2024-06-01"_s);

    animal->pickDateRappel();
    page.ui().picker()->confirmDate(2025, 1, 5);
    QCOMPARE(animal->controllerDateRappel(), u"2025-01-05"_s);
    QVERIFY(animal->isModified());
}

void TestAnimalPage::saveSendsTheFieldsInOrder()
{
    Page page;
    page.script(Endpoint::updateAnimal_V1, "ok: succes");
    AnimalPageState *animal = openNew(page);
    animal->typeText(Field::NomAnimal, u"Filou Junior"_s);
    typeBreed(*animal, u"bichon frise"_s);
    typeAmount(*animal, Field::MinutesExtra, u"20"_s);
    typeAmount(*animal, Field::TarifExtra, u"12,5"_s);
    animal->typeText(Field::NoteAnimal, u"Ligne 1\nLigne 2"_s);
    animal->setBox(Box::Inactif, true);
    animal->setBox(Box::RappelAEnvoyer, true);
    animal->saveFiche();
    QVERIFY(animal->isLoading());
    // Both save buttons do nothing while the save is under way.
    animal->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    QCOMPARE(page.formsTo(Endpoint::updateAnimal_V1),
             (QList<DevService::FormFields>{{
                 {u"idAnimal"_s, u"0"_s},
                 {u"actif"_s, u"0"_s},
                 {u"idClient"_s, u"3"_s},
                 {u"nomAnimal"_s, u"Filou Junior"_s},
                 {u"idRace"_s, u"32"_s},
                 {u"tarifExtra"_s, u"12.50"_s},
                 {u"soinsTempsExtra"_s, u"0.3333333333333333"_s},
                 {u"noteAnimal"_s, u"Ligne 1\nLigne 2"_s},
                 {u"rappelAutorise"_s, u"0"_s},
                 {u"rappelAEnvoyer"_s, u"1"_s},
                 {u"dateRappel"_s, u"2024-03-12"_s},
                 {u"codeDegriffe"_s, u""_s},
                 {u"codeDifficulte"_s, u""_s},
             }}));
    QVERIFY(page.allCarryTheKey());
}

void TestAnimalPage::saveAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("toast");

    QTest::newRow("succes despite the status") << QByteArray("succes") << 500 << QString();
    QTest::newRow("doublon") << QByteArray("doublon") << 200 << u"doublon de téléphone"_s;
    QTest::newRow("other") << QByteArray("refus") << 200 << u"Erreur de sauvegarderefus"_s;
}

void TestAnimalPage::saveAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QString, toast);

    Page page;
    page.script(Endpoint::updateAnimal_V1, answer, status);
    AnimalPageState *animal = openNew(page);
    animal->typeText(Field::NomAnimal, u"Filou"_s);
    typeBreed(*animal, u"Bichon maltais"_s);
    animal->saveFiche();
    if (toast.isEmpty()) {
        QTRY_VERIFY(page.closed);
        QCOMPARE(page.result, u"saved"_s);
        return;
    }
    QTRY_COMPARE(page.ui().toast(), toast);
    QVERIFY(!page.closed);
    QVERIFY(!animal->isLoading());
    QVERIFY(animal->isModified());
    QCOMPARE(animal->controllerNomAnimal(), u"Filou"_s);
}

void TestAnimalPage::failedSaveKeepsTheEdits()
{
    Page page;
    DevService::ScriptedAnswer dropped;
    dropped.body = "succes";
    dropped.dropConnection = true;
    page.backend.server.script(Endpoint::updateAnimal_V1, dropped);
    AnimalPageState *animal = openNew(page);
    animal->typeText(Field::NomAnimal, u"Filou"_s);
    typeBreed(*animal, u"Bichon maltais"_s);
    animal->saveFiche();
    QVERIFY(animal->isLoading());
    QTRY_VERIFY(!animal->isLoading());
    QVERIFY(!page.closed);
    QCOMPARE(page.ui().toast(), UiServices::connectionFailedToast);
    QVERIFY(animal->isModified());
    QCOMPARE(animal->controllerRace()->text(), u"Bichon maltais"_s);
    // The user can still leave through the leave dialog.
    animal->onLeavePage();
    QVERIFY(page.choose(u"Ne pas enregistrer"_s));
    QCOMPARE(page.result, u"cancel"_s);
}

void TestAnimalPage::failedBreedListRefusesEverySave()
{
    Page page;
    page.script(Endpoint::getRace, "not json", 500);
    AnimalPageState *animal = page.open(u"0"_s, u"3"_s, page.key);
    QTRY_COMPARE(page.countOf(Endpoint::getRace), 1);
    animal->typeText(Field::NomAnimal, u"Filou"_s);
    typeBreed(*animal, u"Bichon maltais"_s);
    QCOMPARE(page.ui().dialog(), nullptr);
    typeAmount(*animal, Field::MinutesExtra, u"15"_s);
    typeAmount(*animal, Field::TarifExtra, u"5"_s);
    QCOMPARE(animal->controllerTotalDuree(), u"0"_s);
    QCOMPARE(animal->controllerTotalPrix(), u"0.00"_s);
    animal->saveFiche();
    QCOMPARE(animal->errorRace(), u"champ obligatoire"_s);
    QCOMPARE(page.countOf(Endpoint::updateAnimal_V1), 0);
    QVERIFY(!animal->isLoading());
}

void TestAnimalPage::unknownAnimalIsSavedAsANewOne()
{
    Page page;
    const QString client = someClient(page);
    AnimalPageState *animal = page.open(u"999999"_s, client, page.key);
    QTRY_COMPARE(animal->idAnimal(), u"0"_s);
    QTRY_VERIFY(!animal->listRaceInfo().isEmpty());
    QCOMPARE(animal->controllerNomAnimal(), QString());
    QCOMPARE(animal->pageTitle(), u"Modif. animal               "_s);
    animal->typeText(Field::NomAnimal, u"Perdu"_s);
    typeBreed(*animal, u"epagneul breton"_s);
    // The form stays as it opened: the amounts are empty until the user fills them.
    animal->saveFiche();
    QCOMPARE(animal->errorTarifExtra(), u"champ obligatoire"_s);
    QCOMPARE(animal->errorMinutesExtra(), u"champ obligatoire"_s);
    typeAmount(*animal, Field::TarifExtra, u"0"_s);
    typeAmount(*animal, Field::MinutesExtra, u"0"_s);
    animal->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    QCOMPARE(valueOf(page.formsTo(Endpoint::updateAnimal_V1).value(0), "idAnimal"), u"0"_s);
    QVERIFY(!idOfAnimal(page, client, u"Perdu"_s).isEmpty());
}

void TestAnimalPage::leaveRules()
{
    Page page;
    AnimalPageState *animal = openNew(page);
    page.ui().systemBack();
    QVERIFY(page.closed);
    QCOMPARE(page.result, std::nullopt);

    animal = page.open(u"0"_s, u"3"_s, page.key);
    animal->setBox(Box::RappelAutorise, true);
    page.ui().systemBack();
    QVERIFY(!page.closed);
    QCOMPARE(page.ui().dialog()->title(), u"Voulez-vous enregistrer avant de quitter?"_s);
    QCOMPARE(page.ui().dialog()->buttons(),
             (QStringList{u"Ne pas enregistrer"_s, u"ENREGISTRER"_s}));
    // "ENREGISTRER" checks the form: the name and the breed are missing.
    QVERIFY(page.choose(u"ENREGISTRER"_s));
    QVERIFY(!page.closed);
    QCOMPARE(animal->errorNomAnimal(), u"champ obligatoire"_s);
    QCOMPARE(animal->errorRace(), u"champ obligatoire"_s);

    animal->onLeavePage();
    QVERIFY(page.choose(u"Ne pas enregistrer"_s));
    QVERIFY(page.closed);
    QCOMPARE(page.result, u"cancel"_s);
    QCOMPARE(page.countOf(Endpoint::updateAnimal_V1), 0);
}

void TestAnimalPage::animalCreatedThenEdited()
{
    Page page;
    const QString client = someClient(page);
    AnimalPageState *animal = page.open(u"0"_s, client, page.key);
    QTRY_VERIFY(!animal->listRaceInfo().isEmpty());
    animal->typeText(Field::NomAnimal, u"Câline"_s);
    typeBreed(*animal, u"EPAGNEUL BRETON"_s);
    QCOMPARE(animal->controllerRace()->text(), u"Épagneul breton"_s);
    typeAmount(*animal, Field::MinutesExtra, u"15"_s);
    typeAmount(*animal, Field::TarifExtra, u"5"_s);
    animal->typeText(Field::NoteAnimal, u"Craint le séchoir"_s);
    animal->setBox(Box::RappelAutorise, true);
    animal->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    const QString id = idOfAnimal(page, client, u"Câline"_s);
    QVERIFY(!id.isEmpty());

    animal = page.open(id, client, page.key);
    QTRY_COMPARE(animal->controllerNomAnimal(), u"Câline"_s);
    QCOMPARE(animal->controllerRace()->text(), u"Épagneul breton"_s);
    QCOMPARE(animal->controllerMinutesExtra(), u"15"_s);
    QCOMPARE(animal->controllerTarifExtra(), u"5.00"_s);
    QCOMPARE(animal->controllerNoteAnimal(), u"Craint le séchoir"_s);
    QCOMPARE(animal->controllerDateRappel(), u"2024-03-12"_s);
    QVERIFY(animal->rappelAutorise() && !animal->rappelAEnvoyer() && !animal->isInactif());
    const QString totalDuree = animal->controllerTotalDuree();
    QTRY_VERIFY(!animal->listRaceInfo().isEmpty());

    animal->typeText(Field::NomAnimal, u"Câline II"_s);
    typeAmount(*animal, Field::MinutesExtra, u"30"_s);
    QCOMPARE(animal->controllerTotalDuree().toInt(), totalDuree.toInt() + 15);
    animal->setBox(Box::RappelAEnvoyer, true);
    animal->setBox(Box::Inactif, true);
    animal->pickDateRappel();
    page.ui().picker()->confirmDate(2024, 9, 15);
    animal->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);

    animal = page.open(id, client, page.key);
    QTRY_COMPARE(animal->controllerNomAnimal(), u"Câline II"_s);
    QCOMPARE(animal->controllerMinutesExtra(), u"30"_s);
    QCOMPARE(animal->controllerDateRappel(), u"2024-09-15"_s);
    QVERIFY(animal->rappelAutorise() && animal->rappelAEnvoyer() && animal->isInactif());
    QCOMPARE(animal->controllerTotalDuree(), QString::number(totalDuree.toInt() + 15));
    QCOMPARE(animal->idAnimal(), id);
}

QTEST_GUILESS_MAIN(TestAnimalPage)
#include "tst_animal_page.moc"
