#include "recordPageTesting.h"

#include <core/clock.h>
#include <net/endpoints.h>
#include <placesAutocomplete.h>
#include <recordPages/animalPage.h>
#include <recordPages/clientPage.h>
#include <ui/navigator.h>
#include <ui/pickerRequest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using Page = OpenedRecordPage<ClientPageState>;
using Field = ClientPageState::Field;
namespace Places = DevService::PlacesAutocomplete;

// The client record against the stand-in salon: the new and loaded forms, the form's checks,
// the birthday picker with its clear button, the address search, the save with its fields and
// answers, the leave rules, and a client created and then edited through the screen.
class TestClientPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test function, and around every row of those
    // that have data, so the fixed time is set anew for each.
    void init();
    void cleanup();

    void newClientOpensEmpty();
    void newClientIsSavedWithTheFieldsInOrder();
    // Qt Test pairs a slot ending in _data with the one of the same name without it: the first
    // fills the table, the second runs once per row. Renaming only one of them breaks the link.
    void formChecks_data();
    void formChecks();
    void saveFromAnotherTabShowsTheForm();
    void saveAnswers_data();
    void saveAnswers();
    void phoneOfAnotherClientIsADuplicate();
    void failedSaveKeepsTheForm();
    void inactifFollowsTheRecord_data();
    void inactifFollowsTheRecord();
    void loadedRecordFillsTheForm();
    void textTypedBeforeTheLoadIsReplaced();
    void failedLoadLeavesTheFormAlone();
    void unknownClientIsSavedAsANewOne();
    void birthdayPicker_data();
    void birthdayPicker();
    void birthdayClearButtonSkipsThePicker();
    void pickedAddressMarksTheFormModified();
    void leaveRules();
    void addAnimalButtonOpensANewAnimalOfTheClient();
    void clientCreatedThenEdited();
};

namespace {

const QDateTime now(QDate(2024, 3, 12), QTime(10, 30));
const QStringList groomerIds{u"3"_s, u"5"_s};
const QStringList groomerNames{u"Marie Roy"_s, u"Luc Gagnon"_s};

// A record of "getClientById.php", with the values given over the usual ones.
QByteArray clientRecord(const QJsonObject &over = {})
{
    // Every value is a string, the id and the "actif" flag included, so a test can replace one
    // with any text, such as an empty flag or a birthday that is not a date.
    QJsonObject record{{u"idClient"_s, u"42"_s},
                       {u"prenomClient"_s, u"Julie"_s},
                       {u"nomClient"_s, u"Tremblay"_s},
                       {u"telMaison"_s, u"4185550101"_s},
                       {u"telCell"_s, u"4185550102"_s},
                       {u"note"_s, u"Paie comptant"_s},
                       {u"courriel"_s, u"julie@exemple.ca"_s},
                       {u"actif"_s, u"1"_s},
                       {u"adresseDep"_s, u"12 rue des Érables\nLévis"_s},
                       {u"note2"_s, u"Deux chiens"_s},
                       {u"note3"_s, u""_s},
                       {u"note4"_s, u"Fin"_s},
                       {u"anniversaire"_s, u"1985-03-12"_s}};
    // QJsonObject::insert() replaces the value of a key already there and adds the key otherwise.
    // Passing {"actif": "0"} therefore gives Julie's record with only that flag changed.
    for (auto it = over.begin(); it != over.end(); ++it)
        record.insert(it.key(), *it);
    // The record is wrapped in an array of one element, the shape in which the page expects the
    // answer.
    return QJsonDocument(QJsonArray{record}).toJson(QJsonDocument::Compact);
}

// The pointer belongs to the opening just made. A test that opens the page a second time must take
// the new pointer and drop the old one, as leaveRules() and clientCreatedThenEdited() do.
ClientPageState *openClient(Page &page, const QString &idClient)
{
    return page.open(idClient, page.key, groomerIds, groomerNames, ParamAppInfo{});
}

// A new client whose names and phone pass the form's check.
ClientPageState *openNewFilledIn(Page &page)
{
    // The id "0" asks for a new client, so there is no record to wait for and the fields can be
    // typed into at once.
    ClientPageState *client = openClient(page, u"0"_s);
    client->typeText(Field::Prenom, u"Ève"_s);
    client->typeText(Field::Nom, u"Côté"_s);
    client->typeText(Field::TelCell, u"5145550199"_s);
    return client;
}

// A loaded record, scripted.
ClientPageState *openLoaded(Page &page, const QJsonObject &over = {})
{
    // The answer has to be scripted before the page opens, because opening with a real id is what
    // sends the request.
    page.script(Endpoint::getClientById, clientRecord(over));
    ClientPageState *client = openClient(page, u"42"_s);
    // QTRY_VERIFY contains a bare return for the failing case, which a function returning a
    // pointer cannot hold, so it sits in a lambda returning nothing. On a timeout the failure is
    // recorded, but only the lambda is left: the caller still gets its pointer and runs on.
    [&] { QTRY_VERIFY(client->clientInfo()); }();
    return client;
}

// The seeded clients, asked of the salon directly.
QJsonArray clientsMatching(Page &page, const QString &search)
{
    return QJsonDocument::fromJson(page.service
                                       .answer(Endpoint::searchClient,
                                               {{u"license"_s, page.key}, {u"search"_s, search}})
                                       .body)
        .array();
}

} // namespace

void TestClientPage::init()
{
    Clock::setForTesting(now);
}

void TestClientPage::cleanup()
{
    // Qt Test runs this after a failed test too, so the fixed time does not leak into what
    // follows.
    Clock::setForTesting({});
}

void TestClientPage::newClientOpensEmpty()
{
    Page page;
    ClientPageState *client = openClient(page, u"0"_s);
    QCOMPARE(client->pageTitle(), u"Nouveau client              "_s);
    // The title is padded with blanks to a fixed width: "Nouveau client" has 14 characters and 14
    // blanks follow. "Modif. client" has 13 and gets 15, again 28 in all.
    QCOMPARE(client->pageTitle().size(), 28);
    QCOMPARE(client->idClient(), u"0"_s);
    QCOMPARE(client->controllerIdClient(), u"0"_s);
    QCOMPARE(client->controllerPrenom(), QString());
    QCOMPARE(client->controllerAnniversaire(), QString());
    QCOMPARE(client->tabIndex(), 0);
    QVERIFY(!client->isInactif() && !client->isModified() && !client->isLoading());
    QCOMPARE(client->globalLicenceKey(), page.key);
    QCOMPARE(client->listIdToiletteur(), groomerIds);
    QCOMPARE(client->listToiletteur(), groomerNames);

    // An untouched form closes as "cancel" without a request, although its names and phones are
    // empty. The test for changes thus comes before the form's checks; the other way round, an
    // empty new form would show errors instead of closing.
    client->saveFiche();
    QVERIFY(page.closed);
    QCOMPARE(page.result, u"cancel"_s);
    // The sum covers both ways of saving, so neither a creation nor an update may have been sent.
    QCOMPARE(page.countOf(Endpoint::insertClientV1) + page.countOf(Endpoint::updateClient), 0);
}

void TestClientPage::newClientIsSavedWithTheFieldsInOrder()
{
    Page page;
    ClientPageState *client = openClient(page, u"0"_s);
    // The leading blank is deliberate: it must come out unchanged in the form compared below,
    // because names are sent as typed.
    client->typeText(Field::Prenom, u" Ève"_s);
    client->typeText(Field::Nom, u"Côté-Roy"_s);
    client->typeText(Field::TelMaison, u"418 555 0199"_s);
    client->typeText(Field::TelCell, u"5145550199"_s);
    client->typeText(Field::Courriel, u"eve@exemple.ca"_s);
    client->onTapAnniversaire();
    QVERIFY(page.ui().picker());
    // The month counts from 1, and the date is written with two digits for month and day: 1985, 3,
    // 12 becomes "1985-03-12".
    page.ui().picker()->confirmDate(1985, 3, 12);
    client->typeText(Field::Adresse, u"8 rue du Pont\nQuébec"_s);
    client->typeText(Field::Note, u"note 1"_s);
    client->typeText(Field::Note2, u"note 2"_s);
    client->typeText(Field::Note3, u"note 3"_s);
    client->typeText(Field::Note4, u"note 4"_s);
    client->setInactif(true);
    // "418 555 0199" has twelve characters: the home phone is refused as typed.
    client->saveFiche();
    QCOMPARE(client->errorTelMaison(), u"doit contenir 10 chiffres."_s);
    QCOMPARE(page.countOf(Endpoint::insertClientV1), 0);

    // Typing replaces the whole text of the field, so the refused number is gone and the same page
    // can be saved again.
    client->typeText(Field::TelMaison, u"4185550199"_s);
    client->saveFiche();
    // The page is busy as soon as saveFiche() returns, before any answer. That state is what makes
    // the next call do nothing.
    QVERIFY(client->isLoading());
    QCOMPARE(client->errorTelMaison(), QString());
    // Both save buttons do nothing while the save is under way.
    client->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    // Comparing the whole list checks three things at once: the fields' order, their values, and
    // that a single form was sent despite the repeated save. "actif" is the reverse of the tick
    // box, so the ticked "inactif" goes out as "0". The licence key is not among these fields and
    // is checked separately below.
    QCOMPARE(page.formsTo(Endpoint::insertClientV1),
             (QList<DevService::FormFields>{{
                 {u"idClient"_s, u"0"_s},
                 {u"actif"_s, u"0"_s},
                 {u"prenom"_s, u" Ève"_s},
                 {u"nom"_s, u"Côté-Roy"_s},
                 {u"telMaison"_s, u"4185550199"_s},
                 {u"telCell"_s, u"5145550199"_s},
                 {u"courriel"_s, u"eve@exemple.ca"_s},
                 {u"anniversaire"_s, u"1985-03-12"_s},
                 {u"adresseDep"_s, u"8 rue du Pont\nQuébec"_s},
                 {u"noteClient"_s, u"note 1"_s},
                 {u"noteClient2"_s, u"note 2"_s},
                 {u"noteClient3"_s, u"note 3"_s},
                 {u"noteClient4"_s, u"note 4"_s},
             }}));
    QCOMPARE(page.countOf(Endpoint::updateClient), 0);
    QVERIFY(page.allCarryTheKey());
}

void TestClientPage::formChecks_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("telMaison");
    QTest::addColumn<QString>("telCell");
    // The expected messages come in the order first name, last name, home phone, cell phone, the
    // order in which formChecks() collects them.
    QTest::addColumn<QStringList>("messages");

    // A null QString equals an empty one, so this stands for a field without an error either way.
    const QString none;
    const QString noPhone = u"au moins un numéro doit être spécifié"_s;
    const QString tenDigits = u"doit contenir 10 chiffres."_s;
    const QString required = u"champ obligatoire"_s;
    // With no phone at all, both fields carry the message, since filling in either one would do.
    QTest::newRow("both phones empty")
        << u"Ève"_s << u"Côté"_s << u""_s << u""_s << QStringList{none, none, noPhone, noPhone};
    QTest::newRow("home phone only")
        << u"Ève"_s << u"Côté"_s << u"4185550199"_s << u""_s << QStringList{none, none, none, none};
    QTest::newRow("cell phone only")
        << u"Ève"_s << u"Côté"_s << u""_s << u"4185550199"_s << QStringList{none, none, none, none};
    // One valid phone does not excuse the other: a number that was typed is checked for itself,
    // and only an empty one is let through.
    QTest::newRow("short cell phone") << u"Ève"_s << u"Côté"_s << u"4185550199"_s << u"12345"_s
                                      << QStringList{none, none, none, tenDigits};
    QTest::newRow("short cell phone alone")
        << u"Ève"_s << u"Côté"_s << u""_s << u"12345"_s << QStringList{none, none, none, tenDigits};
    // The seventh character is the letter O, not a zero. The text still has ten characters, so its
    // length is right and the message about characters is the one expected.
    QTest::newRow("letters") << u"Ève"_s << u"Côté"_s << u"418555O199"_s << u""_s
                             << QStringList{none, none, u"a des caractères invalides"_s, none};
    // Twelve characters as typed, ten once the outer blanks are trimmed. Blanks inside a number
    // stay and count, which is why "418 555 0199" is refused elsewhere.
    QTest::newRow("trimmed to ten digits") << u"Ève"_s << u"Côté"_s << u" 4185550199 "_s << u""_s
                                           << QStringList{none, none, none, none};
    QTest::newRow("names missing") << u""_s << u""_s << u"4185550199"_s << u""_s
                                   << QStringList{required, required, none, none};
    // Blanks count as typed text: neither empty nor, once trimmed, a malformed number.
    QTest::newRow("blanks") << u" "_s << u"  "_s << u"   "_s << u""_s
                            << QStringList{none, none, none, none};
}

void TestClientPage::formChecks()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(QString, telMaison);
    QFETCH(QString, telCell);
    QFETCH(QStringList, messages);

    Page page;
    page.script(Endpoint::insertClientV1, "succes");
    ClientPageState *client = openClient(page, u"0"_s);
    client->typeText(Field::Prenom, prenom);
    client->typeText(Field::Nom, nom);
    client->typeText(Field::TelMaison, telMaison);
    client->typeText(Field::TelCell, telCell);
    client->setInactif(false);
    client->saveFiche();
    QCOMPARE((QStringList{client->errorPrenom(), client->errorNom(), client->errorTelMaison(),
                          client->errorTelCell()}),
             messages);
    // The joined text is empty only when all four messages are, so one message is enough to expect
    // a refusal.
    const bool passes = messages.join(QString()).isEmpty();
    // Loading begins within saveFiche() when the form passes and does not begin at all when it
    // fails, so no wait is needed here.
    QCOMPARE(client->isLoading(), passes);
    if (passes)
        QTRY_COMPARE(page.result, u"saved"_s);
    else
        QVERIFY(!page.closed);
    // A refused form must not reach the salon, and an accepted one must reach it exactly once.
    QCOMPARE(page.countOf(Endpoint::insertClientV1), passes ? 1 : 0);
}

void TestClientPage::saveFromAnotherTabShowsTheForm()
{
    Page page;
    ClientPageState *client = openClient(page, u"0"_s);
    client->typeText(Field::Prenom, u"Ève"_s);
    // The errors belong to the form's tab. Saving from another one has to bring tab 0 back, or the
    // user would see nothing happen.
    client->setTabIndex(ClientPageState::AnimauxTab);
    client->saveFiche();
    QCOMPARE(client->tabIndex(), 0);
    QCOMPARE(client->errorNom(), u"champ obligatoire"_s);
    QCOMPARE(client->errorTelCell(), u"au moins un numéro doit être spécifié"_s);
    QCOMPARE(page.countOf(Endpoint::insertClientV1), 0);

    // A form that passes is sent from the appointments' tab too, the form shown under its
    // overlay.
    client->typeText(Field::Nom, u"Côté"_s);
    client->typeText(Field::TelCell, u"5145550199"_s);
    client->setTabIndex(ClientPageState::RdvTab);
    client->saveFiche();
    QCOMPARE(client->tabIndex(), 0);
    QVERIFY(client->isLoading());
    QTRY_COMPARE(page.result, u"saved"_s);
}

void TestClientPage::saveAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("toast");

    // The word only has to appear in the answer: "ok: succes" counts as a success though it is not
    // equal to "succes".
    QTest::newRow("succes") << QByteArray("ok: succes") << QString();
    QTest::newRow("doublon") << QByteArray("doublon") << u"doublon de téléphone"_s;
    // The answer is joined to the message without a separator, so "refus" gives "Erreur de
    // sauvegarderefus". The empty answer in the next row leaves the message alone.
    QTest::newRow("other") << QByteArray("refus") << u"Erreur de sauvegarderefus"_s;
    QTest::newRow("empty") << QByteArray() << u"Erreur de sauvegarde"_s;
}

void TestClientPage::saveAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, toast);

    Page page;
    page.script(Endpoint::updateClient, answer);
    ClientPageState *client = openLoaded(page);
    // Without a change the save would close the page as "cancel" and the scripted answer would
    // never be asked for.
    client->typeText(Field::Note4, u"Fin de l'année"_s);
    client->saveFiche();
    // An empty toast marks the row where the save is accepted; the other rows must leave the page
    // open.
    if (toast.isEmpty()) {
        QTRY_VERIFY(page.closed);
        QCOMPARE(page.result, u"saved"_s);
        // value(0) gives an empty form when nothing was sent, so a missing request fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(valueOf(page.formsTo(Endpoint::updateClient).value(0), "idClient"), u"42"_s);
        return;
    }
    QTRY_COMPARE(page.ui().toast(), toast);
    QVERIFY(!page.closed);
    QVERIFY(!client->isLoading());
    // A refused save keeps the form marked as modified, so that leaving still asks and saving
    // again still sends.
    QVERIFY(client->isModified());
    QCOMPARE(client->controllerNote4(), u"Fin de l'année"_s);
}

void TestClientPage::phoneOfAnotherClientIsADuplicate()
{
    Page page;
    // An empty search text lists the seeded clients. The phone is taken from the first one rather
    // than written here, so the test follows the seed data.
    const QString takenPhone = clientsMatching(page, QString()).first()[u"telCell"_s].toString();
    QVERIFY(!takenPhone.isEmpty());
    ClientPageState *client = openNewFilledIn(page);
    // Replaces the free number that openNewFilledIn() typed; nothing else about the new client
    // matches on purpose.
    client->typeText(Field::TelCell, takenPhone);
    client->saveFiche();
    QTRY_COMPARE(page.ui().toast(), u"doublon de téléphone"_s);
    QVERIFY(!page.closed);
    QVERIFY(client->isModified());
    QCOMPARE(client->controllerTelCell(), takenPhone);
}

void TestClientPage::failedSaveKeepsTheForm()
{
    Page page;
    DevService::ScriptedAnswer dropped;
    dropped.body = "succes";
    // The body says "succes" but the connection is cut, so the save has to be judged by the failed
    // transfer and not by the text alone.
    dropped.dropConnection = true;
    page.backend.server.script(Endpoint::insertClientV1, dropped);
    ClientPageState *client = openNewFilledIn(page);
    client->saveFiche();
    QVERIFY(client->isLoading());
    // The end of loading is the sign that the failure was handled; only then are the toast and the
    // form read.
    QTRY_VERIFY(!client->isLoading());
    QVERIFY(!page.closed);
    QCOMPARE(page.ui().toast(), UiServices::connectionFailedToast);
    QVERIFY(client->isModified());
    QCOMPARE(client->controllerPrenom(), u"Ève"_s);
    QCOMPARE(client->controllerTelCell(), u"5145550199"_s);

    // The user can save again, and the second attempt reaches the salon.
    page.backend.server.clearScript(Endpoint::insertClientV1);
    client->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    // The dropped attempt is counted as well, hence two requests. The scripted answer stored
    // nothing, so the search below finds one client, not two.
    QCOMPARE(page.countOf(Endpoint::insertClientV1), 2);
    QCOMPARE(clientsMatching(page, u"5145550199"_s).size(), 1);
}

void TestClientPage::inactifFollowsTheRecord_data()
{
    QTest::addColumn<QString>("actif");
    QTest::addColumn<bool>("ticked");
    // What is sent after the box was flipped, in the opposite sense to the box: a record with "0"
    // opens ticked, is unticked, and goes out as "1".
    QTest::addColumn<QString>("sent");

    QTest::newRow("inactive, unticked") << u"0"_s << true << u"1"_s;
    QTest::newRow("active, ticked") << u"1"_s << false << u"0"_s;
    // Only "0" means inactive.
    QTest::newRow("other value, ticked") << u""_s << false << u"0"_s;
}

void TestClientPage::inactifFollowsTheRecord()
{
    QFETCH(QString, actif);
    QFETCH(bool, ticked);
    QFETCH(QString, sent);

    Page page;
    page.script(Endpoint::updateClient, "succes");
    ClientPageState *client = openLoaded(page, {{u"actif"_s, actif}});
    QCOMPARE(client->isInactif(), ticked);
    // Flipping the box is the only change made, so it must by itself mark the form as modified, or
    // the save would send nothing.
    client->setInactif(!ticked);
    QVERIFY(client->isModified());
    client->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(valueOf(page.formsTo(Endpoint::updateClient).value(0), "actif"), sent);
}

void TestClientPage::loadedRecordFillsTheForm()
{
    Page page;
    // The spy has to exist before the page opens, because the signal it counts comes during the
    // load.
    QSignalSpy keyboard(&page.ui(), &UiServices::keyboardCloseRequested);
    ClientPageState *client = openLoaded(page);
    QCOMPARE(client->pageTitle(), u"Modif. client               "_s);
    QCOMPARE(client->pageTitle().size(), 28);
    QCOMPARE(page.formsTo(Endpoint::getClientById),
             (QList<DevService::FormFields>{{{u"idClient"_s, u"42"_s}}}));
    QCOMPARE(client->controllerIdClient(), u"42"_s);
    QCOMPARE(client->controllerPrenom(), u"Julie"_s);
    QCOMPARE(client->controllerNom(), u"Tremblay"_s);
    QCOMPARE(client->controllerTelMaison(), u"4185550101"_s);
    QCOMPARE(client->controllerTelCell(), u"4185550102"_s);
    QCOMPARE(client->controllerCourriel(), u"julie@exemple.ca"_s);
    QCOMPARE(client->controllerAnniversaire(), u"1985-03-12"_s);
    QCOMPARE(client->controllerAdresse(), u"12 rue des Érables\nLévis"_s);
    QCOMPARE(client->controllerNote(), u"Paie comptant"_s);
    QCOMPARE(client->controllerNote2(), u"Deux chiens"_s);
    QCOMPARE(client->controllerNote3(), QString());
    QCOMPARE(client->controllerNote4(), u"Fin"_s);
    // Filling the fields from the record is not an edit. If it counted as one, leaving a client
    // just looked at would bring up the question about saving.
    QVERIFY(!client->isInactif() && !client->isModified() && !client->isLoading());
    QCOMPARE(keyboard.count(), 1);
    QVERIFY(page.allCarryTheKey());

    // Typing what a field already holds changes nothing, nor does a field that is not there.
    client->typeText(Field::Prenom, u"Julie"_s);
    client->typeText(static_cast<Field>(10), u"?"_s);
    client->typeText(static_cast<Field>(-1), u"?"_s);
    QVERIFY(!client->isModified());
    client->saveFiche();
    // The result is read without waiting: nothing changed, so the save closes the page at once and
    // sends no request.
    QCOMPARE(page.result, u"cancel"_s);
    QCOMPARE(page.countOf(Endpoint::updateClient), 0);
}

void TestClientPage::textTypedBeforeTheLoadIsReplaced()
{
    Page page;
    // The held answer stays back until releaseHeld(), which leaves time to type into the form
    // before the record arrives. The record is inactive so that the tick box, too, shows where its
    // value came from.
    page.script(Endpoint::getClientById, clientRecord({{u"actif"_s, u"0"_s}}), 200, Delivery::Held);
    ClientPageState *client = openClient(page, u"42"_s);
    client->typeText(Field::Prenom, u"Rex"_s);
    client->typeText(Field::Note2, u"tapé trop tôt"_s);
    client->onPressClearAnniversaire();
    QVERIFY(client->isModified());
    QVERIFY(page.releaseHeld());
    QTRY_COMPARE(client->controllerPrenom(), u"Julie"_s);
    QCOMPARE(client->controllerNote2(), u"Deux chiens"_s);
    QCOMPARE(client->controllerAnniversaire(), u"1985-03-12"_s);
    QVERIFY(client->isInactif());
    // The load clears the mark left by the early typing, since that text has been replaced. This
    // is why the page below leaves without a dialog.
    QVERIFY(!client->isModified());
    client->onLeavePage();
    QVERIFY(page.closed);
    // Leaving an unmodified page gives no result at all, unlike "cancel", which comes from saving
    // an unchanged form or from choosing not to save.
    QCOMPARE(page.result, std::nullopt);
    QCOMPARE(page.ui().dialog(), nullptr);
}

void TestClientPage::failedLoadLeavesTheFormAlone()
{
    Page page;
    page.script(Endpoint::getClientById, "<html>erreur</html>", 500);
    ClientPageState *client = openClient(page, u"42"_s);
    client->typeText(Field::Prenom, u"Rex"_s);
    client->typeText(Field::TelCell, u"4185550102"_s);
    client->typeText(Field::Nom, u"Chien"_s);
    // A failed load changes nothing on the page that could be waited for, so the wait is on the
    // request itself.
    QTRY_COMPARE(page.countOf(Endpoint::getClientById), 1);

    // Without the record's id, a save cannot overwrite the client with a half-filled form: the
    // salon refuses it, and the form stays as typed.
    client->saveFiche();
    QTRY_VERIFY(page.ui().toast().startsWith(u"Erreur de sauvegarde"_s));
    QCOMPARE(valueOf(page.formsTo(Endpoint::updateClient).value(0), "idClient"), QString());
    QVERIFY(!page.closed);
    QCOMPARE(client->controllerPrenom(), u"Rex"_s);
    QVERIFY(client->isModified());
    // The page still knows the id it was opened with. An answer without the client is treated
    // differently: unknownClientIsSavedAsANewOne() sees the id turn to "0".
    QCOMPARE(client->idClient(), u"42"_s);
    QVERIFY(!client->clientInfo());
}

void TestClientPage::unknownClientIsSavedAsANewOne()
{
    Page page;
    ClientPageState *client = openClient(page, u"999999"_s);
    QTRY_COMPARE(client->idClient(), u"0"_s);
    QCOMPARE(client->controllerIdClient(), u"0"_s);
    // The title keeps the wording for an existing client, although the id has become "0" and the
    // save will create one.
    QCOMPARE(client->pageTitle(), u"Modif. client               "_s);
    QCOMPARE(client->controllerPrenom(), QString());
    QVERIFY(!client->clientInfo());
    QVERIFY(!client->isModified());

    client->typeText(Field::Prenom, u"Perdu"_s);
    client->typeText(Field::Nom, u"Retrouvé"_s);
    client->typeText(Field::TelMaison, u"8195550123"_s);
    client->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    QCOMPARE(valueOf(page.formsTo(Endpoint::insertClientV1).value(0), "idClient"), u"0"_s);
    QCOMPARE(page.countOf(Endpoint::updateClient), 0);
    QCOMPARE(clientsMatching(page, u"Retrouvé"_s).size(), 1);
}

void TestClientPage::birthdayPicker_data()
{
    QTest::addColumn<QString>("anniversaire");
    // An invalid date means that no picker may open for that text.
    QTest::addColumn<QDate>("opensOn");

    QTest::newRow("date") << u"1985-03-12"_s << QDate(1985, 3, 12);
    // Only the date part counts for the picker; the time behind it is ignored.
    QTest::newRow("date and time") << u"1990-11-02 00:00:00"_s << QDate(1990, 11, 2);
    // An empty field is not an error: the picker opens on the first of January 2000. Text that
    // cannot be read as a date opens none.
    QTest::newRow("empty") << u""_s << QDate(2000, 1, 1);
    QTest::newRow("not a date") << u"inconnu"_s << QDate();
    QTest::newRow("zero date") << u"0000-00-00"_s << QDate();
    QTest::newRow("year only") << u"1985"_s << QDate();
}

void TestClientPage::birthdayPicker()
{
    QFETCH(QString, anniversaire);
    QFETCH(QDate, opensOn);

    Page page;
    ClientPageState *client = openLoaded(page, {{u"anniversaire"_s, anniversaire}});
    client->onTapAnniversaire();
    PickerRequest *picker = page.ui().picker();
    if (!opensOn.isValid()) {
        QCOMPARE(picker, nullptr);
        return;
    }
    QVERIFY(picker);
    QCOMPARE(picker->date(), opensOn);
    QCOMPARE(picker->minimumDate(), QDate(1900, 1, 1));
    QCOMPARE(picker->maximumDate(), QDate(3000, 12, 31));
    picker->cancel();
    // Cancelling leaves the text exactly as it was loaded, so the row with a time keeps "
    // 00:00:00" and is not rewritten as a plain date.
    QCOMPARE(client->controllerAnniversaire(), anniversaire);
    QVERIFY(!client->isModified());

    client->onTapAnniversaire();
    // The second tap makes a request of its own, so the picker is fetched again instead of using
    // the pointer to the cancelled one.
    page.ui().picker()->confirmDate(1972, 7, 4);
    QCOMPARE(client->controllerAnniversaire(), u"1972-07-04"_s);
    QVERIFY(client->isModified());
}

void TestClientPage::birthdayClearButtonSkipsThePicker()
{
    Page page;
    page.script(Endpoint::updateClient, "succes");
    ClientPageState *client = openLoaded(page);
    client->onPressClearAnniversaire();
    QCOMPARE(page.ui().picker(), nullptr);
    QCOMPARE(client->controllerAnniversaire(), QString());
    QVERIFY(client->isModified());
    // The flag was spent by the tap itself, not left for the next one.
    QVERIFY(!client->skipDatePicker());

    // An ordinary tap after the clearing opens the picker again, now on the default date because
    // the field is empty.
    client->onTapAnniversaire();
    QVERIFY(page.ui().picker());
    QCOMPARE(page.ui().picker()->date(), QDate(2000, 1, 1));
    page.ui().picker()->cancel();
    client->saveFiche();
    QTRY_VERIFY(page.closed);
    // The cleared birthday is sent as an empty value, which is how the salon learns that it was
    // removed.
    QCOMPARE(valueOf(page.formsTo(Endpoint::updateClient).value(0), "anniversaire"), QString());
}

void TestClientPage::pickedAddressMarksTheFormModified()
{
    Page page;
    AppSettings settings = page.context().settings();
    settings.placesBaseAddress = page.backend.server.baseAddress();
    settings.placesApiKey = Places::defaultKey;
    page.backend.context = std::make_unique<AppContext>(settings);
    ClientPageState *client = openLoaded(page);
    // Made after the load on purpose: loading closes the keyboard once itself, and the count below
    // is for the picked address alone.
    QSignalSpy keyboard(&page.ui(), &UiServices::keyboardCloseRequested);

    client->showAutocompleteAddress();
    AddressSearch *search = client->addressSearch();
    QVERIFY(search->active());
    // Typed without capitals or accents, while the suggestion carries both. The field must receive
    // the suggestion's text, not what was typed.
    search->edit(u"12 rue saint-jean, quebec"_s);
    QTRY_COMPARE(search->predictions(), QStringList{u"12 Rue Saint-Jean, Québec, QC, Canada"_s});
    search->pick(0);
    QVERIFY(!search->active());
    QCOMPARE(client->controllerAdresse(), u"12 Rue Saint-Jean, Québec, QC, Canada"_s);
    QVERIFY(client->isModified());
    QCOMPARE(keyboard.count(), 1);

    // The address was set by the search and not by typing, yet leaving has to ask just the same.
    client->onLeavePage();
    QVERIFY(!page.closed);
    QCOMPARE(page.ui().dialog()->title(), u"Voulez-vous enregistrer avant de quitter?"_s);
}

void TestClientPage::leaveRules()
{
    Page page;
    ClientPageState *client = openLoaded(page);
    // The system's back button follows the same rules as onLeavePage(): an unmodified page closes
    // without a question or a result.
    page.ui().systemBack();
    QVERIFY(page.closed);
    QCOMPARE(page.result, std::nullopt);
    QCOMPARE(page.ui().dialog(), nullptr);

    // The same Page is opened again, and the client variable now points to the second opening.
    client = openLoaded(page);
    client->setInactif(true);
    client->onLeavePage();
    QVERIFY(!page.closed);
    QCOMPARE(page.ui().dialog()->title(), u"Voulez-vous enregistrer avant de quitter?"_s);
    QCOMPARE(page.ui().dialog()->message(), QString());
    QCOMPARE(page.ui().dialog()->buttons(),
             (QStringList{u"Ne pas enregistrer"_s, u"ENREGISTRER"_s}));
    // "ENREGISTRER" saves: with the phones cleared, the check stops it.
    client->typeText(Field::TelMaison, QString());
    client->typeText(Field::TelCell, QString());
    QVERIFY(page.choose(u"ENREGISTRER"_s));
    QVERIFY(!page.closed);
    QCOMPARE(client->errorTelMaison(), u"au moins un numéro doit être spécifié"_s);

    // The stopped save left the form modified, so going back asks a second time and the other
    // button can be tried.
    page.ui().systemBack();
    QVERIFY(page.choose(u"Ne pas enregistrer"_s));
    QVERIFY(page.closed);
    QCOMPARE(page.result, u"cancel"_s);
    // Neither button led to a request: the first was stopped by the check, the second discards the
    // changes.
    QCOMPARE(page.countOf(Endpoint::updateClient), 0);
}

void TestClientPage::addAnimalButtonOpensANewAnimalOfTheClient()
{
    Page page;
    ClientPageState *client = openClient(page, u"0"_s);
    client->onPressFab();
    Navigator &navigator = *page.ui().navigator();
    QCOMPARE(navigator.top()->view(), AnimalPageState::view);
    // The cast gives null for any other kind of page, so it is checked before the animal is read.
    auto *animal = qobject_cast<AnimalPageState *>(navigator.top()->state());
    QVERIFY(animal);
    QCOMPARE(animal->idAnimal(), u"0"_s);
    // The client has not been saved and has no id yet, so the new animal gets "0" for its client
    // as well.
    QCOMPARE(animal->idClient(), u"0"_s);
    QVERIFY(!client->isModified());
}

void TestClientPage::clientCreatedThenEdited()
{
    Page page;
    ClientPageState *client = openClient(page, u"0"_s);
    client->typeText(Field::Prenom, u"Hélène"_s);
    client->typeText(Field::Nom, u"Bédard"_s);
    client->typeText(Field::TelCell, u"4505550177"_s);
    client->typeText(Field::Courriel, u"helene@exemple.ca"_s);
    client->onTapAnniversaire();
    page.ui().picker()->confirmDate(1985, 3, 12);
    client->typeText(Field::Adresse, u"3 chemin du Lac"_s);
    client->typeText(Field::Note, u"Préfère le matin"_s);
    client->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    const QJsonArray found = clientsMatching(page, u"4505550177"_s);
    QCOMPARE(found.size(), 1);
    const QString id = found.first()[u"idClient"_s].toString();
    QVERIFY(!id.isEmpty() && id != u"0"_s);

    client = openClient(page, id);
    // Waiting for one field is enough: the record fills the form in one go, so the others can be
    // compared directly afterwards.
    QTRY_COMPARE(client->controllerPrenom(), u"Hélène"_s);
    QCOMPARE(client->controllerIdClient(), id);
    QCOMPARE(client->controllerNom(), u"Bédard"_s);
    QCOMPARE(client->controllerTelCell(), u"4505550177"_s);
    QCOMPARE(client->controllerTelMaison(), QString());
    QCOMPARE(client->controllerCourriel(), u"helene@exemple.ca"_s);
    QCOMPARE(client->controllerAnniversaire(), u"1985-03-12"_s);
    QCOMPARE(client->controllerAdresse(), u"3 chemin du Lac"_s);
    QCOMPARE(client->controllerNote(), u"Préfère le matin"_s);
    QVERIFY(!client->isInactif() && !client->isModified());

    // Some fields are changed, one is cleared and others are left alone. The last opening then
    // shows that the edits were stored and that the untouched cell phone survived.
    client->typeText(Field::Prenom, u"Hélène-Marie"_s);
    client->typeText(Field::TelMaison, u"4505550178"_s);
    client->typeText(Field::Note3, u"Allergique"_s);
    client->onPressClearAnniversaire();
    client->setInactif(true);
    client->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    QCOMPARE(valueOf(page.formsTo(Endpoint::updateClient).value(0), "idClient"), id);

    client = openClient(page, id);
    QTRY_COMPARE(client->controllerPrenom(), u"Hélène-Marie"_s);
    QCOMPARE(client->controllerTelMaison(), u"4505550178"_s);
    QCOMPARE(client->controllerTelCell(), u"4505550177"_s);
    QCOMPARE(client->controllerNote3(), u"Allergique"_s);
    QCOMPARE(client->controllerAnniversaire(), QString());
    QVERIFY(client->isInactif());
    // One creation over the whole test: the edit went to the update and did not add a second
    // client.
    QCOMPARE(page.countOf(Endpoint::insertClientV1), 1);
}

// Runs the tests with a QCoreApplication, so no display is needed, while the event loop that the
// awaited answers depend on is still there.
QTEST_GUILESS_MAIN(TestClientPage)
#include "tst_client_page.moc"
