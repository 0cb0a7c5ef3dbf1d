#include "tst_devservice_salon.h"

#include "endpointFields.h"
#include "net/endpoints.h"
#include "standInServer.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace DevService;
using namespace SalonTesting;

namespace {

// Removes every field with that name. The list is taken by value, here and in the next two
// helpers, so the caller's form stays as it was.
FormFields without(FormFields fields, const QString &name)
{
    fields.removeIf([&](const auto &field) { return field.first == name; });
    return fields;
}

// Changes the name in place and keeps the value and the position, so the form has one unknown and
// one missing name but no change of order.
FormFields renamed(FormFields fields, const QString &name, const QString &newName)
{
    for (auto &[key, value] : fields) {
        if (key == name)
            key = newName;
    }
    return fields;
}

// Swaps the field at first with the one after it, so first + 1 must still be a valid index.
FormFields swapped(FormFields fields, qsizetype first)
{
    fields.swapItemsAt(first, first + 1);
    return fields;
}

// A complete day-slot form except for the license field, which has to come in front of these. The
// fields stand in the order the service checks, so a new one can't go just anywhere.
FormFields slotFields()
{
    return {{QStringLiteral("idCaseHoraire"), QString()},
            {QStringLiteral("dateJour"), QStringLiteral("2024-09-04")},
            {QStringLiteral("hreDebut"), QStringLiteral("0")},
            {QStringLiteral("hreFin"), QStringLiteral("1")},
            {QStringLiteral("typeCaseHoraire"), QStringLiteral("-99")},
            {QStringLiteral("idToiletteur"), QStringLiteral("1")},
            {QStringLiteral("noteRDV"), QStringLiteral("Note")}};
}

// Every endpoint's name as the app writes it.
const QStringList appEndpoints = {
    Endpoint::validateLicenseKeyAndOptions,
    Endpoint::getToiletteurBySession,
    Endpoint::getParam_V1,
    Endpoint::getStatut,
    Endpoint::getRappel,
    Endpoint::getCaseHoraireByToiletteurV4,
    Endpoint::updateCaseStatut,
    Endpoint::updateAnimalRappel,
    Endpoint::insertOuvertureFermeture,
    Endpoint::insertJourneeConge,
    Endpoint::updateCaseNA_V3,
    Endpoint::insertSendSms,
    Endpoint::searchClient,
    Endpoint::searchRace,
    Endpoint::searchSoins,
    Endpoint::getCaseHoraireById,
    Endpoint::getCaseHoraireByClient,
    Endpoint::getAnimalFromClientV1,
    Endpoint::getRace,
    Endpoint::getSoinsByRaceToiletteur,
    Endpoint::updateFicheRDV_V3,
    Endpoint::getTypeCaseNA,
    Endpoint::getClientById,
    Endpoint::insertClientV1,
    Endpoint::updateClient,
    Endpoint::getAnimalById,
    Endpoint::updateAnimal_V1,
    Endpoint::searchEspece,
    Endpoint::getSoinsById,
    Endpoint::updateSoins_v1,
    Endpoint::getRaceById,
    Endpoint::getTaille,
    Endpoint::getSoinsByIdEspece,
    Endpoint::insertRace,
    Endpoint::updateParam_V2,
    Endpoint::getStatsCaseHoraire,
};

} // namespace

// The rows hold no key, since Qt Test builds them before it calls init() for any of them. keyLast
// tells the test on which end of the form to put it.
void TestDevserviceSalon::malformedFormsAreRefused_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<FormFields>("fields");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("keyLast");

    const QString appointment = QStringLiteral("updateFicheRDV_V3.php");
    // One wrong name gives two faults in one message: the name that isn't known and the name that
    // is now absent.
    QTest::newRow("misnamed")
        << appointment
        << renamed(newAppointment(), QStringLiteral("codeDeg"), QStringLiteral("codeDegriffe"))
        << 200 << QStringLiteral("error: unknown field codeDegriffe; missing field codeDeg")
        << false;
    QTest::newRow("missing") << appointment
                             << without(newAppointment(), QStringLiteral("adresseDep")) << 200
                             << QStringLiteral("error: missing field adresseDep") << false;
    QTest::newRow("extra") << appointment
                           << FormFields(newAppointment()
                                         << std::pair{QStringLiteral("idRDV"), QString()})
                           << 200 << QStringLiteral("error: unknown field idRDV") << false;
    // Index 2 counts without the key. Swapping items 2 and 3 puts hreFin where hreDebut is due,
    // and only this first wrong position is reported.
    QTest::newRow("misplaced") << appointment << swapped(newAppointment(), 2) << 200
                               << QStringLiteral(
                                      "error: misplaced field hreFin where hreDebut belongs")
                               << false;
    // noteRDV is already in the form, so a second one is reported as repeated, unlike idRDV above,
    // which this endpoint doesn't know at all.
    QTest::newRow("repeated") << appointment
                              << FormFields(newAppointment()
                                            << std::pair{QStringLiteral("noteRDV"), QString()})
                              << 200 << QStringLiteral("error: repeated field noteRDV") << false;
    QTest::newRow("note of a client under the record's key")
        << QStringLiteral("insertClientV1.php")
        << renamed(newClient(QStringLiteral("4185550199")), QStringLiteral("noteClient"),
                   QStringLiteral("note"))
        << 200 << QStringLiteral("error: unknown field note; missing field noteClient") << false;
    // With the key at the end, the first field posted is idCaseHoraire, in the place where license
    // is due.
    QTest::newRow("key after the fields")
        << QStringLiteral("updateCaseNA_V3.php") << slotFields() << 200
        << QStringLiteral("error: misplaced field idCaseHoraire where license belongs") << true;
    // This endpoint answers with a list of records and reports a bad form with status 400, while
    // the rows that expect a plain text answer get the fault with status 200.
    QTest::newRow("record list") << QStringLiteral("getCaseHoraireByToiletteurV4.php")
                                 << FormFields{{QStringLiteral("idToiletteur"),
                                                QStringLiteral("1")}}
                                 << 400 << QStringLiteral("error: missing field dateDebut")
                                 << false;
    // Both names are right and only their order is reversed, which is enough for a refusal.
    QTest::newRow("field answer")
        << QStringLiteral("getToiletteurBySession.php")
        << FormFields{{QStringLiteral("typeCompte"), QStringLiteral("admin")},
                      {QStringLiteral("idToiletteur"), QStringLiteral("1")}}
        << 200 << QStringLiteral("error: misplaced field typeCompte where idToiletteur belongs")
        << false;
}

void TestDevserviceSalon::malformedFormsAreRefused()
{
    QFETCH(QString, endpoint);
    QFETCH(FormFields, fields);
    QFETCH(int, status);
    QFETCH(QString, fault);
    QFETCH(bool, keyLast);
    FormFields posted = fields;
    // Appended, the key breaks the field order on purpose; prepended, it stands where the service
    // wants it, so the only fault left is the one from the row.
    if (keyLast)
        posted.append({QStringLiteral("license"), m_key});
    else
        posted.prepend({QStringLiteral("license"), m_key});
    // Calls the service directly, so that the form arrives with the key exactly where it was put
    // above.
    const ServiceAnswer answer = m_salon->answer(endpoint, posted);
    QCOMPARE(text(answer), fault);
    QCOMPARE(answer.status, status);
    // This 200 is a number of client records, not a status. The search must still give that many
    // after the refusal, even though the appointment and client forms carry a new client.
    QCOMPARE(
        recordsOf(post(QStringLiteral("searchClient.php"), {{QStringLiteral("search"), QString()}}))
            .size(),
        200);
}

// The service and the app name the same 36 endpoints, and each takes the fields of its table.
void TestDevserviceSalon::everyEndpointTakesItsOwnFields()
{
    QStringList tableEndpoints;
    for (const EndpointFields &entry : endpointFields()) {
        tableEndpoints.append(entry.endpoint);
        // The names come from the table in its order, but all values are empty, so an endpoint may
        // well refuse the form for its values.
        FormFields fields;
        for (const QString &name : entry.fields)
            fields.append({name, QString()});
        const ServiceAnswer answer = post(entry.endpoint, fields);
        // Only a 404 or a fault about the form itself fails here. Such faults contain the word
        // with blanks around it, as in "error: missing field adresseDep", so a refused value
        // passes as long as its message doesn't.
        QVERIFY2(answer.status != 404 && !text(answer).contains(QStringLiteral(" field ")),
                 qPrintable(entry.endpoint + QStringLiteral(": ") + text(answer)));
    }
    // A copy, because the shared list is const. Both lists are sorted since list comparison
    // depends on order; an endpoint that is absent or listed twice on one side still makes them
    // differ.
    QStringList expected = appEndpoints;
    expected.sort();
    tableEndpoints.sort();
    QCOMPARE(tableEndpoints, expected);
}

void TestDevserviceSalon::scriptedAnswersOverrideTheChecks()
{
    StandInServer server;
    // The server gets a plain pointer and m_salon keeps ownership. The server is local to this
    // test, so it is gone before the member is.
    server.setSalon(m_salon.get());
    QVERIFY(server.listen() != 0);
    // From here on getStatut.php has a fixed answer, while other endpoints still go to the salon.
    server.script(QStringLiteral("getStatut.php"), {200, "[]", "application/json; charset=utf-8"});
    QNetworkAccessManager network;
    const auto postBody = [&](const QString &endpoint, const QByteArray &body) {
        // Without a reply in time the result is status 0 with an empty body, so the comparison
        // below fails instead of reading through a null pointer.
        QNetworkReply *reply = postOverHttp(network, server, endpoint, body);
        if (!reply)
            return std::pair{0, QByteArray()};
        // Status and body are copied out at once, because the reply is freed when the event loop
        // runs again, which the next post makes it do.
        return std::pair{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                         reply->readAll()};
    };

    // The key comes last here, an order the salon refuses elsewhere, yet the scripted answer comes
    // back: a script is used before the form is checked.
    QCOMPARE(postBody(QStringLiteral("getStatut.php"), "idStatut=3&license=" + m_key.toLatin1()),
             (std::pair{200, QByteArray("[]")}));
    // getTaille.php has no script, so its form is checked and the extra field gives a 400.
    QCOMPARE(
        postBody(QStringLiteral("getTaille.php"), "license=" + m_key.toLatin1() + "&idEspece=1"),
        (std::pair{400, QByteArray("error: unknown field idEspece")}));
    // The server records scripted and refused requests alike, with their fields decoded and in the
    // order of the body.
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests().at(0).fields,
             (FormFields{{QStringLiteral("idStatut"), QStringLiteral("3")},
                         {QStringLiteral("license"), m_key}}));
    QCOMPARE(server.requests().at(1).fields,
             (FormFields{{QStringLiteral("license"), m_key},
                         {QStringLiteral("idEspece"), QStringLiteral("1")}}));
}

void TestDevserviceSalon::groomerLoginIsNotAdministrator()
{
    // The login answer is one line of parts split by '~'. The parts used below are the groomer's
    // id at 3, the account type at 4 and the key for later posts at 5.
    const QStringList fields =
        text(m_salon->answer(QStringLiteral("validateLicenseKeyAndOptions.php"),
                             {{QStringLiteral("license"), QString()},
                              {QStringLiteral("username"), m_salon->groomerEmail()},
                              {QStringLiteral("password"), m_salon->groomerPassword()}}))
            .split(QLatin1Char('~'));
    // QCOMPARE leaves the test on a mismatch, so at(3) to at(5) are reached only with six parts.
    QCOMPARE(fields.size(), 6);
    QCOMPARE(fields.at(3), QStringLiteral("2"));
    QVERIFY(fields.at(4) != QLatin1String("admin"));
    // Posts with the key from this login instead of m_key, and hands the id and account type back
    // as the login gave them.
    const QString groomers =
        text(postTo(*m_salon, fields.at(5), QStringLiteral("getToiletteurBySession.php"),
                    {{QStringLiteral("idToiletteur"), fields.at(3)},
                     {QStringLiteral("typeCompte"), fields.at(4)}}));
    QCOMPARE(groomers, QStringLiteral("1~2;~Jérôme Gagnon;"));
}

void TestDevserviceSalon::groomerListFollowsThePostedGroomer_data()
{
    QTest::addColumn<QString>("groomer");
    QTest::addColumn<QString>("accountType");
    QTest::addColumn<QString>("answer");
    // The layout is the count, the ids and the names, split by '~', with a ';' after each id and
    // each name. Three groomers give "3~1;2;3;~" and then three names.
    const QString everyGroomer =
        QStringLiteral("3~1;2;3;~Marie-Ève Tremblay;Jérôme Gagnon;Sophie Côté;");
    QTest::newRow("administrator")
        << QStringLiteral("1") << QStringLiteral("admin") << everyGroomer;
    // For the account type admin the posted id makes no difference: 3 gives the same full list as
    // 1.
    QTest::newRow("administrator posting another groomer")
        << QStringLiteral("3") << QStringLiteral("admin") << everyGroomer;
    QTest::newRow("groomer") << QStringLiteral("3") << QStringLiteral("toiletteur")
                             << QStringLiteral("1~3;~Sophie Côté;");
    // An account type that isn't admin, even an empty one, narrows the list to the posted groomer.
    QTest::newRow("other account type")
        << QStringLiteral("2") << QString() << QStringLiteral("1~2;~Jérôme Gagnon;");
    // An id without a groomer is no error: the count is 0 and both lists are empty.
    QTest::newRow("unknown groomer")
        << QStringLiteral("42") << QStringLiteral("toiletteur") << QStringLiteral("0~~");
}

// The session of the demo administrator posts these values; the answer follows them alone.
void TestDevserviceSalon::groomerListFollowsThePostedGroomer()
{
    QFETCH(QString, groomer);
    QFETCH(QString, accountType);
    QFETCH(QString, answer);
    QCOMPARE(text(post(QStringLiteral("getToiletteurBySession.php"),
                       {{QStringLiteral("idToiletteur"), groomer},
                        {QStringLiteral("typeCompte"), accountType}})),
             answer);
}

void TestDevserviceSalon::appointmentAcceptances_data()
{
    QTest::addColumn<FormFields>("fields");
    QTest::addColumn<QString>("hreFin");
    QTest::addColumn<QString>("telCell");
    // Hours are decimal numbers, so 23.50 means 23:30.
    const FormFields lateStart =
        with(newAppointment(), QStringLiteral("hreDebut"), QStringLiteral("23.50"));
    // The end, 0:30, is a smaller number than the start and is still accepted. It is read back as
    // 0.5, so hours are compared in the form the service writes, not as posted.
    QTest::newRow("across midnight")
        << with(lateStart, QStringLiteral("hreFin"), QStringLiteral("0.50"))
        << QStringLiteral("0.5") << QStringLiteral("5145550123");
    // An end equal to the start counts as a full day, not as an appointment without length.
    QTest::newRow("a whole day long")
        << with(lateStart, QStringLiteral("hreFin"), QStringLiteral("23.50"))
        << QStringLiteral("23.5") << QStringLiteral("5145550123");
    // The blanks are gone when the number is read back. The end of 11.0 is the unchanged form's
    // 9:30 plus 90 minutes.
    QTest::newRow("phone with blanks around")
        << with(newAppointment(), QStringLiteral("telCell"), QStringLiteral(" 5145550123 "))
        << QStringLiteral("11.0") << QStringLiteral("5145550123");
    // The sign takes the place of a digit: one sign and nine digits make up the ten characters.
    QTest::newRow("phone with a sign")
        << with(newAppointment(), QStringLiteral("telCell"), QStringLiteral("+514555012"))
        << QStringLiteral("11.0") << QStringLiteral("+514555012");
}

void TestDevserviceSalon::appointmentAcceptances()
{
    QFETCH(FormFields, fields);
    QFETCH(QString, hreFin);
    QFETCH(QString, telCell);
    QCOMPARE(text(post(QStringLiteral("updateFicheRDV_V3.php"), fields)), QStringLiteral("succes"));
    // The appointment form created its client too, so the client is looked up by name to get the
    // id for the next request.
    const QList<QJsonObject> clients =
        recordsOf(post(QStringLiteral("searchClient.php"),
                       {{QStringLiteral("search"), QStringLiteral("Zéphyrin")}}));
    QCOMPARE(clients.size(), 1);
    QCOMPARE(field(clients.at(0), "telCell"), telCell);
    // value(0) gives an empty object when the client has no entry, so the comparisons below fail
    // instead of reading past the end of the list.
    const QJsonObject entry =
        recordsOf(post(QStringLiteral("getCaseHoraireByClient.php"),
                       {{QStringLiteral("idClient"), field(clients.at(0), "idClient")}}))
            .value(0);
    // The entry keeps the day it starts on, also in the row that ends after midnight.
    QCOMPARE(field(entry, "dateJour"), QStringLiteral("2024-05-20"));
    QCOMPARE(field(entry, "hreFin"), hreFin);
}

void TestDevserviceSalon::clientPhonesAsTheAppAcceptsThem_data()
{
    QTest::addColumn<QString>("telMaison");
    QTest::addColumn<QString>("telCell");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("cell alone") << QString() << QStringLiteral("4185550199") << true;
    QTest::newRow("blanks around") << QStringLiteral("  4185550199\t") << QString() << true;
    QTest::newRow("a sign") << QString() << QStringLiteral("-418555019") << true;
    QTest::newRow("blanks beside a number")
        << QStringLiteral("   ") << QStringLiteral("4185550199") << true;
    // The form sees blanks as typed, not as an empty field.
    QTest::newRow("blanks alone") << QStringLiteral("   ") << QString() << true;
    // Unlike the row above, nothing at all was typed in either field, and that is refused.
    QTest::newRow("both empty") << QString() << QString() << false;
    QTest::newRow("eleven digits") << QString() << QStringLiteral("41855501990") << false;
    // This and the next value are ten characters long as well, so length alone doesn't decide: a
    // blank may stand only around the number and a sign only in front.
    QTest::newRow("blank inside") << QString() << QStringLiteral("418 555019") << false;
    QTest::newRow("sign inside") << QString() << QStringLiteral("418+555019") << false;
}

void TestDevserviceSalon::clientPhonesAsTheAppAcceptsThem()
{
    QFETCH(QString, telMaison);
    QFETCH(QString, telCell);
    QFETCH(bool, accepted);
    // The first name serves as the search text below. It must match no other client, because the
    // refused rows expect to find nobody.
    const FormFields client = with(with(newClient(telCell), QStringLiteral("telMaison"), telMaison),
                                   QStringLiteral("prenom"), QStringLiteral("Ursule"));
    const QString answer = text(post(QStringLiteral("insertClientV1.php"), client));
    QCOMPARE(answer == QLatin1String("succes"), accepted);
    const QList<QJsonObject> found =
        recordsOf(post(QStringLiteral("searchClient.php"),
                       {{QStringLiteral("search"), QStringLiteral("Ursule")}}));
    // Checks the store as well as the answer: a refused client must not have been saved.
    QCOMPARE(found.size(), accepted ? 1 : 0);
    if (accepted) {
        // Numbers are stored without the blanks around them, so the row with blanks alone reads
        // back as two empty numbers.
        QCOMPARE(field(found.at(0), "telMaison"), telMaison.trimmed());
        QCOMPARE(field(found.at(0), "telCell"), telCell.trimmed());
    }
}

void TestDevserviceSalon::notesOfTheDayAreNeverDuplicates()
{
    const FormFields note = slotFields();
    QCOMPARE(text(post(QStringLiteral("updateCaseNA_V3.php"), note)), QStringLiteral("succes"));
    // Same groomer, day and hours as the first note, with only the text changed, and it is stored
    // as a second entry.
    QCOMPARE(text(post(QStringLiteral("updateCaseNA_V3.php"),
                       with(note, QStringLiteral("noteRDV"), QStringLiteral("Autre")))),
             QStringLiteral("succes"));
    // The slot editor's whole-day slot shares the note's kind and lies over it.
    const FormFields wholeDay =
        with(with(note, QStringLiteral("hreDebut"), QStringLiteral("0.0")),
             QStringLiteral("hreFin"), QStringLiteral("23.983333333333334"));
    // The end is 23 + 59/60, which is 23:59. The id is "0" here and empty in the notes before;
    // both add a new entry, as the count of 3 below shows.
    QCOMPARE(text(post(QStringLiteral("updateCaseNA_V3.php"),
                       with(wholeDay, QStringLiteral("idCaseHoraire"), QStringLiteral("0")))),
             QStringLiteral("succes"));
    int onTheDay = 0;
    for (const QJsonObject &entry :
         recordsOf(post(QStringLiteral("getCaseHoraireByToiletteurV4.php"),
                        {{QStringLiteral("idToiletteur"), QStringLiteral("1")},
                         {QStringLiteral("dateDebut"), QStringLiteral("2024-09-04")}}))) {
        // The list runs on from dateDebut to later days, so the day is compared too. The kind is
        // posted as typeCaseHoraire but comes back as typeCase.
        if (field(entry, "dateJour") == QLatin1String("2024-09-04") &&
            field(entry, "typeCase") == QLatin1String("-99"))
            ++onTheDay;
    }
    QCOMPARE(onTheDay, 3);

    // Other kinds still refuse an overlap.
    const FormFields unavailable =
        with(with(with(note, QStringLiteral("typeCaseHoraire"), QStringLiteral("-3")),
                  QStringLiteral("hreDebut"), QStringLiteral("10.0")),
             QStringLiteral("hreFin"), QStringLiteral("11.0"));
    // 10:00 to 11:00 lies inside the whole-day slot just saved, so an entry of kind -99 doesn't
    // block one of kind -3.
    QCOMPARE(text(post(QStringLiteral("updateCaseNA_V3.php"), unavailable)),
             QStringLiteral("succes"));
    // The identical form again: now it overlaps the entry of kind -3 from the line before and is
    // refused as a duplicate.
    QVERIFY(text(post(QStringLiteral("updateCaseNA_V3.php"), unavailable))
                .contains(QStringLiteral("doublon")));
}
