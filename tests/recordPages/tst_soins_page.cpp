#include "recordPageTesting.h"

#include <net/endpoints.h>
#include <recordPages/soinsPage.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using Page = OpenedRecordPage<SoinsPageState>;
using Field = SoinsPageState::Field;
using Box = SoinsPageState::Box;

// The grooming-service record against the seeded stand-in salon: its loads, the species menu
// and the breeds it follows, the ticks and "raceIds", the reformatted fields, the save with its
// answers, and a service created and then edited through the screen.
class TestSoinsPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs every private slot as a test, except that a slot ending in _data only fills the
    // table for its namesake, which then runs once per row. The tests that need a page each create
    // their own, so scripts and request counts never carry over from one to another.
    void newServiceOpensForEveryBreed();
    void existingServiceLoadsWithItsBreedsTicked();
    void breedTile_data();
    void breedTile();
    void raceIdsFollowTheTicks_data();
    void raceIdsFollowTheTicks();
    void minutesAndPriceAreReformattedOnFocus();
    void inactiveServiceIsSavedInactive();
    void saveAnswers_data();
    void saveAnswers();
    void unchangedSaveClosesWithCancel();
    void emptyFieldsStopTheSave();
    void anotherSpeciesReloadsItsBreedsOnce();
    void lateListOfAnEarlierSpeciesIsDropped();
    void failedListKeepsTheFormerSpeciesApart();
    void saveKeepsTheBreedsOfASlowOrFailedList_data();
    void saveKeepsTheBreedsOfASlowOrFailedList();
    void speciesFilledByTheSpeciesListLoadsItsBreeds();
    void failedLoadLeavesTheFormEmpty();
    void emptyAnswerChangesNothing();
    void editedServiceAsksBeforeLeaving();
    void serviceCreatedThenEdited();
};

namespace {

// Values are strings, numbers included, as the tests feed them to the page. "soins" holds the
// codes of the services linked to the breed, each in brackets like "[CA]". When the argument is
// left out it is a null string and the key is missing altogether, which is why the check is isNull
// and not isEmpty.
QJsonObject race(const QString &id, const QString &name, const QString &soins = {})
{
    QJsonObject object{
        {u"idRace"_s, id},        {u"idEspece"_s, u"1"_s},   {u"nomEspece"_s, u"Chien"_s},
        {u"nomRaceFr"_s, name},   {u"codeTaille"_s, u"P"_s}, {u"tempsExtra"_s, u"0.25"_s},
        {u"tarifExtra"_s, u"5"_s}};
    if (!soins.isNull())
        object.insert(u"soins"_s, soins);
    return object;
}

QByteArray listOf(const QList<QJsonObject> &records)
{
    QJsonArray array;
    for (const QJsonObject &record : records)
        array.append(record);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The breeds 12, 14 and 15 of the species "Chien".
QByteArray threeBreeds()
{
    return listOf(
        {race(u"12"_s, u"Akita"_s), race(u"14"_s, u"Barbet"_s), race(u"15"_s, u"Basenji"_s)});
}

// A new service whose form is filled and ready to save, with "Pour toutes races" unticked and
// the breeds of "Chien" shown.
void fillNewService(SoinsPageState &soins)
{
    // The species has to be there first: it arrives with the species list, the breeds are
    // requested by its name, and a save with "Espèce" empty is stopped.
    QTRY_COMPARE(soins.controllerEspece(), u"Chien"_s);
    soins.typeText(Field::DescSoins, u"Bain aux algues"_s);
    soins.typeText(Field::CodeSoins, u"CA"_s);
    soins.setBox(Box::AllRaces, false);
    // Both conditions are needed. After a failed request nothing is pending, yet the list is not
    // ready, so waiting on the pending flag alone would let a test go on without tiles.
    QTRY_VERIFY(soins.breedListReady() && !soins.breedListPending());
}

// Titles come in the order of the tiles, not of the taps, so callers may compare the whole list
// when they know the order shown.
QStringList tickedTitles(const SoinsPageState &soins)
{
    QStringList titles;
    for (const SoinsBreedTile &tile : soins.breedTiles()) {
        if (tile.ticked)
            titles.append(tile.title);
    }
    return titles;
}

// The row is the index toggleBreed expects and holds only for the list shown at that moment; look
// it up again after a change of species. -1 means the breed is not shown, which the tests use to
// check that another species' breeds are absent.
int rowOf(const SoinsPageState &soins, const QString &title)
{
    for (qsizetype row = 0; row < soins.breedTiles().size(); ++row) {
        if (soins.breedTiles()[row].title == title)
            return static_cast<int>(row);
    }
    return -1;
}

// The id of the seeded service with this code, asked of the salon directly.
QString idOfService(Page &page, const QString &code)
{
    const DevService::ServiceAnswer answer =
        page.service.answer(Endpoint::searchSoins, {{u"license"_s, page.key}, {u"search"_s, code}});
    // The answer is filtered again on the exact code, so a looser match in the search cannot
    // supply the wrong id. With no match the result is empty, and a test that relies on the id can
    // check that before opening the page.
    for (const QJsonValue &value : QJsonDocument::fromJson(answer.body).array()) {
        if (value[u"codeSoins"_s].toString() == code)
            return value[u"idSoins"_s].toString();
    }
    return {};
}

// The seeded salon's breeds of a species, as the service answers them.
QByteArray seededBreeds(Page &page, const QString &espece)
{
    return page.service
        .answer(Endpoint::searchRace, {{u"license"_s, page.key}, {u"search"_s, espece}})
        .body;
}

// The "raceIds" that keeps the links of the service with this code among these breeds.
QString raceIdsOf(const QByteArray &breeds, const QString &code)
{
    QString ids;
    for (const QJsonValue &value : QJsonDocument::fromJson(breeds).array()) {
        // The brackets are part of the match: looking for "[CC]" cannot be satisfied by a longer
        // code that merely contains CC.
        if (value[u"soins"_s].toString().contains(u"["_s + code + u"]"_s))
            ids += value[u"idRace"_s].toString() + u',';
    }
    // Each id brings its own comma and the end marker has none. Breeds 12 and 15 give
    // "12,15,9999999", and no linked breed gives just "9999999".
    return ids + SoinsPageState::raceIdsEnd;
}

// The toast of a save refused because the breeds of the chosen species never arrived. Two tests
// compare it in full, so a change of wording on the page must be made here too.
const QString breedsNotLoadedToast =
    u"Soin non enregistré : liste des races non chargée. Réessayez."_s;

} // namespace

void TestSoinsPage::newServiceOpensForEveryBreed()
{
    Page page;
    // The id "0" stands for a service not yet created: the title says so, no service is requested,
    // and the same "0" is sent back as "idSoins" when it is saved.
    SoinsPageState *soins = page.open(u"0"_s, page.key, QString(), QString());
    QCOMPARE(soins->pageTitle(), u"Nouveau soin              "_s);
    // The title is padded with spaces to 26 characters: 12 of text and 14 of padding here. The
    // title for an existing service, 11 characters long, carries 15 spaces and so has the same
    // length.
    QCOMPARE(soins->pageTitle().size(), 26);
    QCOMPARE(soins->controllerPrix(), u"0.00"_s);
    QCOMPARE(soins->controllerMinutes(), u"0"_s);
    QVERIFY(soins->allRaces() && soins->dispoWeb());
    QVERIFY(!soins->isInactif() && !soins->tempsAbsolu() && !soins->tarifAbsolu());
    QCOMPARE(soins->controllerSelectionRaces(), QString());
    QTRY_COMPARE(soins->listEspece(), (QStringList{u"Chien"_s, u"Chat"_s}));
    QCOMPARE(soins->controllerEspece(), u"Chien"_s);
    QCOMPARE(page.countOf(Endpoint::getSoinsById), 0);
    // value(0) yields an empty form when nothing was posted, so a missing request shows up as a
    // failed comparison instead of an out-of-range access. The same pattern is used in the tests
    // below.
    QCOMPARE(page.formsTo(Endpoint::searchEspece).value(0),
             (DevService::FormFields{{u"search"_s, QString()}}));
    QVERIFY(!soins->isModified());

    // Unticked, the band names the selection and the breeds of the species shown are listed.
    soins->setBox(Box::AllRaces, false);
    QCOMPARE(soins->controllerSelectionRaces(), u"Sélection des races"_s);
    QVERIFY(soins->isModified());
    QTRY_VERIFY(soins->breedListReady() && !soins->breedListPending());
    QCOMPARE(page.formsTo(Endpoint::searchRace).constLast(),
             (DevService::FormFields{{u"search"_s, u"Chien"_s}}));
    QVERIFY(rowOf(*soins, u"Labrador retriever"_s) >= 0);
    QCOMPARE(rowOf(*soins, u"Siamois"_s), -1);
    QCOMPARE(tickedTitles(*soins), QStringList());
    QVERIFY(page.allCarryTheKey());

    soins->setBox(Box::AllRaces, true);
    QCOMPARE(soins->controllerSelectionRaces(), QString());
}

void TestSoinsPage::existingServiceLoadsWithItsBreedsTicked()
{
    Page page;
    const QString id = idOfService(page, u"CC"_s);
    QVERIFY(!id.isEmpty());
    SoinsPageState *soins = page.open(id, page.key, u"CC"_s, u"Chien"_s);
    QCOMPARE(soins->pageTitle(), u"Modif. soin               "_s);
    // Once the description is there the other fields can be read without waiting, since the same
    // answer fills them.
    QTRY_COMPARE(soins->controllerDescSoins(), u"Coupe aux ciseaux"_s);
    QCOMPARE(soins->controllerCodeSoins(), u"CC"_s);
    QCOMPARE(soins->controllerMinutes(), u"150"_s);
    QCOMPARE(soins->controllerPrix(), u"75.00"_s);
    QCOMPARE(soins->controllerEspece(), u"Chien"_s);
    QVERIFY(!soins->allRaces() && soins->dispoWeb() && !soins->isInactif());
    QCOMPARE(soins->controllerSelectionRaces(), u"Sélection des races"_s);
    // Filling the form from the answer must not count as an edit. Otherwise a save without changes
    // would post the service instead of closing with "cancel".
    QVERIFY(!soins->isModified());
    QCOMPARE(page.formsTo(Endpoint::getSoinsById).value(0),
             (DevService::FormFields{{u"idSoins"_s, id}}));

    QTRY_VERIFY(soins->breedListReady() && !soins->breedListPending());
    const QStringList ticked = tickedTitles(*soins);
    // The names stay plain C strings because QVERIFY2 prints one as its message, so a failure
    // tells which breed was missing. fromUtf8 is needed for the accent in "Bichon frisé".
    for (const char *name : {"Yorkshire terrier", "Bichon frisé", "Caniche royal"})
        QVERIFY2(ticked.contains(QString::fromUtf8(name)), name);
    // Breeds with no service, or with others only.
    QVERIFY(!ticked.contains(u"Chihuahua"_s));
    QVERIFY(!ticked.contains(u"Westie"_s));
    QCOMPARE(soins->raceListEspece(), u"Chien"_s);
    QVERIFY(page.allCarryTheKey());
}

void TestSoinsPage::breedTile_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("badge");

    // "tempsExtra" is in hours: 0.25 is 15 minutes, shown as 00h15, and 1.5 becomes 01h30. The
    // price gets two decimals and a comma is accepted, so "12,5" reads 12.50. The gap after "Tarif
    // :" stays four spaces whatever the length of the price.
    QTest::newRow("a quarter of an hour")
        << race(u"1"_s, u"Akita"_s) << false << u"Temps : 00h15\nTarif :    5.00"_s << u"P"_s;
    QJsonObject long_ = race(u"2"_s, u"Barbet"_s);
    long_.insert(u"tempsExtra"_s, u"1.5"_s);
    long_.insert(u"tarifExtra"_s, u"12,5"_s);
    long_.insert(u"codeTaille"_s, u"XG"_s);
    QTest::newRow("an hour and a half, first letter of the code")
        << long_ << true << u"Temps : 01h30\nTarif :    12.50"_s << u"X"_s;
    // The keys are absent, not empty: a missing time or price counts as zero, and a missing size
    // code leaves the badge empty.
    QJsonObject bare{{u"idRace"_s, u"3"_s}, {u"nomRaceFr"_s, u"Basenji"_s}};
    QTest::newRow("no time, price or size code")
        << bare << false << u"Temps : 00h00\nTarif :    0.00"_s << QString();
}

void TestSoinsPage::breedTile()
{
    QFETCH(QJsonObject, record);
    QFETCH(bool, ticked);
    QFETCH(QString, subtitle);
    QFETCH(QString, badge);

    // No page is opened here: the tile is worked out from the record and the tick alone.
    const SoinsBreedTile tile = SoinsBreedTile::of(*RaceInfo::fromJson(record), ticked);
    QCOMPARE(tile.title, record[u"nomRaceFr"_s].toString());
    QCOMPARE(tile.subtitle, subtitle);
    QCOMPARE(tile.badge, badge);
    QCOMPARE(tile.ticked, ticked);
}

void TestSoinsPage::raceIdsFollowTheTicks_data()
{
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<QString>("raceIds");

    // Taps are rows of threeBreeds(), so 0, 1 and 2 are the ids 12, 14 and 15. Tapping 2 then 0
    // still gives "12,15,": the ids follow the order of the list, not of the taps. A second tap on
    // a row takes its tick away.
    QTest::newRow("12 and 15") << QList<int>{2, 0} << u"12,15,9999999"_s;
    QTest::newRow("none") << QList<int>{} << u"9999999"_s;
    QTest::newRow("ticked then unticked") << QList<int>{1, 1} << u"9999999"_s;
    QTest::newRow("all three") << QList<int>{0, 1, 2} << u"12,14,15,9999999"_s;
}

void TestSoinsPage::raceIdsFollowTheTicks()
{
    QFETCH(QList<int>, taps);
    QFETCH(QString, raceIds);

    Page page;
    page.script(Endpoint::searchRace, threeBreeds());
    page.script(Endpoint::updateSoins_v1, "succes");
    SoinsPageState *soins = page.open(u"0"_s, page.key, QString(), QString());
    fillNewService(*soins);
    for (const int row : taps)
        soins->toggleBreed(row);
    QCOMPARE(soins->raceIds(), raceIds);

    soins->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    // The complete form of a save: boxes go as "1" or "0", the price as the text of its field, and
    // the duration in hours, so the untouched "0" minutes become "0.0". "dispoWeb" is "1" because
    // a new service starts with that box ticked.
    const DevService::FormFields expected = {
        {u"idSoins"_s, u"0"_s},       {u"descSoins"_s, u"Bain aux algues"_s},
        {u"codeSoins"_s, u"CA"_s},    {u"idEspece"_s, u"1"_s},
        {u"tarifExtra"_s, u"0.00"_s}, {u"soinsTempsExtra"_s, u"0.0"_s},
        {u"inactif"_s, u"0"_s},       {u"tempsAbsolu"_s, u"0"_s},
        {u"tarifAbsolu"_s, u"0"_s},   {u"allRaces"_s, u"0"_s},
        {u"dispoWeb"_s, u"1"_s},      {u"raceIds"_s, raceIds},
    };
    // Comparing the whole list of posts also proves that exactly one save was sent.
    QCOMPARE(page.formsTo(Endpoint::updateSoins_v1), QList<DevService::FormFields>{expected});
}

void TestSoinsPage::minutesAndPriceAreReformattedOnFocus()
{
    Page page;
    page.script(Endpoint::updateSoins_v1, "succes");
    SoinsPageState *soins = page.open(u"0"_s, page.key, QString(), QString());
    fillNewService(*soins);

    soins->typeText(Field::Minutes, u"12.7"_s);
    // Leaving the minutes field changes nothing, whereas the price is reformatted when its field
    // is left and not when it is entered. The two fields react to opposite focus changes.
    soins->focusChanged(Field::Minutes, false);
    QCOMPARE(soins->controllerMinutes(), u"12.7"_s);
    soins->typeText(Field::Prix, u"12.5"_s);
    soins->focusChanged(Field::Prix, true);
    QCOMPARE(soins->controllerPrix(), u"12.5"_s);
    soins->focusChanged(Field::Prix, false);
    QCOMPARE(soins->controllerPrix(), u"12.50"_s);
    soins->typeText(Field::Prix, u"9,9"_s);
    soins->focusChanged(Field::Prix, false);
    QCOMPARE(soins->controllerPrix(), u"9.90"_s);

    soins->saveFiche();
    QTRY_VERIFY(page.closed);
    const DevService::FormFields sent = page.formsTo(Endpoint::updateSoins_v1).value(0);
    // The minutes are sent as hours without rounding: 12.7 / 60 is about 0.2117. The comparison is
    // on text, so the last digits count too, and a different order of operations in the conversion
    // could change them.
    QCOMPARE(valueOf(sent, "soinsTempsExtra"), u"0.21166666666666664"_s);
    QCOMPARE(valueOf(sent, "tarifExtra"), u"9.90"_s);

    // Focused again, the minutes turn whole.
    Page again;
    SoinsPageState *other = again.open(u"0"_s, again.key, QString(), QString());
    other->typeText(Field::Minutes, u"12.7"_s);
    other->focusChanged(Field::Minutes, false);
    other->focusChanged(Field::Minutes, true);
    QCOMPARE(other->controllerMinutes(), u"13"_s);
}

void TestSoinsPage::inactiveServiceIsSavedInactive()
{
    Page page;
    const QString id = idOfService(page, u"CZ"_s);
    page.script(Endpoint::updateSoins_v1, "succes");
    SoinsPageState *soins = page.open(id, page.key, u"CZ"_s, u"Chien"_s);
    QTRY_COMPARE(soins->controllerCodeSoins(), u"CZ"_s);
    QVERIFY(soins->isInactif());
    QVERIFY(soins->allRaces());
    // An edit is required here, because a save without any change closes the page and posts
    // nothing. It also shows that the inactive state survives a change to another field.
    soins->typeText(Field::DescSoins, u"Forfait été"_s);
    soins->saveFiche();
    QTRY_VERIFY(page.closed);
    const DevService::FormFields sent = page.formsTo(Endpoint::updateSoins_v1).value(0);
    QCOMPARE(valueOf(sent, "inactif"), u"1"_s);
    QCOMPARE(valueOf(sent, "allRaces"), u"1"_s);
    QCOMPARE(valueOf(sent, "idSoins"), id);
    QCOMPARE(valueOf(sent, "soinsTempsExtra"), u"1.5"_s);
}

void TestSoinsPage::saveAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("toast"); // empty: closed with "saved"

    // The answer only has to contain the word: "ok: succes" is accepted just like the bare
    // "succes" of the other tests. "doublon" leads to a fixed message, while any other answer is
    // appended to the error text.
    QTest::newRow("succes") << QByteArray("ok: succes") << QString();
    QTest::newRow("doublon") << QByteArray("doublon: code") << u"doublon de code soin"_s;
    QTest::newRow("other") << QByteArray("refus") << u"Erreur de sauvegarde refus"_s;
}

void TestSoinsPage::saveAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, toast);

    Page page;
    page.script(Endpoint::searchRace, threeBreeds());
    // The answer is held back so that the page can be observed, and pressed again, while the save
    // is still under way. With an immediate answer the two extra presses would prove nothing.
    page.script(Endpoint::updateSoins_v1, answer, 200, Delivery::Held);
    SoinsPageState *soins = page.open(u"0"_s, page.key, QString(), QString());
    fillNewService(*soins);
    soins->saveFiche();
    QVERIFY(soins->isLoading());
    // Both save buttons do nothing while the save is under way.
    soins->saveFiche();
    soins->saveFiche();
    QVERIFY(page.releaseHeld());
    if (toast.isEmpty()) {
        QTRY_VERIFY(page.closed);
        QCOMPARE(page.result, u"saved"_s);
    } else {
        QTRY_COMPARE(page.ui().toast(), toast);
        QVERIFY(!page.closed);
        // A refused save gives the form back as it was: overlay gone, text kept and still marked
        // as modified, so the user can correct it and save again.
        QVERIFY(!soins->isLoading());
        QCOMPARE(soins->controllerDescSoins(), u"Bain aux algues"_s);
        QVERIFY(soins->isModified());
    }
    QCOMPARE(page.countOf(Endpoint::updateSoins_v1), 1);
}

void TestSoinsPage::unchangedSaveClosesWithCancel()
{
    Page page;
    const QString id = idOfService(page, u"CB"_s);
    SoinsPageState *soins = page.open(id, page.key, u"CB"_s, u"Chien"_s);
    QTRY_COMPARE(soins->controllerCodeSoins(), u"CB"_s);
    soins->saveFiche();
    // Checked without waiting: with nothing to save there is no request, so the page closes within
    // the call itself.
    QVERIFY(page.closed);
    QCOMPARE(page.result, u"cancel"_s);
    QCOMPARE(page.countOf(Endpoint::updateSoins_v1), 0);
}

void TestSoinsPage::emptyFieldsStopTheSave()
{
    Page page;
    // An empty species list leaves "Espèce" blank, which cannot be had with the seeded list since
    // that fills in the first species.
    page.script(Endpoint::searchEspece, "[]");
    SoinsPageState *soins = page.open(u"0"_s, page.key, QString(), QString());
    QTRY_COMPARE(page.countOf(Endpoint::searchEspece), 1);
    // A new service starts with the price "0.00", so the field has to be cleared to trigger its
    // message. The minutes keep their "0", which counts as filled. All the messages appear after a
    // single save, so the check does not stop at the first empty field.
    soins->typeText(Field::Prix, QString());
    soins->saveFiche();
    QCOMPARE(soins->errorDescSoins(), u"champ obligatoire"_s);
    QCOMPARE(soins->errorCodeSoins(), u"champ obligatoire"_s);
    QCOMPARE(soins->errorEspece(), u"champ obligatoire"_s);
    QCOMPARE(soins->errorPrix(), u"champ obligatoire"_s);
    QCOMPARE(soins->errorMinutes(), QString());
    QVERIFY(!soins->isLoading());
    QVERIFY(!page.closed);

    // Filled, the messages go at the next save.
    soins->typeText(Field::DescSoins, u"Bain"_s);
    soins->saveFiche();
    QCOMPARE(soins->errorDescSoins(), QString());
    QCOMPARE(soins->errorCodeSoins(), u"champ obligatoire"_s);
    QCOMPARE(page.countOf(Endpoint::updateSoins_v1), 0);
}

void TestSoinsPage::anotherSpeciesReloadsItsBreedsOnce()
{
    Page page;
    const QString id = idOfService(page, u"CC"_s);
    SoinsPageState *soins = page.open(id, page.key, u"CC"_s, u"Chien"_s);
    QTRY_VERIFY(soins->controllerCodeSoins() == u"CC"_s && soins->breedListReady() &&
                !soins->breedListPending());
    QVERIFY(!tickedTitles(*soins).isEmpty());
    // Opening the page may ask for breeds more than once, so the counts below are relative to this
    // one.
    const qsizetype before = page.countOf(Endpoint::searchRace);

    soins->onSelectEspece(u"Chat"_s);
    QVERIFY(soins->isModified());
    QCOMPARE(soins->controllerEspece(), u"Chat"_s);
    // True as soon as the species changes, before any answer: the dogs' breeds must not be offered
    // as the cats' while the new list is on its way.
    QVERIFY(!soins->breedListReady());
    QTRY_VERIFY(soins->breedListReady() && !soins->breedListPending());
    QCOMPARE(page.countOf(Endpoint::searchRace), before + 1);
    QCOMPARE(page.formsTo(Endpoint::searchRace).constLast(),
             (DevService::FormFields{{u"search"_s, u"Chat"_s}}));
    QVERIFY(rowOf(*soins, u"Siamois"_s) >= 0);
    QCOMPARE(rowOf(*soins, u"Yorkshire terrier"_s), -1);
    QCOMPARE(tickedTitles(*soins), QStringList());

    // Further changes of the screen reuse the list while the species stays.
    soins->setBox(Box::TarifAbsolu, true);
    soins->toggleBreed(0);
    // Selecting the species already shown neither asks for the list again nor clears the tick just
    // made.
    soins->onSelectEspece(u"Chat"_s);
    QCOMPARE(page.countOf(Endpoint::searchRace), before + 1);
    QCOMPARE(tickedTitles(*soins).size(), 1);
}

void TestSoinsPage::lateListOfAnEarlierSpeciesIsDropped()
{
    Page page;
    // An empty list is never reused: coming back to the dogs asks for their breeds again.
    page.script(Endpoint::searchRace, "[]");
    SoinsPageState *soins = page.open(u"0"_s, page.key, QString(), QString());
    QTRY_COMPARE(soins->controllerEspece(), u"Chien"_s);
    QTRY_VERIFY(!soins->breedListPending());
    // Created before the change of species, since a spy records only the signals emitted after it
    // is set up.
    QSignalSpy received(&page.backend.server, &DevService::StandInServer::requestReceived);

    // The cats' list is slow; the dogs' answer comes first.
    page.script(Endpoint::searchRace, listOf({race(u"60"_s, u"Siamois"_s, u"[CA]"_s)}), 200,
                Delivery::Held);
    soins->onSelectEspece(u"Chat"_s);
    // The cats' request must have reached the server before the script is replaced below. If it
    // came later it would receive the dogs' breeds at once, and there would be no late answer to
    // drop.
    QTRY_VERIFY(received.contains(QVariantList{Endpoint::searchRace}));
    page.script(Endpoint::searchRace, threeBreeds());
    soins->onSelectEspece(u"Chien"_s);
    QTRY_VERIFY(soins->breedListReady());
    // The cats' answer comes last.
    QVERIFY(page.releaseHeld());
    QTRY_VERIFY(!soins->breedListPending());

    QCOMPARE(soins->raceListEspece(), u"Chien"_s);
    // Had the late answer been taken, the list would hold the single id 60 and the toggle below
    // would tick that breed.
    QCOMPARE(soins->listIdRace(), (QStringList{u"12"_s, u"14"_s, u"15"_s}));
    soins->toggleBreed(0);
    QCOMPARE(soins->raceIds(), u"12,9999999"_s);
    // At start-up, once "Espèce" is filled, then the cats and the dogs.
    QCOMPARE(page.formsTo(Endpoint::searchRace).mid(1),
             (QList<DevService::FormFields>{{{u"search"_s, u"Chien"_s}},
                                            {{u"search"_s, u"Chat"_s}},
                                            {{u"search"_s, u"Chien"_s}}}));
}

void TestSoinsPage::failedListKeepsTheFormerSpeciesApart()
{
    Page page;
    page.script(Endpoint::searchRace, threeBreeds());
    page.script(Endpoint::updateSoins_v1, "succes");
    SoinsPageState *soins = page.open(u"0"_s, page.key, QString(), QString());
    fillNewService(*soins);
    soins->toggleBreed(0);
    QCOMPARE(soins->raceIds(), u"12,9999999"_s);

    page.script(Endpoint::searchRace, "[]", 500);
    soins->onSelectEspece(u"Chat"_s);
    QTRY_VERIFY(!soins->breedListPending());
    // The dogs' list stays stored but is neither shown nor saved for the cats.
    QVERIFY(!soins->breedListReady());
    QCOMPARE(soins->breedTiles(), QList<SoinsBreedTile>());
    QCOMPARE(soins->listIdRace(), (QStringList{u"12"_s, u"14"_s, u"15"_s}));
    QCOMPARE(soins->raceIds(), u"9999999"_s);
    // With no tiles shown a toggle has no row to act on. The stored ticks of the dogs stay as they
    // were, with only breed 12 ticked.
    soins->toggleBreed(1);
    QCOMPARE(soins->listRaceSelected(), (QList<bool>{true, false, false}));
    // A list that fails to load is silent; the toast comes only when a save needs that list.
    QCOMPARE(page.ui().toast(), QString());

    // Back on the dogs, their list and ticks are there again, without a request.
    const qsizetype before = page.countOf(Endpoint::searchRace);
    soins->onSelectEspece(u"Chien"_s);
    QVERIFY(soins->breedListReady());
    QCOMPARE(page.countOf(Endpoint::searchRace), before);
    QCOMPARE(soins->raceIds(), u"12,9999999"_s);

    // Saved for the cats, whose breeds never came, it would unlink them all: refused, and the
    // cats' breeds are asked for again.
    soins->onSelectEspece(u"Chat"_s);
    QTRY_VERIFY(soins->breedListFailed());
    const qsizetype asked = page.countOf(Endpoint::searchRace);
    soins->saveFiche();
    QCOMPARE(page.ui().toast(), breedsNotLoadedToast);
    QVERIFY(!soins->isLoading());
    QVERIFY(!page.closed);
    QTRY_COMPARE(page.countOf(Endpoint::searchRace), asked + 1);
    QCOMPARE(page.formsTo(Endpoint::searchRace).constLast(),
             (DevService::FormFields{{u"search"_s, u"Chat"_s}}));
    QVERIFY(page.probeReturns());
    QCOMPARE(page.countOf(Endpoint::updateSoins_v1), 0);
}

void TestSoinsPage::saveKeepsTheBreedsOfASlowOrFailedList_data()
{
    QTest::addColumn<bool>("held"); // else the list has failed before the save
    QTest::addColumn<int>("status");

    // In the first row the save waits and goes out once the breeds arrive. In the second it waits,
    // is refused when the 500 comes, and succeeds on a second press. In the third the list has
    // already failed, so the first press is refused at once.
    QTest::newRow("list on its way") << true << 200;
    QTest::newRow("list on its way, then a 500") << true << 500;
    QTest::newRow("list failed with a 500") << false << 500;
}

// A seeded service with ticked breeds, its price changed and saved before its breeds are shown:
// a save sends the ticks of the list shown, and never unlinks breeds it has not shown.
void TestSoinsPage::saveKeepsTheBreedsOfASlowOrFailedList()
{
    QFETCH(bool, held);
    QFETCH(int, status);

    Page page;
    const QString id = idOfService(page, u"CC"_s);
    const QByteArray dogs = seededBreeds(page, u"Chien"_s);
    const QString ticked = raceIdsOf(dogs, u"CC"_s);
    // Each linked breed adds one comma, so this requires at least three. With none linked, a save
    // that dropped the ticks would look the same as one that kept them.
    QVERIFY(ticked.count(u',') >= 3);
    page.script(Endpoint::searchRace, status == 200 ? dogs : "[]", status,
                held ? Delivery::Held : Delivery::AtOnce);
    page.script(Endpoint::updateSoins_v1, "succes");
    SoinsPageState *soins = page.open(id, page.key, u"CC"_s, u"Chien"_s);
    QTRY_VERIFY(soins->controllerCodeSoins() == u"CC"_s && !soins->listEspece().isEmpty());
    QVERIFY(!soins->allRaces());
    if (!held)
        QTRY_VERIFY(!soins->breedListPending());
    // No ring turns for a list that failed.
    QCOMPARE(soins->breedListFailed(), !held);
    // The change makes the save a real one, since without it the page would close with "cancel".
    // The field is not left afterwards, so the text stays "80" and is sent that way, without
    // decimals.
    soins->typeText(Field::Prix, u"80"_s);
    // From now on the salon answers.
    page.backend.server.clearScript(Endpoint::searchRace);
    const qsizetype asked = page.countOf(Endpoint::searchRace);

    soins->saveFiche();
    if (held) {
        // The save waits for the breeds, overlay up; a second press is ignored.
        QVERIFY(soins->isLoading());
        soins->saveFiche();
        QVERIFY(page.backend.requestsPostedSoFarArrived());
        QCOMPARE(page.countOf(Endpoint::updateSoins_v1), 0);
        page.backend.server.releaseHeld();
    }
    if (status != 200) {
        QTRY_COMPARE(page.ui().toast(), breedsNotLoadedToast);
        QVERIFY(!soins->isLoading());
        QVERIFY(!page.closed);
        QCOMPARE(soins->controllerPrix(), u"80"_s);
        QVERIFY(soins->isModified());
        // Asked for again; once there, the save goes with the breeds' ticks.
        QTRY_VERIFY(soins->breedListReady() && !soins->breedListPending());
        QVERIFY(page.countOf(Endpoint::searchRace) > asked);
        QCOMPARE(page.formsTo(Endpoint::searchRace).constLast(),
                 (DevService::FormFields{{u"search"_s, u"Chien"_s}}));
        QCOMPARE(page.countOf(Endpoint::updateSoins_v1), 0);
        soins->saveFiche();
    }
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    const QList<DevService::FormFields> saves = page.formsTo(Endpoint::updateSoins_v1);
    // One save in every row, although saveFiche was called twice in each row but the last-named
    // path differs: the ignored press and the refused one posted nothing.
    QCOMPARE(saves.size(), 1);
    QCOMPARE(valueOf(saves.first(), "raceIds"), ticked);
    QCOMPARE(valueOf(saves.first(), "tarifExtra"), u"80"_s);
    QCOMPARE(valueOf(saves.first(), "allRaces"), u"0"_s);
}

// A service whose load failed shows every box unticked and the breed list: once the species
// list fills "Espèce", the breeds of that species come, and no ring is left turning.
void TestSoinsPage::speciesFilledByTheSpeciesListLoadsItsBreeds()
{
    Page page;
    page.script(Endpoint::getSoinsById, "[]", 500);
    SoinsPageState *soins = page.open(u"3"_s, page.key, u"CC"_s, QString());
    QTRY_COMPARE(soins->controllerEspece(), u"Chien"_s);
    // Unlike a new service, which starts with "Pour toutes races" ticked, this one has the box
    // unticked, so the breed list is on view and has to be filled.
    QVERIFY(!soins->allRaces());
    QTRY_VERIFY(soins->breedListReady() && !soins->breedListPending());
    QVERIFY(!soins->breedListFailed());
    QVERIFY(page.formsTo(Endpoint::searchRace)
                .contains(DevService::FormFields{{u"search"_s, u"Chien"_s}}));
    QVERIFY(rowOf(*soins, u"Labrador retriever"_s) >= 0);
    QCOMPARE(rowOf(*soins, u"Siamois"_s), -1);
}

void TestSoinsPage::failedLoadLeavesTheFormEmpty()
{
    Page page;
    page.script(Endpoint::getSoinsById, "[]", 500);
    SoinsPageState *soins = page.open(u"3"_s, page.key, u"CC"_s, u"Chien"_s);
    QTRY_COMPARE(page.countOf(Endpoint::getSoinsById), 1);
    // The species and breed requests are awaited as well, so the checks below see the form after
    // everything has answered and not halfway through.
    QTRY_VERIFY(!soins->listEspece().isEmpty());
    QTRY_VERIFY(!soins->breedListPending());
    QCOMPARE(soins->controllerDescSoins(), QString());
    QCOMPARE(soins->pageTitle(), u"Modif. soin               "_s);
    // The id is kept although the load failed, so the page remains an edit of service 3 and does
    // not turn into a new service.
    QCOMPARE(soins->idSoins(), u"3"_s);
    QVERIFY(!soins->isLoading());
    QCOMPARE(page.ui().toast(), QString());
}

void TestSoinsPage::emptyAnswerChangesNothing()
{
    Page page;
    page.script(Endpoint::getSoinsById, "[]");
    page.script(Endpoint::updateSoins_v1, "succes");
    // Here the request succeeds but finds no service, unlike the 500 above. The text typed
    // meanwhile must survive, and the id must stay 4242 so that the save is not sent as a creation
    // with "0".
    SoinsPageState *soins = page.open(u"4242"_s, page.key, QString(), QString());
    // Typed before the answer comes.
    soins->typeText(Field::DescSoins, u"Bain de minuit"_s);
    QTRY_COMPARE(page.countOf(Endpoint::getSoinsById), 1);
    QVERIFY(page.probeReturns());
    QCOMPARE(soins->idSoins(), u"4242"_s);
    QCOMPARE(soins->pageTitle(), u"Modif. soin               "_s);
    QCOMPARE(soins->controllerDescSoins(), u"Bain de minuit"_s);
    QVERIFY(soins->isModified());

    QTRY_COMPARE(soins->controllerEspece(), u"Chien"_s);
    soins->typeText(Field::CodeSoins, u"CK"_s);
    soins->typeText(Field::Prix, u"30"_s);
    soins->typeText(Field::Minutes, u"60"_s);
    soins->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(valueOf(page.formsTo(Endpoint::updateSoins_v1).value(0), "idSoins"), u"4242"_s);
}

void TestSoinsPage::editedServiceAsksBeforeLeaving()
{
    Page page;
    SoinsPageState *soins = page.open(u"0"_s, page.key, QString(), QString());
    soins->setBox(Box::TempsAbsolu, true);
    page.ui().systemBack();
    // Leaving with unsaved changes opens a question instead of closing. Declining to save then
    // closes the page at once with "cancel" and posts nothing.
    QVERIFY(!page.closed);
    QCOMPARE(page.ui().dialog()->title(), u"Voulez-vous enregistrer avant de quitter?"_s);
    QVERIFY(page.choose(u"Ne pas enregistrer"_s));
    QVERIFY(page.closed);
    QCOMPARE(page.result, u"cancel"_s);
    QCOMPARE(page.countOf(Endpoint::updateSoins_v1), 0);
}

void TestSoinsPage::serviceCreatedThenEdited()
{
    Page page;
    // Neither the breeds nor the save are scripted here, so the service really is stored and can
    // be read back. This checks that the form sent and the form loaded agree, for instance on 45
    // minutes that travel as hours.
    SoinsPageState *soins = page.open(u"0"_s, page.key, QString(), QString());
    fillNewService(*soins);
    soins->typeText(Field::Prix, u"42,5"_s);
    soins->focusChanged(Field::Prix, false);
    soins->typeText(Field::Minutes, u"45"_s);
    soins->setBox(Box::TarifAbsolu, true);
    soins->toggleBreed(rowOf(*soins, u"Beagle"_s));
    soins->toggleBreed(rowOf(*soins, u"Boxer"_s));
    soins->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    // The page reports only "saved", so the id given to the new service has to be looked up by its
    // code.
    const QString id = idOfService(page, u"CA"_s);
    QVERIFY(!id.isEmpty());

    soins = page.open(id, page.key, u"CA"_s, u"Chien"_s);
    QTRY_COMPARE(soins->controllerDescSoins(), u"Bain aux algues"_s);
    QCOMPARE(soins->controllerPrix(), u"42.50"_s);
    QCOMPARE(soins->controllerMinutes(), u"45"_s);
    QVERIFY(soins->tarifAbsolu() && !soins->tempsAbsolu() && !soins->allRaces());
    QVERIFY(soins->dispoWeb() && !soins->isInactif());
    // Needed before the ticks are read and before rowOf is used further down, since the breeds
    // arrive separately from the service.
    QTRY_VERIFY(soins->breedListReady() && !soins->breedListPending());
    QCOMPARE(tickedTitles(*soins), (QStringList{u"Beagle"_s, u"Boxer"_s}));

    soins->typeText(Field::Prix, u"50"_s);
    soins->setBox(Box::Inactif, true);
    // Boxer was ticked when the service was created, so this toggle removes its link. After the
    // next load only Beagle may remain.
    soins->toggleBreed(rowOf(*soins, u"Boxer"_s));
    soins->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);

    soins = page.open(id, page.key, u"CA"_s, u"Chien"_s);
    // The price was saved as "50" without leaving the field, and it comes back as "50.00": loading
    // a service formats its price too.
    QTRY_COMPARE(soins->controllerPrix(), u"50.00"_s);
    QVERIFY(soins->isInactif());
    QTRY_VERIFY(soins->breedListReady() && !soins->breedListPending());
    QCOMPARE(tickedTitles(*soins), QStringList{u"Beagle"_s});
    QVERIFY(page.allCarryTheKey());
}

// Supplies main with a Qt application and runs the class. The include after it is needed because a
// Q_OBJECT class declared in a .cpp file has its moc code compiled as part of that file; without
// it the program would not link.
QTEST_MAIN(TestSoinsPage)
#include "tst_soins_page.moc"
