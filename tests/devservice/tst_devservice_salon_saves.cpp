#include "tst_devservice_salon.h"

#include <QJsonObject>
#include <QSet>
#include <QTest>

using namespace DevService;
using namespace SalonTesting;

void TestDevserviceSalon::statusChangeTakesTheStatusColour()
{
    const QString id = field(anAppointment(), "idCaseHoraire");
    QVERIFY(!id.isEmpty());
    for (const auto &[status, colour] : {std::pair{"3", "#009900"}, std::pair{"99", "#2f1a2f"}}) {
        const ServiceAnswer answer =
            post(QStringLiteral("updateCaseStatut.php"),
                 {{QStringLiteral("idCaseHoraire"), id},
                  {QStringLiteral("idStatut"), QString::fromLatin1(status)}});
        QCOMPARE(text(answer), QStringLiteral("succes"));
        const QJsonObject after = recordsOf(post(QStringLiteral("getCaseHoraireById.php"),
                                                 {{QStringLiteral("idCaseHoraire"), id}}))
                                      .value(0);
        QCOMPARE(field(after, "idStatut"), QString::fromLatin1(status));
        QCOMPARE(field(after, "couleur"), QString::fromLatin1(colour));
    }
}

void TestDevserviceSalon::statusChangeRefusals_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("status");
    QTest::newRow("unknown status") << QStringLiteral("1") << QStringLiteral("6");
    QTest::newRow("unknown entry") << QStringLiteral("999999") << QStringLiteral("3");
    QTest::newRow("no entry") << QString() << QStringLiteral("3");
}

void TestDevserviceSalon::statusChangeRefusals()
{
    QFETCH(QString, entry);
    QFETCH(QString, status);
    const QString answer =
        text(post(QStringLiteral("updateCaseStatut.php"), {{QStringLiteral("idCaseHoraire"), entry},
                                                           {QStringLiteral("idStatut"), status}}));
    QVERIFY(answer.contains(QStringLiteral("error")));
}

void TestDevserviceSalon::newAppointmentCreatesClientAndAnimal()
{
    QCOMPARE(text(post(QStringLiteral("updateFicheRDV_V3.php"), newAppointment())),
             QStringLiteral("succes"));

    const QList<QJsonObject> clients =
        recordsOf(post(QStringLiteral("searchClient.php"),
                       {{QStringLiteral("search"), QStringLiteral("5145550123")}}));
    QCOMPARE(clients.size(), 1);
    QCOMPARE(field(clients.at(0), "prenomClient"), QStringLiteral("Éloïse"));
    QCOMPARE(field(clients.at(0), "animaux"), QStringLiteral("Zéphyrin"));
    const QString client = field(clients.at(0), "idClient");

    const QList<QJsonObject> animals = recordsOf(post(
        QStringLiteral("getAnimalFromClientV1.php"),
        {{QStringLiteral("idClient"), client}, {QStringLiteral("addNew"), QStringLiteral("1")}}));
    QCOMPARE(animals.size(), 2);
    QCOMPARE(field(animals.at(0), "nomAnimal"), QStringLiteral("Zéphyrin"));
    QCOMPARE(field(animals.at(0), "idRace"), QStringLiteral("1"));
    QCOMPARE(field(animals.at(0), "soinsTempsExtra"), QStringLiteral("0.25"));
    QCOMPARE(field(animals.at(1), "idAnimal"), QStringLiteral("0"));

    const QList<QJsonObject> history = recordsOf(
        post(QStringLiteral("getCaseHoraireByClient.php"), {{QStringLiteral("idClient"), client}}));
    QCOMPARE(history.size(), 1);
    const QJsonObject &entry = history.at(0);
    QCOMPARE(field(entry, "dateJour"), QStringLiteral("2024-05-20"));
    QCOMPARE(field(entry, "hreDebut"), QStringLiteral("9.5"));
    QCOMPARE(field(entry, "hreFin"), QStringLiteral("11.0"));
    QCOMPARE(field(entry, "idStatut"), QStringLiteral("1"));
    QCOMPARE(field(entry, "couleur"), QStringLiteral("#800080"));
    QCOMPARE(field(entry, "prixFinal"), QStringLiteral("40.00"));
    QCOMPARE(field(entry, "prixAvTx"), QStringLiteral("45.99"));
    QCOMPARE(field(entry, "codeSoins"), QStringLiteral("CB"));
    QCOMPARE(field(entry, "tel"), QStringLiteral("5145550123"));
    QCOMPARE(field(entry, "nomAnimal"), QStringLiteral("Zéphyrin"));
    QCOMPARE(field(entry, "idToiletteur"), QStringLiteral("2"));
    QCOMPARE(field(entry, "noteRDV"), QStringLiteral("Première visite"));

    // The same animal booked again for its client is not created a second time.
    FormFields again = with(with(newAppointment(), QStringLiteral("idClient"), client),
                            QStringLiteral("idAnimal"), field(animals.at(0), "idAnimal"));
    QCOMPARE(text(post(QStringLiteral("updateFicheRDV_V3.php"),
                       with(again, QStringLiteral("dateJour"), QStringLiteral("2024-06-20")))),
             QStringLiteral("succes"));
    QCOMPARE(recordsOf(post(QStringLiteral("getAnimalFromClientV1.php"),
                            {{QStringLiteral("idClient"), client},
                             {QStringLiteral("addNew"), QStringLiteral("0")}}))
                 .size(),
             1);
    QCOMPARE(recordsOf(post(QStringLiteral("getCaseHoraireByClient.php"),
                            {{QStringLiteral("idClient"), client}}))
                 .size(),
             2);
}

void TestDevserviceSalon::appointmentSaveChangesTheEntry()
{
    const QJsonObject entry = anAppointment();
    const QJsonObject animal =
        recordsOf(post(QStringLiteral("getAnimalById.php"),
                       {{QStringLiteral("idAnimal"), field(entry, "idAnimal")}}))
            .value(0);
    FormFields fields = newAppointment();
    for (const char *name : {"idCaseHoraire", "idClient", "idAnimal", "prenomClient", "nomClient",
                             "telMaison", "telCell", "nomAnimal", "idSoins", "idToiletteur"})
        fields = with(fields, QLatin1String(name), field(entry, name));
    fields = with(fields, QStringLiteral("idRace"), field(animal, "idRace"));
    fields = with(fields, QStringLiteral("noteRDV"), QStringLiteral("Déplacé à 13 h"));
    fields = with(fields, QStringLiteral("hreDebut"), QStringLiteral("13.00"));
    fields = with(fields, QStringLiteral("hreFin"), QStringLiteral("14.33"));
    QCOMPARE(text(post(QStringLiteral("updateFicheRDV_V3.php"), fields)), QStringLiteral("succes"));

    const QJsonObject after =
        recordsOf(post(QStringLiteral("getCaseHoraireById.php"),
                       {{QStringLiteral("idCaseHoraire"), field(entry, "idCaseHoraire")}}))
            .value(0);
    QCOMPARE(field(after, "noteRDV"), QStringLiteral("Déplacé à 13 h"));
    QCOMPARE(field(after, "dateJour"), QStringLiteral("2024-05-20"));
    QCOMPARE(field(after, "hreDebut"), QStringLiteral("13.0"));
    QCOMPARE(field(after, "hreFin"), QStringLiteral("14.33"));
    QCOMPARE(field(after, "idStatut"), field(entry, "idStatut"));
    QCOMPARE(field(after, "noteClient"), QStringLiteral("Nouvelle"));
}

void TestDevserviceSalon::appointmentWithATakenPhoneIsADuplicate()
{
    const QJsonObject someone = recordsOf(post(QStringLiteral("getClientById.php"),
                                               {{QStringLiteral("idClient"), QStringLiteral("5")}}))
                                    .value(0);
    const QString phone = field(someone, "telCell").isEmpty() ? field(someone, "telMaison")
                                                              : field(someone, "telCell");
    const QString answer = text(post(QStringLiteral("updateFicheRDV_V3.php"),
                                     with(newAppointment(), QStringLiteral("telMaison"), phone)));
    QVERIFY2(answer.contains(QStringLiteral("doublon")), qPrintable(answer));
    QVERIFY(recordsOf(post(QStringLiteral("searchClient.php"),
                           {{QStringLiteral("search"), QStringLiteral("Zéphyrin")}}))
                .isEmpty());
}

void TestDevserviceSalon::appointmentRefusals_data()
{
    QTest::addColumn<FormFields>("fields");
    QTest::newRow("unknown service")
        << with(newAppointment(), QStringLiteral("idSoins"), QStringLiteral("999"));
    QTest::newRow("service of another species")
        << with(newAppointment(), QStringLiteral("idSoins"), QStringLiteral("18"));
    QTest::newRow("unknown breed")
        << with(newAppointment(), QStringLiteral("idRace"), QStringLiteral("-1"));
    QTest::newRow("bad date") << with(newAppointment(), QStringLiteral("dateJour"),
                                      QStringLiteral("2024-02-30"));
    QTest::newRow("bad price") << with(newAppointment(), QStringLiteral("prixFinal"),
                                       QStringLiteral("douze"));
    QTest::newRow("short phone") << with(newAppointment(), QStringLiteral("telCell"),
                                         QStringLiteral("12345"));
    QTest::newRow("phone with a hyphen")
        << with(newAppointment(), QStringLiteral("telCell"), QStringLiteral("514-555012"));
    QTest::newRow("hours past the day")
        << with(newAppointment(), QStringLiteral("hreFin"), QStringLiteral("24.50"));
    QTest::newRow("unknown groomer")
        << with(newAppointment(), QStringLiteral("idToiletteur"), QStringLiteral("42"));
    QTest::newRow("unknown appointment")
        << with(newAppointment(), QStringLiteral("idCaseHoraire"), QStringLiteral("999999"));
    QTest::newRow("animal of another client")
        << with(with(newAppointment(), QStringLiteral("idClient"), QStringLiteral("1")),
                QStringLiteral("idAnimal"), QStringLiteral("250"));
}

void TestDevserviceSalon::appointmentRefusals()
{
    QFETCH(FormFields, fields);
    const QString answer = text(post(QStringLiteral("updateFicheRDV_V3.php"), fields));
    QVERIFY2(answer.startsWith(QStringLiteral("error")), qPrintable(answer));
    QVERIFY(recordsOf(post(QStringLiteral("searchClient.php"),
                           {{QStringLiteral("search"), QStringLiteral("Zéphyrin")}}))
                .isEmpty());
}

void TestDevserviceSalon::clientSaveAndSearch()
{
    QCOMPARE(
        text(post(QStringLiteral("insertClientV1.php"), newClient(QStringLiteral("4185550199")))),
        QStringLiteral("succes"));
    const QList<QJsonObject> found =
        recordsOf(post(QStringLiteral("searchClient.php"),
                       {{QStringLiteral("search"), QStringLiteral("gaetane beaupre")}}));
    QCOMPARE(found.size(), 1);
    const QString id = field(found.at(0), "idClient");
    QCOMPARE(field(found.at(0), "anniversaire"), QStringLiteral("1985-03-12"));
    QCOMPARE(field(found.at(0), "note"), QStringLiteral("Aime le jazz"));
    QCOMPARE(field(found.at(0), "actif"), QStringLiteral("1"));
    QCOMPARE(field(found.at(0), "dateCreation"), salonDay.toString(Qt::ISODate));

    FormFields change =
        with(with(newClient(QStringLiteral("4185550199")), QStringLiteral("idClient"), id),
             QStringLiteral("actif"), QStringLiteral("0"));
    change = with(change, QStringLiteral("telMaison"), QStringLiteral("4185550200"));
    QCOMPARE(text(post(QStringLiteral("updateClient.php"), change)), QStringLiteral("succes"));
    const QJsonObject after =
        recordsOf(post(QStringLiteral("getClientById.php"), {{QStringLiteral("idClient"), id}}))
            .value(0);
    QCOMPARE(field(after, "actif"), QStringLiteral("0"));
    QCOMPARE(field(after, "telMaison"), QStringLiteral("4185550200"));

    QVERIFY(
        text(post(QStringLiteral("insertClientV1.php"), newClient(QStringLiteral("4185550200"))))
            .contains(QStringLiteral("doublon")));
}

void TestDevserviceSalon::clientSearchFolding_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("found");
    QTest::newRow("accents left out") << QStringLiteral("eloise") << true;
    QTest::newRow("upper case") << QStringLiteral("LÉVESQUE-AUBÉ") << true;
    QTest::newRow("last name then first") << QStringLiteral("levesque-aube eloise") << true;
    QTest::newRow("animal") << QStringLiteral("zephyr") << true;
    QTest::newRow("part of the phone") << QStringLiteral("555012") << true;
    QTest::newRow("phone with dashes") << QStringLiteral("514-555-0123") << true;
    QTest::newRow("other name") << QStringLiteral("eloisa") << false;
}

void TestDevserviceSalon::clientSearchFolding()
{
    QFETCH(QString, search);
    QFETCH(bool, found);
    QCOMPARE(text(post(QStringLiteral("updateFicheRDV_V3.php"), newAppointment())),
             QStringLiteral("succes"));
    const QList<QJsonObject> clients =
        recordsOf(post(QStringLiteral("searchClient.php"), {{QStringLiteral("search"), search}}));
    QCOMPARE(findRecord(clients, "telCell", QStringLiteral("5145550123")).has_value(), found);
}

void TestDevserviceSalon::clientRefusals_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<FormFields>("fields");
    QTest::newRow("no phone") << QStringLiteral("insertClientV1.php") << newClient(QString());
    QTest::newRow("nine digits") << QStringLiteral("insertClientV1.php")
                                 << newClient(QStringLiteral("418555019"));
    QTest::newRow("letters") << QStringLiteral("insertClientV1.php")
                             << newClient(QStringLiteral("418555019a"));
    QTest::newRow("bad birthday") << QStringLiteral("insertClientV1.php")
                                  << with(newClient(QStringLiteral("4185550199")),
                                          QStringLiteral("anniversaire"),
                                          QStringLiteral("12 mars"));
    QTest::newRow("insert with an id") << QStringLiteral("insertClientV1.php")
                                       << with(newClient(QStringLiteral("4185550199")),
                                               QStringLiteral("idClient"), QStringLiteral("3"));
    QTest::newRow("update of an unknown client")
        << QStringLiteral("updateClient.php")
        << with(newClient(QStringLiteral("4185550199")), QStringLiteral("idClient"),
                QStringLiteral("9999"));
    QTest::newRow("update without id")
        << QStringLiteral("updateClient.php")
        << with(newClient(QStringLiteral("4185550199")), QStringLiteral("idClient"), QString());
}

void TestDevserviceSalon::clientRefusals()
{
    QFETCH(QString, endpoint);
    QFETCH(FormFields, fields);
    const QString answer = text(post(endpoint, fields));
    QVERIFY2(answer.startsWith(QStringLiteral("error")), qPrintable(answer));
    QCOMPARE(
        recordsOf(post(QStringLiteral("searchClient.php"), {{QStringLiteral("search"), QString()}}))
            .size(),
        200);
}

void TestDevserviceSalon::animalSaveAndReminder()
{
    const FormFields animal = {
        {QStringLiteral("idAnimal"), QStringLiteral("0")},
        {QStringLiteral("actif"), QStringLiteral("1")},
        {QStringLiteral("idClient"), QStringLiteral("3")},
        {QStringLiteral("nomAnimal"), QStringLiteral("Biscotte")},
        {QStringLiteral("idRace"), breedId(QStringLiteral("Persan"))},
        {QStringLiteral("tarifExtra"), QStringLiteral("5.00")},
        {QStringLiteral("soinsTempsExtra"), QStringLiteral("0.3333333333333333")},
        {QStringLiteral("noteAnimal"), QStringLiteral("Griffe")},
        {QStringLiteral("rappelAutorise"), QStringLiteral("1")},
        {QStringLiteral("rappelAEnvoyer"), QStringLiteral("1")},
        {QStringLiteral("dateRappel"), QStringLiteral("2024-05-17")},
        {QStringLiteral("codeDegriffe"), QString()},
        {QStringLiteral("codeDifficulte"), QString()},
    };
    QCOMPARE(text(post(QStringLiteral("updateAnimal_V1.php"), animal)), QStringLiteral("succes"));
    const QList<QJsonObject> animals =
        recordsOf(post(QStringLiteral("getAnimalFromClientV1.php"),
                       {{QStringLiteral("idClient"), QStringLiteral("3")},
                        {QStringLiteral("addNew"), QStringLiteral("0")}}));
    const std::optional<QJsonObject> created =
        findRecord(animals, "nomAnimal", QStringLiteral("Biscotte"));
    QVERIFY(created);
    QCOMPARE(field(*created, "nomRace"), QStringLiteral("Persan"));
    QCOMPARE(field(*created, "nomEspece"), QStringLiteral("Chat"));
    QCOMPARE(field(*created, "note"), QStringLiteral("Griffe"));
    QCOMPARE(field(*created, "soinsTempsExtra"), QStringLiteral("0.3333333333333333"));
    const QString id = field(*created, "idAnimal");

    const auto reminderOf = [&] {
        return findRecord(recordsOf(post(QStringLiteral("getRappel.php"))), "idAnimal", id);
    };
    for (const QJsonObject &each : recordsOf(post(QStringLiteral("getRappel.php"))))
        QCOMPARE(field(each, "typeCase"), QStringLiteral("-98"));
    const std::optional<QJsonObject> reminder = reminderOf();
    QVERIFY(reminder);
    QCOMPARE(field(*reminder, "dateJour"), QStringLiteral("2024-05-17"));
    QCOMPARE(field(*reminder, "nomAnimal"), QStringLiteral("Biscotte"));

    QCOMPARE(text(post(QStringLiteral("updateAnimalRappel.php"),
                       {{QStringLiteral("idAnimal"), id},
                        {QStringLiteral("rappelAEnvoyer"), QStringLiteral("0")},
                        {QStringLiteral("deltaDate"), QStringLiteral("-365")}})),
             QStringLiteral("succes"));
    QVERIFY(!reminderOf());
    const QJsonObject after =
        recordsOf(post(QStringLiteral("getAnimalById.php"), {{QStringLiteral("idAnimal"), id}}))
            .value(0);
    QCOMPARE(field(after, "dateRappel"), QStringLiteral("2023-05-18"));
    QCOMPARE(field(after, "rappelAEnvoyer"), QStringLiteral("0"));

    QVERIFY(text(post(QStringLiteral("updateAnimal_V1.php"),
                      with(animal, QStringLiteral("idRace"), QStringLiteral("-1"))))
                .startsWith(QStringLiteral("error")));
    QVERIFY(text(post(QStringLiteral("updateAnimal_V1.php"),
                      with(with(animal, QStringLiteral("idAnimal"), id), QStringLiteral("idClient"),
                           QStringLiteral("4"))))
                .startsWith(QStringLiteral("error")));
}

void TestDevserviceSalon::soinsSaveTicksBreeds()
{
    const QString ticked = breedId(QStringLiteral("Yorkshire terrier"));
    const QString unticked = breedId(QStringLiteral("Poméranien"));
    const FormFields service = {
        {QStringLiteral("idSoins"), QStringLiteral("0")},
        {QStringLiteral("descSoins"), QStringLiteral("Parfum de luxe")},
        {QStringLiteral("codeSoins"), QStringLiteral("PL")},
        {QStringLiteral("idEspece"), QStringLiteral("1")},
        {QStringLiteral("tarifExtra"), QStringLiteral("12.50")},
        {QStringLiteral("soinsTempsExtra"), QStringLiteral("0.25")},
        {QStringLiteral("inactif"), QStringLiteral("0")},
        {QStringLiteral("tempsAbsolu"), QStringLiteral("1")},
        {QStringLiteral("tarifAbsolu"), QStringLiteral("1")},
        {QStringLiteral("allRaces"), QStringLiteral("0")},
        {QStringLiteral("dispoWeb"), QStringLiteral("1")},
        {QStringLiteral("raceIds"), ticked + QStringLiteral(",9999999")},
    };
    QCOMPARE(text(post(QStringLiteral("updateSoins_v1.php"), service)), QStringLiteral("succes"));
    const auto offeredTo = [&](const QString &breed) {
        return findRecord(recordsOf(post(QStringLiteral("getSoinsByRaceToiletteur.php"),
                                         {{QStringLiteral("idRace"), breed},
                                          {QStringLiteral("idToiletteur"), QStringLiteral("3")}})),
                          "codeSoins", QStringLiteral("PL"))
            .has_value();
    };
    QVERIFY(offeredTo(ticked));
    QVERIFY(!offeredTo(unticked));
    const QJsonObject breed =
        recordsOf(post(QStringLiteral("getRaceById.php"), {{QStringLiteral("idRace"), ticked}}))
            .value(0);
    QVERIFY(field(breed, "soins").contains(QStringLiteral("[PL]")));

    const std::optional<QJsonObject> saved =
        findRecord(recordsOf(post(QStringLiteral("searchSoins.php"),
                                  {{QStringLiteral("search"), QStringLiteral("parfum")}})),
                   "codeSoins", QStringLiteral("PL"));
    QVERIFY(saved);
    QCOMPARE(field(*saved, "tarifExtra"), QStringLiteral("12.50"));
    QCOMPARE(field(*saved, "tempsAbsolu"), QStringLiteral("1"));
    QCOMPARE(field(*saved, "nomEspece"), QStringLiteral("Chien"));

    // Renamed and given to every breed: the breed no longer names the old code.
    FormFields change = with(with(service, QStringLiteral("idSoins"), field(*saved, "idSoins")),
                             QStringLiteral("codeSoins"), QStringLiteral("PX"));
    change = with(with(change, QStringLiteral("allRaces"), QStringLiteral("1")),
                  QStringLiteral("raceIds"), QStringLiteral("9999999"));
    QCOMPARE(text(post(QStringLiteral("updateSoins_v1.php"), change)), QStringLiteral("succes"));
    QVERIFY(!field(recordsOf(post(QStringLiteral("getRaceById.php"),
                                  {{QStringLiteral("idRace"), ticked}}))
                       .value(0),
                   "soins")
                 .contains(QStringLiteral("[P")));
    QVERIFY(findRecord(recordsOf(post(QStringLiteral("getSoinsByRaceToiletteur.php"),
                                      {{QStringLiteral("idRace"), unticked},
                                       {QStringLiteral("idToiletteur"), QStringLiteral("3")}})),
                       "codeSoins", QStringLiteral("PX"))
                .has_value());
}

void TestDevserviceSalon::soinsCodeDuplicate()
{
    const QJsonObject existing = recordsOf(post(QStringLiteral("getSoinsById.php"),
                                                {{QStringLiteral("idSoins"), QStringLiteral("2")}}))
                                     .value(0);
    const FormFields service = {
        {QStringLiteral("idSoins"), QStringLiteral("0")},
        {QStringLiteral("descSoins"), QStringLiteral("Copie")},
        {QStringLiteral("codeSoins"), field(existing, "codeSoins").toLower()},
        {QStringLiteral("idEspece"), QStringLiteral("1")},
        {QStringLiteral("tarifExtra"), QStringLiteral("1.00")},
        {QStringLiteral("soinsTempsExtra"), QStringLiteral("0.5")},
        {QStringLiteral("inactif"), QStringLiteral("0")},
        {QStringLiteral("tempsAbsolu"), QStringLiteral("0")},
        {QStringLiteral("tarifAbsolu"), QStringLiteral("0")},
        {QStringLiteral("allRaces"), QStringLiteral("1")},
        {QStringLiteral("dispoWeb"), QStringLiteral("1")},
        {QStringLiteral("raceIds"), QStringLiteral("9999999")},
    };
    QVERIFY(text(post(QStringLiteral("updateSoins_v1.php"), service))
                .contains(QStringLiteral("doublon")));
    // The service itself keeps its code when saved again.
    QCOMPARE(text(post(QStringLiteral("updateSoins_v1.php"),
                       with(with(service, QStringLiteral("idSoins"), QStringLiteral("2")),
                            QStringLiteral("codeSoins"), field(existing, "codeSoins")))),
             QStringLiteral("succes"));
    QVERIFY(text(post(QStringLiteral("updateSoins_v1.php"),
                      with(service, QStringLiteral("raceIds"), QStringLiteral("2,x,"))))
                .startsWith(QStringLiteral("error")));
}

void TestDevserviceSalon::breedSaveAndSpeciesSearch()
{
    const FormFields breed = {
        {QStringLiteral("idRace"), QStringLiteral("0")},
        {QStringLiteral("actif"), QStringLiteral("1")},
        {QStringLiteral("nomRace"), QStringLiteral("Épagneul nain")},
        {QStringLiteral("nomRaceEn"), QStringLiteral("Épagneul nain")},
        {QStringLiteral("tarifExtra"), QStringLiteral("7.50")},
        {QStringLiteral("soinsTempsExtra"), QStringLiteral("0.75")},
        {QStringLiteral("idTaille"), QStringLiteral("2")},
        {QStringLiteral("idEspece"), QStringLiteral("1")},
        {QStringLiteral("soins"), QStringLiteral("[CC][CU]")},
    };
    QCOMPARE(text(post(QStringLiteral("insertRace.php"), breed)), QStringLiteral("succes"));
    const QList<QJsonObject> found =
        recordsOf(post(QStringLiteral("searchRace.php"),
                       {{QStringLiteral("search"), QStringLiteral("epagneul n")}}));
    QCOMPARE(found.size(), 1);
    QCOMPARE(field(found.at(0), "nomTaille"), QStringLiteral("Chien - Petit"));
    QCOMPARE(field(found.at(0), "tempsExtra"), QStringLiteral("0.75"));
    QVERIFY(findRecord(recordsOf(post(QStringLiteral("getSoinsByRaceToiletteur.php"),
                                      {{QStringLiteral("idRace"), field(found.at(0), "idRace")},
                                       {QStringLiteral("idToiletteur"), QStringLiteral("1")}})),
                       "codeSoins", QStringLiteral("CC"))
                .has_value());

    QCOMPARE(text(post(QStringLiteral("insertRace.php"),
                       with(with(breed, QStringLiteral("idRace"), field(found.at(0), "idRace")),
                            QStringLiteral("actif"), QStringLiteral("0")))),
             QStringLiteral("succes"));
    QCOMPARE(field(recordsOf(post(QStringLiteral("getRaceById.php"),
                                  {{QStringLiteral("idRace"), field(found.at(0), "idRace")}}))
                       .value(0),
                   "actif"),
             QStringLiteral("0"));
    QVERIFY(text(post(QStringLiteral("insertRace.php"),
                      with(breed, QStringLiteral("idEspece"), QStringLiteral("2"))))
                .startsWith(QStringLiteral("error")));

    for (const auto &[search, species] : {std::pair{"Chien", "1"}, std::pair{"chat", "2"}}) {
        const QList<QJsonObject> ofSpecies =
            recordsOf(post(QStringLiteral("searchRace.php"),
                           {{QStringLiteral("search"), QString::fromLatin1(search)}}));
        QVERIFY(ofSpecies.size() >= 12);
        for (const QJsonObject &each : ofSpecies)
            QCOMPARE(field(each, "idEspece"), QString::fromLatin1(species));
    }
}

void TestDevserviceSalon::settingsSave()
{
    const FormFields settings = {
        {QStringLiteral("afficherAdresse"), QStringLiteral("0")},
        {QStringLiteral("heureRappel"), QStringLiteral("17:30")},
        {QStringLiteral("heureOuverture"), QStringLiteral("09:00")},
        {QStringLiteral("heureFermeture"), QStringLiteral("18:30")},
        {QStringLiteral("msgConfirmation"), QStringLiteral("vNomSalon : vNomAnimal vRDV")},
        {QStringLiteral("msgRappel"), QStringLiteral("Rappel vNomAnimal")},
        {QStringLiteral("msgTermine"), QStringLiteral("Fini vNomAnimal")},
        {QStringLiteral("noTPS"), QString()},
        {QStringLiteral("noTVQ"), QStringLiteral("TVQ-2")},
        {QStringLiteral("tauxTPS"), QStringLiteral("-0.05")},
        {QStringLiteral("tauxTVQ"), QStringLiteral("-0.09975")},
        {QStringLiteral("nomSalon"), QStringLiteral("Chez Éloïse")},
        {QStringLiteral("urlRdv"), QString()},
    };
    QCOMPARE(text(post(QStringLiteral("updateParam_V2.php"), settings)), QStringLiteral("succes"));
    const QJsonObject after = recordsOf(post(QStringLiteral("getParam_V1.php"))).value(0);
    QCOMPARE(field(after, "hreOuverture"), QStringLiteral("09:00"));
    QCOMPARE(field(after, "hreFermeture"), QStringLiteral("18:30"));
    QCOMPARE(field(after, "nomSalon"), QStringLiteral("Chez Éloïse"));
    QCOMPARE(field(after, "tauxTPS"), QStringLiteral("-0.05"));
    QCOMPARE(field(after, "noTPS"), QString());
    QVERIFY(field(after, "htmlReceipt").contains(QStringLiteral("vMontantTvq")));

    for (const auto &[name, value] :
         {std::pair{"tauxTVQ", "environ 10 %"}, std::pair{"heureOuverture", "9:00"},
          std::pair{"heureFermeture", "08:00"}})
        QVERIFY2(text(post(QStringLiteral("updateParam_V2.php"),
                           with(settings, QLatin1String(name), QLatin1String(value))))
                     .startsWith(QStringLiteral("error")),
                 name);
}

void TestDevserviceSalon::openingHoursAreMovedNotDoubled()
{
    const FormFields hours = {{QStringLiteral("dateJour"), QStringLiteral("2024-09-03")},
                              {QStringLiteral("hreOuverture"), QStringLiteral("9.0")},
                              {QStringLiteral("hreFermeture"), QStringLiteral("17.5")},
                              {QStringLiteral("idToiletteur"), QStringLiteral("3")}};
    QCOMPARE(text(post(QStringLiteral("insertOuvertureFermeture.php"), hours)),
             QStringLiteral("succes"));
    QCOMPARE(text(post(
                 QStringLiteral("insertOuvertureFermeture.php"),
                 with(hours, QStringLiteral("hreOuverture"), QStringLiteral("8.333333333333334")))),
             QStringLiteral("succes"));
    QList<QJsonObject> dayEdges;
    for (const QJsonObject &entry :
         recordsOf(post(QStringLiteral("getCaseHoraireByToiletteurV4.php"),
                        {{QStringLiteral("idToiletteur"), QStringLiteral("3")},
                         {QStringLiteral("dateDebut"), QStringLiteral("2024-09-03")}}))) {
        if (field(entry, "typeCase") == QLatin1String("-1") ||
            field(entry, "typeCase") == QLatin1String("-2"))
            dayEdges.append(entry);
    }
    QCOMPARE(dayEdges.size(), 2);
    const std::optional<QJsonObject> opening =
        findRecord(dayEdges, "typeCase", QStringLiteral("-1"));
    const std::optional<QJsonObject> closing =
        findRecord(dayEdges, "typeCase", QStringLiteral("-2"));
    QVERIFY(opening && closing);
    QCOMPARE(field(*opening, "hreDebut"), QStringLiteral("0.0"));
    QCOMPARE(field(*opening, "hreFin"), QStringLiteral("8.333333333333334"));
    QCOMPARE(field(*opening, "descFr"), QStringLiteral("Ouverture"));
    QCOMPARE(field(*closing, "hreDebut"), QStringLiteral("17.5"));
    QCOMPARE(field(*closing, "hreFin"), QStringLiteral("23.983333333333334"));
}

void TestDevserviceSalon::daySlotsAndNotes()
{
    const FormFields vacation = {{QStringLiteral("dateJour"), QStringLiteral("2024-09-04")},
                                 {QStringLiteral("hreOuverture"), QStringLiteral("8.0")},
                                 {QStringLiteral("hreFermeture"), QStringLiteral("17.0")},
                                 {QStringLiteral("idToiletteur"), QStringLiteral("1")},
                                 {QStringLiteral("typeCaseHoraire"), QStringLiteral("-4")}};
    QCOMPARE(text(post(QStringLiteral("insertJourneeConge.php"), vacation)),
             QStringLiteral("succes"));
    QVERIFY(text(post(QStringLiteral("insertJourneeConge.php"), vacation))
                .contains(QStringLiteral("doublon")));

    const FormFields note = {{QStringLiteral("idCaseHoraire"), QString()},
                             {QStringLiteral("dateJour"), QStringLiteral("2024-09-04")},
                             {QStringLiteral("hreDebut"), QStringLiteral("0")},
                             {QStringLiteral("hreFin"), QStringLiteral("1")},
                             {QStringLiteral("typeCaseHoraire"), QStringLiteral("-99")},
                             {QStringLiteral("idToiletteur"), QStringLiteral("1")},
                             {QStringLiteral("noteRDV"), QStringLiteral("Note")}};
    QCOMPARE(text(post(QStringLiteral("updateCaseNA_V3.php"), note)), QStringLiteral("succes"));

    const QList<QJsonObject> entries =
        recordsOf(post(QStringLiteral("getCaseHoraireByToiletteurV4.php"),
                       {{QStringLiteral("idToiletteur"), QStringLiteral("1")},
                        {QStringLiteral("dateDebut"), QStringLiteral("2024-09-04")}}));
    const std::optional<QJsonObject> saved = findRecord(entries, "typeCase", QStringLiteral("-99"));
    QVERIFY(saved);
    QCOMPARE(field(*saved, "noteRDV"), QStringLiteral("Note"));
    QCOMPARE(field(*saved, "descFr"), QStringLiteral("Note du jour"));
    QVERIFY(findRecord(entries, "descFr", QStringLiteral("Vacances")).has_value());

    // The slot editor changes the note into a two-hour unavailable slot.
    FormFields edit = with(note, QStringLiteral("idCaseHoraire"), field(*saved, "idCaseHoraire"));
    edit = with(with(edit, QStringLiteral("typeCaseHoraire"), QStringLiteral("-3")),
                QStringLiteral("hreDebut"), QStringLiteral("14.25"));
    edit = with(with(edit, QStringLiteral("hreFin"), QStringLiteral("16.25")),
                QStringLiteral("noteRDV"), QStringLiteral("Vétérinaire"));
    QCOMPARE(text(post(QStringLiteral("updateCaseNA_V3.php"), edit)), QStringLiteral("succes"));
    const QJsonObject after =
        recordsOf(post(QStringLiteral("getCaseHoraireById.php"),
                       {{QStringLiteral("idCaseHoraire"), field(*saved, "idCaseHoraire")}}))
            .value(0);
    QCOMPARE(field(after, "typeCase"), QStringLiteral("-3"));
    QCOMPARE(field(after, "descFr"), QStringLiteral("Non disponible"));
    QCOMPARE(field(after, "hreDebut"), QStringLiteral("14.25"));
    QCOMPARE(field(after, "noteRDV"), QStringLiteral("Vétérinaire"));
    QCOMPARE(field(after, "couleur"), QStringLiteral("#795548"));

    // An appointment is not an unavailable slot.
    QVERIFY(text(post(QStringLiteral("updateCaseNA_V3.php"),
                      with(edit, QStringLiteral("idCaseHoraire"),
                           field(anAppointment(), "idCaseHoraire"))))
                .startsWith(QStringLiteral("error")));
}

void TestDevserviceSalon::daySlotRefusals_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<FormFields>("fields");
    const FormFields slot = {{QStringLiteral("idCaseHoraire"), QStringLiteral("0")},
                             {QStringLiteral("dateJour"), QStringLiteral("2024-09-05")},
                             {QStringLiteral("hreDebut"), QStringLiteral("10.0")},
                             {QStringLiteral("hreFin"), QStringLiteral("11.0")},
                             {QStringLiteral("typeCaseHoraire"), QStringLiteral("-3")},
                             {QStringLiteral("idToiletteur"), QStringLiteral("1")},
                             {QStringLiteral("noteRDV"), QString()}};
    const QString save = QStringLiteral("updateCaseNA_V3.php");
    QTest::newRow("reminder kind")
        << save << with(slot, QStringLiteral("typeCaseHoraire"), QStringLiteral("-98"));
    QTest::newRow("appointment kind")
        << save << with(slot, QStringLiteral("typeCaseHoraire"), QStringLiteral("1"));
    QTest::newRow("end before start")
        << save << with(slot, QStringLiteral("hreFin"), QStringLiteral("9.5"));
    QTest::newRow("comma hours") << save
                                 << with(slot, QStringLiteral("hreDebut"), QStringLiteral("dix"));
    QTest::newRow("unknown groomer")
        << save << with(slot, QStringLiteral("idToiletteur"), QStringLiteral("9"));
    QTest::newRow("opening after closing")
        << QStringLiteral("insertOuvertureFermeture.php")
        << FormFields{{QStringLiteral("dateJour"), QStringLiteral("2024-09-05")},
                      {QStringLiteral("hreOuverture"), QStringLiteral("18.0")},
                      {QStringLiteral("hreFermeture"), QStringLiteral("9.0")},
                      {QStringLiteral("idToiletteur"), QStringLiteral("1")}};
    QTest::newRow("day off of another kind")
        << QStringLiteral("insertJourneeConge.php")
        << FormFields{{QStringLiteral("dateJour"), QStringLiteral("2024-09-05")},
                      {QStringLiteral("hreOuverture"), QStringLiteral("9.0")},
                      {QStringLiteral("hreFermeture"), QStringLiteral("18.0")},
                      {QStringLiteral("idToiletteur"), QStringLiteral("1")},
                      {QStringLiteral("typeCaseHoraire"), QStringLiteral("-3")}};
}

void TestDevserviceSalon::daySlotRefusals()
{
    QFETCH(QString, endpoint);
    QFETCH(FormFields, fields);
    const QString answer = text(post(endpoint, fields));
    QVERIFY2(answer.startsWith(QStringLiteral("error")), qPrintable(answer));
}

void TestDevserviceSalon::smsRequests_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("confirmation") << QStringLiteral("100") << QStringLiteral("4185550101")
                                  << QStringLiteral("1") << true;
    QTest::newRow("reminder") << QStringLiteral("0") << QStringLiteral("4185550101")
                              << QStringLiteral("6") << true;
    QTest::newRow("care finished")
        << QStringLiteral("100") << QStringLiteral("4185550101") << QStringLiteral("7") << true;
    QTest::newRow("no phone") << QStringLiteral("0") << QString() << QStringLiteral("6") << false;
    QTest::newRow("unknown kind") << QStringLiteral("100") << QStringLiteral("4185550101")
                                  << QStringLiteral("2") << false;
    QTest::newRow("unknown entry")
        << QStringLiteral("999999") << QStringLiteral("4185550101") << QStringLiteral("1") << false;
}

void TestDevserviceSalon::smsRequests()
{
    QFETCH(QString, entry);
    QFETCH(QString, phone);
    QFETCH(QString, type);
    QFETCH(bool, accepted);
    const QString answer =
        text(post(QStringLiteral("insertSendSms.php"),
                  {{QStringLiteral("idCaseHoraire"), entry},
                   {QStringLiteral("telCell"), phone},
                   {QStringLiteral("message"), QStringLiteral("Bonjour!\nÀ demain")},
                   {QStringLiteral("messageId"), QString()},
                   {QStringLiteral("type"), type},
                   {QStringLiteral("sentStatus"), QStringLiteral("1")}}));
    QCOMPARE(!answer.contains(QStringLiteral("error")), accepted);
}

void TestDevserviceSalon::revenueStatistics()
{
    const auto statsOf = [&](const char *groomer) {
        return recordsOf(post(QStringLiteral("getStatsCaseHoraire.php"),
                              {{QStringLiteral("dateDebut"), QStringLiteral("2024-04-01")},
                               {QStringLiteral("dateFin"), QStringLiteral("2024-04-30")},
                               {QStringLiteral("idToiletteur"), QString::fromLatin1(groomer)}}));
    };
    const QList<QJsonObject> all = statsOf("1000");
    const QList<QJsonObject> one = statsOf("2");
    QVERIFY(one.size() < all.size());
    QSet<QString> groomers;
    for (const QJsonObject &entry : all) {
        groomers.insert(field(entry, "idToiletteur"));
        QVERIFY(field(entry, "typeCase") == QLatin1String("1") ||
                field(entry, "typeCase") == QLatin1String("0"));
        QVERIFY(field(entry, "idStatut") != QLatin1String("99"));
        QVERIFY(field(entry, "dateJour") >= QLatin1String("2024-04-01") &&
                field(entry, "dateJour") <= QLatin1String("2024-04-30"));
        QVERIFY(!field(entry, "prixFinal").isEmpty() && !field(entry, "tauxTPS").isEmpty());
    }
    QCOMPARE(groomers.size(), 3);
    for (const QJsonObject &entry : one)
        QCOMPARE(field(entry, "idToiletteur"), QStringLiteral("2"));
    QVERIFY(text(post(QStringLiteral("getStatsCaseHoraire.php"),
                      {{QStringLiteral("dateDebut"), QStringLiteral("avril")},
                       {QStringLiteral("dateFin"), QStringLiteral("2024-04-30")},
                       {QStringLiteral("idToiletteur"), QStringLiteral("1000")}}))
                .startsWith(QStringLiteral("error")));
}
