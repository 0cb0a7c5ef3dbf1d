#include "shownRecordPage.h"

#include "quickItems.h"
#include <core/utils.h>
#include <net/endpoints.h>
#include <recordPages/animalPage.h>
#include <recordPages/racePage.h>
#include <recordPages/soinsPage.h>
#include <ui/glyphs.h>
#include <ui/pickerRequest.h>

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

extern void qml_register_types_Kavirel();

// The animal, grooming-service and breed records in the application's shell: what their views show
// of the state, and the taps, typing, focus moves and menus they hand back to it. Each test
// leaves a picture of its screen in the build folder; under a virtual display
// (QT_QPA_PLATFORM=xcb xvfb-run ...) it has the real look.
class TestRecordPagesView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void soinsPageFollowsItsState();
    void soinsPageShowsTheFormsMessages();
    void soinsBreedListSaysWhenItFailed();
    void racePageFollowsItsState();
    void animalPageFollowsItsState();
    void animalPageRefusesAnUnknownBreed();
};

void TestRecordPagesView::initTestCase()
{
    qml_register_types_Kavirel();
    QVERIFY(Glyphs::loadFont());
}

void TestRecordPagesView::init()
{
    QTest::failOnWarning(QuickItems::unexpectedWarnings());
}

void TestRecordPagesView::soinsPageFollowsItsState()
{
    ShownRecordPage<SoinsPageState> shown;
    const DevService::ServiceAnswer found = shown.service.answer(
        Endpoint::searchSoins, {{u"license"_s, shown.key}, {u"search"_s, u"CC"_s}});
    QString id;
    for (const QJsonValue &value : QJsonDocument::fromJson(found.body).array()) {
        if (value[u"codeSoins"_s].toString() == u"CC"_s)
            id = value[u"idSoins"_s].toString();
    }
    SoinsPageState *soins = shown.open(id, shown.key, u"CC"_s, u"Chien"_s);
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QTRY_VERIFY(shown.item(u"soinsPage"_s));
    QCOMPARE(shown.textOf(u"editingTitle"_s), u"Modif. soin               "_s);
    QTRY_COMPARE(shown.textOf(u"descSoinsInput"_s), u"Coupe aux ciseaux"_s);
    QCOMPARE(shown.textOf(u"codeSoinsInput"_s), u"CC"_s);
    QCOMPARE(shown.textOf(u"especeInput"_s), u"Chien"_s);
    QCOMPARE(shown.textOf(u"prixInput"_s), u"75.00"_s);
    QCOMPARE(shown.textOf(u"minutesInput"_s), u"150"_s);
    QCOMPARE(shown.textOf(u"selectionRaces"_s), u"Sélection des races"_s);
    for (const char *label :
         {"Inactif", "Tarif absolu", "Temps absolu", "Pour toutes races", "Dispo. RDV web"})
        QVERIFY2(shown.showingText(QString::fromUtf8(label)), label);
    QVERIFY(shown.item(u"allRacesBox"_s)->property("checked").toBool() == false);

    // The breeds of the species, the ticked ones first in the salon's eyes.
    QTRY_VERIFY_WITH_TIMEOUT(soins->breedListReady() && !soins->breedListPending(), 20000);
    QTRY_VERIFY(!findItems(shown.window->contentItem(), u"breedTile"_s).isEmpty());
    QVERIFY(shown.showingText(u"Bichon maltais"_s));
    QVERIFY(!soins->isModified());

    QQuickItem *first = findItems(shown.window->contentItem(), u"breedTile"_s).first();
    const bool wasTicked = soins->listRaceSelected().first();
    QCOMPARE(first->property("highlighted").toBool(), wasTicked);
    shown.tap(first);
    QCOMPARE(soins->listRaceSelected().first(), !wasTicked);
    QTRY_COMPARE(findItems(shown.window->contentItem(), u"breedTile"_s)
                     .first()
                     ->property("highlighted")
                     .toBool(),
                 !wasTicked);
    QVERIFY(soins->isModified());
    // The loaded boxes have finished ticking.
    QTRY_VERIFY(shown.isStill(shown.item(u"dispoWebBox"_s)));
    shown.saveScreen(u"soins-page.png"_s);

    // Typed, then reformatted as the focus moves on.
    shown.typeInto(u"prixInput"_s, u"12.5"_s);
    QCOMPARE(soins->controllerPrix(), u"12.5"_s);
    shown.typeInto(u"minutesInput"_s, u"12.7"_s);
    QCOMPARE(shown.textOf(u"prixInput"_s), u"12.50"_s);
    shown.tap(shown.item(u"codeSoinsInput"_s));
    QCOMPARE(shown.textOf(u"minutesInput"_s), u"12.7"_s);
    shown.tap(shown.item(u"minutesInput"_s));
    QTRY_COMPARE(shown.textOf(u"minutesInput"_s), u"13"_s);

    // The species menu.
    shown.tap(shown.item(u"especeMenu"_s));
    QQuickItem *chat = nullptr;
    QTRY_VERIFY((chat = shown.showingText(u"Chat"_s)));
    shown.waitForPopups(true);
    shown.tap(chat);
    QCOMPARE(soins->controllerEspece(), u"Chat"_s);
    QTRY_COMPARE(shown.textOf(u"especeInput"_s), u"Chat"_s);
    QTRY_VERIFY_WITH_TIMEOUT(soins->breedListReady() && !soins->breedListPending(), 20000);
    QTRY_VERIFY(shown.showingText(u"Siamois"_s));

    // While a save is under way the overlay covers the form, not the breeds.
    shown.script(Endpoint::updateSoins_v1, "refus", 200, Delivery::Held);
    shown.tap(shown.item(u"saveText"_s));
    QVERIFY(soins->isLoading());
    QVERIFY(shown.item(u"editingLoading"_s));
    QCOMPARE(soins->listRaceSelected().first(), false);
    shown.tap(findItems(shown.window->contentItem(), u"breedTile"_s).first());
    QCOMPARE(soins->listRaceSelected().first(), true);
    shown.tap(shown.item(u"codeSoinsInput"_s));
    QVERIFY(!shown.item(u"codeSoinsInput"_s)->hasActiveFocus());
    QVERIFY(shown.releaseHeld());
    QTRY_VERIFY(shown.showingText(u"Erreur de sauvegarde refus"_s));
    QVERIFY(!shown.item(u"editingLoading"_s));

    // For every breed, the list goes.
    shown.tap(shown.item(u"allRacesBox"_s));
    QVERIFY(soins->allRaces());
    QVERIFY(!shown.item(u"breedList"_s));
    QCOMPARE(shown.textOf(u"selectionRaces"_s), QString());
}

void TestRecordPagesView::soinsPageShowsTheFormsMessages()
{
    ShownRecordPage<SoinsPageState> shown;
    shown.script(Endpoint::updateSoins_v1, "doublon");
    SoinsPageState *soins = shown.open(u"0"_s, shown.key, QString(), QString());
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QTRY_COMPARE(shown.textOf(u"especeInput"_s), u"Chien"_s);
    QCOMPARE(shown.textOf(u"editingTitle"_s), u"Nouveau soin              "_s);
    QVERIFY(shown.item(u"allRacesBox"_s)->property("checked").toBool());
    QVERIFY(!shown.item(u"breedList"_s));

    shown.typeInto(u"codeSoinsInput"_s, u"CA"_s);
    shown.tap(shown.item(u"saveText"_s));
    QCOMPARE(shown.textOf(u"descSoinsError"_s), u"champ obligatoire"_s);
    // The message lies under its field.
    QQuickItem *message = shown.item(u"descSoinsError"_s);
    QQuickItem *input = shown.item(u"descSoinsInput"_s);
    QTRY_VERIFY(message->mapToScene(QPointF(0, 0)).y() >=
                input->mapToScene(QPointF(0, input->height())).y());
    QCOMPARE(shown.textOf(u"codeSoinsError"_s), QString());
    shown.saveScreen(u"soins-page-new.png"_s);

    shown.typeInto(u"descSoinsInput"_s, u"Bain aux algues"_s);
    shown.tap(shown.item(u"saveIcon"_s));
    QTRY_VERIFY(shown.showingText(u"doublon de code soin"_s));
    QVERIFY(!soins->isLoading());

    // Leaving an edited screen asks first.
    shown.tap(shown.item(u"backArrow"_s));
    QTRY_VERIFY(shown.showingText(u"Voulez-vous enregistrer avant de quitter?"_s));
    QVERIFY(shown.choose(u"Ne pas enregistrer"_s));
    QCOMPARE(shown.result, u"cancel"_s);
    QTRY_VERIFY(!shown.item(u"soinsPage"_s));
}

void TestRecordPagesView::soinsBreedListSaysWhenItFailed()
{
    ShownRecordPage<SoinsPageState> shown;
    // A service whose load failed keeps every box unticked: its breed list shows.
    shown.script(Endpoint::getSoinsById, "[]", 500);
    shown.script(Endpoint::searchRace, "[]", 500);
    QVERIFY(shown.open(u"3"_s, shown.key, u"CC"_s, QString()));
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QTRY_COMPARE(shown.textOf(u"especeInput"_s), u"Chien"_s);
    QTRY_VERIFY(shown.item(u"breedListFailure"_s));
    QVERIFY(shown.showingText(u"Liste des races non chargée"_s));
    QVERIFY(!shown.item(u"breedListProgress"_s));
    shown.saveScreen(u"soins-page-breeds-failed.png"_s);

    // Its button asks for the breeds again.
    shown.backend.server.clearScript(Endpoint::searchRace);
    shown.tap(shown.item(u"breedListFailureRetry"_s));
    QTRY_VERIFY(!findItems(shown.window->contentItem(), u"breedTile"_s).isEmpty());
    QVERIFY(!shown.item(u"breedListFailure"_s));
    QVERIFY(!shown.item(u"breedListProgress"_s));
}

void TestRecordPagesView::racePageFollowsItsState()
{
    ShownRecordPage<RacePageState> shown;
    const DevService::ServiceAnswer found = shown.service.answer(
        Endpoint::searchRace, {{u"license"_s, shown.key}, {u"search"_s, u"Yorkshire"_s}});
    const QString id = QJsonDocument::fromJson(found.body).array().first()[u"idRace"_s].toString();
    RacePageState *race = shown.open(id, shown.key);
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QTRY_VERIFY(shown.item(u"racePage"_s));
    QCOMPARE(shown.textOf(u"editingTitle"_s), u"Modif. race               "_s);
    QTRY_COMPARE(shown.textOf(u"nomRaceInput"_s), u"Yorkshire terrier"_s);
    QCOMPARE(shown.textOf(u"tailleInput"_s), u"Chien - Très petit"_s);
    QCOMPARE(shown.textOf(u"soinsInput"_s), u"[CC][CU]"_s);
    QTRY_VERIFY(race->selectedSoins().size() == 2 && race->listTaille().size() == 7);
    shown.saveScreen(u"race-page.png"_s);

    // The services dialog starts with the breed's services checked.
    shown.tap(shown.item(u"soinsMenu"_s));
    QTRY_VERIFY(shown.ui().multiSelect());
    QQuickItem *complet = nullptr;
    QTRY_VERIFY((complet = shown.showingText(u"Brossage des dents"_s)));
    QTRY_VERIFY(shown.showingText(u"Coupe aux ciseaux"_s)->property("checked").toBool());
    QVERIFY(!complet->property("checked").toBool());
    shown.waitForPopups(true);
    shown.saveScreen(u"race-page-services.png"_s);
    shown.tap(complet);
    shown.tap(shown.showingText(u"OK"_s));
    QTRY_COMPARE(shown.textOf(u"soinsInput"_s), u"[CC][CU][CD]"_s);
    shown.waitForPopups(false);
    QVERIFY(race->isModified());

    shown.typeInto(u"prixInput"_s, u"12,5"_s);
    shown.tap(shown.item(u"nomRaceInput"_s));
    QTRY_COMPARE(shown.textOf(u"prixInput"_s), u"12.50"_s);
    shown.tap(shown.item(u"inactifBox"_s));
    QVERIFY(race->isInactif());

    shown.tap(shown.item(u"saveText"_s));
    QTRY_VERIFY(shown.closed);
    QCOMPARE(shown.result, u"saved"_s);
    const DevService::FormFields sent = shown.formsTo(Endpoint::insertRace).value(0);
    QCOMPARE(valueOf(sent, "tarifExtra"), u"12.50"_s);
    QCOMPARE(valueOf(sent, "actif"), u"0"_s);
    QCOMPARE(valueOf(sent, "soins"), u"[CC][CU][CD]"_s);
    QTRY_VERIFY(!shown.item(u"racePage"_s));
}

void TestRecordPagesView::animalPageFollowsItsState()
{
    ShownRecordPage<AnimalPageState> shown;
    const DevService::ServiceAnswer clients = shown.service.answer(
        Endpoint::searchClient, {{u"license"_s, shown.key}, {u"search"_s, QString()}});
    const QString client =
        QJsonDocument::fromJson(clients.body).array().first()[u"idClient"_s].toString();
    const DevService::ServiceAnswer animals = shown.service.answer(
        Endpoint::getAnimalFromClientV1,
        {{u"license"_s, shown.key}, {u"idClient"_s, client}, {u"addNew"_s, u"0"_s}});
    const QJsonValue record = QJsonDocument::fromJson(animals.body).array().first();
    AnimalPageState *animal = shown.open(record[u"idAnimal"_s].toString(), client, shown.key);
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QTRY_VERIFY(shown.item(u"animalPage"_s));
    QCOMPARE(shown.textOf(u"editingTitle"_s), u"Modif. animal               "_s);
    QTRY_COMPARE(shown.inputOf(u"nomAnimal"_s)->property("text").toString(),
                 record[u"nomAnimal"_s].toString());
    QCOMPARE(shown.inputOf(u"race"_s)->property("text").toString(),
             record[u"nomRace"_s].toString());
    QCOMPARE(shown.inputOf(u"tarifRowTotal"_s)->property("text").toString(),
             animal->controllerTotalPrix());
    QCOMPARE(shown.inputOf(u"minutesRowTotal"_s)->property("text").toString(),
             animal->controllerTotalDuree());
    for (const char *label :
         {"Inactif", "  RAPPEL PROCHAIN RDV", "Rappel autorisé", "Rappel à envoyer"})
        QVERIFY2(shown.showingText(QString::fromUtf8(label)), label);
    QTRY_VERIFY(!animal->listRaceInfo().isEmpty());
    QVERIFY(!animal->isModified());

    // The breeds are suggested under the field and a typed name resolves when it is left.
    shown.typeIntoInput(shown.inputOf(u"race"_s), u"epagneul bre"_s);
    QTRY_VERIFY(shown.item(u"suggestion0"_s));
    QCOMPARE(shown.item(u"suggestion0"_s)->property("color").value<QColor>(),
             QColor::fromRgba(0xFFBBDEFB));
    shown.saveScreen(u"animal-page-breeds.png"_s);
    shown.typeIntoInput(shown.inputOf(u"minutesRowAmount"_s), u"30"_s);
    QTRY_COMPARE(shown.inputOf(u"race"_s)->property("text").toString(), u"Épagneul breton"_s);
    shown.tap(shown.inputOf(u"noteAnimal"_s));
    QTRY_COMPARE(animal->controllerMinutesExtra(), u"30"_s);
    const double breedMinutes =
        *Utils::strToDouble(
            findInRaceInfoList(animal->listRaceInfo(),
                               getIdRaceInList(animal->listRaceInfo(), u"Épagneul breton"_s))
                ->tempsExtra) *
        60;
    QTRY_COMPARE(shown.inputOf(u"minutesRowTotal"_s)->property("text").toString(),
                 Utils::getIntFormat(Utils::shortestText(30 + breedMinutes)));

    // The reminder date opens only with both boxes ticked.
    if (animal->dateRappelEnabled())
        shown.tap(shown.item(u"rappelAEnvoyerBox"_s));
    shown.tap(shown.inputOf(u"dateRappel"_s));
    QVERIFY(!shown.ui().picker());
    if (!animal->rappelAutorise())
        shown.tap(shown.item(u"rappelAutoriseBox"_s));
    if (!animal->rappelAEnvoyer())
        shown.tap(shown.item(u"rappelAEnvoyerBox"_s));
    QVERIFY(animal->dateRappelEnabled());
    shown.tap(shown.inputOf(u"dateRappel"_s));
    QTRY_VERIFY(shown.ui().picker());
    shown.ui().picker()->cancel();
    QTRY_VERIFY(shown.isStill(shown.item(u"rappelAEnvoyerBox"_s)));
    shown.waitForPopups(false);
    shown.saveScreen(u"animal-page.png"_s);

    const QString idRace =
        getIdRaceInList(animal->listRaceInfo(), u"Épagneul breton"_s).value_or(QString());
    shown.tap(shown.item(u"saveIcon"_s));
    QTRY_VERIFY(shown.closed);
    QCOMPARE(shown.result, u"saved"_s);
    const DevService::FormFields sent = shown.formsTo(Endpoint::updateAnimal_V1).value(0);
    QCOMPARE(valueOf(sent, "soinsTempsExtra"), u"0.5"_s);
    QCOMPARE(valueOf(sent, "idRace"), idRace);
    QTRY_VERIFY(!shown.item(u"animalPage"_s));
}

void TestRecordPagesView::animalPageRefusesAnUnknownBreed()
{
    ShownRecordPage<AnimalPageState> shown;
    AnimalPageState *animal = shown.open(u"0"_s, u"1"_s, shown.key);
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QTRY_VERIFY(shown.item(u"animalPage"_s));
    QCOMPARE(shown.textOf(u"editingTitle"_s), u"Nouvel animal              "_s);
    QCOMPARE(shown.inputOf(u"minutesRowAmount"_s)->property("text").toString(), u"0"_s);
    QCOMPARE(shown.inputOf(u"tarifRowAmount"_s)->property("text").toString(), u"0.00"_s);
    QTRY_VERIFY(!animal->listRaceInfo().isEmpty());

    shown.typeIntoInput(shown.inputOf(u"race"_s), u"xyz"_s);
    shown.tap(shown.inputOf(u"nomAnimal"_s));
    QTRY_VERIFY(shown.showingText(u"Race inexistante"_s));
    shown.waitForPopups(true);
    QCOMPARE(shown.ui().openDialogCount(), 1);
    QVERIFY(shown.choose(u"fermer"_s));
    QTRY_COMPARE(shown.ui().openDialogCount(), 0);
    shown.waitForPopups(false);
    // The focus is back on the breed.
    QTRY_VERIFY(shown.inputOf(u"race"_s)->hasActiveFocus());

    // The save takes the focus from the refused name, which is refused again.
    shown.tap(shown.item(u"saveText"_s));
    QTRY_VERIFY(shown.showingText(u"champ obligatoire"_s));
    QTRY_VERIFY(shown.showingText(u"Race inexistante"_s));
    QCOMPARE(shown.ui().openDialogCount(), 1);
    QCOMPARE(shown.countOf(Endpoint::updateAnimal_V1), 0);
    shown.waitForPopups(true);
    QVERIFY(shown.choose(u"fermer"_s));
    shown.waitForPopups(false);
    QTRY_VERIFY(shown.inputOf(u"race"_s)->hasActiveFocus());
    shown.saveScreen(u"animal-page-new.png"_s);

    // Leaving asks; the alert that the leave's tap raised goes with the screen.
    shown.tap(shown.item(u"backArrow"_s));
    QTRY_VERIFY(shown.showingText(u"Voulez-vous enregistrer avant de quitter?"_s));
    QVERIFY(shown.choose(u"Ne pas enregistrer"_s));
    QCOMPARE(shown.result, u"cancel"_s);
    QTRY_VERIFY(!shown.item(u"animalPage"_s));
    QTRY_COMPARE(shown.ui().openDialogCount(), 0);
}

QTEST_MAIN(TestRecordPagesView)
#include "tst_record_pages_view.moc"
