/*
 * Drives the calendar's menus and drawer through the state's click handlers and checks the
 * requests they send, the toasts and dialogs they raise, and whether the calendar loads again.
 * Each test scripts its answers on its own rig, opens the calendar with openActions, sets the
 * entry or the day the menu stands on, then clicks. Since openActions returns after exactly one
 * calendar request, a count of 2 means a reload and 1 means none. Where nothing more may be sent,
 * the tests flush the posted requests before the final count.
 */
#include "mainCalendarTesting.h"

#include <calendar/statusLegend.h>
#include <ui/dialogRequest.h>

using namespace Qt::StringLiterals;
using namespace MainCalendarTesting;

// The calendar's actions on the web service's entries, from their menu entries: the request's
// fields in order, the key it sends, and what each answer does to the calendar.
namespace {

// The day-menu tests use this date. Its time of 13:00 appears in no expected field: the requests
// carry the day alone, as dateJour=2024-03-14.
const QDateTime cellDate(QDate(2024, 3, 14), QTime(13, 0));

// Flattens the last request to an endpoint into "name=value" strings in sending order, so that one
// list comparison catches a wrong value, a changed order, and a missing or extra field.
QStringList sentFields(const CalendarRig &rig, const QString &endpoint)
{
    QStringList sent;
    for (const auto &[name, value] : rig.lastFields(endpoint))
        sent.append(name + u'=' + value);
    return sent;
}

// Builds the settings answer, an array holding one object. Both hours are passed as raw text, so a
// test can send an empty or malformed one.
QByteArray settingsBody(const QString &opening, const QString &closing)
{
    return QJsonDocument(QJsonArray{QJsonObject{{"nomSalon", "Salon Kavirel"},
                                                {"hreOuverture", opening},
                                                {"hreFermeture", closing}}})
        .toJson(QJsonDocument::Compact);
}

// The main screen with its own actions, opened on the rig and settled after its first load.
MainCalendarState *openActions(CalendarRig &rig)
{
    auto *calendar = new MainCalendarState(*rig.backend.context, openingKey);
    rig.navigator().push(MainCalendarState::view, calendar, u"fr_CA"_s);
    // A sent request is not yet a loaded calendar: the wait also needs loading to be over and the
    // settings present, because the day actions take their hours from them. After ten seconds
    // without this the result is nullptr, so callers verify it before use.
    const bool settled = TestWaits::waitFor(
        [&] {
            return rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4) == 1 &&
                   !calendar->loading()->isLoading() && calendar->loading()->paramApp();
        },
        10000);
    return settled ? calendar : nullptr;
}

// Puts the state where an opened entry menu would leave it. The id and the record are set
// separately and must describe the same entry; call this before onClickMenuCaseHoraire.
void openMenuOn(MainCalendarState *calendar, const CaseHoraire &record)
{
    calendar->setMenuIdCaseHoraire(record.idCaseHoraire);
    calendar->setMenuCaseHoraire(record);
}

} // namespace

class TestCalendarActions : public QObject
{
    Q_OBJECT

private slots:
    void statusEntrySendsItsCode_data();
    void statusEntrySendsItsCode();
    void errorAnswerIsShownWholeWithoutReload();
    void cancellingAsksFirst_data();
    void cancellingAsksFirst();
    void reminderActions_data();
    void reminderActions();
    void dayEntriesSendTheOpeningKey_data();
    void dayEntriesSendTheOpeningKey();
    void saveAnswers_data();
    void saveAnswers();
    void hoursThatAreNotTimesSendNothing();
    void networkFailureRemovesTheOverlayAndIsSaid_data();
    void networkFailureRemovesTheOverlayAndIsSaid();
    void legendRowsFollowTheStatuses();
    void legendWithABadColourDoesNotOpen();
};

void TestCalendarActions::statusEntrySendsItsCode_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QString>("reloadFrom");
    // The loaded window starts 45 days before the rig's 2024-03-15.
    const QDate later(2024, 3, 20);
    // Rows whose selected date lies inside the window expect the reload to start here, the same
    // day as the first load.
    const QString windowStart = u"2024-01-30"_s;
    QTest::newRow("confirm") << "Confirmer"
                             << "3" << later << windowStart;
    QTest::newRow("arrived") << "Client\narrivé"
                             << "7" << later << windowStart;
    QTest::newRow("no show") << "No show"
                             << "4" << later << windowStart;
    QTest::newRow("registered") << "Inscrit"
                                << "1" << later << windowStart;
    QTest::newRow("message left") << "Msg laissé"
                                  << "5" << later << windowStart;
    // A selected date before the window: the reload starts there.
    QTest::newRow("confirm, selected before the window")
        << "Confirmer"
        << "3" << QDate(2024, 1, 10) << u"2024-01-10"_s;
    // The nearest case outside the window: 29 January is one day before its start, and the reload
    // must already move back to it.
    QTest::newRow("no show, selected the day before the window")
        << "No show"
        << "4" << QDate(2024, 1, 29) << u"2024-01-29"_s;
}

void TestCalendarActions::statusEntrySendsItsCode()
{
    QFETCH(QString, label);
    QFETCH(QString, code);
    QFETCH(QDate, selected);
    QFETCH(QString, reloadFrom);
    CalendarRig rig;
    rig.script(Endpoint::updateCaseStatut, "succes");
    MainCalendarState *calendar = openActions(rig);
    QVERIFY(calendar);
    // Pins the first load's start before the selected date changes, so that a different dateDebut
    // later can come only from the reload.
    QCOMPARE(rig.lastField(Endpoint::getCaseHoraireByToiletteurV4, u"dateDebut"_s),
             u"2024-01-30"_s);
    // Set after the first load, so that only the reload can depend on it. The 11:00 does not show
    // in dateDebut, which holds a day.
    calendar->setSelectedDate(QDateTime(selected, QTime(11, 0)));
    openMenuOn(calendar, entry(u"1"_s, u"417"_s));

    calendar->onClickMenuCaseHoraire(entryAction(label));

    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
    // Actions on an entry send the key K-FIELD5, unlike the opening and day-off requests, which
    // send K-OPEN.
    QCOMPARE(sentFields(rig, Endpoint::updateCaseStatut),
             (QStringList{u"license=K-FIELD5"_s, u"idCaseHoraire=417"_s, u"idStatut="_s + code}));
    QCOMPARE(
        sentFields(rig, Endpoint::getCaseHoraireByToiletteurV4),
        (QStringList{u"license=K-FIELD5"_s, u"idToiletteur=5"_s, u"dateDebut="_s + reloadFrom}));
}

void TestCalendarActions::errorAnswerIsShownWholeWithoutReload()
{
    CalendarRig rig;
    rig.script(Endpoint::updateCaseStatut, "error: statut inconnu (99)");
    MainCalendarState *calendar = openActions(rig);
    QVERIFY(calendar);
    openMenuOn(calendar, entry(u"1"_s, u"417"_s));

    calendar->onClickMenuCaseHoraire(entryAction(u"Confirmer"_s));

    // The toast must be the answer's full text, including the "error:" prefix and the code in
    // brackets.
    QTRY_COMPARE(rig.ui().toast(), u"error: statut inconnu (99)"_s);
    // The toast alone does not prove that no reload was sent, so posted requests are let through
    // before the count.
    QVERIFY(rig.backend.requestsPostedSoFarArrived());
    QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 1);
}

void TestCalendarActions::cancellingAsksFirst_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("shownIds");
    QTest::newRow("non") << "non"
                         << "417";
    // Once cancelled, the entry is still in the list, but under the calendar's cancellation id
    // instead of its own 417.
    QTest::newRow("SUPPRIMER") << "SUPPRIMER" << CalendarCaseHoraire::cancellationId;
}

void TestCalendarActions::cancellingAsksFirst()
{
    QFETCH(QString, choice);
    QFETCH(QString, shownIds);
    CalendarRig rig;
    const CaseHoraire booked = entry(u"1"_s, u"417"_s, u"2024-03-14"_s);
    // Scripted before the calendar opens, so that the first load holds the entry about to be
    // cancelled.
    rig.script(Endpoint::getCaseHoraireByToiletteurV4, entriesBody({booked}));
    rig.script(Endpoint::updateCaseStatut, "succes");
    MainCalendarState *calendar = openActions(rig);
    QVERIFY(calendar);
    QCOMPARE(ids(calendar->calendarItems()), u"417"_s);
    openMenuOn(calendar, booked);
    calendar->onClickMenuCaseHoraire(entryAction(u"Annuler"_s));

    DialogRequest *dialog = rig.ui().dialog();
    // The dialog must exist as soon as the click returns, hence a check without waiting.
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), u"Suppression du RDV"_s);
    QCOMPARE(dialog->message(), u"Êtes-vous sûr(e) de vouloir supprimer ce RDV?"_s);
    QCOMPARE(dialog->buttons(), (QStringList{u"non"_s, u"SUPPRIMER"_s}));
    CaseHoraire cancelled = booked;
    cancelled.idStatut = u"99"_s;
    // The changed entry is scripted before the choice, because confirming leads to a reload that
    // must find it. After "non" nothing fetches it, so the calendar keeps showing 417.
    rig.script(Endpoint::getCaseHoraireByToiletteurV4, entriesBody({cancelled}));
    // Buttons are chosen by position: "non" gives 0 and "SUPPRIMER" gives 1. The text is looked up
    // so that the rows can name the button.
    dialog->choose(int(dialog->buttons().indexOf(choice)));

    QTRY_VERIFY(!rig.ui().dialog());
    if (choice == u"SUPPRIMER"_s) {
        QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
        QCOMPARE(sentFields(rig, Endpoint::updateCaseStatut),
                 (QStringList{u"license=K-FIELD5"_s, u"idCaseHoraire=417"_s, u"idStatut=99"_s}));
    }
    // This wait is needed after a confirmation: the second request is counted before its entries
    // have necessarily reached the calendar.
    QTRY_COMPARE(ids(calendar->calendarItems()), shownIds);
    QCOMPARE(rig.requestCount(Endpoint::updateCaseStatut), choice == u"SUPPRIMER"_s ? 1 : 0);
}

void TestCalendarActions::reminderActions_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("deltaDate");
    // Sending and cancelling use the same endpoint with the same rappelAEnvoyer=0; only deltaDate
    // tells them apart, 0 against -365.
    QTest::newRow("send") << "Envoyer\nRappel"
                          << "0";
    QTest::newRow("cancel") << "Annuler\nRappel"
                            << "-365";
}

void TestCalendarActions::reminderActions()
{
    QFETCH(QString, label);
    QFETCH(QString, deltaDate);
    CalendarRig rig;
    rig.script(Endpoint::updateAnimalRappel, "succes");
    rig.script(Endpoint::insertSendSms, "succes");
    MainCalendarState *calendar = openActions(rig);
    QVERIFY(calendar);
    openMenuOn(calendar, entry(u"-98"_s, u"0"_s));

    calendar->onClickMenuCaseHoraire(entryAction(label));

    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
    // The request names the animal, 34, and not the entry, whose id here is 0.
    QCOMPARE(sentFields(rig, Endpoint::updateAnimalRappel),
             (QStringList{u"license=K-FIELD5"_s, u"idAnimal=34"_s, u"rappelAEnvoyer=0"_s,
                          u"deltaDate="_s + deltaDate}));
}

void TestCalendarActions::dayEntriesSendTheOpeningKey_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("opening and closing")
        << "Ouverture\nfermeture" << Endpoint::insertOuvertureFermeture << QStringList();
    // Vacation and day off share an endpoint and differ only in typeCaseHoraire, -4 or -5, which
    // follows the common fields. The opening request has no such field.
    QTest::newRow("vacation") << "Vacances" << Endpoint::insertJourneeConge
                              << QStringList{u"typeCaseHoraire=-4"_s};
    QTest::newRow("day off") << "  Jour\nCongé" << Endpoint::insertJourneeConge
                             << QStringList{u"typeCaseHoraire=-5"_s};
}

void TestCalendarActions::dayEntriesSendTheOpeningKey()
{
    QFETCH(QString, label);
    QFETCH(QString, endpoint);
    QFETCH(QStringList, extra);
    CalendarRig rig;
    // Covers both ways an hour is found: the empty opening falls back to 9.0, and 17:30 becomes 17
    // + 30/60 = 17.5.
    rig.script(Endpoint::getParam_V1, settingsBody(QString(), u"17:30"_s));
    rig.script(endpoint, "succes", 100);
    MainCalendarState *calendar = openActions(rig);
    QVERIFY(calendar);
    calendar->setMenuDate(cellDate);

    calendar->onClickMenuCellule(cellAction(label));

    // Checked without waiting: the loading overlay has to be up by the time the click returns.
    QVERIFY(calendar->loading()->isLoading());
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
    QCOMPARE(sentFields(rig, endpoint),
             QStringList({u"license=K-OPEN"_s, u"dateJour=2024-03-14"_s, u"hreOuverture=9.0"_s,
                          u"hreFermeture=17.5"_s, u"idToiletteur=5"_s}) +
                 extra);
}

void TestCalendarActions::saveAnswers_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("loads");
    // The two endpoints read "doublon" differently. For a note it has its own toast, even with
    // more text after it; for the opening hours it is an error like any other, shown after the
    // general words.
    const QString opening = Endpoint::insertOuvertureFermeture;
    const QString note = Endpoint::updateCaseNA_V3;
    QTest::newRow("opening refused")
        << "Ouverture\nfermeture" << opening << QByteArray("heures incohérentes")
        << "Erreur de sauvegardeheures incohérentes" << 1;
    QTest::newRow("opening doublon is an error")
        << "Ouverture\nfermeture" << opening << QByteArray("doublon")
        << "Erreur de sauvegardedoublon" << 1;
    // The last column is the total number of calendar loads: 2 when the save brings a reload, 1
    // when only the first load took place.
    QTest::newRow("note saved") << "note du jour" << note << QByteArray("succes") << "" << 2;
    QTest::newRow("note doublon") << "note du jour" << note << QByteArray("doublon: plage")
                                  << "doublon de téléphone" << 1;
    QTest::newRow("note refused") << "note du jour" << note << QByteArray("refusé")
                                  << "Erreur de sauvegarderefusé" << 1;
}

void TestCalendarActions::saveAnswers()
{
    QFETCH(QString, label);
    QFETCH(QString, endpoint);
    QFETCH(QByteArray, answer);
    QFETCH(QString, toast);
    QFETCH(int, loads);
    CalendarRig rig;
    // 08:20 has no exact decimal form, which makes the row test how the hour is written as well as
    // how it is converted.
    rig.script(Endpoint::getParam_V1, settingsBody(u"08:20"_s, u"18:00"_s));
    rig.script(endpoint, answer);
    MainCalendarState *calendar = openActions(rig);
    QVERIFY(calendar);
    calendar->setMenuDate(cellDate);

    calendar->onClickMenuCellule(cellAction(label));

    // This wait comes first because, for a refused save, the next condition already holds before
    // the click: nothing loading and one load.
    QTRY_COMPARE(rig.requestCount(endpoint), 1);
    QTRY_VERIFY(!calendar->loading()->isLoading() &&
                rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4) == loads);
    QTRY_COMPARE(rig.ui().toast(), toast);
    if (endpoint == Endpoint::updateCaseNA_V3) {
        // The note ignores the cell's 13:00 and always spans 0 to 1. Its idCaseHoraire is sent
        // empty rather than left out, and its key is K-FIELD5.
        QCOMPARE(sentFields(rig, endpoint),
                 (QStringList{u"license=K-FIELD5"_s, u"idCaseHoraire="_s, u"dateJour=2024-03-14"_s,
                              u"hreDebut=0"_s, u"hreFin=1"_s, u"typeCaseHoraire=-99"_s,
                              u"idToiletteur=5"_s, u"noteRDV=Note"_s}));
    } else {
        // 8 + 20/60 is sent with all the digits of the double, and a whole hour keeps its ".0", so
        // 18:00 becomes 18.0.
        QCOMPARE(rig.lastField(endpoint, u"hreOuverture"_s), u"8.333333333333334"_s);
        QCOMPARE(rig.lastField(endpoint, u"hreFermeture"_s), u"18.0"_s);
    }
    QVERIFY(rig.backend.requestsPostedSoFarArrived());
    QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), loads);
}

void TestCalendarActions::hoursThatAreNotTimesSendNothing()
{
    CalendarRig rig;
    // "8.0" is not in hours:minutes form. Unlike an empty hour, which has a default, it stops the
    // action, even though the closing hour is valid.
    rig.script(Endpoint::getParam_V1, settingsBody(u"8.0"_s, u"18:00"_s));
    rig.script(Endpoint::insertJourneeConge, "succes");
    MainCalendarState *calendar = openActions(rig);
    QVERIFY(calendar);
    calendar->setMenuDate(cellDate);

    calendar->onClickMenuCellule(cellAction(u"Vacances"_s));

    // The action ends without raising the overlay, which would otherwise have no answer to remove
    // it.
    QVERIFY(!calendar->loading()->isLoading());
    // A count of zero means something only once anything already posted has had time to arrive.
    QVERIFY(rig.backend.requestsPostedSoFarArrived());
    QCOMPARE(rig.requestCount(Endpoint::insertJourneeConge), 0);
    QCOMPARE(rig.ui().toast(), QString());
}

void TestCalendarActions::networkFailureRemovesTheOverlayAndIsSaid_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("endpoint");
    QTest::newRow("opening and closing")
        << "Ouverture\nfermeture" << Endpoint::insertOuvertureFermeture;
    QTest::newRow("vacation") << "Vacances" << Endpoint::insertJourneeConge;
    QTest::newRow("day off") << "  Jour\nCongé" << Endpoint::insertJourneeConge;
    QTest::newRow("note of the day") << "note du jour" << Endpoint::updateCaseNA_V3;
}

void TestCalendarActions::networkFailureRemovesTheOverlayAndIsSaid()
{
    QFETCH(QString, label);
    QFETCH(QString, endpoint);
    CalendarRig rig;
    // Both hours are empty, yet a request is still expected: defaults stand in for them, so it is
    // the connection that fails and not the reading of the hours.
    rig.script(Endpoint::getParam_V1, settingsBody(QString(), QString()));
    MainCalendarState *calendar = openActions(rig);
    QVERIFY(calendar);
    // The cut is scripted once the calendar is open, on the action's endpoint alone, so the first
    // load is untouched.
    rig.backend.server.script(endpoint, droppedConnection());
    calendar->setMenuDate(cellDate);

    calendar->onClickMenuCellule(cellAction(label));

    // The overlay must be seen up before it is awaited down; otherwise an action that never
    // started would pass the wait.
    QVERIFY(calendar->loading()->isLoading());
    QTRY_VERIFY(!calendar->loading()->isLoading());
    // A single request shows that the cut connection is not tried again.
    QCOMPARE(rig.requestCount(endpoint), 1);
    QCOMPARE(rig.ui().toast(), UiServices::connectionFailedToast);
    QVERIFY(!rig.ui().dialog());
    QVERIFY(rig.backend.requestsPostedSoFarArrived());
    QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 1);
}

void TestCalendarActions::legendRowsFollowTheStatuses()
{
    CalendarRig rig;
    // The two colours are written differently, "#3366cc" with a hash and "FF0000" without, and
    // both must be read.
    rig.script(Endpoint::getStatut, R"([{"idStatut":"3","statut":"Confirmé","couleur":"#3366cc"},
                                        {"idStatut":"99","statut":"Annulé","couleur":"FF0000"}])");
    MainCalendarState *calendar = openActions(rig);
    QVERIFY(calendar);
    // openActions does not wait for the statuses, so they are awaited here before the legend is
    // opened.
    QTRY_COMPARE(calendar->loading()->listStatutInfo().size(), 2);

    calendar->frame()->onDrawerEntryTapped(CalendarFrame::Legende);

    DialogRequest *dialog = rig.ui().dialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), u"Légende"_s);
    QCOMPARE(dialog->buttons(), QStringList{u"fermer"_s});
    // The styled alert, without an icon, that a tap outside does not close.
    QCOMPARE(dialog->kind(), DialogRequest::Kind::RichAlert);
    QVERIFY(!dialog->hasAlertIcon());
    dialog->dismiss();
    QCOMPARE(rig.ui().dialog(), dialog);
    auto *legend = qobject_cast<StatusLegend *>(dialog->content());
    QVERIFY(legend);
    // Labels and colours are parallel lists in the order of the answer, so row 0 is Confirmé with
    // (0x33, 0x66, 0xcc).
    QCOMPARE(legend->labels(), (QStringList{u"Confirmé"_s, u"Annulé"_s}));
    QCOMPARE(legend->colors(), (QList<QColor>{QColor(0x33, 0x66, 0xcc), QColor(0xff, 0, 0)}));
    // Index 0 is "fermer", the only button.
    dialog->choose(0);
    QTRY_VERIFY(!rig.ui().dialog());
}

void TestCalendarActions::legendWithABadColourDoesNotOpen()
{
    CalendarRig rig;
    rig.script(Endpoint::getStatut, R"([{"idStatut":"3","statut":"Confirmé","couleur":"bleu"}])");
    MainCalendarState *calendar = openActions(rig);
    QVERIFY(calendar);
    // The status is kept in the list despite its colour, so it is the colour, and not an empty
    // list, that prevents the legend from opening.
    QTRY_COMPARE(calendar->loading()->listStatutInfo().size(), 1);

    calendar->frame()->onDrawerEntryTapped(CalendarFrame::Legende);

    // No wait is needed: with readable colours the dialog is there as soon as the tap returns.
    QVERIFY(!rig.ui().dialog());
}

QTEST_MAIN(TestCalendarActions)
#include "tst_calendar_actions.moc"
