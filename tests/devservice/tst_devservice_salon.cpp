/*
 * Exercises the SalonService endpoints on a seeded SQLite store: logins and session keys,
 * refusals, the shape of the answers, the seeded data, reopening a store and access over HTTP. One
 * store is seeded for the whole run; before each test it is copied, opened and logged into, and
 * the key from that login goes with every form sent through post. Shared helpers build the forms
 * and unpack the answers. One table of record-list endpoints drives the check of JSON keys against
 * the app's own decoders, and a further test makes sure that the table leaves out none of those
 * endpoints.
 */
#include "tst_devservice_salon.h"

#include "endpointFields.h"
#include "recordKeys.h"
#include "seededSalon.h"
#include "standInServer.h"

#include <records/animalInfo.h>
#include <records/casehoraire.h>
#include <records/clientInfo.h>
#include <records/especeInfo.h>
#include <records/paramAppInfo.h>
#include <records/raceInfo.h>
#include <records/recordList.h>
#include <records/soinsInfo.h>
#include <records/statutInfo.h>
#include <records/tailleInfo.h>
#include <records/typeCaseInfo.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <map>

using namespace DevService;
using namespace SalonTesting;

namespace SalonTesting {

// Splits at every single blank, so a doubled blank would add an empty key and an empty text gives
// a list of one empty key.
QStringList keys(const char *spaceSeparated)
{
    return QString::fromLatin1(spaceSeparated).split(QLatin1Char(' '));
}

// A body that is not a JSON array, such as an error text, gives an empty list rather than a
// failure. A test that expects no records should therefore check the answer itself as well.
QList<QJsonObject> recordsOf(const ServiceAnswer &answer)
{
    QList<QJsonObject> records;
    for (const QJsonValue &value : QJsonDocument::fromJson(answer.body).array())
        records.append(value.toObject());
    return records;
}

QString text(const ServiceAnswer &answer)
{
    return QString::fromUtf8(answer.body);
}

// A missing key, a null and a value that is not a text all come back as an empty string;
// recordListFault is the place that tells them apart.
QString field(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

// Returns the first match in answer order. Searching for an empty value also matches a record that
// lacks the key, since field returns an empty string for it.
std::optional<QJsonObject> findRecord(const QList<QJsonObject> &records, const char *key,
                                      const QString &value)
{
    for (const QJsonObject &record : records) {
        if (field(record, key) == value)
            return record;
    }
    return std::nullopt;
}

QString loginTo(SalonService &salon)
{
    return demoLoginKey(salon);
}

ServiceAnswer postTo(SalonService &salon, const QString &key, const QString &endpoint,
                     FormFields fields)
{
    // The form is taken by value, so adding the key leaves the caller's form unchanged and it can
    // be sent again with another key.
    fields.prepend({QStringLiteral("license"), key});
    return salon.answer(endpoint, fields);
}

// A complete appointment form in which the entry, the animal and the client all have the id 0
// while their details are filled in. Tests vary it through with rather than building their own.
FormFields newAppointment()
{
    // Hours are decimal, so 9.50 is half past nine. The amounts agree with the rates: 40.00 x (1 +
    // 0.05 + 0.09975) = 45.99, the value under prixAvTx. Change one of the four and the others
    // must follow.
    return {
        {QStringLiteral("idCaseHoraire"), QStringLiteral("0")},
        {QStringLiteral("dateJour"), QStringLiteral("2024-05-20")},
        {QStringLiteral("hreDebut"), QStringLiteral("9.50")},
        {QStringLiteral("hreFin"), QStringLiteral("11.00")},
        {QStringLiteral("idAnimal"), QStringLiteral("0")},
        {QStringLiteral("idRace"), QStringLiteral("1")},
        {QStringLiteral("nomAnimal"), QStringLiteral("Zéphyrin")},
        {QStringLiteral("noteAnimal"), QStringLiteral("Calme")},
        {QStringLiteral("codeDifficulte"), QString()},
        {QStringLiteral("codeDeg"), QString()},
        {QStringLiteral("soinsTempsExtra"), QStringLiteral("0.25")},
        {QStringLiteral("tarifExtra"), QStringLiteral("5.00")},
        {QStringLiteral("idClient"), QStringLiteral("0")},
        {QStringLiteral("prenomClient"), QStringLiteral("Éloïse")},
        {QStringLiteral("nomClient"), QStringLiteral("Lévesque-Aubé")},
        {QStringLiteral("telMaison"), QString()},
        {QStringLiteral("telCell"), QStringLiteral("5145550123")},
        {QStringLiteral("noteClient"), QStringLiteral("Nouvelle")},
        {QStringLiteral("noteClient2"), QString()},
        {QStringLiteral("noteClient3"), QString()},
        {QStringLiteral("noteClient4"), QString()},
        {QStringLiteral("courriel"), QStringLiteral("eloise@exemple.ca")},
        {QStringLiteral("adresseDep"), QStringLiteral("12, rue des Érables, Québec")},
        {QStringLiteral("idToiletteur"), QStringLiteral("2")},
        {QStringLiteral("noteRDV"), QStringLiteral("Première visite")},
        {QStringLiteral("prixFinal"), QStringLiteral("40.00")},
        {QStringLiteral("prixAvTx"), QStringLiteral("45.99")},
        {QStringLiteral("tauxTPS"), QStringLiteral("0.05")},
        {QStringLiteral("tauxTVQ"), QStringLiteral("0.09975")},
        {QStringLiteral("proprioPresent"), QStringLiteral("0")},
        {QStringLiteral("idSoins"), QStringLiteral("1")},
    };
}

// Replaces the value of every field with this name in a copy of the form. A name that is not there
// changes nothing and raises no error, so a misspelt name would silently test the original form.
FormFields with(FormFields fields, const QString &name, const QString &value)
{
    for (auto &[key, current] : fields) {
        if (key == name)
            current = value;
    }
    return fields;
}

// The cell number is the one part that varies, which lets a test find its own client again. The
// first name is fixed, and the HTTP test searches for it.
FormFields newClient(const QString &cell)
{
    return {
        {QStringLiteral("idClient"), QStringLiteral("0")},
        {QStringLiteral("actif"), QStringLiteral("1")},
        {QStringLiteral("prenom"), QStringLiteral("Gaëtane")},
        {QStringLiteral("nom"), QStringLiteral("Beaupré")},
        {QStringLiteral("telMaison"), QString()},
        {QStringLiteral("telCell"), cell},
        {QStringLiteral("courriel"), QString()},
        {QStringLiteral("anniversaire"), QStringLiteral("1985-03-12")},
        {QStringLiteral("adresseDep"), QString()},
        {QStringLiteral("noteClient"), QStringLiteral("Aime le jazz")},
        {QStringLiteral("noteClient2"), QString()},
        {QStringLiteral("noteClient3"), QString()},
        {QStringLiteral("noteClient4"), QString()},
    };
}

// Posts a form and blocks until the reply is finished, or returns null when the standard wait runs
// out. The caller does not own the reply and must read it at once, before the event loop runs
// again.
QNetworkReply *postOverHttp(QNetworkAccessManager &network, const StandInServer &server,
                            const QString &endpoint, const QByteArray &body)
{
    QUrl address = server.baseAddress();
    // Replaces the whole path of the base address, so the endpoint is reached under the folder
    // given here whatever path the server reports.
    address.setPath(QStringLiteral("/webService/kavirelMobile/") + endpoint);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    QNetworkReply *reply = network.post(request, body);
    // Attaching the spy after post loses nothing, because the network works from the event loop,
    // which does not run until the wait below.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    const bool answered = finished.wait(TestWaits::standard());
    // Deletion is put off until control is back in the event loop, which is what keeps the
    // returned pointer usable for the caller's immediate reading.
    reply->deleteLater();
    return answered ? reply : nullptr;
}

} // namespace SalonTesting

namespace {

// A record of the app: the service's keys for it, and what goes wrong when the app reads an
// answer through its own decoder (nothing when every record decodes with every key present).
struct RecordKind
{
    // A reference, not a copy: the list it names must live as long as the table in recordKind,
    // which is kept until the program ends.
    const QStringList &keys;
    QString (*appFault)(const QByteArray &body, const QStringList &keys);
};

// Checks in three steps, each with its own message: the key list of the record type, then whether
// the body decodes, then whether each key received a value. The first fault found is returned, so
// a later one may hide behind it.
template <class Record> QString appFault(const QByteArray &body, const QStringList &keys)
{
    QStringList appKeys;
    // A default-built record still lists its keys, so the app's key names are known without any
    // answer. The comparison that follows includes their order.
    for (const auto &[key, value] : Record().toJson())
        appKeys.append(key);
    if (appKeys != keys)
        return QStringLiteral("the app reads the keys ") + appKeys.join(QLatin1Char(' '));
    // One unreadable record makes the whole list fail: a number where the record expects a text is
    // enough.
    const std::optional<QList<Record>> records = decodeRecordList<Record>(body);
    if (!records)
        return QStringLiteral("the app cannot decode the answer");
    for (const Record &record : *records) {
        for (const auto &[key, value] : record.toJson()) {
            // A misspelt key does not stop the decoding; it leaves the record's own key without a
            // value, and that is what shows up here.
            if (!value)
                return QStringLiteral("the app finds no value under ") + key;
        }
    }
    // An empty array also ends here without fault, so callers that need records have to check the
    // count separately.
    return {};
}

// Maps a record name to its keys and decoder. Data rows carry the name as text, and each table
// entry holds the template already built for its type, so the type can be chosen while the test
// runs.
RecordKind recordKind(const QString &record)
{
    static const std::map<QString, RecordKind> kinds = {
        {QStringLiteral("CaseHoraire"), {RecordKeys::caseHoraire(), appFault<CaseHoraire>}},
        {QStringLiteral("ClientInfo"), {RecordKeys::client(), appFault<ClientInfo>}},
        {QStringLiteral("AnimalInfo"), {RecordKeys::animal(), appFault<AnimalInfo>}},
        {QStringLiteral("SoinsInfo"), {RecordKeys::soins(), appFault<SoinsInfo>}},
        {QStringLiteral("RaceInfo"), {RecordKeys::race(), appFault<RaceInfo>}},
        {QStringLiteral("EspeceInfo"), {RecordKeys::espece(), appFault<EspeceInfo>}},
        {QStringLiteral("TailleInfo"), {RecordKeys::taille(), appFault<TailleInfo>}},
        {QStringLiteral("StatutInfo"), {RecordKeys::statut(), appFault<StatutInfo>}},
        {QStringLiteral("TypeCaseInfo"), {RecordKeys::typeCase(), appFault<TypeCaseInfo>}},
        {QStringLiteral("ParamAppInfo"), {RecordKeys::paramApp(), appFault<ParamAppInfo>}},
    };
    // An unknown name throws here, so a typing error in the table of cases stops the test instead
    // of skipping the check.
    return kinds.at(record);
}

struct RecordListCase
{
    const char *name;
    QString endpoint;
    FormFields fields;
    QString record;
    // A lower bound rather than an exact count, so the seed may grow without touching the table.
    // Zero means that an empty list is accepted.
    int fewest;
};

// Every record-list endpoint, with the record the app reads from it and the fewest records
// that the seeded salon gives.
const QList<RecordListCase> &recordListCases()
{
    const auto id = [](const char *name, const char *value) {
        return std::pair{QString::fromLatin1(name), QString::fromLatin1(value)};
    };
    // An empty search text asks for every record, as the count of 200 clients in another test
    // confirms.
    const FormFields everything = {id("search", "")};
    // The two rows for a client's animals differ in addNew alone: with 0 at least one animal is
    // expected, with 1 at least two, because one more entry is added to the list.
    static const QList<RecordListCase> cases = {
        {"settings", QStringLiteral("getParam_V1.php"), {}, QStringLiteral("ParamAppInfo"), 1},
        {"statuses", QStringLiteral("getStatut.php"), {}, QStringLiteral("StatutInfo"), 8},
        {"reminders", QStringLiteral("getRappel.php"), {}, QStringLiteral("CaseHoraire"), 1},
        {"groomer entries",
         QStringLiteral("getCaseHoraireByToiletteurV4.php"),
         {id("idToiletteur", "1"), id("dateDebut", "2024-03-31")},
         QStringLiteral("CaseHoraire"),
         300},
        {"all clients", QStringLiteral("searchClient.php"), everything,
         QStringLiteral("ClientInfo"), 200},
        {"all breeds by search", QStringLiteral("searchRace.php"), everything,
         QStringLiteral("RaceInfo"), 60},
        {"all grooming services by search", QStringLiteral("searchSoins.php"), everything,
         QStringLiteral("SoinsInfo"), 25},
        {"entry by id",
         QStringLiteral("getCaseHoraireById.php"),
         {id("idCaseHoraire", "1")},
         QStringLiteral("CaseHoraire"),
         1},
        {"client's appointments",
         QStringLiteral("getCaseHoraireByClient.php"),
         {id("idClient", "1")},
         QStringLiteral("CaseHoraire"),
         0},
        {"client's animals",
         QStringLiteral("getAnimalFromClientV1.php"),
         {id("idClient", "1"), id("addNew", "0")},
         QStringLiteral("AnimalInfo"),
         1},
        {"client's animals and a new one",
         QStringLiteral("getAnimalFromClientV1.php"),
         {id("idClient", "1"), id("addNew", "1")},
         QStringLiteral("AnimalInfo"),
         2},
        {"breeds", QStringLiteral("getRace.php"), {}, QStringLiteral("RaceInfo"), 60},
        {"grooming services for breed and groomer",
         QStringLiteral("getSoinsByRaceToiletteur.php"),
         {id("idRace", "2"), id("idToiletteur", "1")},
         QStringLiteral("SoinsInfo"),
         5},
        {"slot kinds", QStringLiteral("getTypeCaseNA.php"), {}, QStringLiteral("TypeCaseInfo"), 3},
        {"client by id",
         QStringLiteral("getClientById.php"),
         {id("idClient", "7")},
         QStringLiteral("ClientInfo"),
         1},
        {"animal by id",
         QStringLiteral("getAnimalById.php"),
         {id("idAnimal", "7")},
         QStringLiteral("AnimalInfo"),
         1},
        {"species", QStringLiteral("searchEspece.php"), everything, QStringLiteral("EspeceInfo"),
         2},
        {"grooming service by id",
         QStringLiteral("getSoinsById.php"),
         {id("idSoins", "3")},
         QStringLiteral("SoinsInfo"),
         1},
        {"breed by id",
         QStringLiteral("getRaceById.php"),
         {id("idRace", "3")},
         QStringLiteral("RaceInfo"),
         1},
        {"sizes", QStringLiteral("getTaille.php"), {}, QStringLiteral("TailleInfo"), 7},
        {"grooming services of a species",
         QStringLiteral("getSoinsByIdEspece.php"),
         {id("idEspece", "2")},
         QStringLiteral("SoinsInfo"),
         8},
        {"revenue",
         QStringLiteral("getStatsCaseHoraire.php"),
         {id("dateDebut", "2024-04-01"), id("dateFin", "2024-04-30"), id("idToiletteur", "1000")},
         QStringLiteral("CaseHoraire"),
         100},
    };
    return cases;
}

// What is wrong with a record list, or nothing: it must be a JSON array of objects holding
// exactly `expected` keys, each with a text or null value.
QString recordListFault(const ServiceAnswer &answer, const QStringList &expected)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer.body, &error);
    // The start of the body goes into the message, so a plain error text from the service can be
    // read straight from the test log.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return QStringLiteral("not a JSON array: ") + QString::fromUtf8(answer.body.left(200));
    if (!answer.contentType.contains("charset=utf-8"))
        return QStringLiteral("no charset in ") + QString::fromLatin1(answer.contentType);
    // QJsonObject gives its keys in sorted order, so the expected ones are sorted too. The order
    // in which the service writes them is therefore not checked.
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    for (const QJsonValue &value : document.array()) {
        if (!value.isObject())
            return QStringLiteral("an element is not an object");
        const QJsonObject record = value.toObject();
        if (record.keys() != sortedExpected)
            return QStringLiteral("keys differ: ") + record.keys().join(QLatin1Char(' '));
        for (auto it = record.begin(); it != record.end(); ++it) {
            // Numbers and booleans count as faults even under the right key: an id has to arrive
            // as "-3", not as -3.
            if (!it.value().isString() && !it.value().isNull())
                return QStringLiteral("value of %1 is not a text").arg(it.key());
        }
    }
    return {};
}

} // namespace

// Each test gets its own copy of one seeded store.
void TestDevserviceSalon::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_seededStore = m_folder.filePath(QStringLiteral("seeded.sqlite"));
    // This service is local to the function and closes the store when it ends, before init makes
    // its first copy of the file.
    SalonService seeded(m_seededStore, salonDay);
    QVERIFY(seeded.isOpen());
    QVERIFY(seeded.seed());
}

void TestDevserviceSalon::init()
{
    // The counter gives each run a fresh name (run-1, run-2 and so on). That matters because
    // QFile::copy refuses to overwrite, and init runs once per data row, not once per test
    // function.
    const QString path = m_folder.filePath(QStringLiteral("run-%1.sqlite").arg(++m_run));
    QVERIFY(QFile::copy(m_seededStore, path));
    m_salon = std::make_unique<SalonService>(path, salonDay);
    QVERIFY(m_salon->isOpen());
    // The login comes after the copy is opened, so the session belongs to this copy and m_key is
    // valid for this run's service.
    m_key = loginTo(*m_salon);
    QVERIFY(!m_key.isEmpty());
}

void TestDevserviceSalon::cleanup()
{
    // Releases the service as soon as a test ends, also after a failure, so none stays open
    // between runs.
    m_salon.reset();
}

ServiceAnswer TestDevserviceSalon::post(const QString &endpoint, FormFields fields)
{
    return postTo(*m_salon, m_key, endpoint, std::move(fields));
}

// Finds an ordinary appointment for tests to work on: the first entry of groomer 1 from the
// salon's day onwards that has typeCase 1 and is not cancelled (status 99). It returns an empty
// object when there is none, so callers should check the result.
QJsonObject TestDevserviceSalon::anAppointment()
{
    for (const QJsonObject &entry :
         recordsOf(post(QStringLiteral("getCaseHoraireByToiletteurV4.php"),
                        {{QStringLiteral("idToiletteur"), QStringLiteral("1")},
                         {QStringLiteral("dateDebut"), salonDay.toString(Qt::ISODate)}}))) {
        if (field(entry, "typeCase") == QLatin1String("1") &&
            field(entry, "idStatut") != QLatin1String("99"))
            return entry;
    }
    return {};
}

// Looks up an id by the French breed name, so tests need not rely on seeded numbers. An unknown
// name falls back to an empty record and thus gives an empty id.
QString TestDevserviceSalon::breedId(const QString &name)
{
    return field(findRecord(recordsOf(post(QStringLiteral("getRace.php"))), "nomRaceFr", name)
                     .value_or(QJsonObject()),
                 "idRace");
}

void TestDevserviceSalon::loginGivesKeyAndRecheckAcceptsIt()
{
    const QString first = m_key;
    const QStringList fields =
        text(m_salon->answer(QStringLiteral("validateLicenseKeyAndOptions.php"),
                             {{QStringLiteral("license"), QString()},
                              {QStringLiteral("username"), m_salon->demoEmail()},
                              {QStringLiteral("password"), m_salon->demoPassword()}}))
            .split(QLatin1Char('~'));
    // The answer is one line of six parts joined by "~". Counting from 0, the last part, 5, is the
    // session key that later calls send as license.
    QCOMPARE(fields.size(), 6);
    QCOMPARE(fields.at(3), QStringLiteral("1"));
    QCOMPARE(fields.at(4), QStringLiteral("admin"));
    QVERIFY(fields.at(5) != first); // every login opens its own session

    // The name and password sent here are filler, so the session key alone has to open the door.
    const QString recheck =
        text(m_salon->answer(QStringLiteral("validateLicenseKeyAndOptions.php"),
                             {{QStringLiteral("license"), fields.at(5)},
                              {QStringLiteral("username"), QStringLiteral("123456789012abcd")},
                              {QStringLiteral("password"), QStringLiteral("123456789012abcd")}}));
    QVERIFY(!recheck.contains(QStringLiteral("error")));
    // Parts 3 to 5 must come back unchanged, which includes the key: a recheck continues the
    // session instead of opening a new one.
    QCOMPARE(recheck.split(QLatin1Char('~')).mid(3), fields.mid(3));
}

void TestDevserviceSalon::wrongLoginIsRefused_data()
{
    QTest::addColumn<QString>("license");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password")
        << QString() << QStringLiteral("demo@toutouchic.example") << QStringLiteral("x");
    QTest::newRow("unknown e-mail")
        << QString() << QStringLiteral("nobody@example.org") << QStringLiteral("toilettage-demo");
    QTest::newRow("empty fields") << QString() << QString() << QString();
    // A key that is present but unknown has to fail even beside a good login, so the service may
    // not fall back on the name and password.
    QTest::newRow("unknown key, good login")
        << QStringLiteral("feedc0de") << QStringLiteral("demo@toutouchic.example")
        << QStringLiteral("toilettage-demo");
}

void TestDevserviceSalon::wrongLoginIsRefused()
{
    QFETCH(QString, license);
    QFETCH(QString, username);
    QFETCH(QString, password);
    const ServiceAnswer answer = m_salon->answer(QStringLiteral("validateLicenseKeyAndOptions.php"),
                                                 {{QStringLiteral("license"), license},
                                                  {QStringLiteral("username"), username},
                                                  {QStringLiteral("password"), password}});
    QVERIFY(text(answer).contains(QStringLiteral("error")));
}

void TestDevserviceSalon::unknownKeyIsRefused_data()
{
    QTest::addColumn<QString>("endpoint");
    // Endpoints that write are listed beside those that read, since both must refuse. The login
    // endpoint is left out because it accepts an empty key.
    for (const char *endpoint : {"getToiletteurBySession.php",
                                 "getParam_V1.php",
                                 "getStatut.php",
                                 "getRappel.php",
                                 "getCaseHoraireByToiletteurV4.php",
                                 "updateCaseStatut.php",
                                 "updateAnimalRappel.php",
                                 "insertOuvertureFermeture.php",
                                 "insertJourneeConge.php",
                                 "updateCaseNA_V3.php",
                                 "insertSendSms.php",
                                 "searchClient.php",
                                 "searchRace.php",
                                 "searchSoins.php",
                                 "getCaseHoraireById.php",
                                 "getCaseHoraireByClient.php",
                                 "getAnimalFromClientV1.php",
                                 "getRace.php",
                                 "getSoinsByRaceToiletteur.php",
                                 "updateFicheRDV_V3.php",
                                 "getTypeCaseNA.php",
                                 "getClientById.php",
                                 "insertClientV1.php",
                                 "updateClient.php",
                                 "getAnimalById.php",
                                 "updateAnimal_V1.php",
                                 "searchEspece.php",
                                 "getSoinsById.php",
                                 "updateSoins_v1.php",
                                 "getRaceById.php",
                                 "getTaille.php",
                                 "getSoinsByIdEspece.php",
                                 "insertRace.php",
                                 "updateParam_V2.php",
                                 "getStatsCaseHoraire.php"})
        QTest::newRow(endpoint) << QString::fromLatin1(endpoint);
}

void TestDevserviceSalon::unknownKeyIsRefused()
{
    QFETCH(QString, endpoint);
    const EndpointFields *form = findEndpointFields(endpoint);
    // Fails when a name in the list above is missing from the endpoint table, for instance after
    // an endpoint has been renamed.
    QVERIFY(form);
    FormFields fields = {{QStringLiteral("license"), QStringLiteral("0123abcd")}};
    // Every field the endpoint expects is filled in, so a refusal cannot be put down to an
    // incomplete form.
    for (const QString &name : form->fields)
        fields.append({name, QStringLiteral("3")});
    const ServiceAnswer answer = m_salon->answer(endpoint, fields);
    // The full text is compared, so an error raised for some other reason does not pass as a
    // refused key.
    QCOMPARE(text(answer), QStringLiteral("error: clé d'accès inconnue"));
}

void TestDevserviceSalon::unknownEndpointIsNotFound()
{
    // post sends a valid key, so it is the endpoint name alone that brings the 404.
    const ServiceAnswer answer = post(QStringLiteral("dropTables.php"));
    QCOMPARE(answer.status, 404);
    QVERIFY(text(answer).contains(QStringLiteral("error")));
}

void TestDevserviceSalon::groomerListLayout()
{
    const ServiceAnswer answer = post(QStringLiteral("getToiletteurBySession.php"),
                                      {{QStringLiteral("idToiletteur"), QStringLiteral("1")},
                                       {QStringLiteral("typeCompte"), QStringLiteral("admin")}});
    // The parts are the number of groomers, their ids and their names. Ids and names match by
    // position, and each is closed by a semicolon, so splitting on it leaves an empty piece at the
    // end.
    QCOMPARE(text(answer),
             QStringLiteral("3~1;2;3;~Marie-Ève Tremblay;Jérôme Gagnon;Sophie Côté;"));
    QVERIFY(answer.contentType.contains("charset=utf-8"));
}

void TestDevserviceSalon::recordListsHaveTheRecordKeys_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<FormFields>("fields");
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("fewest");
    for (const RecordListCase &each : recordListCases())
        QTest::newRow(each.name) << each.endpoint << each.fields << each.record << each.fewest;
}

// Each answer holds exactly the service's keys for its record, and reads through the app's own
// decoder into records that have every one of them.
void TestDevserviceSalon::recordListsHaveTheRecordKeys()
{
    QFETCH(QString, endpoint);
    QFETCH(FormFields, fields);
    QFETCH(QString, record);
    QFETCH(int, fewest);
    const RecordKind kind = recordKind(record);
    const ServiceAnswer answer = post(endpoint, fields);
    QCOMPARE(answer.status, 200);
    // The raw JSON is checked before the app's reading of it, so a wrong key is reported as the
    // service's fault first and the second message is left for what the decoder alone can find.
    const QString fault = recordListFault(answer, kind.keys);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QString appReading = kind.appFault(answer.body, kind.keys);
    QVERIFY2(appReading.isEmpty(), qPrintable(appReading));
    // Both checks above accept an empty array; this count is what catches an endpoint that returns
    // too little.
    QVERIFY(recordsOf(answer).size() >= fewest);
}

// Compares the table of cases with the service's own endpoint table. Adding a record-list endpoint
// without a case for it fails here and names the endpoint.
void TestDevserviceSalon::everyRecordListIsRead()
{
    QSet<QString> read;
    for (const RecordListCase &each : recordListCases())
        read.insert(each.endpoint);
    for (const EndpointFields &entry : endpointFields()) {
        if (entry.form == AnswerForm::RecordList)
            QVERIFY2(read.contains(entry.endpoint), qPrintable(entry.endpoint));
    }
}

// The check itself: a key that the service would misspell or leave out is caught.
void TestDevserviceSalon::appDecoderCatchesAMisspelledKey()
{
    const RecordKind kind = recordKind(QStringLiteral("TypeCaseInfo"));
    // A correct answer comes first: it must give no fault, otherwise the failures below would
    // prove nothing.
    QCOMPARE(kind.appFault(R"([{"idTypeCase":"-3","typeCase":"Non disponible"}])", kind.keys),
             QString());
    // One lower-case letter in "typecase" is enough. The body still decodes, and the fault appears
    // as a key without a value.
    QCOMPARE(kind.appFault(R"([{"idTypeCase":"-3","typecase":"Non disponible"}])", kind.keys),
             QStringLiteral("the app finds no value under typeCase"));
    // The id is a number instead of a text, which already fails in the decoding step.
    QCOMPARE(kind.appFault(R"([{"idTypeCase":-3,"typeCase":"Non disponible"}])", kind.keys),
             QStringLiteral("the app cannot decode the answer"));
    // With an empty array there is nothing to decode wrongly, so the fault can come only from
    // comparing the two key lists.
    QCOMPARE(kind.appFault("[]", {QStringLiteral("idTypeCase"), QStringLiteral("label")}),
             QStringLiteral("the app reads the keys idTypeCase typeCase"));
}

void TestDevserviceSalon::groomerEntriesStartAtTheDateAndIncludeCancelled()
{
    const QList<QJsonObject> entries =
        recordsOf(post(QStringLiteral("getCaseHoraireByToiletteurV4.php"),
                       {{QStringLiteral("idToiletteur"), QStringLiteral("2")},
                        {QStringLiteral("dateDebut"), QStringLiteral("2024-05-01")}}));
    QSet<QString> kinds;
    QSet<QString> statuses;
    // Starts as an empty date and hour 0, which sorts before any entry. Pairs compare the date
    // first and then the hour, so 2024-05-01 at 9.5 comes before 2024-05-02 at 8.0.
    std::pair<QString, double> previous;
    for (const QJsonObject &entry : entries) {
        QCOMPARE(field(entry, "idToiletteur"), QStringLiteral("2"));
        const std::pair<QString, double> when{field(entry, "dateJour"),
                                              field(entry, "hreDebut").toDouble()};
        // Dates in ISO form sort as text in calendar order, so no conversion is needed.
        QVERIFY(when.first >= QLatin1String("2024-05-01"));
        QVERIFY2(previous <= when, qPrintable(when.first));
        previous = when;
        kinds.insert(field(entry, "typeCase"));
        // Statuses are gathered from appointments alone, so the 99 looked for below cannot come
        // from another kind of slot.
        if (field(entry, "typeCase") == QLatin1String("1"))
            statuses.insert(field(entry, "idStatut"));
        // The hour must be written with a decimal point, as in "9.50"; a clock text such as
        // "09:30" or a bare "9" fails.
        QVERIFY(field(entry, "hreDebut").contains(QLatin1Char('.')));
    }
    QVERIFY(kinds.contains(QStringLiteral("1")));
    QVERIFY(kinds.contains(QStringLiteral("-4"))); // the groomer's vacation
    QVERIFY(statuses.contains(QStringLiteral("99")));
}

void TestDevserviceSalon::seedIsLaidOutAroundToday()
{
    QString first;
    QString last;
    for (const char *groomer : {"1", "2", "3"}) {
        // The start date lies far before the seeded period, so each groomer's full list is read
        // and the first and last days are the true ones.
        for (const QJsonObject &entry :
             recordsOf(post(QStringLiteral("getCaseHoraireByToiletteurV4.php"),
                            {{QStringLiteral("idToiletteur"), QString::fromLatin1(groomer)},
                             {QStringLiteral("dateDebut"), QStringLiteral("2000-01-01")}}))) {
            const QString day = field(entry, "dateJour");
            // An empty text means that no day has been seen yet. The latest day needs no such
            // check, since an empty text sorts before every date.
            if (first.isEmpty() || day < first)
                first = day;
            last = std::max(last, day);
            if (field(entry, "typeCase") == QLatin1String("1")) {
                const double start = field(entry, "hreDebut").toDouble();
                const double end = field(entry, "hreFin").toDouble();
                // Appointments stay between 8:00 and 17:00 and must have a length above zero.
                QVERIFY2(start >= 8.0 && end <= 17.0 && start < end, qPrintable(day));
                const QString status = field(entry, "idStatut");
                if (status == QLatin1String("3"))
                    QCOMPARE(field(entry, "couleur"), QStringLiteral("#009900"));
            }
        }
    }
    // Bands are used instead of exact days: the first entry lies 55 to 60 days before the salon's
    // day and the last 50 to 60 days after it. If nothing was seeded, the first day is empty and
    // this line already fails.
    QVERIFY(first >= salonDay.addDays(-60).toString(Qt::ISODate));
    QVERIFY(first <= salonDay.addDays(-55).toString(Qt::ISODate));
    QVERIFY(last <= salonDay.addDays(60).toString(Qt::ISODate));
    QVERIFY(last >= salonDay.addDays(50).toString(Qt::ISODate));
}

void TestDevserviceSalon::seedIsTheSameForTheSameDay()
{
    // Seeds a second salon from scratch, in memory, for the same day, so the comparison is between
    // two separate seedings and not two copies of one store.
    SalonService other(QStringLiteral(":memory:"), salonDay);
    QVERIFY(other.seed());
    const QString otherKey = loginTo(other);
    const FormFields entries = {{QStringLiteral("idToiletteur"), QStringLiteral("3")},
                                {QStringLiteral("dateDebut"), QStringLiteral("2024-01-01")}};
    const FormFields everyClient = {{QStringLiteral("search"), QString()}};
    // The bodies are compared byte for byte, so ids, order, texts and number formats all have to
    // repeat. The seed may depend on the day it is given, but not on the clock or on chance.
    QCOMPARE(
        postTo(other, otherKey, QStringLiteral("getCaseHoraireByToiletteurV4.php"), entries).body,
        post(QStringLiteral("getCaseHoraireByToiletteurV4.php"), entries).body);
    QCOMPARE(postTo(other, otherKey, QStringLiteral("searchClient.php"), everyClient).body,
             post(QStringLiteral("searchClient.php"), everyClient).body);
}

void TestDevserviceSalon::seedKeepsAStoreThatHasData()
{
    // The store was seeded before it was copied, so this second call has to report success and add
    // nothing: 200 clients and not 400, and still 8 statuses.
    QVERIFY(m_salon->seed());
    QCOMPARE(
        recordsOf(post(QStringLiteral("searchClient.php"), {{QStringLiteral("search"), QString()}}))
            .size(),
        200);
    QCOMPARE(recordsOf(post(QStringLiteral("getStatut.php"))).size(), 8);
}

void TestDevserviceSalon::seedSettingsCarryTaxesTextsAndReceipt()
{
    // With no record in the answer, value gives an empty object, so the checks below fail in the
    // normal way instead of stopping the program.
    const QJsonObject settings = recordsOf(post(QStringLiteral("getParam_V1.php"))).value(0);
    QCOMPARE(field(settings, "tauxTPS"), QStringLiteral("0.05"));
    QCOMPARE(field(settings, "tauxTVQ"), QStringLiteral("0.09975"));
    QVERIFY(!field(settings, "noTPS").isEmpty());
    QVERIFY(!field(settings, "noTVQ").isEmpty());
    // Opening time is a clock text, unlike the decimal hours of the entries.
    QCOMPARE(field(settings, "hreOuverture"), QStringLiteral("08:00"));
    // The words are searched for as they are written here, so their spelling and case are part of
    // the contract for these texts.
    for (const char *placeholder : {"vNomSalon", "vNomAnimal", "vRDV"})
        QVERIFY(field(settings, "msgConfirmation").contains(QLatin1String(placeholder)));
    QVERIFY(field(settings, "msgRappel").contains(QStringLiteral("vNomAnimal")));
    QVERIFY(field(settings, "msgTermine").contains(QStringLiteral("vNomAnimal")));
    // QVERIFY2 puts the missing word into the message, which would otherwise not show which of
    // them failed.
    for (const char *placeholder :
         {"vNomSalon", "vNomClient", "vPrenomClient", "vDateJour", "vNomAnimal", "vUrlLogo",
          "vNoFacture", "vSoins", "vMontantTotal", "vGrandTotal", "vNoTps", "vNoTvq", "vMontantTps",
          "vMontantTvq"})
        QVERIFY2(field(settings, "htmlReceipt").contains(QLatin1String(placeholder)), placeholder);

    QStringList statusIds;
    for (const QJsonObject &status : recordsOf(post(QStringLiteral("getStatut.php"))))
        statusIds.append(field(status, "idStatut"));
    // The order of the statuses is checked together with their ids; there is no 6.
    QCOMPARE(statusIds, keys("1 2 3 4 5 7 8 99"));
    const QList<QJsonObject> kinds = recordsOf(post(QStringLiteral("getTypeCaseNA.php")));
    // The position counts here: the third kind in the answer has to be -3.
    QCOMPARE(field(kinds.at(2), "idTypeCase"), QStringLiteral("-3"));
}

void TestDevserviceSalon::savesOutliveTheProcess()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("salon.sqlite"));
    QString key;
    {
        // The scope closes the first service before the path is opened again, so whatever the
        // second one finds must come from the file. The key is declared outside in order to
        // survive it.
        SalonService salon(path, salonDay);
        QVERIFY(salon.seed());
        key = loginTo(salon);
        QCOMPARE(text(postTo(salon, key, QStringLiteral("insertClientV1.php"),
                             newClient(QStringLiteral("4185550188")))),
                 QStringLiteral("succes"));
    }
    // Opened three days later with the key from the first login: the session has to be stored with
    // the data, and a new day must not lay out the seed again.
    SalonService reopened(path, salonDay.addDays(3));
    QVERIFY(reopened.isOpen());
    QVERIFY(reopened.seed()); // a store with a salon stays as it is
    const QList<QJsonObject> clients =
        recordsOf(postTo(reopened, key, QStringLiteral("searchClient.php"),
                         {{QStringLiteral("search"), QString()}}));
    // The 200 seeded clients plus the one saved before closing. Seeding again would raise the
    // count, and a lost save would leave it at 200.
    QCOMPARE(clients.size(), 201);
    QVERIFY(findRecord(clients, "telCell", QStringLiteral("4185550188")).has_value());
}

void TestDevserviceSalon::overHttpThroughTheStandInServer()
{
    StandInServer server;
    // The server receives a plain pointer while m_salon keeps ownership. The server is local and
    // is gone before cleanup releases the salon.
    server.setSalon(m_salon.get());
    QVERIFY(server.listen() != 0);
    QNetworkAccessManager network;
    // Sends a form as the app would over the network and returns the content type and the body.
    // Unlike post it adds no key, so each caller supplies the license field.
    const auto postFields = [&](const QString &endpoint, const FormFields &fields) {
        QByteArray body;
        for (const auto &[name, value] : fields) {
            if (!body.isEmpty())
                body += '&';
            // Names and values are escaped separately, before the separators are added. A plus
            // sign in a value travels as %2B, because a bare one would be read as a blank, and an
            // ampersand would end the field.
            body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        }
        QNetworkReply *reply = postOverHttp(network, server, endpoint, body);
        if (!reply)
            return std::pair{QStringLiteral("(no answer)"), QByteArray()};
        // Both parts are copied out here, while the reply still exists; it is already marked for
        // deletion.
        return std::pair{reply->header(QNetworkRequest::ContentTypeHeader).toString(),
                         reply->readAll()};
    };

    const auto [loginType, loginBody] =
        postFields(QStringLiteral("validateLicenseKeyAndOptions.php"),
                   {{QStringLiteral("license"), QString()},
                    {QStringLiteral("username"), m_salon->demoEmail()},
                    {QStringLiteral("password"), m_salon->demoPassword()}});
    // value gives an empty text when there are fewer than six parts, so a refused login fails at
    // the next line.
    const QString key = QString::fromUtf8(loginBody).split(QLatin1Char('~')).value(5);
    QVERIFY(!key.isEmpty());
    QCOMPARE(loginType, QStringLiteral("text/plain; charset=utf-8"));

    FormFields client = newClient(QStringLiteral("4185550177"));
    // The note mixes characters that have a meaning in forms or in the service's own text answers
    // with an accented letter, to show that each one survives the whole way.
    client =
        with(client, QStringLiteral("noteClient"), QStringLiteral("Aime les + et les & ; ~ é"));
    client.prepend({QStringLiteral("license"), key});
    QCOMPARE(postFields(QStringLiteral("insertClientV1.php"), client).second, QByteArray("succes"));

    // The client was saved as "Gaëtane" and is searched for in lower case, so the search has to
    // ignore case. Exactly one hit is expected, so the name must not occur among the seeded
    // clients.
    const auto [listType, listBody] = postFields(
        QStringLiteral("searchClient.php"),
        {{QStringLiteral("license"), key}, {QStringLiteral("search"), QStringLiteral("gaëtane")}});
    QCOMPARE(listType, QStringLiteral("application/json; charset=utf-8"));
    const QJsonArray found = QJsonDocument::fromJson(listBody).array();
    QCOMPARE(found.size(), 1);
    // What was sent as noteClient is read back under the key note.
    QCOMPARE(found.at(0).toObject().value(QStringLiteral("note")).toString(),
             QStringLiteral("Aime les + et les & ; ~ é"));

    const auto [refusedType, refusedBody] = postFields(
        QStringLiteral("getStatut.php"), {{QStringLiteral("license"), QStringLiteral("nope")}});
    // A refusal has to reach the client as a readable body that begins with "error", and not as a
    // broken connection, for which the helper would return an empty body.
    QVERIFY(refusedBody.startsWith("error"));
}

// The tests need an event loop for the network but no window system, so they can run without a
// display.
QTEST_GUILESS_MAIN(TestDevserviceSalon)
