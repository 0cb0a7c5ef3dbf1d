#include "caseNaTesting.h"

#include <ui/theme.h>

#include <QSignalSpy>

using DevService::RecordedRequest;
using DevService::ScriptedAnswer;
using Picker = SlotSalon::Picker;
using namespace Qt::StringLiterals;

// The unavailable-slot editor against the seeded salon of the stand-in service: the new-slot
// defaults, the kind rules with the hours they send and show again, the end check, the answers,
// the pickers, the kind list, entries that cannot be shown as they are, and leaving.
class TestCaseNaPage : public QObject
{
    Q_OBJECT

private slots:
    void newSlotShowsTheCalendarsTimeAndTheThirdKind();
    void kindRulesSendAndReopen_data();
    void kindRulesSendAndReopen();
    void endCheck_data();
    void endCheck();
    void unchangedSaveClosesWithCancel();
    void refusedSaveKeepsTheScreen_data();
    void refusedSaveKeepsTheScreen();
    void endPickerFollowsTheKind_data();
    void endPickerFollowsTheKind();
    void pickersOpenOnTheFields();
    void fewerThanThreeKindsAskForOne();
    void entryOfAnUnknownKindMustBeGivenOne();
    void unknownEntrySavesAsANewSlot();
    void failedLoadsLowerTheOverlay_data();
    void failedLoadsLowerTheOverlay();
    void entryHoursKeepTheirWallClockTime();
    void savesAreIgnoredWhileOneIsPending();
    void leavingAfterEdits_data();
    void leavingAfterEdits();
};

namespace {

const QString nonDisponible = u"Non disponible"_s;
const QString ouverture = u"Ouverture"_s;
const QString fermeture = u"Fermeture"_s;
const QString noteDuJour = u"Note du jour"_s;
const QString pauseDiner = u"Pause dîner"_s;
const QString formation = u"Formation"_s;

ScriptedAnswer scripted(QByteArray body)
{
    ScriptedAnswer answer;
    answer.body = std::move(body);
    return answer;
}

// "yyyy-MM-dd HH:mm" chosen in the start picker, "HH:mm" in the end picker.
void pickStart(SlotSalon &salon, const QString &text)
{
    const QDateTime value = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s);
    QVERIFY(value.isValid());
    salon.screen->openStartPicker();
    QCOMPARE(salon.shownPicker(), Picker::Start);
    salon.picker().confirmDateTime(value.date().year(), value.date().month(), value.date().day(),
                                   value.time().hour(), value.time().minute());
}

void pickEnd(SlotSalon &salon, const QString &text)
{
    const QTime value = QTime::fromString(text, u"HH:mm"_s);
    QVERIFY(value.isValid());
    salon.screen->openEndPicker();
    QCOMPARE(salon.shownPicker(), Picker::End);
    salon.picker().confirmDateTime(2000, 1, 1, value.hour(), value.minute());
}

QStringList fieldNames(const RecordedRequest &request)
{
    QStringList names;
    for (const auto &field : request.fields)
        names.append(field.first);
    return names;
}

QString fieldValue(const RecordedRequest &request, const QString &name)
{
    for (const auto &[key, value] : request.fields) {
        if (key == name)
            return value;
    }
    return {};
}

} // namespace

void TestCaseNaPage::newSlotShowsTheCalendarsTimeAndTheThirdKind()
{
    SlotSalon salon;
    QVERIFY(salon.open(u"0"_s, QDateTime(QDate(2024, 3, 5), QTime(14, 45))));
    CaseNaPageState &screen = *salon.screen;

    QCOMPARE(screen.pageTitle(), u"Nouvel non-dispo      "_s);
    QCOMPARE(screen.listTypeCase(),
             (QStringList{ouverture, fermeture, nonDisponible, u"Vacances"_s, u"Journée congé"_s,
                          pauseDiner, formation, noteDuJour}));
    QCOMPARE(screen.controllerTypeCase(), nonDisponible);
    QCOMPARE(screen.controllerHeureDebut(), u"2024-03-05 14:45"_s);
    QCOMPARE(screen.controllerHeureFin(), u"15:15"_s);
    QCOMPARE(screen.controllerNoteRDV(), QString());
    QVERIFY(screen.isHeureFinEnabled());
    QVERIFY(!screen.isModified());

    const QList<RecordedRequest> kinds = salon.requestsTo(Endpoint::getTypeCaseNA);
    QCOMPARE(kinds.size(), 1);
    QCOMPARE(kinds.first().fields, (FormFields{{u"license"_s, salon.key}}));
    QVERIFY(salon.requestsTo(Endpoint::getCaseHoraireById).isEmpty());

    // Leaving at once: no dialog, no result.
    screen.onLeavePage();
    QVERIFY(salon.closed);
    QCOMPARE(salon.result, std::nullopt);
    QVERIFY(!salon.ui().dialog());
}

void TestCaseNaPage::kindRulesSendAndReopen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end"); // picked before the kind, while the end is editable
    QTest::addColumn<QString>("kindId");
    QTest::addColumn<QString>("hreDebut");
    QTest::addColumn<QString>("hreFin");
    QTest::addColumn<QString>("reopenedStart");
    QTest::addColumn<QString>("reopenedEnd");

    QTest::newRow("-2: from the start to the end of the day")
        << fermeture << u"2024-03-05 14:00"_s << u"15:00"_s << u"-2"_s << u"14.0"_s
        << u"23.983333333333334"_s << u"2024-03-05 14:00"_s << u"23:59"_s;
    QTest::newRow("-1: from midnight up to the start")
        << ouverture << u"2024-03-05 10:30"_s << u"11:00"_s << u"-1"_s << u"0.0"_s << u"10.5"_s
        << u"2024-03-05 10:30"_s << u"10:30"_s;
    QTest::newRow("-99: the whole day")
        << noteDuJour << u"2024-03-05 09:00"_s << u"10:00"_s << u"-99"_s << u"0.0"_s
        << u"23.983333333333334"_s << u"2024-03-05 00:00"_s << u"23:59"_s;
    QTest::newRow("other kind: from the start to the end")
        << pauseDiner << u"2024-03-06 12:15"_s << u"13:00"_s << u"-6"_s << u"12.25"_s << u"13.0"_s
        << u"2024-03-06 12:15"_s << u"13:00"_s;
}

void TestCaseNaPage::kindRulesSendAndReopen()
{
    QFETCH(QString, kind);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, kindId);
    QFETCH(QString, hreDebut);
    QFETCH(QString, hreFin);
    QFETCH(QString, reopenedStart);
    QFETCH(QString, reopenedEnd);

    SlotSalon salon;
    QVERIFY(salon.open(u"0"_s));
    CaseNaPageState &screen = *salon.screen;
    pickEnd(salon, end);
    screen.onSelectTypeCase(kind);
    pickStart(salon, start);
    QVERIFY(screen.isModified());
    if (kindId == u"-2"_s)
        QCOMPARE(screen.controllerHeureFin(), u"23:59"_s);
    const QString note = u"essai "_s + QTest::currentDataTag();
    screen.onNoteRDVEdited(note);
    screen.saveFiche();
    QTRY_VERIFY(salon.closed);
    QCOMPARE(salon.result, std::optional(u"saved"_s));

    const QList<RecordedRequest> saves = salon.requestsTo(Endpoint::updateCaseNA_V3);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.first().fields, (FormFields{{u"license"_s, salon.key},
                                               {u"idCaseHoraire"_s, u"0"_s},
                                               {u"dateJour"_s, start.left(10)},
                                               {u"hreDebut"_s, hreDebut},
                                               {u"hreFin"_s, hreFin},
                                               {u"typeCaseHoraire"_s, kindId},
                                               {u"idToiletteur"_s, SlotSalon::groomer},
                                               {u"noteRDV"_s, note}}));

    // Reopened from the service, it shows the same hours, unchanged, and saves again as it
    // stands: a kind whose end is locked is not held back by the end check.
    const QString id = salon.idOfNote(note);
    QVERIFY(!id.isEmpty());
    QVERIFY(salon.open(id));
    CaseNaPageState &reopened = *salon.screen;
    QCOMPARE(reopened.pageTitle(), u"Modif. non-dispo        "_s);
    QCOMPARE(reopened.controllerTypeCase(), kind);
    QCOMPARE(reopened.controllerHeureDebut(), reopenedStart);
    QCOMPARE(reopened.controllerHeureFin(), reopenedEnd);
    QCOMPARE(reopened.controllerNoteRDV(), note);
    const bool endLocked = QStringList{u"-1"_s, u"-2"_s, u"-99"_s}.contains(kindId);
    QCOMPARE(reopened.isHeureFinEnabled(), !endLocked);
    QVERIFY(!reopened.isModified());
    QCOMPARE(salon.requestsTo(Endpoint::getCaseHoraireById).last().fields,
             (FormFields{{u"license"_s, salon.key}, {u"idCaseHoraire"_s, id}}));

    reopened.onNoteRDVEdited(note + u" bis"_s);
    reopened.saveFiche();
    QTRY_VERIFY(salon.closed);
    QCOMPARE(salon.result, std::optional(u"saved"_s));
    const RecordedRequest again = salon.requestsTo(Endpoint::updateCaseNA_V3).last();
    QCOMPARE(fieldValue(again, u"idCaseHoraire"_s), id);
    QCOMPARE(fieldValue(again, u"hreDebut"_s), hreDebut);
    QCOMPARE(fieldValue(again, u"hreFin"_s), hreFin);
}

void TestCaseNaPage::endCheck_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message"); // empty: the save goes out

    // The start is 15:00 in every row.
    QTest::newRow("end before the start") << pauseDiner << u"14:00"_s << u"heures incohérentes"_s;
    QTest::newRow("end at the start") << pauseDiner << u"15:00"_s << u"heures incohérentes"_s;
    QTest::newRow("end a minute later") << pauseDiner << u"15:01"_s << QString();
    QTest::newRow("locked end of -1 not checked") << ouverture << u"14:00"_s << QString();
    QTest::newRow("locked end of -99 not checked") << noteDuJour << u"14:00"_s << QString();
}

void TestCaseNaPage::endCheck()
{
    QFETCH(QString, kind);
    QFETCH(QString, end);
    QFETCH(QString, message);

    SlotSalon salon;
    QVERIFY(salon.open(u"0"_s));
    CaseNaPageState &screen = *salon.screen;
    pickStart(salon, u"2024-03-07 15:00"_s);
    pickEnd(salon, end);
    screen.onSelectTypeCase(kind);
    screen.saveFiche();

    QCOMPARE(screen.heureFinError(), message);
    QCOMPARE(screen.typeCaseError(), QString());
    QCOMPARE(screen.heureDebutError(), QString());
    if (!message.isEmpty()) {
        QVERIFY(!screen.isLoading());
        QCoreApplication::processEvents();
        QVERIFY(salon.requestsTo(Endpoint::updateCaseNA_V3).isEmpty());
        QVERIFY(!salon.closed);
        return;
    }
    QTRY_VERIFY(salon.closed);
    QCOMPARE(salon.result, std::optional(u"saved"_s));
}

void TestCaseNaPage::unchangedSaveClosesWithCancel()
{
    SlotSalon salon;
    const QString id =
        salon.addSlot(u"2024-03-08"_s, u"9.0"_s, u"10.0"_s, u"-3"_s, u"rdv vétérinaire"_s);
    QVERIFY(!id.isEmpty());
    QVERIFY(salon.open(id));
    salon.screen->saveFiche();
    QVERIFY(salon.closed);
    QCOMPARE(salon.result, std::optional(u"cancel"_s));
    QVERIFY(salon.requestsTo(Endpoint::updateCaseNA_V3).isEmpty());
}

void TestCaseNaPage::refusedSaveKeepsTheScreen_data()
{
    QTest::addColumn<QByteArray>("scriptedAnswer"); // empty: the salon answers
    QTest::addColumn<QString>("toast");

    QTest::newRow("a slot of the same kind overlaps") << QByteArray() << u"doublon de téléphone"_s;
    QTest::newRow("any other answer")
        << QByteArray("base indisponible") << u"Erreur de sauvegardebase indisponible"_s;
}

void TestCaseNaPage::refusedSaveKeepsTheScreen()
{
    QFETCH(QByteArray, scriptedAnswer);
    QFETCH(QString, toast);

    SlotSalon salon;
    QVERIFY(!salon.addSlot(u"2024-03-05"_s, u"12.0"_s, u"13.0"_s, u"-6"_s, u"dîner"_s).isEmpty());
    if (!scriptedAnswer.isEmpty())
        salon.backend.server.script(Endpoint::updateCaseNA_V3, scripted(scriptedAnswer));
    QVERIFY(salon.open(u"0"_s, QDateTime(QDate(2024, 3, 5), QTime(12, 30))));
    CaseNaPageState &screen = *salon.screen;
    screen.onSelectTypeCase(pauseDiner);
    screen.onNoteRDVEdited(u"deuxième dîner"_s);
    screen.saveFiche();
    QVERIFY(screen.isLoading());
    QTRY_COMPARE(salon.ui().toast(), toast);
    QVERIFY(!salon.closed);
    QVERIFY(!screen.isLoading());
    QVERIFY(screen.isModified());
    QCOMPARE(screen.controllerTypeCase(), pauseDiner);
    QCOMPARE(screen.controllerHeureDebut(), u"2024-03-05 12:30"_s);
    QCOMPARE(screen.controllerHeureFin(), u"13:00"_s);
    QCOMPARE(screen.controllerNoteRDV(), u"deuxième dîner"_s);
}

void TestCaseNaPage::endPickerFollowsTheKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opens");

    QTest::newRow("-1") << ouverture << false;
    QTest::newRow("-2") << fermeture << false;
    QTest::newRow("-99") << noteDuJour << false;
    QTest::newRow("-3") << nonDisponible << true;
    QTest::newRow("-4") << u"Vacances"_s << true;
}

void TestCaseNaPage::endPickerFollowsTheKind()
{
    QFETCH(QString, kind);
    QFETCH(bool, opens);

    SlotSalon salon;
    QVERIFY(salon.open(u"0"_s));
    CaseNaPageState &screen = *salon.screen;
    // Another kind first: the end must follow the last choice, whichever way it goes.
    screen.onSelectTypeCase(opens ? fermeture : nonDisponible);
    screen.onSelectTypeCase(kind);
    const QString start = screen.controllerHeureDebut();
    QCOMPARE(screen.isHeureFinEnabled(), opens);
    QCOMPARE(screen.heureFinColor(), opens ? Theme::fieldText() : Theme::fieldDisabled());
    screen.openEndPicker();
    QCOMPARE(salon.shownPicker(), opens ? Picker::End : Picker::None);
    QCOMPARE(screen.controllerHeureDebut(), start);
}

void TestCaseNaPage::pickersOpenOnTheFields()
{
    SlotSalon salon;
    QVERIFY(salon.open(u"0"_s, QDateTime(QDate(2024, 3, 5), QTime(8, 5))));
    CaseNaPageState &screen = *salon.screen;
    QSignalSpy modified(&screen, &EditingScreen::isModifiedChanged);

    screen.openStartPicker();
    QCOMPARE(salon.shownPicker(), Picker::Start);
    QCOMPARE((QList<int>{salon.picker().year(), salon.picker().month(), salon.picker().day(),
                         salon.picker().hour(), salon.picker().minute()}),
             (QList<int>{2024, 3, 5, 8, 5}));
    salon.picker().cancel();
    QCOMPARE(salon.shownPicker(), Picker::None);

    screen.openEndPicker();
    QCOMPARE((QList<int>{salon.picker().year(), salon.picker().month(), salon.picker().day(),
                         salon.picker().hour(), salon.picker().minute()}),
             (QList<int>{2024, 3, 5, 8, 35}));
    salon.picker().cancel();
    QCOMPARE(modified.count(), 0);
    QCOMPARE(screen.controllerHeureFin(), u"08:35"_s);

    // Two digits everywhere, and a date beyond the pickers' years is brought back within.
    screen.openStartPicker();
    salon.picker().confirmDateTime(2024, 4, 1, 7, 5);
    QCOMPARE(screen.controllerHeureDebut(), u"2024-04-01 07:05"_s);
    QVERIFY(screen.isModified());
    screen.openStartPicker();
    salon.picker().confirmDateTime(3024, 4, 1, 7, 5);
    QCOMPARE(screen.controllerHeureDebut(), u"3000-12-31 07:05"_s);
    QCOMPARE(salon.shownPicker(), Picker::None);
    QCOMPARE(screen.controllerHeureDebut(), u"3000-12-31 07:05"_s);
}

void TestCaseNaPage::fewerThanThreeKindsAskForOne()
{
    SlotSalon salon;
    salon.backend.server.script(Endpoint::getTypeCaseNA,
                                scripted(R"([{"idTypeCase":"-3","typeCase":"Non disponible"},)"
                                         R"({"idTypeCase":"-6","typeCase":"Pause dîner"}])"));
    QVERIFY(salon.open(u"0"_s));
    CaseNaPageState &screen = *salon.screen;
    QCOMPARE(screen.listTypeCase(), (QStringList{nonDisponible, pauseDiner}));
    QCOMPARE(screen.controllerTypeCase(), QString());
    QCOMPARE(screen.controllerHeureDebut(), u"2024-03-05 14:00"_s);
    QCOMPARE(screen.controllerHeureFin(), u"14:30"_s);

    screen.onNoteRDVEdited(u"x"_s);
    screen.saveFiche();
    QCOMPARE(screen.typeCaseError(), u"champ obligatoire"_s);
    QCOMPARE(screen.heureFinError(), QString());
    QVERIFY(!screen.isLoading());

    screen.onSelectTypeCase(pauseDiner);
    screen.saveFiche();
    QCOMPARE(screen.typeCaseError(), QString());
    QTRY_VERIFY(salon.closed);
    QCOMPARE(salon.result, std::optional(u"saved"_s));
    const QList<RecordedRequest> saves = salon.requestsTo(Endpoint::updateCaseNA_V3);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(fieldValue(saves.first(), u"typeCaseHoraire"_s), u"-6"_s);
}

void TestCaseNaPage::entryOfAnUnknownKindMustBeGivenOne()
{
    SlotSalon salon;
    const QString id = salon.addSlot(u"2024-03-12"_s, u"13.0"_s, u"16.0"_s, u"-7"_s, u"cours"_s);
    QVERIFY(!id.isEmpty());
    // The list no longer holds the entry's kind.
    salon.backend.server.script(Endpoint::getTypeCaseNA,
                                scripted(R"([{"idTypeCase":"-1","typeCase":"Ouverture"},)"
                                         R"({"idTypeCase":"-2","typeCase":"Fermeture"},)"
                                         R"({"idTypeCase":"-6","typeCase":"Pause dîner"}])"));
    QVERIFY(salon.open(id));
    CaseNaPageState &screen = *salon.screen;
    QCOMPARE(screen.controllerTypeCase(), formation);
    QCOMPARE(screen.idTypeCase(), u"0"_s);
    QCOMPARE(screen.controllerHeureDebut(), u"2024-03-12 13:00"_s);
    QCOMPARE(screen.controllerHeureFin(), u"16:00"_s);
    QVERIFY(screen.isHeureFinEnabled());

    screen.onNoteRDVEdited(u"cours avancé"_s);
    screen.saveFiche();
    QCOMPARE(screen.typeCaseError(), u"type inconnu, choisir dans la liste"_s);
    QCoreApplication::processEvents();
    QVERIFY(salon.requestsTo(Endpoint::updateCaseNA_V3).isEmpty());

    screen.onSelectTypeCase(pauseDiner);
    screen.saveFiche();
    QTRY_VERIFY(salon.closed);
    const RecordedRequest save = salon.requestsTo(Endpoint::updateCaseNA_V3).first();
    QCOMPARE(fieldValue(save, u"idCaseHoraire"_s), id);
    QCOMPARE(fieldValue(save, u"typeCaseHoraire"_s), u"-6"_s);
    QCOMPARE(fieldValue(save, u"hreDebut"_s), u"13.0"_s);
    QCOMPARE(fieldValue(save, u"hreFin"_s), u"16.0"_s);
}

void TestCaseNaPage::unknownEntrySavesAsANewSlot()
{
    SlotSalon salon;
    QVERIFY(salon.open(u"987654"_s));
    CaseNaPageState &screen = *salon.screen;
    QCOMPARE(screen.idCaseHoraire(), u"0"_s);
    QCOMPARE(screen.pageTitle(), u"Modif. non-dispo        "_s);
    for (const QString &field : {screen.controllerTypeCase(), screen.controllerHeureDebut(),
                                 screen.controllerHeureFin(), screen.controllerNoteRDV()})
        QCOMPARE(field, QString());
    QVERIFY(!screen.isModified());

    // With no start, the start is asked for and the end is not compared with nothing.
    screen.onNoteRDVEdited(u"retrouvée"_s);
    screen.saveFiche();
    QCOMPARE(screen.typeCaseError(), u"champ obligatoire"_s);
    QCOMPARE(screen.heureDebutError(), u"champ obligatoire"_s);
    QCOMPARE(screen.heureFinError(), QString());

    // The start picker opens on the filler's date and time.
    screen.openStartPicker();
    QCOMPARE((QList<int>{salon.picker().year(), salon.picker().month(), salon.picker().day(),
                         salon.picker().hour(), salon.picker().minute()}),
             (QList<int>{2000, 1, 1, 12, 0}));
    salon.picker().confirmDateTime(2024, 3, 14, 9, 0);
    screen.onSelectTypeCase(nonDisponible);
    screen.saveFiche();
    QCOMPARE(screen.heureFinError(), u"champ obligatoire"_s);
    pickEnd(salon, u"10:00"_s);
    screen.saveFiche();
    QTRY_VERIFY(salon.closed);
    QCOMPARE(salon.result, std::optional(u"saved"_s));
    const RecordedRequest save = salon.requestsTo(Endpoint::updateCaseNA_V3).first();
    QCOMPARE(fieldValue(save, u"idCaseHoraire"_s), u"0"_s);
    QCOMPARE(fieldValue(save, u"dateJour"_s), u"2024-03-14"_s);
    QVERIFY(!salon.idOfNote(u"retrouvée"_s).isEmpty());
}

void TestCaseNaPage::failedLoadsLowerTheOverlay_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("dropped");

    QTest::newRow("kinds: connection cut") << Endpoint::getTypeCaseNA << QByteArray("[{}") << true;
    QTest::newRow("kinds: not a JSON array")
        << Endpoint::getTypeCaseNA << QByteArray("erreur") << false;
    QTest::newRow("entry: not a JSON array")
        << Endpoint::getCaseHoraireById << QByteArray("{}") << false;
    QTest::newRow("entry: a number where a text belongs")
        << Endpoint::getCaseHoraireById << QByteArray(R"([{"hreDebut": 9}])") << false;
}

void TestCaseNaPage::failedLoadsLowerTheOverlay()
{
    QFETCH(QString, failing);
    QFETCH(QByteArray, body);
    QFETCH(bool, dropped);

    SlotSalon salon;
    ScriptedAnswer answer = scripted(body);
    answer.dropConnection = dropped;
    salon.backend.server.script(failing, answer);
    QVERIFY(salon.open(u"12"_s));
    CaseNaPageState &screen = *salon.screen;
    QVERIFY(!screen.isModified());
    QCOMPARE(screen.controllerTypeCase(), QString());
    QCOMPARE(screen.controllerHeureDebut(), QString());
    QCOMPARE(screen.idCaseHoraire(), u"12"_s);
    QCOMPARE(salon.ui().toast(), QString());
    QCOMPARE(salon.requestsTo(Endpoint::getCaseHoraireById).size(),
             failing == Endpoint::getTypeCaseNA ? 0 : 1);
    screen.onLeavePage();
    QVERIFY(salon.closed);
}

// On the day the clocks go forward, the hours after 02:00 still show as the entry holds them.
void TestCaseNaPage::entryHoursKeepTheirWallClockTime()
{
    SlotSalon salon;
    const QString id =
        salon.addSlot(u"2024-03-10"_s, u"10.0"_s, u"11.5"_s, u"-3"_s, u"printemps"_s);
    QVERIFY(!id.isEmpty());
    QVERIFY(salon.open(id));
    QCOMPARE(salon.screen->controllerHeureDebut(), u"2024-03-10 10:00"_s);
    QCOMPARE(salon.screen->controllerHeureFin(), u"11:30"_s);
    salon.screen->onNoteRDVEdited(u"printemps!"_s);
    salon.screen->saveFiche();
    QTRY_VERIFY(salon.closed);
    const RecordedRequest save = salon.requestsTo(Endpoint::updateCaseNA_V3).first();
    QCOMPARE(fieldValue(save, u"hreDebut"_s), u"10.0"_s);
    QCOMPARE(fieldValue(save, u"hreFin"_s), u"11.5"_s);
}

void TestCaseNaPage::savesAreIgnoredWhileOneIsPending()
{
    SlotSalon salon;
    ScriptedAnswer slow = scripted("succes");
    slow.delayMs = 300;
    salon.backend.server.script(Endpoint::updateCaseNA_V3, slow);
    QVERIFY(salon.open(u"0"_s));
    CaseNaPageState &screen = *salon.screen;
    screen.onNoteRDVEdited(u"une fois"_s);
    screen.saveFiche();
    QVERIFY(screen.isLoading());
    // "enreg.", the save icon and the leave dialog's "ENREGISTRER", all while it is pending.
    screen.saveFiche();
    screen.saveFiche();
    screen.onLeavePage();
    DialogRequest *dialog = salon.ui().dialog();
    QVERIFY(dialog);
    dialog->choose(static_cast<int>(dialog->buttons().indexOf(u"ENREGISTRER"_s)));
    QTRY_VERIFY(salon.closed);
    QCOMPARE(salon.result, std::optional(u"saved"_s));
    QCOMPARE(salon.requestsTo(Endpoint::updateCaseNA_V3).size(), 1);
    QCOMPARE(fieldNames(salon.requestsTo(Endpoint::updateCaseNA_V3).first()),
             (QStringList{u"license"_s, u"idCaseHoraire"_s, u"dateJour"_s, u"hreDebut"_s,
                          u"hreFin"_s, u"typeCaseHoraire"_s, u"idToiletteur"_s, u"noteRDV"_s}));
}

void TestCaseNaPage::leavingAfterEdits_data()
{
    QTest::addColumn<bool>("bySystemBack");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("result");
    QTest::addColumn<qsizetype>("saves");

    QTest::newRow("back arrow, Ne pas enregistrer")
        << false << u"Ne pas enregistrer"_s << u"cancel"_s << qsizetype(0);
    QTest::newRow("system back, Ne pas enregistrer")
        << true << u"Ne pas enregistrer"_s << u"cancel"_s << qsizetype(0);
    QTest::newRow("system back, ENREGISTRER")
        << true << u"ENREGISTRER"_s << u"saved"_s << qsizetype(1);
}

void TestCaseNaPage::leavingAfterEdits()
{
    QFETCH(bool, bySystemBack);
    QFETCH(QString, button);
    QFETCH(QString, result);
    QFETCH(qsizetype, saves);

    SlotSalon salon;
    QVERIFY(salon.open(u"0"_s));
    salon.screen->onSelectTypeCase(fermeture);
    if (bySystemBack)
        salon.ui().systemBack();
    else
        salon.screen->onLeavePage();
    DialogRequest *dialog = salon.ui().dialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), u"Voulez-vous enregistrer avant de quitter?"_s);
    QCOMPARE(dialog->message(), QString());
    QCOMPARE(dialog->buttons(), (QStringList{u"Ne pas enregistrer"_s, u"ENREGISTRER"_s}));
    dialog->choose(static_cast<int>(dialog->buttons().indexOf(button)));
    QTRY_VERIFY(salon.closed);
    QCOMPARE(salon.result, std::optional(result));
    QCOMPARE(salon.requestsTo(Endpoint::updateCaseNA_V3).size(), saves);
}

QTEST_MAIN(TestCaseNaPage)
#include "tst_case_na_page.moc"
