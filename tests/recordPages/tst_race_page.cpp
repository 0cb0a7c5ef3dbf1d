#include "recordPageTesting.h"

#include <net/endpoints.h>
#include <recordPages/racePage.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using Page = OpenedRecordPage<RacePageState>;
using Field = RacePageState::Field;

// The breed record against the seeded stand-in salon: its loads, the size menu and the
// services it offers, the services dialog and its bracketed codes, the reformatted fields, the
// save with its fields and answers, and a breed created and then edited through the screen.
class TestRacePage : public QObject
{
    Q_OBJECT

private slots:
    void newBreedWaitsForASize();
    void inactiveBreedIsSavedInactive();
    void servicesDialogWritesBracketedCodes_data();
    void servicesDialogWritesBracketedCodes();
    void sizeChoiceKeepsOrEmptiesTheServices_data();
    void sizeChoiceKeepsOrEmptiesTheServices();
    void minutesAreSentAsHours_data();
    void minutesAreSentAsHours();
    void fieldsAreReformattedOnFocus();
    void unchangedSaveClosesWithCancel();
    void emptyFieldsStopTheSave();
    void sizeNotAmongTheLoadedOnesIsRefused();
    void refusedSaveKeepsTheForm();
    void lateServicesOfAnEarlierSpeciesAreDropped();
    void emptyAnswerChangesNothing();
    void breedCreatedThenEdited();
};

namespace {

QByteArray listOf(const QList<QJsonObject> &records)
{
    QJsonArray array;
    for (const QJsonObject &record : records)
        array.append(record);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QJsonObject service(const QString &code, const QString &description)
{
    return {{u"idSoins"_s, code}, {u"codeSoins"_s, code}, {u"descSoins"_s, description}};
}

// The id of the seeded breed with this name, asked of the salon directly.
QString idOfBreed(Page &page, const QString &name)
{
    const DevService::ServiceAnswer answer =
        page.service.answer(Endpoint::searchRace, {{u"license"_s, page.key}, {u"search"_s, name}});
    for (const QJsonValue &value : QJsonDocument::fromJson(answer.body).array()) {
        if (value[u"nomRaceFr"_s].toString() == name)
            return value[u"idRace"_s].toString();
    }
    return {};
}

QStringList codesOf(const QList<MultiSelectDialogItem> &items)
{
    QStringList codes;
    for (const MultiSelectDialogItem &item : items)
        codes.append(item.value);
    return codes;
}

// Opens the services dialog and checks these codes in this order, then confirms or cancels.
void chooseServices(Page &page, const QStringList &check, bool confirm)
{
    page.screen->showMultiSelectSoins();
    MultiSelectDialog *dialog = page.ui().multiSelect();
    QVERIFY(dialog);
    for (const QString &code : check) {
        const auto row = codesOf(dialog->items()).indexOf(code);
        QVERIFY2(row >= 0, qPrintable(code));
        dialog->onItemCheckedChange(static_cast<int>(row), true);
    }
    if (confirm)
        dialog->onSubmitTap();
    else
        dialog->onCancelTap();
}

// An existing breed named "Akita" of the size "Chien - Petit", whose services text is given.
void scriptBreed(Page &page, const QString &soins)
{
    page.script(Endpoint::getRaceById, listOf({{{u"idRace"_s, u"77"_s},
                                                {u"idEspece"_s, u"1"_s},
                                                {u"nomRaceFr"_s, u"Akita"_s},
                                                {u"nomTaille"_s, u"Chien - Petit"_s},
                                                {u"tempsExtra"_s, u"0.25"_s},
                                                {u"tarifExtra"_s, u"5"_s},
                                                {u"actif"_s, u"1"_s},
                                                {u"soins"_s, soins}}}));
}

} // namespace

void TestRacePage::newBreedWaitsForASize()
{
    Page page;
    RacePageState *race = page.open(u"0"_s, page.key);
    QCOMPARE(race->pageTitle(), u"Nouvelle race              "_s);
    QCOMPARE(race->controllerPrix(), u"0.00"_s);
    QCOMPARE(race->controllerMinutes(), u"0"_s);
    QTRY_COMPARE(race->listTaille().size(), 7);
    QCOMPARE(race->listTaille().first(), u"Chien - Très petit"_s);
    QCOMPARE(page.countOf(Endpoint::getRaceById), 0);
    QCOMPARE(page.countOf(Endpoint::getSoinsByIdEspece), 0);
    QCOMPARE(race->listSoinsItems().size(), 0);
    QCOMPARE(page.formsTo(Endpoint::getTaille).value(0), DevService::FormFields());

    race->onSelectTaille(u"Chat - Poil long"_s);
    QVERIFY(race->isModified());
    QCOMPARE(race->controllerTaille(), u"Chat - Poil long"_s);
    QTRY_VERIFY(!race->listSoinsItems().isEmpty());
    QCOMPARE(page.formsTo(Endpoint::getSoinsByIdEspece).value(0),
             (DevService::FormFields{{u"idEspece"_s, u"2"_s}}));
    QVERIFY(codesOf(race->listSoinsItems()).contains(u"TL"_s));
    QVERIFY(!codesOf(race->listSoinsItems()).contains(u"CC"_s));
    QVERIFY(page.allCarryTheKey());
}

void TestRacePage::inactiveBreedIsSavedInactive()
{
    Page page;
    const QString id = idOfBreed(page, u"Papillon"_s);
    QVERIFY(!id.isEmpty());
    RacePageState *race = page.open(id, page.key);
    QCOMPARE(race->pageTitle(), u"Modif. race               "_s);
    QTRY_COMPARE(race->controllerNomRace(), u"Papillon"_s);
    QVERIFY(race->isInactif());
    QCOMPARE(race->controllerTaille(), u"Chien - Très petit"_s);
    QVERIFY(!race->isModified());
    QTRY_VERIFY(!race->listSoinsItems().isEmpty() && !race->listTaille().isEmpty());

    race->typeText(Field::NomRace, u"Papillon nain"_s);
    race->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    const DevService::FormFields sent = page.formsTo(Endpoint::insertRace).value(0);
    QCOMPARE(valueOf(sent, "actif"), u"0"_s);
    QCOMPARE(valueOf(sent, "nomRace"), u"Papillon nain"_s);
    QCOMPARE(valueOf(sent, "nomRaceEn"), u"Papillon nain"_s);
    QCOMPARE(valueOf(sent, "idTaille"), u"1"_s);
    QCOMPARE(valueOf(sent, "idEspece"), u"1"_s);
}

void TestRacePage::servicesDialogWritesBracketedCodes_data()
{
    QTest::addColumn<QStringList>("check");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("soins");
    QTest::addColumn<bool>("modified");

    QTest::newRow("X and Z confirmed") << QStringList{u"Z"_s} << true << u"[X][Z]"_s << true;
    QTest::newRow("cancelled") << QStringList{u"Z"_s} << false << u"[X][Y]"_s << false;
    // Y is no service of the species: it goes at the first confirmation, which is a change.
    QTest::newRow("confirmed as it was") << QStringList() << true << u"[X]"_s << true;
}

void TestRacePage::servicesDialogWritesBracketedCodes()
{
    QFETCH(QStringList, check);
    QFETCH(bool, confirm);
    QFETCH(QString, soins);
    QFETCH(bool, modified);

    Page page;
    scriptBreed(page, u"[X][Y]"_s);
    page.script(Endpoint::getSoinsByIdEspece,
                listOf({service(u"X"_s, u"Coupe X"_s), service(u"Z"_s, u"Coupe Z"_s)}));
    RacePageState *race = page.open(u"77"_s, page.key);
    QTRY_COMPARE(race->listSoinsItems().size(), 2);
    QCOMPARE(race->controllerCodesSoins(), u"[X][Y]"_s);
    QCOMPARE(race->selectedSoins(), QStringList{u"X"_s});
    QCOMPARE(race->listSoinsItems()[1].label, u"Coupe Z"_s);

    race->showMultiSelectSoins();
    MultiSelectDialog *dialog = page.ui().multiSelect();
    QVERIFY(dialog);
    QVERIFY(dialog->isChecked(0) && !dialog->isChecked(1));
    dialog->onCancelTap();
    chooseServices(page, check, confirm);
    QCOMPARE(race->controllerCodesSoins(), soins);
    QCOMPARE(race->isModified(), modified);
    QVERIFY(!page.ui().multiSelect());
}

void TestRacePage::sizeChoiceKeepsOrEmptiesTheServices_data()
{
    QTest::addColumn<QString>("taille");
    QTest::addColumn<QString>("soins");
    QTest::addColumn<QString>("idEspece");

    QTest::newRow("same species: kept") << u"Chien - Géant"_s << u"[CC][CU]"_s << u"1"_s;
    QTest::newRow("another species: emptied") << u"Chat - Poil court"_s << QString() << u"2"_s;
}

void TestRacePage::sizeChoiceKeepsOrEmptiesTheServices()
{
    QFETCH(QString, taille);
    QFETCH(QString, soins);
    QFETCH(QString, idEspece);

    Page page;
    RacePageState *race = page.open(idOfBreed(page, u"Yorkshire terrier"_s), page.key);
    QTRY_VERIFY(race->selectedSoins().size() == 2 && race->listTaille().size() == 7);
    QCOMPARE(race->controllerCodesSoins(), u"[CC][CU]"_s);

    race->onSelectTaille(taille);
    QCOMPARE(race->controllerTaille(), taille);
    QCOMPARE(race->controllerCodesSoins(), soins);
    QTRY_COMPARE(page.countOf(Endpoint::getSoinsByIdEspece), 2);
    QCOMPARE(valueOf(page.formsTo(Endpoint::getSoinsByIdEspece).constLast(), "idEspece"), idEspece);
    QTRY_COMPARE(race->selectedSoins().size(), soins.count(u'['));
}

void TestRacePage::minutesAreSentAsHours_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("hours");

    QTest::newRow("45") << u"45"_s << u"0.75"_s;
    QTest::newRow("20") << u"20"_s << u"0.3333333333333333"_s;
    QTest::newRow("30") << u"30"_s << u"0.5"_s;
    QTest::newRow("0") << u"0"_s << u"0.0"_s;
}

void TestRacePage::minutesAreSentAsHours()
{
    QFETCH(QString, minutes);
    QFETCH(QString, hours);

    Page page;
    scriptBreed(page, u"[CC]"_s);
    page.script(Endpoint::insertRace, "succes");
    RacePageState *race = page.open(u"77"_s, page.key);
    QTRY_VERIFY(!race->listTaille().isEmpty() && race->controllerNomRace() == u"Akita"_s);
    QCOMPARE(race->controllerMinutes(), u"15"_s);
    QCOMPARE(race->controllerPrix(), u"5.00"_s);
    race->typeText(Field::Minutes, minutes);
    race->saveFiche();
    QTRY_VERIFY(page.closed);
    const DevService::FormFields expected = {
        {u"idRace"_s, u"77"_s},       {u"actif"_s, u"1"_s},         {u"nomRace"_s, u"Akita"_s},
        {u"nomRaceEn"_s, u"Akita"_s}, {u"tarifExtra"_s, u"5.00"_s}, {u"soinsTempsExtra"_s, hours},
        {u"idTaille"_s, u"2"_s},      {u"idEspece"_s, u"1"_s},      {u"soins"_s, u"[CC]"_s},
    };
    QCOMPARE(page.formsTo(Endpoint::insertRace), QList<DevService::FormFields>{expected});
}

void TestRacePage::fieldsAreReformattedOnFocus()
{
    Page page;
    RacePageState *race = page.open(u"0"_s, page.key);
    race->typeText(Field::Prix, u"12,5"_s);
    race->focusChanged(Field::Prix, true);
    QCOMPARE(race->controllerPrix(), u"12,5"_s);
    race->focusChanged(Field::Prix, false);
    QCOMPARE(race->controllerPrix(), u"12.50"_s);

    race->typeText(Field::Minutes, u"12.6"_s);
    race->focusChanged(Field::Minutes, false);
    QCOMPARE(race->controllerMinutes(), u"12.6"_s);
    race->focusChanged(Field::Minutes, true);
    QCOMPARE(race->controllerMinutes(), u"13"_s);
}

void TestRacePage::unchangedSaveClosesWithCancel()
{
    Page page;
    RacePageState *race = page.open(idOfBreed(page, u"Beagle"_s), page.key);
    QTRY_COMPARE(race->controllerNomRace(), u"Beagle"_s);
    race->saveFiche();
    QVERIFY(page.closed);
    QCOMPARE(page.result, u"cancel"_s);
    QCOMPARE(page.countOf(Endpoint::insertRace), 0);
}

void TestRacePage::emptyFieldsStopTheSave()
{
    Page page;
    RacePageState *race = page.open(u"0"_s, page.key);
    race->typeText(Field::Minutes, QString());
    race->saveFiche();
    QCOMPARE(race->errorNomRace(), u"champ obligatoire"_s);
    QCOMPARE(race->errorTaille(), u"champ obligatoire"_s);
    QCOMPARE(race->errorPrix(), QString());
    QCOMPARE(race->errorMinutes(), u"champ obligatoire"_s);
    QVERIFY(!race->isLoading());
    QVERIFY(!page.closed);
    QCOMPARE(page.countOf(Endpoint::insertRace), 0);
}

void TestRacePage::sizeNotAmongTheLoadedOnesIsRefused()
{
    Page page;
    scriptBreed(page, u"[CC]"_s);
    page.script(Endpoint::getTaille, "[]", 500);
    RacePageState *race = page.open(u"77"_s, page.key);
    QTRY_COMPARE(race->controllerTaille(), u"Chien - Petit"_s);
    QTRY_COMPARE(page.countOf(Endpoint::getTaille), 1);
    race->typeText(Field::NomRace, u"Akita inu"_s);
    race->saveFiche();
    QCOMPARE(page.ui().toast(), u"Espèce introuvable : choisissez-la dans la liste"_s);
    QVERIFY(!race->isLoading());
    QVERIFY(!race->isSavePending());
    QVERIFY(!page.closed);
    QCOMPARE(race->controllerNomRace(), u"Akita inu"_s);
    QCOMPARE(page.countOf(Endpoint::insertRace), 0);
}

void TestRacePage::refusedSaveKeepsTheForm()
{
    Page page;
    scriptBreed(page, u"[CC]"_s);
    page.script(Endpoint::insertRace, "refus", 500, Delivery::Held);
    RacePageState *race = page.open(u"77"_s, page.key);
    QTRY_VERIFY(!race->listTaille().isEmpty() && race->controllerNomRace() == u"Akita"_s);
    race->setInactif(true);
    race->saveFiche();
    QVERIFY(race->isLoading());
    race->saveFiche();
    QVERIFY(page.releaseHeld());
    QTRY_COMPARE(page.ui().toast(), u"Erreur de sauvegarderefus"_s);
    QVERIFY(!race->isLoading());
    QVERIFY(race->isModified() && race->isInactif());
    QCOMPARE(page.countOf(Endpoint::insertRace), 1);
    QVERIFY(!page.closed);
}

void TestRacePage::lateServicesOfAnEarlierSpeciesAreDropped()
{
    Page page;
    RacePageState *race = page.open(u"0"_s, page.key);
    QTRY_COMPARE(race->listTaille().size(), 7);
    QSignalSpy received(&page.backend.server, &DevService::StandInServer::requestReceived);

    page.script(Endpoint::getSoinsByIdEspece, listOf({service(u"TL"_s, u"Coupe lion"_s)}), 200,
                Delivery::Held);
    race->onSelectTaille(u"Chat - Poil long"_s);
    QTRY_VERIFY(received.contains(QVariantList{Endpoint::getSoinsByIdEspece}));
    page.script(Endpoint::getSoinsByIdEspece, listOf({service(u"CC"_s, u"Coupe"_s)}));
    race->onSelectTaille(u"Chien - Petit"_s);
    QTRY_COMPARE(codesOf(race->listSoinsItems()), QStringList{u"CC"_s});
    // The earlier species' answer comes last; a probe answered after it was sent tells when
    // it is back.
    QVERIFY(page.releaseHeld());
    bool probed = false;
    page.context().webService().postText(Endpoint::getStatut, page.key, {}, StatusRule::Any, race,
                                         [&probed](const TextResult &) { probed = true; });
    QTRY_VERIFY(probed);
    QCOMPARE(received.count(), 3);
    QCOMPARE(codesOf(race->listSoinsItems()), QStringList{u"CC"_s});
}

void TestRacePage::emptyAnswerChangesNothing()
{
    Page page;
    page.script(Endpoint::getRaceById, "[]");
    page.script(Endpoint::insertRace, "succes");
    RacePageState *race = page.open(u"4242"_s, page.key);
    // Typed before the answer comes.
    race->typeText(Field::NomRace, u"Mudi"_s);
    QTRY_COMPARE(page.countOf(Endpoint::getRaceById), 1);
    QVERIFY(page.probeReturns());
    QCOMPARE(race->idRace(), u"4242"_s);
    QCOMPARE(race->pageTitle(), u"Modif. race               "_s);
    QCOMPARE(race->controllerNomRace(), u"Mudi"_s);
    QVERIFY(race->isModified());

    QTRY_VERIFY(!race->listTaille().isEmpty());
    race->onSelectTaille(u"Chien - Moyen"_s);
    race->typeText(Field::Prix, u"8"_s);
    race->typeText(Field::Minutes, u"10"_s);
    race->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(valueOf(page.formsTo(Endpoint::insertRace).value(0), "idRace"), u"4242"_s);
}

void TestRacePage::breedCreatedThenEdited()
{
    Page page;
    RacePageState *race = page.open(u"0"_s, page.key);
    QTRY_COMPARE(race->listTaille().size(), 7);
    race->typeText(Field::NomRace, u"Shiba inu"_s);
    race->onSelectTaille(u"Chien - Moyen"_s);
    race->typeText(Field::Prix, u"15"_s);
    race->focusChanged(Field::Prix, false);
    race->typeText(Field::Minutes, u"20"_s);
    QTRY_VERIFY(!race->listSoinsItems().isEmpty());
    chooseServices(page, {u"CT"_s, u"CB"_s}, true);
    QCOMPARE(race->controllerCodesSoins(), u"[CT][CB]"_s);
    race->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);
    const QString id = idOfBreed(page, u"Shiba inu"_s);
    QVERIFY(!id.isEmpty());

    race = page.open(id, page.key);
    QTRY_COMPARE(race->controllerNomRace(), u"Shiba inu"_s);
    QCOMPARE(race->controllerTaille(), u"Chien - Moyen"_s);
    QCOMPARE(race->controllerPrix(), u"15.00"_s);
    QCOMPARE(race->controllerMinutes(), u"20"_s);
    QCOMPARE(race->controllerCodesSoins(), u"[CT][CB]"_s);
    QVERIFY(!race->isInactif());
    QTRY_COMPARE(race->selectedSoins().size(), 2);
    QTRY_VERIFY(!race->listTaille().isEmpty());

    race->typeText(Field::Minutes, u"45"_s);
    race->setInactif(true);
    race->onSelectTaille(u"Chien - Grand"_s);
    QTRY_VERIFY(!race->listSoinsItems().isEmpty());
    chooseServices(page, {u"CH"_s}, true);
    race->saveFiche();
    QTRY_VERIFY(page.closed);
    QCOMPARE(page.result, u"saved"_s);

    race = page.open(id, page.key);
    QTRY_COMPARE(race->controllerMinutes(), u"45"_s);
    QVERIFY(race->isInactif());
    QCOMPARE(race->controllerTaille(), u"Chien - Grand"_s);
    // Reloaded, the chosen services follow the species' list (by code), then the new one.
    QCOMPARE(race->controllerCodesSoins(), u"[CB][CT][CH]"_s);
    QVERIFY(page.allCarryTheKey());
}

QTEST_MAIN(TestRacePage)
#include "tst_race_page.moc"
