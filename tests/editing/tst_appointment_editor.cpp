#include "editorRecords.h"
#include "recordTesting.h"

#include <salonService.h>
#include <ui/theme.h>

#include <QSignalSpy>

using namespace EditorRecords;

// The appointment editor's state against the stand-in service: its loads, the history kept per
// client, and the client, animal and breed choices.
class TestAppointmentEditorChoices : public QObject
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
};

void TestAppointmentEditorChoices::newAppointmentStart()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    CaseHorairePageState &state = *editor.screen;
    QCOMPARE(state.controllerDateRDV(), u"2024-05-01 09:30"_s);
    QCOMPARE(state.controllerTitreClient(), u" INFO CLIENT"_s);
    QCOMPARE(state.nomToiletteur(), u"Bruno"_s);
    QCOMPARE(state.phoneSuggestionsHeight(), 50);
    QCOMPARE(state.clientIconColor(), Theme::primary());
    QVERIFY(state.isNew());
    QVERIFY(!state.isModified());
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    const QList<DevService::FormFields> searches = editor.sent(Endpoint::searchClient);
    QCOMPARE(searches.size(), 1);
    QCOMPARE(searches.first(),
             (DevService::FormFields{{u"license"_s, OpenedEditor::key}, {u"search"_s, QString()}}));
    QTRY_COMPARE(editor.sent(Endpoint::getRace).size(), 1);
    QCOMPARE(editor.sent(Endpoint::getCaseHoraireById).size(), 0);
    QTRY_COMPARE(editor.lastField(Endpoint::getCaseHoraireByClient, u"idClient"_s), u"0"_s);
}

void TestAppointmentEditorChoices::existingAppointmentLoad()
{
    OpenedEditor editor;
    editor.answer(Endpoint::getRace, breeds());
    editor.answer(Endpoint::getAnimalFromClientV1, animals());
    editor.answer(Endpoint::getSoinsByRaceToiletteur, services());
    editor.answer(Endpoint::getCaseHoraireById, {appointment()});
    editor.open({.idCaseHoraire = u"77"_s, .dateRDV = std::nullopt});
    CaseHorairePageState &state = *editor.screen;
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
        (DevService::FormFields{{u"license"_s, OpenedEditor::key}, {u"idCaseHoraire"_s, u"77"_s}}));
    QCOMPARE(editor.lastField(Endpoint::getAnimalFromClientV1, u"addNew"_s), u"1"_s);
    // The breed's services come whichever of the breed list and the animal arrived first.
    QTRY_COMPARE(state.listCodeSoins(), QStringList{u"CB"_s});
    QCOMPARE(editor.lastField(Endpoint::getSoinsByRaceToiletteur, u"idRace"_s), u"4"_s);
    QCOMPARE(editor.lastField(Endpoint::getSoinsByRaceToiletteur, u"idToiletteur"_s), u"2"_s);
    QVERIFY(!state.isModified());
    // A found animal of an existing appointment can still be renamed.
    QVERIFY(!state.nomAnimalReadOnly());
}

void TestAppointmentEditorChoices::unknownAppointmentBecomesANewOne()
{
    OpenedEditor editor;
    editor.open({.idCaseHoraire = u"404"_s, .dateRDV = std::nullopt});
    CaseHorairePageState &state = *editor.screen;
    QTRY_VERIFY(state.isNew());
    QCOMPARE(state.phoneSuggestionsHeight(), 50);
    QCOMPARE(state.controllerPrenom(), QString());
    // The complete client list is not asked for: the searches use the one handed in.
    QCOMPARE(editor.sent(Endpoint::searchClient).size(), 0);
}

void TestAppointmentEditorChoices::historyIsKeptPerKnownClient()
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
    CaseHorairePageState &state = *editor.screen;
    QTRY_VERIFY(state.history()->shown());
    QCOMPARE(editor.sent(Endpoint::getCaseHoraireByClient).size(), 1);

    // Client "0" is never kept: every redraw asks again.
    state.redraw();
    QTRY_COMPARE(editor.sent(Endpoint::getCaseHoraireByClient).size(), 2);
    QTRY_VERIFY(!state.history()->pending());

    QTRY_COMPARE(state.listClientInfo().size(), 3);
    OpenedEditor::typeAndLeave(state.controllerTelMaison(), u"5145550123"_s);
    QCOMPARE(state.idClient(), u"11"_s);
    QTRY_COMPARE(editor.lastField(Endpoint::getCaseHoraireByClient, u"idClient"_s), u"11"_s);
    QTRY_COMPARE(state.history()->idClientHistorique(), std::optional(u"11"_s));
    const qsizetype asked = editor.sent(Endpoint::getCaseHoraireByClient).size();
    state.redraw();
    state.selectToiletteurAt(0);
    QVERIFY(!state.history()->pending());
    QCOMPARE(editor.sent(Endpoint::getCaseHoraireByClient).size(), asked);

    const QVariantMap tile = state.history()->tiles().value(0).toMap();
    QCOMPARE(tile.value("badge").toString(), u"B"_s);
    QCOMPARE(tile.value("subtitle").toString(), u"2024-04-02 13:15\ncalme"_s);
    QCOMPARE(tile.value("price").toString(), u"40.00"_s);
    state.history()->showHistoryEntry(0);
    QVERIFY(editor.ui().dialog());
    QCOMPARE(editor.ui().dialog()->message(), u"CH:11"_s);
    QCOMPARE(editor.ui().dialog()->buttons(), QStringList{u"Fermer"_s});
    QCOMPARE(state.nomToiletteur(), u"Annie"_s);
    QCOMPARE(state.selectedIdToiletteur(), u"1"_s);
}

void TestAppointmentEditorChoices::failedHistoryShowsTheRetryButton()
{
    OpenedEditor editor;
    editor.script(Endpoint::getCaseHoraireByClient, "[]", 500);
    editor.open();
    CaseHorairePageState &state = *editor.screen;
    QTRY_COMPARE(editor.sent(Endpoint::getCaseHoraireByClient).size(), 1);
    QTRY_VERIFY(!state.history()->pending());
    QVERIFY(!state.history()->shown());
    editor.answer(Endpoint::getCaseHoraireByClient, {});
    state.redraw();
    QTRY_VERIFY(state.history()->shown());
}

void TestAppointmentEditorChoices::clientFilter_data()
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

void TestAppointmentEditorChoices::clientFilter()
{
    QFETCH(QString, query);
    QFETCH(bool, phoneOnly);
    QFETCH(QList<qsizetype>, found);

    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    QTRY_COMPARE(editor.screen->listClientInfo().size(), 3);
    QCOMPARE(editor.screen->getFilteredListClientInfo(query, phoneOnly), found);
}

void TestAppointmentEditorChoices::phoneCommit_data()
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

void TestAppointmentEditorChoices::phoneCommit()
{
    QFETCH(QString, typed);
    QFETCH(QString, idClient);
    QFETCH(QString, title);
    QFETCH(QString, prenom);
    QFETCH(QString, focus);

    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    CaseHorairePageState &state = *editor.screen;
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

void TestAppointmentEditorChoices::phoneSuggestionsListBothNumbers()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    CaseHorairePageState &state = *editor.screen;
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

void TestAppointmentEditorChoices::clientSearchSubmit()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    CaseHorairePageState &state = *editor.screen;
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

void TestAppointmentEditorChoices::clearButtonEmptiesTheClient()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.answer(Endpoint::getAnimalFromClientV1, animals());
    editor.open();
    CaseHorairePageState &state = *editor.screen;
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

void TestAppointmentEditorChoices::newAnimalEntryUnlocksTheName()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.answer(Endpoint::getAnimalFromClientV1, animals());
    editor.answer(Endpoint::getRace, breeds());
    editor.open();
    CaseHorairePageState &state = *editor.screen;
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    QTRY_COMPARE(state.listRaceInfo().size(), 3);
    OpenedEditor::typeAndLeave(state.controllerTelMaison(), u"5145550123"_s);
    QTRY_COMPARE(state.listNomAnimal().size(), 4);
    // No animal name typed: the last entry of that (empty) name is the new animal's.
    QCOMPARE(state.controllerNomAnimal(), QString());
    QVERIFY(!state.isAnimalExistant());

    state.selectAnimalAt(0);
    QCOMPARE(state.controllerNomAnimal(), u"Max"_s);
    QCOMPARE(state.controllerNoteAnimal(), u"premier"_s);
    QCOMPARE(state.controllerTarifExtra(), u"3.00"_s);
    QVERIFY(state.nomAnimalReadOnly());

    QSignalSpy focusRequests(&state, &CaseHorairePageState::focusRequested);
    state.selectAnimalAt(static_cast<int>(state.listNomAnimal().size() - 1));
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

void TestAppointmentEditorChoices::breedCommit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("race");
    QTest::addColumn<QString>("alert");

    QTest::newRow("a part of one name") << u"cani"_s << u"Caniche"_s << u"onChanged"_s;
    QTest::newRow("no breed") << u"zzz"_s << u"zzz"_s << u"Race inexistante"_s;
    QTest::newRow("the name, folded") << u"epagneul"_s << u"Épagneul"_s << QString();
}

void TestAppointmentEditorChoices::breedCommit()
{
    QFETCH(QString, typed);
    QFETCH(QString, race);
    QFETCH(QString, alert);

    OpenedEditor editor;
    editor.answer(Endpoint::getRace, breeds());
    editor.open();
    CaseHorairePageState &state = *editor.screen;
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

void TestAppointmentEditorChoices::breedWithoutAnimalEmptiesTheService()
{
    OpenedEditor editor;
    chooseService(editor, {}, u"0"_s, u"0.00"_s);
    CaseHorairePageState &state = *editor.screen;
    QCOMPARE(state.controllerSoins(), u"CB"_s);
    state.setControllerNomAnimal(QString());
    OpenedEditor::typeAndLeave(state.controllerRace(), u"Cane Corso"_s);
    QCOMPARE(state.controllerSoins(), QString());
    QCOMPARE(state.controllerMinutes(), u"0"_s);
    QCOMPARE(state.controllerPrix(), u"0.00"_s);
    QCOMPARE(state.controllerAvTaxes(), u"0.00"_s);
    QCOMPARE(state.listCodeSoins(), QStringList());
}

QTEST_MAIN(TestAppointmentEditorChoices)
#include "tst_appointment_editor.moc"
