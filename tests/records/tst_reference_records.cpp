#include "recordKeys.h"
#include "recordTesting.h"
#include "records/animalInfo.h"
#include "records/clientInfo.h"
#include "records/especeInfo.h"
#include "records/paramAppInfo.h"
#include "records/raceInfo.h"
#include "records/recordList.h"
#include "records/soinsInfo.h"
#include "records/statutInfo.h"
#include "records/tailleInfo.h"
#include "records/typeCaseInfo.h"

#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
namespace RecordKeys = DevService::RecordKeys;

namespace {

// Reads an object whose every key holds its own position and checks that the record gives
// the keys back in this order with their values.
template <class Record> void checkKeysInOrder(const QStringList &keys)
{
    QJsonObject object;
    for (qsizetype i = 0; i < keys.size(); ++i)
        object.insert(keys.at(i), QString::number(i));
    const auto record = Record::fromJson(object);
    QVERIFY(record);
    const RecordJson json = record->toJson();
    QCOMPARE(json.size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QCOMPARE(json.at(i).first, keys.at(i));
        QCOMPARE(json.at(i).second, QString::number(i));
    }
}

RaceInfo race(const QString &idRace, const QString &nomRaceFr)
{
    RaceInfo breed;
    breed.idRace = idRace;
    breed.nomRaceFr = nomRaceFr;
    return breed;
}

AnimalInfo animal(const OptionalText &idAnimal, const OptionalText &nomAnimal)
{
    AnimalInfo pet;
    pet.idAnimal = idAnimal;
    pet.nomAnimal = nomAnimal;
    return pet;
}

} // namespace

class TestReferenceRecords : public QObject
{
    Q_OBJECT

private slots:
    void keysInFieldOrder()
    {
        checkKeysInOrder<ClientInfo>(RecordKeys::client());
        checkKeysInOrder<AnimalInfo>(RecordKeys::animal());
        checkKeysInOrder<SoinsInfo>(RecordKeys::soins());
        checkKeysInOrder<RaceInfo>(RecordKeys::race());
        checkKeysInOrder<EspeceInfo>(RecordKeys::espece());
        checkKeysInOrder<TailleInfo>(RecordKeys::taille());
        checkKeysInOrder<StatutInfo>(RecordKeys::statut());
        checkKeysInOrder<TypeCaseInfo>(RecordKeys::typeCase());
        checkKeysInOrder<ParamAppInfo>(RecordKeys::paramApp());
    }

    void displayTexts()
    {
        ClientInfo client;
        client.prenomClient = u"Élise"_s;
        client.nomClient = u"Tremblay"_s;
        QCOMPARE(client.toString(), u"Élise Tremblay"_s);
        client.prenomClient = u""_s;
        QCOMPARE(client.toString(), u" Tremblay"_s);
        client.prenomClient.reset();
        QCOMPARE(client.toString(), std::nullopt);

        AnimalInfo pet = animal(u"7"_s, u"Pistache"_s);
        QCOMPARE(pet.toString(), std::nullopt);
        pet.nomRace = u"Caniche royal"_s;
        QCOMPARE(pet.toString(), u"Pistache (Caniche royal)"_s);

        SoinsInfo service;
        service.codeDisplay = u"TC"_s;
        service.descSoins = u"Toilettage complet"_s;
        QCOMPARE(service.toString(), u"TC Toilettage complet"_s);
        service.codeDisplay.reset();
        QCOMPARE(service.toString(), std::nullopt);

        QCOMPARE(race(u"3"_s, u"Bouvier bernois"_s).toString(), u"Bouvier bernois"_s);
        QCOMPARE(RaceInfo().toString(), std::nullopt);

        EspeceInfo species;
        species.nomEspece = u"Chat"_s;
        QCOMPARE(species.toString(), u"Chat"_s);

        ParamAppInfo settings;
        settings.heureRappel = u"18:00"_s;
        QCOMPARE(settings.toString(), u"18:00"_s);
    }

    void breedIdByFrenchName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<OptionalText>("expected");
        QTest::newRow("first of two with that name") << u"Caniche"_s << OptionalText(u"4"_s);
        QTest::newRow("accents count") << u"Epagneul breton"_s << OptionalText(u"-1"_s);
        QTest::newRow("with accents") << u"Épagneul breton"_s << OptionalText(u"6"_s);
        QTest::newRow("case counts") << u"caniche"_s << OptionalText(u"-1"_s);
        QTest::newRow("no trimming") << u"Caniche "_s << OptionalText(u"-1"_s);
        QTest::newRow("absent name matches nothing") << u""_s << OptionalText(u"-1"_s);
    }

    void breedIdByFrenchName()
    {
        QFETCH(QString, name);
        QFETCH(OptionalText, expected);
        RaceInfo unnamed;
        unnamed.idRace = u"2"_s;
        const QList<RaceInfo> breeds{unnamed, race(u"4"_s, u"Caniche"_s),
                                     race(u"6"_s, u"Épagneul breton"_s),
                                     race(u"9"_s, u"Caniche"_s)};
        QCOMPARE(getIdRaceInList(breeds, name), expected);
        QCOMPARE(getIdRaceInList({}, name), u"-1"_s);
    }

    void breedById()
    {
        const QList<RaceInfo> breeds{race(u"4"_s, u"Caniche"_s), race(u"6"_s, u"Bichon"_s),
                                     race(u"6"_s, u"Bichon maltais"_s)};
        QCOMPARE(findInRaceInfoList(breeds, u"6"_s)->nomRaceFr, u"Bichon"_s);
        QCOMPARE(findInRaceInfoList(breeds, u"12"_s)->nomRaceFr, u"Caniche"_s);
        QCOMPARE(findInRaceInfoList(breeds, std::nullopt)->nomRaceFr, u"Caniche"_s);
        QCOMPARE(findInRaceInfoList({}, u"4"_s), std::nullopt);
    }

    void otherIdLookups()
    {
        const QList<AnimalInfo> pets{
            animal(u"11"_s, u"Pistache"_s), animal(u"12"_s, OptionalText()),
            animal(std::nullopt, u"Noisette"_s), animal(u"14"_s, u"Pistache"_s)};
        QCOMPARE(getIdAnimalInList(pets, u"Pistache"_s), u"11"_s);
        QCOMPARE(getIdAnimalInList(pets, u"pistache"_s), u"0"_s);
        QCOMPARE(getIdAnimalInList(pets, u""_s), u"0"_s);
        QCOMPARE(getIdAnimalInList(pets, u"Noisette"_s), std::nullopt);

        TypeCaseInfo vacation;
        vacation.idTypeCase = u"-4"_s;
        vacation.typeCase = u"Vacances"_s;
        TypeCaseInfo dayOff;
        dayOff.idTypeCase = u"-5"_s;
        dayOff.typeCase = u"Congé"_s;
        QCOMPARE(getIdTypeCaseInList({vacation, dayOff}, u"Congé"_s), u"-5"_s);
        QCOMPARE(getIdTypeCaseInList({vacation, dayOff}, u"Conge"_s), u"0"_s);

        EspeceInfo dog;
        dog.idEspece = u"1"_s;
        dog.nomEspece = u"Chien"_s;
        QCOMPARE(getIdEspeceInList({dog}, u"Chien"_s), u"1"_s);
        QCOMPARE(getIdEspeceInList({dog}, u"Chat"_s), u"0"_s);
        QCOMPARE(getIdEspeceInList({}, u"Chien"_s), u"0"_s);
    }

    // Objects whose keys line up with the record's are read in one pass; any other layout
    // must give the same record.
    void readsAnyKeyLayout_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<std::optional<StatutInfo>>("expected");

        StatutInfo confirmed;
        confirmed.idStatut = u"3"_s;
        confirmed.statut = u"Confirmé"_s;
        confirmed.couleur = u"#39c9bb"_s;
        confirmed.descCouleur = u"turquoise"_s;
        confirmed.ordre = u"2"_s;
        const QJsonObject full{{u"idStatut"_s, u"3"_s},
                               {u"statut"_s, u"Confirmé"_s},
                               {u"couleur"_s, u"#39c9bb"_s},
                               {u"descCouleur"_s, u"turquoise"_s},
                               {u"ordre"_s, u"2"_s}};
        const auto with = [&full](const QString &key, const QJsonValue &value) {
            QJsonObject object = full;
            object.insert(key, value);
            return object;
        };
        const auto without = [&full](const QString &key) {
            QJsonObject object = full;
            object.remove(key);
            return object;
        };
        StatutInfo noColour = confirmed;
        noColour.couleur.reset();
        StatutInfo noStatus = confirmed;
        noStatus.statut.reset();

        QTest::newRow("exactly the keys") << full << std::optional(confirmed);
        QTest::newRow("extra key first") << with(u"aaa"_s, 5) << std::optional(confirmed);
        QTest::newRow("extra key between")
            << with(u"etiquette"_s, true) << std::optional(confirmed);
        QTest::newRow("extra key last")
            << with(u"zzz"_s, QJsonObject()) << std::optional(confirmed);
        QTest::newRow("first key missing") << without(u"couleur"_s) << std::optional(noColour);
        QTest::newRow("last key missing") << without(u"statut"_s) << std::optional(noStatus);
        QTest::newRow("key differing in case")
            << with(u"Couleur"_s, u"#000000"_s) << std::optional(confirmed);
        QTest::newRow("number on the aligned path")
            << with(u"couleur"_s, 57) << std::optional<StatutInfo>();
        QTest::newRow("number after a missing key") << [&] {
            QJsonObject object = without(u"couleur"_s);
            object.insert(u"ordre"_s, 2);
            return object;
        }() << std::optional<StatutInfo>();
        QTest::newRow("number after an extra key") << [&] {
            QJsonObject object = with(u"etiquette"_s, u"x"_s);
            object.insert(u"statut"_s, false);
            return object;
        }() << std::optional<StatutInfo>();
        QTest::newRow("empty object") << QJsonObject() << std::optional(StatutInfo());
    }

    void readsAnyKeyLayout()
    {
        QFETCH(QJsonObject, object);
        QFETCH(std::optional<StatutInfo>, expected);
        QCOMPARE(StatutInfo::fromJson(object), expected);
    }

    void decodeRecordList_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("count");

        QTest::newRow("missing key")
            << QByteArray(R"([{"idStatut":"3","statut":"Confirmé","couleur":"#39c9bb",)"
                          R"("ordre":"2"},{"idStatut":"1","statut":"Inscrit"}])")
            << 2;
        QTest::newRow("null value") << QByteArray(R"([{"idStatut":"3","couleur":null}])") << 1;
        QTest::newRow("empty array") << QByteArray("[]") << 0;
        QTest::newRow("number value") << QByteArray(R"([{"idStatut":"3"},{"idStatut":1}])") << -1;
        QTest::newRow("boolean value") << QByteArray(R"([{"idStatut":"3","ordre":true}])") << -1;
        QTest::newRow("element not an object") << QByteArray(R"([{"idStatut":"3"},"4"])") << -1;
        QTest::newRow("object, not an array") << QByteArray(R"({"idStatut":"3"})") << -1;
        QTest::newRow("not JSON") << QByteArray("error: license") << -1;
        QTest::newRow("cut short") << QByteArray(R"([{"idStatut":"3"})") << -1;
        QTest::newRow("empty answer") << QByteArray() << -1;
    }

    void decodeRecordList()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, count);
        const auto statuses = ::decodeRecordList<StatutInfo>(QString::fromUtf8(answer));
        if (count < 0) {
            QCOMPARE(statuses, std::nullopt);
            return;
        }
        QVERIFY(statuses);
        QCOMPARE(statuses->size(), count);
        if (count == 0)
            return;
        QCOMPARE(statuses->first().idStatut, u"3"_s);
        QCOMPARE(statuses->first().descCouleur, std::nullopt);
        if (count == 2) {
            QCOMPARE(statuses->at(0).statut, u"Confirmé"_s);
            QCOMPARE(statuses->at(0).ordre, u"2"_s);
            QCOMPARE(statuses->at(1).statut, u"Inscrit"_s);
            QCOMPARE(statuses->at(1).couleur, std::nullopt);
        }
    }
};

QTEST_APPLESS_MAIN(TestReferenceRecords)
#include "tst_reference_records.moc"
