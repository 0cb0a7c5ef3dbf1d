#include "editorRecords.h"

#include <QSignalSpy>

using namespace EditorRecords;

// What the appointment editor saves is what the user meant: wall-clock hours on the days the
// clocks change and past midnight, the appointment's own animal and the one chosen among two of
// one name, a breed, service or animal list that failed asked for again when next needed, every
// edit kept and counted whatever answers come later, client suggestions that follow the complete
// list, a save that lands after the user left, and answers for what the form no longer shows.
class TestAppointmentEditorEdits : public QObject
{
    Q_OBJECT

private slots:
    void hoursReadAndSavedOnTheWallClock_data();
    void hoursReadAndSavedOnTheWallClock();
    void newAppointmentOnAClockChangeDay_data();
    void newAppointmentOnAClockChangeDay();
    void animalSentIsTheOneChosen_data();
    void animalSentIsTheOneChosen();
    void loadSelectsTheAppointmentsOwnAnimal_data();
    void loadSelectsTheAppointmentsOwnAnimal();
    void failedListIsAskedAgainWhenNeeded_data();
    void failedListIsAskedAgainWhenNeeded();
    void knownClientsFailedAnimalsAreAskedAgainBySave_data();
    void knownClientsFailedAnimalsAreAskedAgainBySave();
    void editBeforeTheAnimalLoadsIsKept_data();
    void editBeforeTheAnimalLoadsIsKept();
    void everyUserChangeCounts_data();
    void everyUserChangeCounts();
    void clientSuggestionsFollowTheCompleteList();
    void leavingDuringASaveWaitsForItsAnswer_data();
    void leavingDuringASaveWaitsForItsAnswer();
    void lateHistoryOfAnotherClientIsDropped();
    void lateAnimalsOfAClearedClientAreDropped();
    void lateServicesOfAnEmptiedBreedAreDropped();
};

void TestAppointmentEditorEdits::hoursReadAndSavedOnTheWallClock_data()
{
    QTest::addColumn<QByteArray>("dateJour");
    QTest::addColumn<QByteArray>("hreDebut");
    QTest::addColumn<QByteArray>("hreFin");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("endToast");
    QTest::addColumn<QString>("sentStart");
    QTest::addColumn<QString>("sentEnd");

    // America/Montreal: the clocks go forward at 2:00 on 2026-03-08 and back at 2:00 on
    // 2026-11-01.
    QTest::newRow("clocks forward")
        << QByteArray("2026-03-08") << QByteArray("9.5") << QByteArray("11")
        << u"2026-03-08 09:30"_s << u"90"_s << u"11:00"_s << u"9.50"_s << u"11.00"_s;
    QTest::newRow("clocks back") << QByteArray("2026-11-01") << QByteArray("9.5")
                                 << QByteArray("11") << u"2026-11-01 09:30"_s << u"90"_s
                                 << u"11:00"_s << u"9.50"_s << u"11.00"_s;
    QTest::newRow("across the skipped hour")
        << QByteArray("2026-03-08") << QByteArray("1.5") << QByteArray("3.5")
        << u"2026-03-08 01:30"_s << u"120"_s << u"03:30"_s << u"1.50"_s << u"3.50"_s;
    QTest::newRow("in the skipped hour")
        << QByteArray("2026-03-08") << QByteArray("2.5") << QByteArray("3") << u"2026-03-08 02:30"_s
        << u"30"_s << u"03:00"_s << u"2.50"_s << u"3.00"_s;
    QTest::newRow("in the repeated hour")
        << QByteArray("2026-11-01") << QByteArray("1.25") << QByteArray("2")
        << u"2026-11-01 01:15"_s << u"45"_s << u"02:00"_s << u"1.25"_s << u"2.00"_s;
    QTest::newRow("past midnight")
        << QByteArray("2024-05-01") << QByteArray("23.5") << QByteArray("0.5")
        << u"2024-05-01 23:30"_s << u"60"_s << u"00:30"_s << u"23.50"_s << u"0.50"_s;
}

void TestAppointmentEditorEdits::hoursReadAndSavedOnTheWallClock()
{
    QFETCH(QByteArray, dateJour);
    QFETCH(QByteArray, hreDebut);
    QFETCH(QByteArray, hreFin);

    OpenedEditor editor;
    openAppointment(editor, appointment({{"dateJour", dateJour.constData()},
                                         {"hreDebut", hreDebut.constData()},
                                         {"hreFin", hreFin.constData()}}));
    CaseHorairePageState &state = *editor.screen;
    QTEST(state.controllerDateRDV(), "shown");
    QTEST(state.controllerMinutes(), "minutes");
    state.showEndTime();
    QTEST(editor.ui().toast(), "endToast");

    // Saved as it stands, it reaches the service as it was read.
    state.saveFiche();
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.result, std::optional(u"saved"_s));
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"dateJour"_s),
             QString::fromLatin1(dateJour));
    QTEST(editor.lastField(Endpoint::updateFicheRDV_V3, u"hreDebut"_s), "sentStart");
    QTEST(editor.lastField(Endpoint::updateFicheRDV_V3, u"hreFin"_s), "sentEnd");
}

void TestAppointmentEditorEdits::newAppointmentOnAClockChangeDay_data()
{
    QTest::addColumn<QDate>("day");

    QTest::newRow("clocks forward") << QDate(2026, 3, 8);
    QTest::newRow("clocks back") << QDate(2026, 11, 1);
}

void TestAppointmentEditorEdits::newAppointmentOnAClockChangeDay()
{
    QFETCH(QDate, day);

    OpenedEditor editor;
    fillSavable(editor, {.dateRDV = QDateTime(day, QTime(9, 30))});
    CaseHorairePageState &state = *editor.screen;
    QCOMPARE(state.controllerDateRDV(), day.toString(Qt::ISODate) + u" 09:30"_s);
    state.saveFiche();
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"hreDebut"_s), u"9.50"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"hreFin"_s), u"11.00"_s);
}

void TestAppointmentEditorEdits::animalSentIsTheOneChosen_data()
{
    QTest::addColumn<int>("chosen");    // -1: the animal the load selected
    QTest::addColumn<QString>("typed"); // empty: the name as chosen
    QTest::addColumn<QString>("idAnimal");

    // Max is at positions 0 (31) and 2 (33); Rex (32) is between; the last entry is new.
    QTest::newRow("the later Max, selected by name by the load") << -1 << QString() << u"33"_s;
    QTest::newRow("the other Max, from the menu") << 0 << QString() << u"31"_s;
    QTest::newRow("the booked Max, from the menu") << 2 << QString() << u"33"_s;
    QTest::newRow("a Max renamed after another animal") << 2 << u"Rex"_s << u"32"_s;
    QTest::newRow("a Max renamed to a new name") << 2 << u"Maxou"_s << u"0"_s;
    QTest::newRow("the new animal, named Max") << 3 << u"Max"_s << u"0"_s;
}

void TestAppointmentEditorEdits::animalSentIsTheOneChosen()
{
    QFETCH(int, chosen);
    QFETCH(QString, typed);

    OpenedEditor editor;
    openAppointment(editor);
    CaseHorairePageState &state = *editor.screen;
    QCOMPARE(state.controllerNoteAnimal(), u"second"_s);
    if (chosen >= 0)
        state.selectAnimalAt(chosen);
    if (!typed.isEmpty())
        state.setControllerNomAnimal(typed);
    // The new animal's entry has no breed yet.
    if (state.controllerRace()->text().isEmpty())
        OpenedEditor::typeAndLeave(state.controllerRace(), u"Caniche"_s);
    // The breed of the chosen animal has its services: wait for them before saving.
    QTRY_COMPARE(state.listCodeSoins(), QStringList{u"CB"_s});
    state.selectSoinsAt(0);
    state.saveFiche();
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"nomAnimal"_s),
             typed.isEmpty() ? u"Max"_s : typed);
    QTEST(editor.lastField(Endpoint::updateFicheRDV_V3, u"idAnimal"_s), "idAnimal");
}

void TestAppointmentEditorEdits::loadSelectsTheAppointmentsOwnAnimal_data()
{
    QTest::addColumn<QByteArray>("idAnimal"); // empty: the record carries none
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("race");
    QTest::addColumn<QString>("tarifExtra");
    QTest::addColumn<QString>("tempsExtra");
    QTest::addColumn<QString>("idAnimalSent");
    QTest::addColumn<QString>("idRaceSent");

    // The client has Max 31 (Cane Corso), Rex 32 and Max 33 (Caniche); the record names Max.
    QTest::newRow("its id: the first Max") << QByteArray("31") << u"premier"_s << u"Cane Corso"_s
                                           << u"3.00"_s << u"0"_s << u"31"_s << u"5"_s;
    QTest::newRow("its id: the later Max") << QByteArray("33") << u"second"_s << u"Caniche"_s
                                           << u"0.00"_s << u"15"_s << u"33"_s << u"4"_s;
    QTest::newRow("no id: the later Max by name")
        << QByteArray() << u"second"_s << u"Caniche"_s << u"0.00"_s << u"15"_s << u"33"_s << u"4"_s;
    QTest::newRow("an id the client does not have: by name")
        << QByteArray("99") << u"second"_s << u"Caniche"_s << u"0.00"_s << u"15"_s << u"33"_s
        << u"4"_s;
}

void TestAppointmentEditorEdits::loadSelectsTheAppointmentsOwnAnimal()
{
    QFETCH(QByteArray, idAnimal);

    OpenedEditor editor;
    QJsonObject entry = appointment();
    if (!idAnimal.isEmpty())
        entry.insert(u"idAnimal"_s, QString::fromLatin1(idAnimal));
    openAppointment(editor, entry);
    CaseHorairePageState &state = *editor.screen;
    QCOMPARE(state.controllerNomAnimal(), u"Max"_s);
    QTEST(state.controllerNoteAnimal(), "note");
    QTEST(state.controllerRace()->text(), "race");
    QTEST(state.controllerTarifExtra(), "tarifExtra");
    QTEST(state.controllerTempsExtra(), "tempsExtra");
    QVERIFY(!state.isModified());
    QTRY_VERIFY(!editor.sent(Endpoint::getSoinsByRaceToiletteur).isEmpty());
    QTEST(editor.lastField(Endpoint::getSoinsByRaceToiletteur, u"idRace"_s), "idRaceSent");

    state.saveFiche();
    QTRY_VERIFY(editor.closed);
    QTEST(editor.lastField(Endpoint::updateFicheRDV_V3, u"idAnimal"_s), "idAnimalSent");
    QTEST(editor.lastField(Endpoint::updateFicheRDV_V3, u"idRace"_s), "idRaceSent");
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"nomAnimal"_s), u"Max"_s);
}

void TestAppointmentEditorEdits::failedListIsAskedAgainWhenNeeded_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<bool>("cut");      // the answer is cut off; else a 500
    QTest::addColumn<bool>("fromMenu"); // the service or animal menu asks; else the save
    QTest::addColumn<bool>("recovers"); // the service answers the next time

    const std::pair<QString, const char *> lists[] = {
        {Endpoint::getRace, "breeds"},
        {Endpoint::getSoinsByRaceToiletteur, "services"},
        {Endpoint::getAnimalFromClientV1, "animals"},
    };
    for (const auto &[endpoint, list] : lists) {
        QTest::addRow("%s 500, then the save", list) << endpoint << false << false << true;
        QTest::addRow("%s cut, then the save", list) << endpoint << true << false << true;
        QTest::addRow("%s 500, then the menu", list) << endpoint << false << true << true;
        QTest::addRow("%s 500, then the save, 500 again", list)
            << endpoint << false << false << false;
        QTest::addRow("%s cut, then the save, cut again", list)
            << endpoint << true << false << false;
    }
}

// An appointment of the first Max opened while its breed, service or animal list cannot be had:
// the next need of the list asks for it again, and a save that needs it goes on once it is in,
// with the appointment's own animal and the edits made meanwhile.
void TestAppointmentEditorEdits::failedListIsAskedAgainWhenNeeded()
{
    QFETCH(QString, endpoint);
    QFETCH(bool, cut);
    QFETCH(bool, fromMenu);
    QFETCH(bool, recovers);

    OpenedEditor editor;
    const QMap<QString, QJsonArray> lists = {
        {Endpoint::getRace, breeds()},
        {Endpoint::getSoinsByRaceToiletteur, services()},
        {Endpoint::getAnimalFromClientV1, animals()},
    };
    for (auto other = lists.cbegin(); other != lists.cend(); ++other)
        editor.answer(other.key(), other.value());
    const QJsonArray list = lists.value(endpoint);
    DevService::ScriptedAnswer failing;
    failing.status = cut ? 200 : 500;
    failing.body = cut ? QJsonDocument(list).toJson() : QByteArray("Internal Server Error");
    failing.dropConnection = cut;
    editor.backend.server.script(endpoint, failing);
    editor.answer(Endpoint::getCaseHoraireById, {appointment({{"idAnimal", "31"}})});
    editor.open({.idCaseHoraire = u"77"_s, .dateRDV = std::nullopt});
    CaseHorairePageState &state = *editor.screen;
    // The breed comes with the animal.
    const bool animalsFailed = endpoint == Endpoint::getAnimalFromClientV1;
    const QString race = animalsFailed ? QString() : u"Cane Corso"_s;
    QTRY_VERIFY(!editor.sent(Endpoint::getAnimalFromClientV1).isEmpty());
    QTRY_COMPARE(state.controllerRace()->text(), race);
    QTRY_VERIFY(!editor.sent(endpoint).isEmpty());
    QVERIFY(editor.probeReturns());
    QCOMPARE(state.listNomAnimal().isEmpty(), animalsFailed);
    QCOMPARE(state.listCodeSoins(), QStringList());
    QCOMPARE(state.controllerSoins(), u"CB"_s);
    const qsizetype asked = editor.sent(endpoint).size();

    // Edits made while the list is missing: the note of the animal and the groomer.
    state.setControllerNoteAnimal(u"mord"_s);
    state.markModified();
    state.selectToiletteurAt(0);
    if (recovers)
        editor.answer(endpoint, list);
    if (fromMenu) {
        state.askAgainForFailedLists();
        QTRY_COMPARE(state.listCodeSoins(), QStringList{u"CB"_s});
        QVERIFY(editor.sent(endpoint).size() > asked);
    }
    state.saveFiche();
    QTRY_VERIFY(editor.closed || !state.isLoading());
    QVERIFY(editor.sent(endpoint).size() > asked);
    if (!recovers) {
        QVERIFY(!editor.closed);
        QCOMPARE(state.controllerNoteAnimal(), u"mord"_s);
        QCOMPARE(editor.ui().toast(), u"Connexion impossible. Réessayez."_s);
        QCOMPARE(editor.sent(Endpoint::updateFicheRDV_V3).size(), 0);
        QCOMPARE(state.controllerRace()->text(), race);
        QVERIFY(state.isModified());
        return;
    }
    QCOMPARE(editor.result, std::optional(u"saved"_s));
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"idAnimal"_s), u"31"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"nomAnimal"_s), u"Max"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"idRace"_s), u"5"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"idSoins"_s), u"9"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"noteAnimal"_s), u"mord"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"idToiletteur"_s), u"1"_s);
}

void TestAppointmentEditorEdits::knownClientsFailedAnimalsAreAskedAgainBySave_data()
{
    QTest::addColumn<bool>("cut"); // the answer is cut off; else a 500

    QTest::newRow("500") << false;
    QTest::newRow("cut") << true;
}

// A new appointment for a known client whose animals cannot be had: the user types the animal's
// name, a breed and a service. The save asks for the animals again and books the later animal of
// that name, with what the user typed and the animal's own note.
void TestAppointmentEditorEdits::knownClientsFailedAnimalsAreAskedAgainBySave()
{
    QFETCH(bool, cut);

    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.answer(Endpoint::getRace, breeds());
    editor.answer(Endpoint::getSoinsByRaceToiletteur, services());
    DevService::ScriptedAnswer failing;
    failing.status = cut ? 200 : 500;
    failing.body = cut ? QJsonDocument(animals()).toJson() : QByteArray("Internal Server Error");
    failing.dropConnection = cut;
    editor.backend.server.script(Endpoint::getAnimalFromClientV1, failing);
    editor.open();
    CaseHorairePageState &state = *editor.screen;
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    QTRY_COMPARE(state.listRaceInfo().size(), 3);
    OpenedEditor::typeAndLeave(state.controllerTelMaison(), u"5145550123"_s);
    QCOMPARE(state.idClient(), u"11"_s);
    QTRY_COMPARE(editor.sent(Endpoint::getAnimalFromClientV1).size(), 1);
    QVERIFY(editor.probeReturns());
    QCOMPARE(state.listNomAnimal(), QStringList());

    state.setControllerNomAnimal(u"Max"_s);
    state.setControllerTempsExtra(u"0"_s);
    state.setControllerTarifExtra(u"0.00"_s);
    OpenedEditor::typeAndLeave(state.controllerRace(), u"Cane Corso"_s);
    QTRY_COMPARE(state.listCodeSoins(), QStringList{u"CB"_s});
    state.selectSoinsAt(0);
    const QString prix = state.controllerPrix();
    const QString minutes = state.controllerMinutes();
    editor.answer(Endpoint::getAnimalFromClientV1, animals());
    state.saveFiche();
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.sent(Endpoint::getAnimalFromClientV1).size(), 2);
    QCOMPARE(editor.result, std::optional(u"saved"_s));
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"idAnimal"_s), u"33"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"nomAnimal"_s), u"Max"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"noteAnimal"_s), u"second"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"idRace"_s), u"5"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"soinsTempsExtra"_s), u"0.0"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"prixFinal"_s), prix);
    // The duration shown stays: the end sent is the start plus its minutes.
    const double start = editor.lastField(Endpoint::updateFicheRDV_V3, u"hreDebut"_s).toDouble();
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"hreFin"_s),
             QString::number(start + minutes.toInt() / 60.0, 'f', 2));
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"idSoins"_s), u"9"_s);
}

void TestAppointmentEditorEdits::editBeforeTheAnimalLoadsIsKept_data()
{
    QTest::addColumn<bool>("pickDate");

    QTest::newRow("a date picked") << true;
    QTest::newRow("the groomer changed") << false;
}

void TestAppointmentEditorEdits::editBeforeTheAnimalLoadsIsKept()
{
    QFETCH(bool, pickDate);

    OpenedEditor editor;
    editor.answer(Endpoint::getRace, breeds());
    editor.answer(Endpoint::getSoinsByRaceToiletteur, services());
    editor.answer(Endpoint::getAnimalFromClientV1, animals());
    editor.answer(Endpoint::getCaseHoraireById, {appointment()});
    // The user acts once the appointment is shown, while its animals are still on their way:
    // the service has their request and has not answered it yet.
    QObject gesture;
    std::optional<bool> modifiedBefore;
    QObject::connect(&editor.backend.server, &DevService::StandInServer::requestReceived, &gesture,
                     [&](const QString &endpoint) {
                         if (endpoint != Endpoint::getAnimalFromClientV1 || modifiedBefore)
                             return;
                         CaseHorairePageState &state = *editor.screen;
                         modifiedBefore = state.isModified();
                         if (pickDate) {
                             state.showDatePicker();
                             editor.ui().picker()->confirmDateTime(2024, 5, 2, 14, 0);
                         } else {
                             state.selectToiletteurAt(0);
                         }
                     });
    editor.open({.idCaseHoraire = u"77"_s, .dateRDV = std::nullopt});
    CaseHorairePageState &state = *editor.screen;
    QTRY_COMPARE(state.listNomAnimal().size(), 4);
    QCOMPARE(modifiedBefore, std::optional(false));
    QVERIFY(state.isModified());
    QCOMPARE(state.controllerNoteAnimal(), u"second"_s);
    QCOMPARE(state.controllerDateRDV(), pickDate ? u"2024-05-02 14:00"_s : u"2024-05-01 09:30"_s);

    // Leaving asks, and saving sends the edit.
    editor.ui().systemBack();
    QVERIFY(editor.ui().dialog());
    QCOMPARE(editor.ui().dialog()->title(), u"Voulez-vous enregistrer avant de quitter?"_s);
    QTRY_COMPARE(state.listCodeSoins(), QStringList{u"CB"_s});
    QVERIFY(editor.choose(u"ENREGISTRER"_s));
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.result, std::optional(u"saved"_s));
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"dateJour"_s),
             pickDate ? u"2024-05-02"_s : u"2024-05-01"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"idToiletteur"_s),
             pickDate ? u"2"_s : u"1"_s);
}

void TestAppointmentEditorEdits::everyUserChangeCounts_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("counts");

    QTest::newRow("another groomer") << u"groomer"_s << true;
    QTest::newRow("the same groomer again") << u"same groomer"_s << false;
    QTest::newRow("an address picked") << u"address"_s << true;
    QTest::newRow("the service chosen again") << u"service"_s << true;
    QTest::newRow("the address block folded") << u"fold"_s << false;
}

void TestAppointmentEditorEdits::everyUserChangeCounts()
{
    QFETCH(QString, change);
    QFETCH(bool, counts);

    OpenedEditor editor;
    openAppointment(editor);
    CaseHorairePageState &state = *editor.screen;
    QVERIFY(!state.isModified());
    if (change == u"groomer"_s)
        state.selectToiletteurAt(0);
    else if (change == u"same groomer"_s)
        state.selectToiletteurAt(1);
    else if (change == u"address"_s)
        state.onAddressPicked(u"1 rue Principale, Québec"_s);
    else if (change == u"service"_s)
        state.selectSoinsAt(0);
    else
        state.toggleAddress();
    QCOMPARE(state.isModified(), counts);
    editor.ui().systemBack();
    QCOMPARE(editor.ui().dialog() != nullptr, counts);
}

void TestAppointmentEditorEdits::clientSuggestionsFollowTheCompleteList()
{
    // The calendar's list, handed in, knows Éloïse and Marc; the complete list, which comes
    // later, has a new client first, then Marc and Luc, and no Éloïse.
    QList<ClientInfo> handedIn;
    for (const QJsonValue &client : clients())
        handedIn.append(*ClientInfo::fromJson(client.toObject()));
    handedIn.removeLast();
    const QJsonArray complete = {record({{"idClient", "14"},
                                         {"prenomClient", "Ana"},
                                         {"nomClient", "Lima"},
                                         {"telMaison", "5147770000"}}),
                                 clients().at(1), clients().at(2)};
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, complete);
    editor.open({.clients = handedIn});
    CaseHorairePageState &state = *editor.screen;
    AutocompleteField &fixe = *state.controllerTelMaison();
    fixe.setFocused(true);
    fixe.edit(u"514"_s);
    QCOMPARE(fixe.suggestions()->count(), 2);
    QCOMPARE(fixe.suggestions()->index(0).data(AutocompleteSuggestions::TitleRole).toString(),
             u"Éloïse Tremblay"_s);

    // The suggestions are those of the complete list as soon as it is in.
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    QCOMPARE(fixe.suggestions()->count(), 2);
    QCOMPARE(fixe.suggestions()->index(0).data(AutocompleteSuggestions::TitleRole).toString(),
             u"Ana Lima"_s);
    QCOMPARE(fixe.suggestions()->index(1).data(AutocompleteSuggestions::TitleRole).toString(),
             u"Marc Gagnon"_s);
    fixe.pick(5);
    QCOMPARE(state.idClient(), u"0"_s);
    fixe.pick(1);
    QCOMPARE(state.idClient(), u"12"_s);
    QCOMPARE(state.controllerPrenom(), u"Marc"_s);
}

void TestAppointmentEditorEdits::leavingDuringASaveWaitsForItsAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("result");

    QTest::newRow("the save lands: saved") << QByteArray("succes") << u"saved"_s;
    QTest::newRow("the save is refused: cancel") << QByteArray("pas de soin") << u"cancel"_s;
}

void TestAppointmentEditorEdits::leavingDuringASaveWaitsForItsAnswer()
{
    QFETCH(QByteArray, answer);

    OpenedEditor editor;
    editor.script(Endpoint::updateFicheRDV_V3, answer);
    fillSavable(editor);
    CaseHorairePageState &state = *editor.screen;
    state.saveFiche();
    editor.ui().systemBack();
    QVERIFY(editor.choose(u"Ne pas enregistrer"_s));
    // The overlay stays up until the answer says how the screen closes.
    QVERIFY(!editor.closed);
    QVERIFY(state.isLoading());
    QTRY_VERIFY(editor.closed);
    QTEST(editor.result.value_or(QString()), "result");
    QCOMPARE(editor.ui().toast(), QString());
    QCOMPARE(editor.sent(Endpoint::updateFicheRDV_V3).size(), 1);
}

void TestAppointmentEditorEdits::lateHistoryOfAnotherClientIsDropped()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    CaseHorairePageState &state = *editor.screen;
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    QTRY_VERIFY(!state.history()->pending());
    QSignalSpy received(&editor.backend.server, &DevService::StandInServer::requestReceived);

    // Éloïse's appointments come late; by then the form shows a new client.
    editor.script(Endpoint::getCaseHoraireByClient,
                  jsonArray({record({{"idClient", "11"}, {"codeSoins", "BAIN"}})}), 200,
                  Delivery::Held);
    OpenedEditor::typeAndLeave(state.controllerTelMaison(), u"5145550123"_s);
    QTRY_VERIFY(received.contains(QVariantList{Endpoint::getCaseHoraireByClient}));
    editor.answer(Endpoint::getCaseHoraireByClient, {});
    state.clearClientFields(true);
    QTRY_VERIFY(!state.history()->pending());
    QVERIFY(editor.releaseHeld());
    QVERIFY(editor.probeReturns());
    QVERIFY(state.history()->shown());
    QCOMPARE(state.history()->tiles(), QVariantList());
    QCOMPARE(state.history()->idClientHistorique(), std::nullopt);
}

void TestAppointmentEditorEdits::lateAnimalsOfAClearedClientAreDropped()
{
    OpenedEditor editor;
    editor.answer(Endpoint::searchClient, clients());
    editor.open();
    CaseHorairePageState &state = *editor.screen;
    QTRY_COMPARE(state.listClientInfo().size(), 3);
    editor.script(Endpoint::getAnimalFromClientV1, QJsonDocument(animals()).toJson());

    // Éloïse is found, then cleared before her animals come.
    OpenedEditor::typeAndLeave(state.controllerTelMaison(), u"5145550123"_s);
    state.clearClientFields(true);
    QCOMPARE(state.idClient(), u"0"_s);
    QTRY_COMPARE(editor.sent(Endpoint::getAnimalFromClientV1).size(), 1);
    QVERIFY(editor.probeReturns());
    QCOMPARE(state.listNomAnimal(), QStringList());
    QCOMPARE(state.controllerNomAnimal(), QString());
    QCOMPARE(state.controllerRace()->text(), QString());
}

void TestAppointmentEditorEdits::lateServicesOfAnEmptiedBreedAreDropped()
{
    OpenedEditor editor;
    editor.answer(Endpoint::getRace, breeds());
    editor.answer(Endpoint::getSoinsByRaceToiletteur, services());
    editor.open();
    CaseHorairePageState &state = *editor.screen;
    QTRY_COMPARE(state.listRaceInfo().size(), 3);
    state.setControllerNomAnimal(u"Rex"_s);

    // A breed committed, then emptied before its services come.
    OpenedEditor::typeAndLeave(state.controllerRace(), u"Caniche"_s);
    OpenedEditor::typeAndLeave(state.controllerRace(), QString());
    QCOMPARE(state.controllerSoins(), QString());
    QTRY_COMPARE(editor.sent(Endpoint::getSoinsByRaceToiletteur).size(), 1);
    QVERIFY(editor.probeReturns());
    QCOMPARE(state.listCodeSoins(), QStringList());
}

QTEST_MAIN(TestAppointmentEditorEdits)
#include "tst_appointment_editor_edits.moc"
