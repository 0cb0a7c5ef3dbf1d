#include "editorTesting.h"
#include "recordTesting.h"

#include <salonService.h>
#include <theme.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;
using Opening = OpenedEditor::Opening;

// The appointment editor's state against the stand-in service: its loads, the client, animal,
// breed and service choices, the duration, price and tax computations, the form checks and the
// save with its answers.
class TestAppointmentEditor : public QObject
{
    Q_OBJECT

private slots:
    void newAppointmentStart();
    void existingAppointmentLoad();
    void unknownAppointmentBecomesANewOne();
    void historyIsKeptPerKnownClient();
    void failedHistoryShowsTheRetryButton();

    void clientFilter_data();
    void clientFilter();
    void phoneCommit_data();
    void phoneCommit();
    void phoneSuggestionsListBothNumbers();
    void clientSearchSubmit();
    void clearButtonEmptiesTheClient();
    void newAnimalEntryUnlocksTheName();
    void breedCommit_data();
    void breedCommit();
    void breedWithoutAnimalEmptiesTheService();

    void durationAndPrice_data();
    void durationAndPrice();
    void focusLossReformats();
    void saveSendsEveryField();
    void saveTimes_data();
    void saveTimes();
    void negativeRatesSave();
    void formChecks_data();
    void formChecks();
    void saveStopsSilently_data();
    void saveStopsSilently();
    void saveAnswers_data();
    void saveAnswers();

    void endTimeToastAndPicker();
    void addressBlockFolds();
    void leaving_data();
    void leaving();
    void newClientAndAnimalAgainstTheSalon();
};

namespace {

QJsonArray clients()
{
    return {
        record({{"idClient", "11"},
                {"prenomClient", "Éloïse"},
                {"nomClient", "Tremblay"},
                {"telMaison", "5145550123"},
                {"telCell", ""},
                {"animaux", "Max"}}),
        record({{"idClient", "12"},
                {"prenomClient", "Marc"},
                {"nomClient", "Gagnon"},
                {"telMaison", "4505550000"},
                {"telCell", "5149990000"},
                {"note", "chat nerveux"}}),
        record({{"idClient", "13"},
                {"prenomClient", "Luc"},
                {"nomClient", "Roy"},
                {"telMaison", "8195550000"},
                {"telCell", ""},
                {"animaux", "Tremblotte"}}),
    };
}

QJsonArray breeds()
{
    return {
        record({{"idRace", "4"},
                {"nomRaceFr", "Caniche"},
                {"tempsExtra", "0.25"},
                {"tarifExtra", "5"}}),
        record({{"idRace", "5"},
                {"nomRaceFr", "Cane Corso"},
                {"tempsExtra", "0.5"},
                {"tarifExtra", "10"}}),
        record(
            {{"idRace", "6"}, {"nomRaceFr", "Épagneul"}, {"tempsExtra", "0"}, {"tarifExtra", "0"}}),
    };
}

QJsonArray services(const char *tempsAbsolu = "0", const char *tarifAbsolu = "0")
{
    return {record({{"idSoins", "9"},
                    {"codeDisplay", "CB"},
                    {"soinsTempsExtra", "1.5"},
                    {"tarifExtra", "35"},
                    {"tempsAbsolu", tempsAbsolu},
                    {"tarifAbsolu", tarifAbsolu}})};
}

// Max twice (positions 0 and 2), then the element standing for a new animal.
QJsonArray animals()
{
    return {
        record({{"idAnimal", "31"},
                {"nomAnimal", "Max"},
                {"nomRace", "Cane Corso"},
                {"note", "premier"},
                {"tarifExtra", "3"},
                {"soinsTempsExtra", "0"}}),
        record({{"idAnimal", "32"}, {"nomAnimal", "Rex"}, {"nomRace", "Caniche"}}),
        record({{"idAnimal", "33"},
                {"nomAnimal", "Max"},
                {"nomRace", "Caniche"},
                {"note", "second"},
                {"tarifExtra", ""},
                {"soinsTempsExtra", "0.25"}}),
        record({{"idAnimal", "0"},
                {"nomAnimal", ""},
                {"nomRace", ""},
                {"soinsTempsExtra", "0"},
                {"tarifExtra", "0"}}),
    };
}

// A new appointment with the breeds loaded, an animal named Rex whose extras are given, the
// breed Caniche committed and the service CB chosen.
void chooseService(OpenedEditor &editor, const Opening &opening, const QString &minutesExtra,
                   const QString &priceExtra, const char *tempsAbsolu = "0",
                   const char *tarifAbsolu = "0")
{
    editor.answer(Endpoint::getRace, breeds());
    editor.answer(Endpoint::getSoinsByRaceToiletteur, services(tempsAbsolu, tarifAbsolu));
    editor.open(opening);
    CaseHorairePageState &state = *editor.state;
    QTRY_COMPARE(state.listRaceInfo().size(), 3);
    state.setControllerNomAnimal(u"Rex"_s);
    state.setControllerTempsExtra(minutesExtra);
    state.setControllerTarifExtra(priceExtra);
    OpenedEditor::typeAndLeave(state.controllerRace(), u"caniche"_s);
    QTRY_COMPARE(state.listCodeSoins(), QStringList{u"CB"_s});
    state.onSelectSoins(u"CB"_s);
}

// A new appointment ready to save: a new client with a cell number, Rex, 90 minutes at 9:30.
void fillSavable(OpenedEditor &editor, const Opening &opening = {})
{
    chooseService(editor, opening, u"0"_s, u"0.00"_s, "1");
    CaseHorairePageState &state = *editor.state;
    state.controllerTelCell()->setTextQuietly(u"5145550199"_s);
    state.setControllerPrenom(u"Zoé"_s);
    state.setControllerNom(u"Côté"_s);
}

QStringList names(const QList<devservice::FormFields> &requests, qsizetype index)
{
    QStringList found;
    for (const auto &[name, value] : requests.value(index))
        found.append(name);
    return found;
}

} // namespace

void TestAppointmentEditor::newAppointmentStart()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    CaseHorairePageState &state = *editor.state;
    QCOMPARE(state.controllerDateRDV(), u"2024-05-01 09:30"_s);
    QCOMPARE(state.controllerTitreClient(), u" INFO CLIENT"_s);
    QCOMPARE(state.nomToiletteur(), u"Bruno"_s);
    QCOMPARE(state.phoneSuggestionsHeight(), 50);
    QCOMPARE(state.clientIconColor(), Theme::primary());
    QVERIFY(state.isNew());
    QVERIFY(!state.isModified());
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    const QList<devservice::FormFields> searches = editor.sent(Endpoint::searchClient);
    QCOMPARE(searches.size(), 1);
    QCOMPARE(searches.first(),
             (devservice::FormFields{{u"license"_s, OpenedEditor::key}, {u"search"_s, QString()}}));
    QTRY_COMPARE(editor.sent(Endpoint::getRace).size(), 1);
    QCOMPARE(editor.sent(Endpoint::getCaseHoraireById).size(), 0);
    QTRY_COMPARE(editor.lastField(Endpoint::getCaseHoraireByClient, u"idClient"_s), u"0"_s);
}

void TestAppointmentEditor::existingAppointmentLoad()
{
    OpenedEditor editor;
    editor.answer(Endpoint::getRace, breeds());
    editor.answer(Endpoint::getAnimalFromClientV1, animals());
    editor.answer(Endpoint::getSoinsByRaceToiletteur, services());
    editor.answer(Endpoint::getCaseHoraireById, {record({{"idCaseHoraire", "77"},
                                                         {"idClient", "11"},
                                                         {"dateJour", "2024-05-01"},
                                                         {"hreDebut", "9.5"},
                                                         {"hreFin", "11"},
                                                         {"prixFinal", "45"},
                                                         {"prixAvTx", "51.74"},
                                                         {"codeDisplay", "CB"},
                                                         {"nomAnimal", "Max"},
                                                         {"telMaison", "5145550123"},
                                                         {"prenomClient", "Éloïse"},
                                                         {"nomClient", "Tremblay"},
                                                         {"soinsTempsExtra", "0.25"}})});
    editor.open({.idCaseHoraire = u"77"_s, .dateRDV = std::nullopt});
    CaseHorairePageState &state = *editor.state;
    QCOMPARE(state.phoneSuggestionsHeight(), 0);
    QTRY_COMPARE(state.controllerNoteAnimal(), u"second"_s);
    QCOMPARE(state.controllerDateRDV(), u"2024-05-01 09:30"_s);
    QCOMPARE(state.controllerMinutes(), u"90"_s);
    QCOMPARE(state.controllerPrix(), u"45.00"_s);
    QCOMPARE(state.controllerNomAnimal(), u"Max"_s);
    QCOMPARE(state.controllerTarifExtra(), u"0.00"_s);
    QCOMPARE(state.controllerTempsExtra(), u"15"_s);
    QCOMPARE(state.controllerRace()->text(), u"Caniche"_s);
    QCOMPARE(state.controllerTelMaison()->text(), u"5145550123"_s);
    QCOMPARE(
        editor.sent(Endpoint::getCaseHoraireById).first(),
        (devservice::FormFields{{u"license"_s, OpenedEditor::key}, {u"idCaseHoraire"_s, u"77"_s}}));
    QCOMPARE(editor.lastField(Endpoint::getAnimalFromClientV1, u"addNew"_s), u"1"_s);
    // The breed's services come whichever of the breed list and the animal arrived first.
    QTRY_COMPARE(state.listCodeSoins(), QStringList{u"CB"_s});
    QCOMPARE(editor.lastField(Endpoint::getSoinsByRaceToiletteur, u"idRace"_s), u"4"_s);
    QCOMPARE(editor.lastField(Endpoint::getSoinsByRaceToiletteur, u"idToiletteur"_s), u"2"_s);
    QVERIFY(!state.isModified());
    // A found animal of an existing appointment can still be renamed.
    QVERIFY(!state.nomAnimalReadOnly());
}

void TestAppointmentEditor::unknownAppointmentBecomesANewOne()
{
    OpenedEditor editor;
    editor.open({.idCaseHoraire = u"404"_s, .dateRDV = std::nullopt});
    CaseHorairePageState &state = *editor.state;
    QTRY_VERIFY(state.isNew());
    QCOMPARE(state.phoneSuggestionsHeight(), 50);
    QCOMPARE(state.controllerPrenom(), QString());
    // The complete client list is not asked for: the searches use the one handed in.
    QCOMPARE(editor.sent(Endpoint::searchClient).size(), 0);
}

void TestAppointmentEditor::historyIsKeptPerKnownClient()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.answer(Endpoint::getCaseHoraireByClient, {record({{"idClient", "11"},
                                                             {"codeSoins", "BAIN"},
                                                             {"descSoins", "Bain"},
                                                             {"dateJour", "2024-04-02"},
                                                             {"hreDebut", "13.25"},
                                                             {"noteRDV", "calme"},
                                                             {"prixFinal", "40"},
                                                             {"couleur", "#800080"}})});
    editor.open();
    CaseHorairePageState &state = *editor.state;
    QTRY_VERIFY(state.historyShown());
    QCOMPARE(editor.sent(Endpoint::getCaseHoraireByClient).size(), 1);

    // Client "0" is never kept: every redraw asks again.
    state.redraw();
    QTRY_COMPARE(editor.sent(Endpoint::getCaseHoraireByClient).size(), 2);
    QTRY_VERIFY(!state.historyPending());

    QTRY_COMPARE(state.listClientInfo().size(), 3);
    OpenedEditor::typeAndLeave(state.controllerTelMaison(), u"5145550123"_s);
    QCOMPARE(state.idClient(), u"11"_s);
    QTRY_COMPARE(editor.lastField(Endpoint::getCaseHoraireByClient, u"idClient"_s), u"11"_s);
    QTRY_COMPARE(state.idClientHistorique(), std::optional(u"11"_s));
    const qsizetype asked = editor.sent(Endpoint::getCaseHoraireByClient).size();
    state.redraw();
    state.onSelectToiletteuse(u"Annie"_s);
    QVERIFY(!state.historyPending());
    QCOMPARE(editor.sent(Endpoint::getCaseHoraireByClient).size(), asked);

    const QVariantMap tile = state.historyTiles().value(0).toMap();
    QCOMPARE(tile.value("badge").toString(), u"B"_s);
    QCOMPARE(tile.value("subtitle").toString(), u"2024-04-02 13:15\ncalme"_s);
    QCOMPARE(tile.value("price").toString(), u"40.00"_s);
    state.showHistoryEntry(0);
    QVERIFY(editor.ui().dialog());
    QCOMPARE(editor.ui().dialog()->message(), u"CH:11"_s);
    QCOMPARE(editor.ui().dialog()->buttons(), QStringList{u"Fermer"_s});
    // The groomer choice is not an edit.
    QCOMPARE(state.nomToiletteur(), u"Annie"_s);
    QCOMPARE(state.selectedIdToiletteur(), u"1"_s);
}

void TestAppointmentEditor::failedHistoryShowsTheRetryButton()
{
    OpenedEditor editor;
    editor.answerText(Endpoint::getCaseHoraireByClient, "[]", 500);
    editor.open();
    CaseHorairePageState &state = *editor.state;
    QTRY_COMPARE(editor.sent(Endpoint::getCaseHoraireByClient).size(), 1);
    QTRY_VERIFY(!state.historyPending());
    QVERIFY(!state.historyShown());
    editor.answer(Endpoint::getCaseHoraireByClient, {});
    state.redraw();
    QTRY_VERIFY(state.historyShown());
}

void TestAppointmentEditor::clientFilter_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("phoneOnly");
    QTest::addColumn<QList<qsizetype>>("found");

    QTest::newRow("blanks find nobody") << u"   "_s << false << QList<qsizetype>{};
    QTest::newRow("accents folded") << u"eloise"_s << false << QList<qsizetype>{0};
    QTest::newRow("upper-case query") << u"ÉLOÏSE"_s << false << QList<qsizetype>{0};
    QTest::newRow("inside the name or the animals")
        << u"tremb"_s << false << QList<qsizetype>{0, 2};
    QTest::newRow("note") << u"nerveux"_s << false << QList<qsizetype>{1};
    QTest::newRow("phones hold 514") << u"514"_s << true << QList<qsizetype>{0, 1};
    QTest::newRow("phone search reads no name") << u"Roy"_s << true << QList<qsizetype>{};
}

void TestAppointmentEditor::clientFilter()
{
    QFETCH(QString, query);
    QFETCH(bool, phoneOnly);
    QFETCH(QList<qsizetype>, found);

    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    QTRY_COMPARE(editor.state->listClientInfo().size(), 3);
    QCOMPARE(editor.state->getFilteredListClientInfo(query, phoneOnly), found);
}

void TestAppointmentEditor::phoneCommit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("idClient");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("focus");

    QTest::newRow("one client holds the number")
        << u"5145550123"_s << u"11"_s << u" CLIENT TROUVÉ"_s << u"Éloïse"_s << QString();
    QTest::newRow("nobody holds the number")
        << u"5145559999"_s << u"0"_s << u" NOUVEAU CLIENT"_s << u"typed"_s << u"prenom"_s;
    QTest::newRow("not yet a whole number")
        << u"514555"_s << u"0"_s << u" INFO CLIENT"_s << u"typed"_s << QString();
}

void TestAppointmentEditor::phoneCommit()
{
    QFETCH(QString, typed);
    QFETCH(QString, idClient);
    QFETCH(QString, title);
    QFETCH(QString, prenom);
    QFETCH(QString, focus);

    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    CaseHorairePageState &state = *editor.state;
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    state.setControllerPrenom(u"typed"_s);
    QSignalSpy focusRequests(&state, &CaseHorairePageState::focusRequested);
    OpenedEditor::typeAndLeave(state.controllerTelMaison(), typed);
    QCOMPARE(state.idClient(), idClient);
    QCOMPARE(state.controllerTitreClient(), title);
    QCOMPARE(state.controllerPrenom(), prenom);
    QCOMPARE(state.controllerTelMaison()->text(), typed);
    QCOMPARE(state.clientIconColor(), idClient == u"0"_s ? Theme::primary() : Theme::accent());
    QCOMPARE(focusRequests.size(), focus.isEmpty() ? 0 : 1);
    if (!focus.isEmpty())
        QCOMPARE(focusRequests.first().first().toString(), focus);
    QVERIFY(state.isModified());
}

void TestAppointmentEditor::phoneSuggestionsListBothNumbers()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    CaseHorairePageState &state = *editor.state;
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    AutocompleteField *fixe = state.controllerTelMaison();
    fixe->edit(u"514"_s);
    QCOMPARE(fixe->suggestions()->count(), 0); // suggestions only while focused
    fixe->setFocused(true);
    QCOMPARE(fixe->suggestions()->count(), 2);
    const QModelIndex second = fixe->suggestions()->index(1);
    QCOMPARE(second.data(AutocompleteSuggestions::TitleRole).toString(), u"Marc Gagnon"_s);
    QCOMPARE(second.data(AutocompleteSuggestions::DetailRole).toString(),
             u"M:4505550000  C:5149990000"_s);
    fixe->pick(1);
    QVERIFY(!fixe->focused());
    QCOMPARE(state.idClient(), u"12"_s);
    QCOMPARE(fixe->text(), u"4505550000"_s);
    QCOMPARE(state.controllerTelCell()->text(), u"5149990000"_s);
    QCOMPARE(fixe->suggestions()->count(), 0);
    QTRY_COMPARE(editor.lastField(Endpoint::getAnimalFromClientV1, u"idClient"_s), u"12"_s);
}

void TestAppointmentEditor::clientSearchSubmit()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    CaseHorairePageState &state = *editor.state;
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    AutocompleteField *search = state.controllerClient();
    search->edit(u"gagnon"_s);
    search->submit();
    QCOMPARE(state.idClient(), u"12"_s);
    QCOMPARE(search->text(), QString());
    QVERIFY(!state.isNouveauClient());
    QVERIFY(state.nomAnimalReadOnly());

    search->edit(u"personne"_s);
    search->submit();
    QCOMPARE(state.idClient(), u"0"_s);
    QCOMPARE(state.controllerPrenom(), QString());
    QCOMPARE(state.controllerTitreClient(), u" NOUVEAU CLIENT"_s);
    QVERIFY(state.isNouveauClient());
}

void TestAppointmentEditor::clearButtonEmptiesTheClient()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.answer(Endpoint::getAnimalFromClientV1, animals());
    editor.open();
    CaseHorairePageState &state = *editor.state;
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    OpenedEditor::typeAndLeave(state.controllerTelMaison(), u"5145550123"_s);
    QTRY_COMPARE(state.listNomAnimal().size(), 4);
    state.clearClientFields(true);
    QCOMPARE(state.idClient(), u"0"_s);
    QCOMPARE(state.controllerTelMaison()->text(), QString());
    QCOMPARE(state.controllerNom(), QString());
    QCOMPARE(state.listNomAnimal(), QStringList());
    QCOMPARE(state.controllerNomAnimal(), QString());
    QCOMPARE(state.controllerTarifExtra(), u"0.00"_s);
    QCOMPARE(state.controllerTempsExtra(), u"0"_s);
    QCOMPARE(state.controllerTitreClient(), u" NOUVEAU CLIENT"_s);
}

void TestAppointmentEditor::newAnimalEntryUnlocksTheName()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.answer(Endpoint::getAnimalFromClientV1, animals());
    editor.answer(Endpoint::getRace, breeds());
    editor.open();
    CaseHorairePageState &state = *editor.state;
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    QTRY_COMPARE(state.listRaceInfo().size(), 3);
    OpenedEditor::typeAndLeave(state.controllerTelMaison(), u"5145550123"_s);
    QTRY_COMPARE(state.listNomAnimal().size(), 4);
    // No animal name typed: the last entry of that (empty) name is the new animal's.
    QCOMPARE(state.controllerNomAnimal(), QString());
    QVERIFY(!state.isAnimalExistant());
    QVERIFY(!state.isModified());

    state.selectAnimalAt(0);
    QCOMPARE(state.controllerNomAnimal(), u"Max"_s);
    QCOMPARE(state.controllerNoteAnimal(), u"premier"_s);
    QCOMPARE(state.controllerTarifExtra(), u"3.00"_s);
    QVERIFY(state.nomAnimalReadOnly());

    QSignalSpy focusRequests(&state, &CaseHorairePageState::focusRequested);
    state.onSelectAnimal(state.listNomAnimal().last());
    QCOMPARE(state.controllerNomAnimal(), QString());
    QVERIFY(!state.isAnimalExistant());
    QVERIFY(!state.nomAnimalReadOnly());
    QCOMPARE(state.controllerTarifExtra(), u"0.00"_s);
    QCOMPARE(state.controllerTempsExtra(), u"0"_s);
    QCOMPARE(state.controllerRace()->text(), QString());
    QCOMPARE(focusRequests.size(), 1);
    QCOMPARE(focusRequests.first().first().toString(), u"nomAnimal"_s);
    QVERIFY(state.isModified());
}

void TestAppointmentEditor::breedCommit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("race");
    QTest::addColumn<QString>("alert");

    QTest::newRow("a part of one name") << u"cani"_s << u"Caniche"_s << u"onChanged"_s;
    QTest::newRow("no breed") << u"zzz"_s << u"zzz"_s << u"Race inexistante"_s;
    QTest::newRow("the name, folded") << u"epagneul"_s << u"Épagneul"_s << QString();
}

void TestAppointmentEditor::breedCommit()
{
    QFETCH(QString, typed);
    QFETCH(QString, race);
    QFETCH(QString, alert);

    OpenedEditor editor;
    editor.answer(Endpoint::getRace, breeds());
    editor.open();
    CaseHorairePageState &state = *editor.state;
    QTRY_COMPARE(state.listRaceInfo().size(), 3);
    state.setControllerNomAnimal(u"Rex"_s);
    OpenedEditor::typeAndLeave(state.controllerRace(), typed);
    QCOMPARE(state.controllerRace()->text(), race);
    QCOMPARE(editor.ui().dialog() ? editor.ui().dialog()->message() : QString(), alert);
    if (alert.isEmpty() || alert == u"onChanged"_s)
        QTRY_VERIFY(!editor.sent(Endpoint::getSoinsByRaceToiletteur).isEmpty());
    else
        QCOMPARE(editor.sent(Endpoint::getSoinsByRaceToiletteur).size(), 0);
    QVERIFY(state.isModified());
    QCOMPARE(state.validateForm(), false);
    QCOMPARE(state.errors().contains(u"race"_s), alert == u"Race inexistante"_s);
}

void TestAppointmentEditor::breedWithoutAnimalEmptiesTheService()
{
    OpenedEditor editor;
    chooseService(editor, {}, u"0"_s, u"0.00"_s);
    CaseHorairePageState &state = *editor.state;
    QCOMPARE(state.controllerSoins(), u"CB"_s);
    state.setControllerNomAnimal(QString());
    OpenedEditor::typeAndLeave(state.controllerRace(), u"Cane Corso"_s);
    QCOMPARE(state.controllerSoins(), QString());
    QCOMPARE(state.controllerMinutes(), u"0"_s);
    QCOMPARE(state.controllerPrix(), u"0.00"_s);
    QCOMPARE(state.controllerAvTaxes(), u"0.00"_s);
    QCOMPARE(state.listCodeSoins(), QStringList());
}

void TestAppointmentEditor::durationAndPrice_data()
{
    QTest::addColumn<QString>("tempsAbsolu");
    QTest::addColumn<QString>("minutesExtra");
    QTest::addColumn<QString>("tps");
    QTest::addColumn<QString>("tvq");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("prix");
    QTest::addColumn<QString>("avTaxes");

    QTest::newRow("time added up")
        << u"0"_s << u"15"_s << u"0.05"_s << u"0.09975"_s << u"120"_s << u"40.00"_s << u"45.99"_s;
    QTest::newRow("whole time") << u"1"_s << u"15"_s << u"0.05"_s << u"0.09975"_s << u"90"_s
                                << u"40.00"_s << u"45.99"_s;
    QTest::newRow("prices include taxes")
        << u"0"_s << u"0"_s << u"-0.05"_s << u"-0.09975"_s << u"105"_s << u"40.00"_s << u"34.79"_s;
    QTest::newRow("one rate below zero adds")
        << u"0"_s << u"0"_s << u"-0.05"_s << u"0.09975"_s << u"105"_s << u"40.00"_s << u"41.99"_s;
}

void TestAppointmentEditor::durationAndPrice()
{
    QFETCH(QString, tempsAbsolu);
    QFETCH(QString, minutesExtra);
    QFETCH(QString, tps);
    QFETCH(QString, tvq);

    OpenedEditor editor;
    chooseService(editor, {.tauxTPS = tps, .tauxTVQ = tvq}, minutesExtra, u"0.00"_s,
                  tempsAbsolu.toUtf8().constData());
    CaseHorairePageState &state = *editor.state;
    QTEST(state.controllerMinutes(), "minutes");
    QTEST(state.controllerPrix(), "prix");
    QTEST(state.controllerAvTaxes(), "avTaxes");
    QVERIFY(state.isModified());
}

void TestAppointmentEditor::focusLossReformats()
{
    OpenedEditor editor;
    chooseService(editor, {.tauxTPS = u"-0.05"_s, .tauxTVQ = u"-0.09975"_s}, u"0"_s, u"0.00"_s);
    CaseHorairePageState &state = *editor.state;
    state.setControllerPrix(u"45,99"_s);
    state.onPrixFocusChanged(true);
    QCOMPARE(state.controllerPrix(), u"45,99"_s);
    state.onPrixFocusChanged(false);
    QCOMPARE(state.controllerPrix(), u"45.99"_s);
    QCOMPARE(state.controllerAvTaxes(), u"40.00"_s);

    // An extra price recomputes the price from the service, over a price typed by hand.
    state.setControllerTarifExtra(u"2"_s);
    state.onTarifExtraFocusChanged(false);
    QCOMPARE(state.controllerTarifExtra(), u"2.00"_s);
    QCOMPARE(state.controllerPrix(), u"42.00"_s);

    state.setControllerTempsExtra(u"12.5"_s);
    state.onTempsExtraFocusChanged(false);
    QCOMPARE(state.controllerTempsExtra(), u"13"_s);
    QCOMPARE(state.controllerMinutes(), u"118"_s);

    state.setControllerMinutes(u" "_s);
    state.onDureeFocusChanged(false);
    QCOMPARE(state.controllerMinutes(), u"0"_s);

    // An emptied extra stops the computation; the fields keep their texts.
    state.setControllerTempsExtra(QString());
    QVERIFY(!state.calculDuree());
    QCOMPARE(state.controllerMinutes(), u"0"_s);
}

void TestAppointmentEditor::saveSendsEveryField()
{
    OpenedEditor editor;
    fillSavable(editor);
    CaseHorairePageState &state = *editor.state;
    state.setControllerTempsExtra(u"10"_s);
    state.setControllerNoteRDV(u"Première visite"_s);
    state.saveFiche();
    QVERIFY(state.isLoading());
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.result, std::optional(u"saved"_s));

    const QList<devservice::FormFields> saves = editor.sent(Endpoint::updateFicheRDV_V3);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(names(saves, 0),
             QString(u"license idCaseHoraire dateJour hreDebut hreFin idAnimal idRace nomAnimal "
                     "noteAnimal codeDifficulte codeDeg soinsTempsExtra tarifExtra idClient "
                     "prenomClient nomClient telMaison telCell noteClient noteClient2 noteClient3 "
                     "noteClient4 courriel adresseDep idToiletteur noteRDV prixFinal prixAvTx "
                     "tauxTPS tauxTVQ proprioPresent idSoins"_s)
                 .split(u' '));
    const devservice::FormFields &fields = saves.first();
    const auto value = [&](const char *name) {
        for (const auto &[field, text] : fields) {
            if (field == QLatin1String(name))
                return text;
        }
        return u"(missing)"_s;
    };
    QCOMPARE(value("license"), OpenedEditor::key);
    QCOMPARE(value("idCaseHoraire"), u"0"_s);
    QCOMPARE(value("idAnimal"), u"0"_s);
    QCOMPARE(value("nomAnimal"), u"Rex"_s);
    QCOMPARE(value("idRace"), u"4"_s);
    QCOMPARE(value("soinsTempsExtra"), u"0.16666666666666666"_s);
    QCOMPARE(value("idClient"), u"0"_s);
    QCOMPARE(value("telCell"), u"5145550199"_s);
    QCOMPARE(value("idToiletteur"), u"2"_s);
    QCOMPARE(value("idSoins"), u"9"_s);
    QCOMPARE(value("proprioPresent"), u"0"_s);
    QCOMPARE(value("noteRDV"), u"Première visite"_s);
}

void TestAppointmentEditor::saveTimes_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("dateJour");
    QTest::addColumn<QString>("hreDebut");
    QTest::addColumn<QString>("hreFin");

    QTest::newRow("morning") << QDateTime(QDate(2024, 5, 1), QTime(9, 30)) << u"90"_s
                             << u"2024-05-01"_s << u"9.50"_s << u"11.00"_s;
    QTest::newRow("past midnight") << QDateTime(QDate(2024, 5, 1), QTime(23, 30)) << u"60"_s
                                   << u"2024-05-01"_s << u"23.50"_s << u"0.50"_s;
    QTest::newRow("a third of an hour") << QDateTime(QDate(2024, 5, 1), QTime(14, 20)) << u"40"_s
                                        << u"2024-05-01"_s << u"14.33"_s << u"15.00"_s;
}

void TestAppointmentEditor::saveTimes()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, minutes);

    OpenedEditor editor;
    fillSavable(editor, {.dateRDV = start});
    editor.state->setControllerMinutes(minutes);
    editor.state->saveFiche();
    QTRY_VERIFY(editor.closed);
    QTEST(editor.lastField(Endpoint::updateFicheRDV_V3, u"dateJour"_s), "dateJour");
    QTEST(editor.lastField(Endpoint::updateFicheRDV_V3, u"hreDebut"_s), "hreDebut");
    QTEST(editor.lastField(Endpoint::updateFicheRDV_V3, u"hreFin"_s), "hreFin");
}

void TestAppointmentEditor::negativeRatesSave()
{
    OpenedEditor editor;
    fillSavable(editor, {.tauxTPS = u"-0.05"_s, .tauxTVQ = u"-0.09975"_s});
    CaseHorairePageState &state = *editor.state;
    state.setControllerPrix(u"45.99"_s);
    state.onPrixFocusChanged(false);
    state.saveFiche();
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"prixFinal"_s), u"45.99"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"prixAvTx"_s), u"40.00"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"tauxTPS"_s), u"-0.05"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"tauxTVQ"_s), u"-0.09975"_s);
}

void TestAppointmentEditor::formChecks_data()
{
    QTest::addColumn<QString>("fixe");
    QTest::addColumn<QString>("cellulaire");
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QVariantMap>("errors");

    const QString some = u"au moins un numéro doit être spécifié"_s;
    QTest::newRow("both phones empty") << QString() << u" "_s << QString()
                                       << QVariantMap{{u"telMaison"_s, some}, {u"telCell"_s, some}};
    QTest::newRow("twelve characters")
        << u"514-555-0000"_s << QString() << QString()
        << QVariantMap{{u"telMaison"_s, u"doit contenir 10 chiffres."_s}};
    QTest::newRow("letters") << QString() << u"51455500AB"_s << QString()
                             << QVariantMap{{u"telCell"_s, u"a des caractères invalides"_s}};
    QTest::newRow("first name") << u"5145550000"_s << QString() << u"prenom"_s
                                << QVariantMap{{u"prenom"_s, u"champ obligatoire"_s}};
    QTest::newRow("price") << u"5145550000"_s << QString() << u"prix"_s
                           << QVariantMap{{u"prix"_s, u"champ obligatoire"_s}};
    QTest::newRow("animal's extra") << u"5145550000"_s << QString() << u"tempsExtra"_s
                                    << QVariantMap{{u"tempsExtra"_s, u"champ obligatoire"_s}};
}

void TestAppointmentEditor::formChecks()
{
    QFETCH(QString, fixe);
    QFETCH(QString, cellulaire);
    QFETCH(QString, emptied);
    QFETCH(QVariantMap, errors);

    OpenedEditor editor;
    fillSavable(editor);
    CaseHorairePageState &state = *editor.state;
    state.controllerTelMaison()->setTextQuietly(fixe);
    state.controllerTelCell()->setTextQuietly(cellulaire);
    if (emptied == u"prenom"_s)
        state.setControllerPrenom(QString());
    else if (emptied == u"prix"_s)
        state.setControllerPrix(QString());
    else if (emptied == u"tempsExtra"_s)
        state.setControllerTempsExtra(QString());
    state.saveFiche();
    QCOMPARE(state.errors(), errors);
    QVERIFY(!state.isLoading());
    QCOMPARE(editor.sent(Endpoint::updateFicheRDV_V3).size(), 0);
}

void TestAppointmentEditor::saveStopsSilently_data()
{
    QTest::addColumn<QString>("minutesExtra");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("serviceKnown");

    QTest::newRow("extra with a comma") << u"1,5"_s << u"90"_s << true;
    QTest::newRow("minutes not whole") << u"0"_s << u"9.5"_s << true;
    QTest::newRow("service not loaded") << u"0"_s << u"90"_s << false;
}

void TestAppointmentEditor::saveStopsSilently()
{
    QFETCH(QString, minutesExtra);
    QFETCH(QString, minutes);
    QFETCH(bool, serviceKnown);

    OpenedEditor editor;
    fillSavable(editor);
    CaseHorairePageState &state = *editor.state;
    state.setControllerTempsExtra(minutesExtra);
    state.setControllerMinutes(minutes);
    if (!serviceKnown) {
        editor.answer(Endpoint::getSoinsByRaceToiletteur, {});
        OpenedEditor::typeAndLeave(state.controllerRace(), u"Cane Corso"_s);
        QTRY_COMPARE(state.listCodeSoins(), QStringList());
    }
    state.saveFiche();
    QVERIFY(state.errors().isEmpty());
    QVERIFY(!state.isLoading());
    QVERIFY(!editor.ui().dialog());
    QCOMPARE(editor.ui().toast(), QString());
    QCOMPARE(editor.sent(Endpoint::updateFicheRDV_V3).size(), 0);
}

void TestAppointmentEditor::saveAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("toast");

    QTest::newRow("accepted") << QByteArray("succes") << true << QString();
    QTest::newRow("duplicate phone") << QByteArray("doublon") << false << u"doublon de téléphone"_s;
    QTest::newRow("refused") << QByteArray("pas de soin") << false
                             << u"Erreur de sauvegarde hey pas de soin"_s;
}

void TestAppointmentEditor::saveAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, closes);
    QFETCH(QString, toast);

    OpenedEditor editor;
    editor.answerText(Endpoint::updateFicheRDV_V3, answer);
    fillSavable(editor);
    CaseHorairePageState &state = *editor.state;
    const QString typed = state.controllerPrenom();
    state.saveFiche();
    QTRY_VERIFY(!state.isLoading());
    QCOMPARE(editor.closed, closes);
    QCOMPARE(editor.ui().toast(), toast);
    if (!closes) {
        QCOMPARE(state.controllerPrenom(), typed);
        QVERIFY(state.isModified());
    }
}

void TestAppointmentEditor::endTimeToastAndPicker()
{
    OpenedEditor editor;
    editor.open();
    CaseHorairePageState &state = *editor.state;
    state.setControllerMinutes(u"45"_s);
    state.showEndTime();
    QCOMPARE(editor.ui().toast(), u"10:15"_s);
    QCOMPARE(state.pickerStart(), QDateTime(QDate(2024, 5, 1), QTime(9, 30)));
    state.onDatePicked(QDateTime(QDate(2024, 12, 3), QTime(8, 5)));
    QCOMPARE(state.controllerDateRDV(), u"2024-12-03 08:05"_s);
    QVERIFY(state.isModified());

    OpenedEditor undated;
    undated.open({.dateRDV = std::nullopt});
    QCOMPARE(undated.state->controllerDateRDV(), QString());
    QCOMPARE(undated.state->pickerStart(), QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
    undated.state->setControllerMinutes(u"45"_s);
    undated.state->showEndTime();
    QCOMPARE(undated.ui().toast(), QString());
}

void TestAppointmentEditor::addressBlockFolds()
{
    OpenedEditor editor;
    editor.open();
    CaseHorairePageState &state = *editor.state;
    QCOMPARE(state.animatedHeight(), 0);
    state.toggleAddress();
    QCOMPARE(state.animatedHeight(), 135);
    QCOMPARE(state.expandIcon(), CaseHorairePageState::arrowDown);
    QVERIFY(!state.isAdresseVisible());
    state.onAddressAnimationEnded();
    QVERIFY(state.isAdresseVisible());
    // Turning the device keeps the height the block opened with.
    editor.ui().setLandscape(true);
    QCOMPARE(state.animatedHeight(), 135);
    state.toggleAddress();
    QCOMPARE(state.animatedHeight(), 0);
    QVERIFY(!state.isAdresseVisible());
    state.onAddressAnimationEnded();
    QVERIFY(!state.isAdresseVisible());
    state.toggleAddress();
    QCOMPARE(state.animatedHeight(), 120);
    QVERIFY(!state.isModified());

    state.onAddressPicked(u"1 rue Principale, Québec"_s);
    QCOMPARE(state.controllerAdresse(), u"1 rue Principale, Québec"_s);
    QVERIFY(!state.isModified());
}

void TestAppointmentEditor::leaving_data()
{
    QTest::addColumn<bool>("typeInNoteRdv");
    QTest::addColumn<bool>("asks");

    QTest::newRow("untouched: closes with no result") << false << false;
    QTest::newRow("one letter in Note RDV: asks") << true << true;
}

void TestAppointmentEditor::leaving()
{
    QFETCH(bool, typeInNoteRdv);
    QFETCH(bool, asks);

    OpenedEditor editor;
    editor.answer(Endpoint::getCaseHoraireById,
                  {record({{"idCaseHoraire", "77"}, {"idClient", "11"}, {"dateJour", "2024-05-01"},
                           {"hreDebut", "9.5"}, {"hreFin", "11"}, {"soinsTempsExtra", "0"}})});
    editor.answer(Endpoint::getAnimalFromClientV1, animals());
    editor.answer(Endpoint::getRace, breeds());
    editor.open({.idCaseHoraire = u"77"_s, .dateRDV = std::nullopt});
    CaseHorairePageState &state = *editor.state;
    QTRY_COMPARE(state.controllerMinutes(), u"90"_s);
    QTRY_COMPARE(state.listNomAnimal().size(), 4);
    QVERIFY(!state.isModified());

    if (typeInNoteRdv) {
        state.setControllerNoteRDV(u"x"_s);
        state.markModified();
    }
    editor.ui().systemBack();
    QCOMPARE(editor.ui().dialog() != nullptr, asks);
    if (!asks) {
        QTRY_VERIFY(editor.closed);
        QCOMPARE(editor.result, std::nullopt);
        return;
    }
    QCOMPARE(editor.ui().dialog()->title(), u"Voulez-vous enregistrer avant de quitter?"_s);
    QCOMPARE(editor.ui().dialog()->buttons(),
             (QStringList{u"Ne pas enregistrer"_s, u"ENREGISTRER"_s}));
    editor.ui().dialog()->choose(0);
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.result, std::optional(u"cancel"_s));
}

void TestAppointmentEditor::newClientAndAnimalAgainstTheSalon()
{
    devservice::SalonService salon(u":memory:"_s, QDate(2024, 5, 15));
    QVERIFY(salon.seed());
    const devservice::ServiceAnswer login = salon.answer(u"validateLicenseKeyAndOptions.php"_s,
                                                         {{u"license"_s, QString()},
                                                          {u"username"_s, salon.demoEmail()},
                                                          {u"password"_s, salon.demoPassword()}});
    const QString key = QString::fromUtf8(login.body).split(u'~').value(5);
    QVERIFY(!key.isEmpty());

    OpenedEditor editor;
    for (const QString &endpoint :
         {Endpoint::searchClient, Endpoint::getRace, Endpoint::getCaseHoraireByClient,
          Endpoint::getSoinsByRaceToiletteur, Endpoint::getAnimalFromClientV1,
          Endpoint::getCaseHoraireById, Endpoint::updateFicheRDV_V3})
        editor.backend.server.clearScript(endpoint);
    editor.backend.server.setSalon(&salon);
    editor.open({.dateRDV = QDateTime(QDate(2024, 5, 20), QTime(9, 30)), .licenseKey = key});
    CaseHorairePageState &state = *editor.state;
    QTRY_VERIFY(!state.listClientInfo().isEmpty());
    QTRY_VERIFY(!state.listRaceInfo().isEmpty());

    OpenedEditor::typeAndLeave(state.controllerTelCell(), u"5145550199"_s);
    QCOMPARE(state.controllerTitreClient(), u" NOUVEAU CLIENT"_s);
    state.setControllerPrenom(u"Zoé"_s);
    state.setControllerNom(u"Côté-Nouvelle"_s);
    state.setControllerNomAnimal(u"Zéphyrin"_s);
    const QString breed = state.listRaceInfo().first().nomRaceFr.value_or(QString());
    OpenedEditor::typeAndLeave(state.controllerRace(), breed);
    QTRY_VERIFY(!state.listCodeSoins().isEmpty());
    state.onSelectSoins(state.listCodeSoins().first());
    QVERIFY(!state.controllerMinutes().isEmpty());
    state.saveFiche();
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.result, std::optional(u"saved"_s));

    const devservice::ServiceAnswer found = salon.answer(
        Endpoint::searchClient, {{u"license"_s, key}, {u"search"_s, u"Côté-Nouvelle"_s}});
    const QJsonArray clientsFound = QJsonDocument::fromJson(found.body).array();
    QCOMPARE(clientsFound.size(), 1);
    QCOMPARE(clientsFound.first().toObject().value("animaux").toString(), u"Zéphyrin"_s);
    const QString client = clientsFound.first().toObject().value("idClient").toString();
    const devservice::ServiceAnswer history = salon.answer(
        Endpoint::getCaseHoraireByClient, {{u"license"_s, key}, {u"idClient"_s, client}});
    const QJsonArray entries = QJsonDocument::fromJson(history.body).array();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().toObject().value("dateJour").toString(), u"2024-05-20"_s);
    QCOMPARE(entries.first().toObject().value("idToiletteur").toString(), u"2"_s);
}

QTEST_MAIN(TestAppointmentEditor)
#include "tst_appointment_editor.moc"
