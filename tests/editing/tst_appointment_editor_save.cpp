/*
 * Drives the appointment editor through its state object, setting texts and reporting focus
 * changes as the form would, and checks what it computes, refuses and sends to a scripted server.
 * A function ending in _data supplies rows to the test of the same name, which builds a fresh
 * editor for each row, so nothing carries over between rows. A refused save leaves its errors
 * readable straight after saveFiche(), while an accepted one finishes in the event loop and has to
 * be waited for. That accepted save also closes the page and ends its state, so from then on the
 * tests read only the editor fixture. The tests with a shown window tap and type on real items,
 * and the last test swaps the scripted answers for a seeded salon.
 */
#include "editorRecords.h"
#include "recordTesting.h"
#include "seededSalon.h"
#include "shownRecordPage.h"

#include <salonService.h>
#include <ui/glyphs.h>
#include <ui/theme.h>

#include <QSignalSpy>

using namespace EditorRecords;

// The registration function that Qt's build step generates for the QML module Kavirel, declared by
// hand so that initTestCase() can call it.
extern void qml_register_types_Kavirel();

// The appointment editor's duration, price and tax computations, its form checks, the save with
// its answers (also against the seeded salon), the screen's own gestures and leaving; then, in
// the application's window, leaving after typing, the save's overlay over the "Infos" tab only,
// and a load that fills a focused field.
class TestAppointmentEditorSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void durationAndPrice_data();
    void durationAndPrice();
    void focusLossReformats();
    void saveSendsEveryField();
    void saveTimes_data();
    void saveTimes();
    void negativeRatesSave();
    void formChecks_data();
    void formChecks();
    void numbersOutOfRange_data();
    void numbersOutOfRange();
    void saveStopsSilently_data();
    void saveStopsSilently();
    void saveAnswers_data();
    void saveAnswers();
    void endTimeToastAndPicker();
    void addressBlockFolds();
    void leaving_data();
    void leaving();
    void overlayCoversTheInfosTabOnly();
    void loadFillingAFocusedFieldIsNoEdit();
    void newClientAndAnimalAgainstTheSalon();
};

namespace {

using ShownEditor = ShownScreen<OpenedEditor>;

// The window sizes the page is shown at: a phone's and a desktop's.
void addWindowSizes(const char *row, auto... values)
{
    // The window size goes in before the caller's values, so a _data function that uses this
    // helper must declare its QSize column first and the others in the order of the arguments.
    // With one bool, each call yields two rows of two columns.
    QTestData &phone = QTest::addRow("%s, phone", row) << QSize(480, 900);
    (phone << ... << values);
    QTestData &desktop = QTest::addRow("%s, desktop", row) << QSize(1200, 800);
    (desktop << ... << values);
}

} // namespace

void TestAppointmentEditorSave::initTestCase()
{
    // The types must be registered before the first editor loads its page. A failure in this
    // function makes Qt Test skip all the tests, so a font that can't be loaded is reported once,
    // here.
    qml_register_types_Kavirel();
    QVERIFY(Glyphs::loadFont());
}

void TestAppointmentEditorSave::init()
{
    // Qt Test drops these patterns at the end of each test function, so they are set again here,
    // before every test and every data row, and not once in initTestCase().
    QTest::failOnWarning(QuickItems::unexpectedWarnings());
}

void TestAppointmentEditorSave::durationAndPrice_data()
{
    QTest::addColumn<QString>("tempsAbsolu");
    QTest::addColumn<QString>("minutesExtra");
    QTest::addColumn<QString>("tps");
    QTest::addColumn<QString>("tvq");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("prix");
    QTest::addColumn<QString>("avTaxes");

    // The time without an extra is 105 minutes, as the last two rows show, so 15 more give 120.
    // The rates add up to 0.14975, and 40.00 × 1.14975 = 45.99.
    QTest::newRow("time added up")
        << u"0"_s << u"15"_s << u"0.05"_s << u"0.09975"_s << u"120"_s << u"40.00"_s << u"45.99"_s;
    // With tempsAbsolu at "1" the same 15 extra minutes don't count: the result is 90, not 120.
    // The price doesn't depend on this flag.
    QTest::newRow("whole time") << u"1"_s << u"15"_s << u"0.05"_s << u"0.09975"_s << u"90"_s
                                << u"40.00"_s << u"45.99"_s;
    // Two negative rates mean that the price already holds the taxes, so the computation divides:
    // 40.00 / 1.14975 = 34.79. The minutes are the plain 105, with no extra.
    QTest::newRow("prices include taxes")
        << u"0"_s << u"0"_s << u"-0.05"_s << u"-0.09975"_s << u"105"_s << u"40.00"_s << u"34.79"_s;
    // Division needs both rates below zero. With only one, the signed rates are summed and applied
    // on top: -0.05 + 0.09975 = 0.04975, and 40.00 × 1.04975 = 41.99.
    QTest::newRow("one rate below zero adds")
        << u"0"_s << u"0"_s << u"-0.05"_s << u"0.09975"_s << u"105"_s << u"40.00"_s << u"41.99"_s;
}

void TestAppointmentEditorSave::durationAndPrice()
{
    QFETCH(QString, tempsAbsolu);
    QFETCH(QString, minutesExtra);
    QFETCH(QString, tps);
    QFETCH(QString, tvq);

    OpenedEditor editor;
    // The bytes made by toUtf8() live until the end of this statement, so the pointer is valid for
    // the whole call but must not be kept after it.
    chooseService(editor, {.tauxTPS = tps, .tauxTVQ = tvq}, minutesExtra, u"0.00"_s,
                  tempsAbsolu.toUtf8().constData());
    CaseHorairePageState &state = *editor.screen;
    // QTEST compares with the named column of the current row, which is why the three expected
    // values aren't fetched above.
    QTEST(state.controllerMinutes(), "minutes");
    QTEST(state.controllerPrix(), "prix");
    QTEST(state.controllerAvTaxes(), "avTaxes");
    // Choosing a service counts as an edit, even though nothing was typed into the price or the
    // minutes.
    QVERIFY(state.isModified());
}

void TestAppointmentEditorSave::focusLossReformats()
{
    OpenedEditor editor;
    // Both rates are negative, so the typed price is one with taxes included, and the price before
    // taxes comes from a division.
    chooseService(editor, {.tauxTPS = u"-0.05"_s, .tauxTVQ = u"-0.09975"_s}, u"0"_s, u"0.00"_s);
    CaseHorairePageState &state = *editor.screen;
    state.setControllerPrix(u"45,99"_s);
    // Gaining focus must leave the text alone. Only the loss of focus turns the decimal comma into
    // a point and works out the price before taxes: 45.99 / 1.14975 = 40.00.
    state.onPrixFocusChanged(true);
    QCOMPARE(state.controllerPrix(), u"45,99"_s);
    state.onPrixFocusChanged(false);
    QCOMPARE(state.controllerPrix(), u"45.99"_s);
    QCOMPARE(state.controllerAvTaxes(), u"40.00"_s);

    // An extra price recomputes the price from the service, over a price typed by hand.
    state.setControllerTarifExtra(u"2"_s);
    state.onTarifExtraFocusChanged(false);
    QCOMPARE(state.controllerTarifExtra(), u"2.00"_s);
    // 42.00 is the service's 40.00 plus the extra 2.00. Had the computation started from the typed
    // 45.99, it would have given 47.99.
    QCOMPARE(state.controllerPrix(), u"42.00"_s);

    // Extra minutes are rounded to a whole number when the field is left, 12.5 becoming 13, and
    // the duration follows from the rounded value: 105 + 13 = 118.
    state.setControllerTempsExtra(u"12.5"_s);
    state.onTempsExtraFocusChanged(false);
    QCOMPARE(state.controllerTempsExtra(), u"13"_s);
    QCOMPARE(state.controllerMinutes(), u"118"_s);

    // A duration of blanks becomes "0" on leaving the field, so it doesn't stay empty.
    state.setControllerMinutes(u" "_s);
    state.onDureeFocusChanged(false);
    QCOMPARE(state.controllerMinutes(), u"0"_s);

    // An emptied extra stops the computation; the fields keep their texts.
    state.setControllerTempsExtra(QString());
    // calculDuree() reports by its result that it couldn't compute. The "0" left by the step
    // before must survive, which shows that a failed computation writes nothing.
    QVERIFY(!state.calculDuree());
    QCOMPARE(state.controllerMinutes(), u"0"_s);
}

void TestAppointmentEditorSave::saveSendsEveryField()
{
    OpenedEditor editor;
    fillSavable(editor);
    CaseHorairePageState &state = *editor.screen;
    state.setControllerTempsExtra(u"10"_s);
    state.setControllerNoteRDV(u"Première visite"_s);
    state.saveFiche();
    // Loading starts inside saveFiche() itself, before the answer can arrive, so this is checked
    // without waiting and has to come before the wait for closing.
    QVERIFY(state.isLoading());
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.result, std::optional(u"saved"_s));

    const QList<DevService::FormFields> saves = editor.sent(Endpoint::updateFicheRDV_V3);
    QCOMPARE(saves.size(), 1);
    // The lists are compared element by element, so an added, dropped, renamed or moved field
    // fails here, even one whose value isn't checked below.
    QCOMPARE(fieldNames(saves, 0),
             QString(u"license idCaseHoraire dateJour hreDebut hreFin idAnimal idRace nomAnimal "
                     "noteAnimal codeDifficulte codeDeg soinsTempsExtra tarifExtra idClient "
                     "prenomClient nomClient telMaison telCell noteClient noteClient2 noteClient3 "
                     "noteClient4 courriel adresseDep idToiletteur noteRDV prixFinal prixAvTx "
                     "tauxTPS tauxTVQ proprioPresent idSoins"_s)
                 .split(u' '));
    const DevService::FormFields &fields = saves.first();
    // Looks a field up by name and returns a visible marker when it is absent, so that a missing
    // field can't pass for one sent with an empty value.
    const auto value = [&](const char *name) {
        for (const auto &[field, text] : fields) {
            if (field == QLatin1String(name))
                return text;
        }
        return u"(missing)"_s;
    };
    QCOMPARE(value("license"), OpenedEditor::key);
    // The three ids "0" go with a new appointment for a new animal and a new client; idRace,
    // idToiletteur and idSoins carry the ids of existing records.
    QCOMPARE(value("idCaseHoraire"), u"0"_s);
    QCOMPARE(value("idAnimal"), u"0"_s);
    QCOMPARE(value("nomAnimal"), u"Rex"_s);
    QCOMPARE(value("idRace"), u"4"_s);
    // The form holds extra time in minutes, but the request carries it in hours and at full
    // precision: 10 / 60 = 0.16666666666666666. Rounding to two decimals, as for the start and
    // end, would fail here.
    QCOMPARE(value("soinsTempsExtra"), u"0.16666666666666666"_s);
    QCOMPARE(value("idClient"), u"0"_s);
    QCOMPARE(value("telCell"), u"5145550199"_s);
    QCOMPARE(value("idToiletteur"), u"2"_s);
    QCOMPARE(value("idSoins"), u"9"_s);
    QCOMPARE(value("proprioPresent"), u"0"_s);
    QCOMPARE(value("noteRDV"), u"Première visite"_s);
}

void TestAppointmentEditorSave::saveTimes_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("dateJour");
    QTest::addColumn<QString>("hreDebut");
    QTest::addColumn<QString>("hreFin");

    // Times are sent as decimal hours with two digits: 9:30 is 9.50, and 90 minutes later is
    // 11.00.
    QTest::newRow("morning") << QDateTime(QDate(2024, 5, 1), QTime(9, 30)) << u"90"_s
                             << u"2024-05-01"_s << u"9.50"_s << u"11.00"_s;
    // The end wraps at midnight, 23:30 plus 60 minutes giving 0.50 and not 24.50, while dateJour
    // stays the day of the start. An end smaller than its start is therefore a valid request.
    QTest::newRow("past midnight") << QDateTime(QDate(2024, 5, 1), QTime(23, 30)) << u"60"_s
                                   << u"2024-05-01"_s << u"23.50"_s << u"0.50"_s;
    // 20 minutes are 0.333… of an hour, so the start is cut to 14.33. The end must come from the
    // exact time, 14:20 + 40 minutes = 15:00, and is sent as 15.00.
    QTest::newRow("a third of an hour") << QDateTime(QDate(2024, 5, 1), QTime(14, 20)) << u"40"_s
                                        << u"2024-05-01"_s << u"14.33"_s << u"15.00"_s;
}

void TestAppointmentEditorSave::saveTimes()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, minutes);

    OpenedEditor editor;
    fillSavable(editor, {.dateRDV = start});
    editor.screen->setControllerMinutes(minutes);
    editor.screen->saveFiche();
    QTRY_VERIFY(editor.closed);
    QTEST(editor.lastField(Endpoint::updateFicheRDV_V3, u"dateJour"_s), "dateJour");
    QTEST(editor.lastField(Endpoint::updateFicheRDV_V3, u"hreDebut"_s), "hreDebut");
    QTEST(editor.lastField(Endpoint::updateFicheRDV_V3, u"hreFin"_s), "hreFin");
}

void TestAppointmentEditorSave::negativeRatesSave()
{
    OpenedEditor editor;
    fillSavable(editor, {.tauxTPS = u"-0.05"_s, .tauxTVQ = u"-0.09975"_s});
    CaseHorairePageState &state = *editor.screen;
    state.setControllerPrix(u"45.99"_s);
    // Leaving the field is the step that derives the price before taxes from the typed one, so it
    // has to come before the save for prixAvTx to be 40.00.
    state.onPrixFocusChanged(false);
    state.saveFiche();
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"prixFinal"_s), u"45.99"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"prixAvTx"_s), u"40.00"_s);
    // The rates keep their minus signs in the request, as the sign is what tells a price with
    // taxes included from one without.
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"tauxTPS"_s), u"-0.05"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"tauxTVQ"_s), u"-0.09975"_s);
}

void TestAppointmentEditorSave::formChecks_data()
{
    QTest::addColumn<QString>("fixe");
    QTest::addColumn<QString>("cellulaire");
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QVariantMap>("errors");

    const QString some = u"au moins un numéro doit être spécifié"_s;
    // Blanks count as empty, and with no number at all both fields are marked. One number is
    // enough: the rows further down leave the cell phone empty and get no phone error.
    QTest::newRow("both phones empty") << QString() << u" "_s << QString()
                                       << QVariantMap{{u"telMaison"_s, some}, {u"telCell"_s, some}};
    // The length is taken from the text as typed. The number has its ten digits, but the two
    // dashes make twelve characters, so it is refused.
    QTest::newRow("twelve characters")
        << u"514-555-0000"_s << QString() << QString()
        << QVariantMap{{u"telMaison"_s, u"doit contenir 10 chiffres."_s}};
    // Exactly ten characters, so the length check passes and the check for digits is the one that
    // answers.
    QTest::newRow("letters") << QString() << u"51455500AB"_s << QString()
                             << QVariantMap{{u"telCell"_s, u"a des caractères invalides"_s}};
    QTest::newRow("first name") << u"5145550000"_s << QString() << u"prenom"_s
                                << QVariantMap{{u"prenom"_s, u"champ obligatoire"_s}};
    QTest::newRow("price") << u"5145550000"_s << QString() << u"prix"_s
                           << QVariantMap{{u"prix"_s, u"champ obligatoire"_s}};
    QTest::newRow("animal's extra") << u"5145550000"_s << QString() << u"tempsExtra"_s
                                    << QVariantMap{{u"tempsExtra"_s, u"champ obligatoire"_s}};
}

void TestAppointmentEditorSave::formChecks()
{
    QFETCH(QString, fixe);
    QFETCH(QString, cellulaire);
    QFETCH(QString, emptied);
    QFETCH(QVariantMap, errors);

    OpenedEditor editor;
    fillSavable(editor);
    CaseHorairePageState &state = *editor.screen;
    state.controllerTelMaison()->setTextQuietly(fixe);
    state.controllerTelCell()->setTextQuietly(cellulaire);
    if (emptied == u"prenom"_s)
        state.setControllerPrenom(QString());
    else if (emptied == u"prix"_s)
        state.setControllerPrix(QString());
    else if (emptied == u"tempsExtra"_s)
        state.setControllerTempsExtra(QString());
    state.saveFiche();
    // The whole map is compared, so an error on a field that the row didn't touch fails the test
    // too.
    QCOMPARE(state.errors(), errors);
    QVERIFY(!state.isLoading());
    QCOMPARE(editor.sent(Endpoint::updateFicheRDV_V3).size(), 0);
}

void TestAppointmentEditorSave::numbersOutOfRange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted

    const QString day = u"doit être entre 0 et 1439"_s;
    const QString amount = u"doit être entre -999999.99 et 999999.99"_s;
    QTest::newRow("minutes below zero") << u"minutes"_s << u"-30"_s << day;
    // A day has 1440 minutes, so 1439 is the largest duration accepted and 1440 the first one
    // refused.
    QTest::newRow("a whole day of minutes") << u"minutes"_s << u"1440"_s << day;
    QTest::newRow("the last minute of a day") << u"minutes"_s << u"1439"_s << QString();
    // Multiplied by 60, this number is 9223372036854775860, just above the largest signed 64-bit
    // integer, 9223372036854775807. The range must be checked before the minutes are converted, or
    // the product would overflow.
    QTest::newRow("minutes that overflow an hour count")
        << u"minutes"_s << u"153722867280912931"_s << day;
    // Too large for a 64-bit integer, so it can't even be read as one. It must still get the range
    // message and not stop the save silently, as "9.5" does in saveStopsSilently.
    QTest::newRow("minutes beyond any whole number")
        << u"minutes"_s << u"99999999999999999999999"_s << day;
    QTest::newRow("extra minutes of two days") << u"tempsExtra"_s << u"2880"_s << day;
    QTest::newRow("extra minutes below zero") << u"tempsExtra"_s << u"-5"_s << day;
    QTest::newRow("a price of ten million") << u"prix"_s << u"10000000"_s << amount;
    QTest::newRow("a price written with an exponent") << u"prix"_s << u"1e300"_s << amount;
    // An extra price may be negative, as a discount, so the lower bound applies to it as well.
    QTest::newRow("a discount of a million") << u"tarifExtra"_s << u"-1000000"_s << amount;
    QTest::newRow("the largest price") << u"prix"_s << u"999999.99"_s << QString();
}

void TestAppointmentEditorSave::numbersOutOfRange()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    OpenedEditor editor;
    fillSavable(editor);
    CaseHorairePageState &state = *editor.screen;
    // The texts are set without reporting a loss of focus, so no reformatting or recomputing comes
    // between and saveFiche() meets them exactly as typed.
    if (field == u"minutes"_s)
        state.setControllerMinutes(text);
    else if (field == u"tempsExtra"_s)
        state.setControllerTempsExtra(text);
    else if (field == u"prix"_s)
        state.setControllerPrix(text);
    else
        state.setControllerTarifExtra(text);
    // Called before the save because an accepted save closes the page and takes its state along.
    state.showEndTime();
    state.saveFiche();
    if (message.isEmpty()) {
        QVERIFY(state.errors().isEmpty());
        QTRY_VERIFY(editor.closed);
        return;
    }
    QCOMPARE(state.errors(), (QVariantMap{{field, message}}));
    QVERIFY(!state.isLoading());
    QCOMPARE(editor.sent(Endpoint::updateFicheRDV_V3).size(), 0);
    // No end is shown for minutes out of range either.
    if (field == u"minutes"_s)
        QCOMPARE(editor.ui().toast(), QString());
}

void TestAppointmentEditorSave::saveStopsSilently_data()
{
    QTest::addColumn<QString>("minutesExtra");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("serviceKnown");

    // These texts aren't empty, so they pass the check for required fields, yet they can't be read
    // as the numbers needed. The save gives up without marking a field, unlike the cases in
    // formChecks.
    QTest::newRow("extra not a number") << u"1h"_s << u"90"_s << true;
    QTest::newRow("minutes not whole") << u"0"_s << u"9.5"_s << true;
    QTest::newRow("service not loaded") << u"0"_s << u"90"_s << false;
}

void TestAppointmentEditorSave::saveStopsSilently()
{
    QFETCH(QString, minutesExtra);
    QFETCH(QString, minutes);
    QFETCH(bool, serviceKnown);

    OpenedEditor editor;
    fillSavable(editor);
    CaseHorairePageState &state = *editor.screen;
    state.setControllerTempsExtra(minutesExtra);
    state.setControllerMinutes(minutes);
    if (!serviceKnown) {
        // From here on the service list is answered empty. Changing the breed makes the editor ask
        // for it again, and the wait ensures that the save finds no service to send.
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

void TestAppointmentEditorSave::saveAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("cut"); // the connection is cut halfway through the answer

    QTest::newRow("accepted") << QByteArray("succes") << true << QString() << false;
    QTest::newRow("duplicate phone")
        << QByteArray("doublon") << false << u"doublon de téléphone"_s << false;
    QTest::newRow("refused") << QByteArray("pas de soin") << false
                             << u"Erreur de sauvegarde hey pas de soin"_s << false;
    // Half of these twenty characters is "succes suc", which still starts with the word for
    // success. A partial answer must count as a failed connection, not as a save.
    QTest::newRow("connection cut")
        << QByteArray("succes succes succes") << false << UiServices::connectionFailedToast << true;
}

void TestAppointmentEditorSave::saveAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, closes);
    QFETCH(QString, toast);
    QFETCH(bool, cut);

    OpenedEditor editor;
    DevService::ScriptedAnswer scripted;
    scripted.body = answer;
    scripted.dropConnection = cut;
    // The answer is scripted before saveFiche() sends its request, so it is in place when the
    // request arrives.
    editor.backend.server.script(Endpoint::updateFicheRDV_V3, scripted);
    fillSavable(editor);
    CaseHorairePageState &state = *editor.screen;
    const QString typed = state.controllerPrenom();
    state.saveFiche();
    // A closed editor's state goes with its page.
    QTRY_VERIFY(!editor.screen || !editor.screen->isLoading());
    QCOMPARE(editor.closed, closes);
    QCOMPARE(editor.ui().toast(), toast);
    // The state is touched only if the editor stayed open, since the reference is no longer valid
    // after closing. A failed save must keep the typed text and the modified mark, so that the
    // user can try again.
    if (!closes) {
        QCOMPARE(state.controllerPrenom(), typed);
        QVERIFY(state.isModified());
    }
}

void TestAppointmentEditorSave::endTimeToastAndPicker()
{
    OpenedEditor editor;
    editor.open();
    CaseHorairePageState &state = *editor.screen;
    state.setControllerMinutes(u"45"_s);
    state.showEndTime();
    // The start is 9:30, and 45 minutes later is 10:15.
    QCOMPARE(editor.ui().toast(), u"10:15"_s);
    QCOMPARE(state.pickerStart(), QDateTime(QDate(2024, 5, 1), QTime(9, 30)));
    state.showDatePicker();
    // The month is counted from 1, so 12 gives December in the text below.
    editor.ui().picker()->confirmDateTime(2024, 12, 3, 8, 5);
    QCOMPARE(state.controllerDateRDV(), u"2024-12-03 08:05"_s);
    QVERIFY(state.isModified());

    OpenedEditor undated;
    undated.open({.dateRDV = std::nullopt});
    QCOMPARE(undated.screen->controllerDateRDV(), QString());
    // Without a date the picker still needs a starting point, a fixed one at noon on 2000-01-01.
    // It stays out of the date field, and no end time can be shown.
    QCOMPARE(undated.screen->pickerStart(), QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
    undated.screen->setControllerMinutes(u"45"_s);
    undated.screen->showEndTime();
    QCOMPARE(undated.ui().toast(), QString());
}

void TestAppointmentEditorSave::addressBlockFolds()
{
    OpenedEditor editor;
    editor.open();
    CaseHorairePageState &state = *editor.screen;
    QCOMPARE(state.animatedHeight(), 0);
    state.toggleAddress();
    // Opening sets the height at once, but the fields become visible only when the animation has
    // ended. Closing works the other way round: they are hidden at once, and the end of that
    // animation must not bring them back.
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
    // The height is chosen each time the block opens: 135 upright, 120 in landscape. The turn made
    // while it was open takes effect only now.
    QCOMPARE(state.animatedHeight(), 120);
    QVERIFY(!state.isModified());

    // A picked address is an edit, unlike the fold.
    state.onAddressPicked(u"1 rue Principale, Québec"_s);
    QCOMPARE(state.controllerAdresse(), u"1 rue Principale, Québec"_s);
    QVERIFY(state.isModified());
}

void TestAppointmentEditorSave::leaving_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("typeInNoteRdv");

    addWindowSizes("untouched: closes with no result", false);
    addWindowSizes("one letter in Note RDV: asks", true);
}

void TestAppointmentEditorSave::leaving()
{
    QFETCH(QSize, size);
    QFETCH(bool, typeInNoteRdv);

    ShownEditor shown;
    shown.window->resize(size);
    openAppointment(shown);
    CaseHorairePageState &state = *shown.screen;
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QTRY_VERIFY(shown.inputOf(u"noteRDV"_s));
    QVERIFY(!state.isModified());

    if (typeInNoteRdv) {
        // The field may lie below the visible part of the form, above all in the phone size, and
        // has to be on screen to be typed into.
        shown.scrollIntoView(shown.inputOf(u"noteRDV"_s));
        shown.typeIntoInput(shown.inputOf(u"noteRDV"_s), u"x"_s);
        QCOMPARE(state.controllerNoteRDV(), u"x"_s);
    }
    shown.tap(shown.item(u"backArrow"_s));
    if (!typeInNoteRdv) {
        QTRY_VERIFY(shown.closed);
        // An untouched editor closes without any result, whereas declining to save gives "cancel",
        // so the caller can tell the two apart.
        QCOMPARE(shown.result, std::nullopt);
        QVERIFY(!shown.ui().dialog());
        return;
    }
    QVERIFY(!shown.closed);
    QVERIFY(shown.ui().dialog());
    QCOMPARE(shown.ui().dialog()->title(), u"Voulez-vous enregistrer avant de quitter?"_s);
    QCOMPARE(shown.ui().dialog()->buttons(),
             (QStringList{u"Ne pas enregistrer"_s, u"ENREGISTRER"_s}));
    // The dialog object exists before its popup has finished opening, so the test waits for the
    // popup before it taps a button in it.
    shown.waitForPopups(true);
    shown.tap(QuickItems::visibleButton(shown.window, u"Ne pas enregistrer"_s));
    QTRY_VERIFY(shown.closed);
    QCOMPARE(shown.result, std::optional(u"cancel"_s));
}

void TestAppointmentEditorSave::overlayCoversTheInfosTabOnly()
{
    ShownEditor shown;
    // The save's answer waits while the test looks at the other tabs.
    shown.script(Endpoint::updateFicheRDV_V3, "succes", 200, Delivery::Held);
    fillSavable(shown);
    CaseHorairePageState &state = *shown.screen;
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QTRY_VERIFY(shown.item(u"tabNotes"_s));

    shown.tap(shown.item(u"saveText"_s));
    QVERIFY(state.isLoading());
    QQuickItem *overlay = nullptr;
    // The assignment is inside the condition so that the pointer kept is the one from the attempt
    // that succeeded.
    QTRY_VERIFY((overlay = shown.item(u"editingLoading"_s)));
    // Over the form, not over the app bar.
    QQuickItem *infos = shown.item(u"infosTab"_s);
    QVERIFY(infos);
    // Each rectangle is in its own item's coordinates, so both are mapped to the scene before they
    // can be compared.
    QCOMPARE(overlay->mapRectToScene(overlay->boundingRect()),
             infos->mapRectToScene(infos->boundingRect()));

    // The other tabs stay usable.
    shown.tap(shown.item(u"tabNotes"_s));
    QTRY_VERIFY(shown.inputOf(u"note2"_s));
    QVERIFY(!shown.item(u"editingLoading"_s));
    shown.typeIntoInput(shown.inputOf(u"note2"_s), u"calme"_s);
    QCOMPARE(state.controllerNote2(), u"calme"_s);
    // The save is still waiting for its held answer, so the overlay is gone because of the change
    // of tab and not because loading ended.
    QVERIFY(state.isLoading());

    shown.tap(shown.item(u"tabInfos"_s));
    QTRY_VERIFY(shown.item(u"editingLoading"_s));
    QVERIFY(shown.releaseHeld());
    QTRY_VERIFY(shown.closed);
    QCOMPARE(shown.result, std::optional(u"saved"_s));
}

void TestAppointmentEditorSave::loadFillingAFocusedFieldIsNoEdit()
{
    ShownEditor shown;
    shown.answer(Endpoint::getRace, breeds());
    shown.answer(Endpoint::getSoinsByRaceToiletteur, services());
    shown.answer(Endpoint::getCaseHoraireById, {appointment()});
    // The animals come once the user is in "noteAnimal", which their load fills.
    shown.script(Endpoint::getAnimalFromClientV1, QJsonDocument(animals()).toJson(), 200,
                 Delivery::Held);
    shown.open({.idCaseHoraire = u"77"_s, .dateRDV = std::nullopt});
    CaseHorairePageState &state = *shown.screen;
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    // The appointment has arrived once its 90 minutes show. Waiting for this keeps its own load
    // from being mixed up with the later one.
    QTRY_COMPARE(state.controllerMinutes(), u"90"_s);
    QQuickItem *note = shown.inputOf(u"noteAnimal"_s);
    shown.scrollIntoView(note);
    shown.tap(note);
    QTRY_VERIFY(note->hasActiveFocus());
    // An empty list proves that the animals are still held back when the field gets its focus,
    // which is the order this test depends on.
    QCOMPARE(state.listNomAnimal(), QStringList());

    QVERIFY(shown.releaseHeld());
    QTRY_COMPARE(note->property("text").toString(), u"second"_s);
    QVERIFY(note->hasActiveFocus());
    // A focused field whose text changes looks much like one being typed in. If the load were
    // taken for an edit, the back arrow would ask about saving instead of closing.
    QVERIFY(!state.isModified());
    shown.tap(shown.item(u"backArrow"_s));
    QTRY_VERIFY(shown.closed);
    QCOMPARE(shown.result, std::nullopt);
}

void TestAppointmentEditorSave::newClientAndAnimalAgainstTheSalon()
{
    // Declared before the editor and so destroyed after it: the server inside the editor is given
    // this object's address further down.
    DevService::SalonService salon(u":memory:"_s, QDate(2024, 5, 15));
    QVERIFY(salon.seed());
    const QString key = demoLoginKey(salon);
    QVERIFY(!key.isEmpty());

    OpenedEditor editor;
    // The scripted answers for these endpoints are removed so that the salon can answer them, from
    // the searches up to the save itself.
    for (const QString &endpoint :
         {Endpoint::searchClient, Endpoint::getRace, Endpoint::getCaseHoraireByClient,
          Endpoint::getSoinsByRaceToiletteur, Endpoint::getAnimalFromClientV1,
          Endpoint::getCaseHoraireById, Endpoint::updateFicheRDV_V3})
        editor.backend.server.clearScript(endpoint);
    editor.backend.server.setSalon(&salon);
    editor.open({.dateRDV = QDateTime(QDate(2024, 5, 20), QTime(9, 30)), .licenseKey = key});
    CaseHorairePageState &state = *editor.screen;
    // Clients and breeds load separately. Both must be there before typing, since the phone number
    // is matched against the clients and the breed's name is taken from the list.
    QTRY_VERIFY(!state.listClientInfo().isEmpty());
    QTRY_VERIFY(!state.listRaceInfo().isEmpty());

    OpenedEditor::typeAndLeave(state.controllerTelCell(), u"5145550199"_s);
    // No client has this number, so the editor switches to a new client. The space at the start
    // belongs to the title.
    QCOMPARE(state.controllerTitreClient(), u" NOUVEAU CLIENT"_s);
    state.setControllerPrenom(u"Zoé"_s);
    state.setControllerNom(u"Côté-Nouvelle"_s);
    state.setControllerNomAnimal(u"Zéphyrin"_s);
    const QString breed = state.listRaceInfo().first().nomRaceFr.value_or(QString());
    OpenedEditor::typeAndLeave(state.controllerRace(), breed);
    // The services depend on the breed and arrive after it, so the first one can be selected only
    // once the list is filled.
    QTRY_VERIFY(!state.listCodeSoins().isEmpty());
    state.selectSoinsAt(0);
    QVERIFY(!state.controllerMinutes().isEmpty());
    state.saveFiche();
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.result, std::optional(u"saved"_s));

    // The salon is asked directly, past the editor, so the check covers what was stored and not
    // what the form still holds.
    const DevService::ServiceAnswer found = salon.answer(
        Endpoint::searchClient, {{u"license"_s, key}, {u"search"_s, u"Côté-Nouvelle"_s}});
    const QJsonArray clientsFound = QJsonDocument::fromJson(found.body).array();
    QCOMPARE(clientsFound.size(), 1);
    QCOMPARE(clientsFound.first().toObject().value("animaux").toString(), u"Zéphyrin"_s);
    // The new client's id was given out by the salon, so it is read from the search and then used
    // to fetch the history, which must hold exactly the one appointment saved.
    const QString client = clientsFound.first().toObject().value("idClient").toString();
    const DevService::ServiceAnswer history = salon.answer(
        Endpoint::getCaseHoraireByClient, {{u"license"_s, key}, {u"idClient"_s, client}});
    const QJsonArray entries = QJsonDocument::fromJson(history.body).array();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().toObject().value("dateJour").toString(), u"2024-05-20"_s);
    QCOMPARE(entries.first().toObject().value("idToiletteur").toString(), u"2"_s);
}

QTEST_MAIN(TestAppointmentEditorSave)
#include "tst_appointment_editor_save.moc"
