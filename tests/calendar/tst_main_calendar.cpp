/*
 * Drives the main screen's state through Qt Test without a window and checks both what it holds
 * and what it sends. Each test builds its own CalendarRig, scripts the service's answers, opens
 * the screen and compares the calendar's parts with the requests, toasts and preference writes
 * that the rig recorded. A script has to be in place before the step that sends its request.
 * Answers come in through the event loop, so the QTRY macros wait for them, while a plain check
 * right after a call sees only what that call changed at once. The expected dates all hang on the
 * fixed `now`, 15 March 2024.
 */
#include "mainCalendarTesting.h"

#include "seededSalon.h"

#include <salonService.h>
#include <start/loginPage.h>
#include <ui/theme.h>

#include <QPointer>

using namespace MainCalendarTesting;

// The main screen's start and its loads against the stand-in web service: the key re-check, the
// settings, statuses and groomers, the remembered groomer, the entry loads and their failures,
// the loaded window and the periodic reload.
class TestMainCalendar : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of their declaration. A slot ending in _data is
    // no test: it fills the table for the slot of the same name, which then runs once per row, so
    // the two names must stay in step.
    void newScreenHoldsTheInitialValues();
    void startSendsEachRequestWithItsKey();
    void seededSalonShowsTheGroomersWeek();
    void rememberedGroomer_data();
    void rememberedGroomer();
    void refusedKeyReturnsToTheLogin();
    void recheckFailures_data();
    void recheckFailures();
    void groomerFailures_data();
    void groomerFailures();
    void settingsAndStatusesFailSilently();
    void failedLoadKeepsTheItemsAndTurnsTheRefreshButtonRed_data();
    void failedLoadKeepsTheItemsAndTurnsTheRefreshButtonRed();
    void theLaterAnswerWins();
    void loadedWindowFollowsTheFirstTapOnAnEmptyCell();
    void jumpBackThenRefreshLoadsFromTheJumpUntilThePeriodicReload();
    void periodicReloadAsksWhatTheTabShows_data();
    void periodicReloadAsksWhatTheTabShows();
    void groomerMenuChoosesAndRemembers_data();
    void groomerMenuChoosesAndRemembers();
    void keyIsNoPropertyThatQmlCanRead();
};

namespace {

// Every text that QML can read from `object` through its properties, following the objects they
// lead to.
QStringList readableTexts(const QObject *object, QSet<const QObject *> &visited)
{
    QStringList texts;
    // Properties can lead back to an object already seen, such as a parent. Stopping there keeps
    // the recursion finite, and a null pointer simply adds no text.
    if (!object || visited.contains(object))
        return texts;
    // Inserted before the properties are read, or a cycle would recurse without end. The set also
    // tells the caller afterwards which objects were reached.
    visited.insert(object);
    const QMetaObject *meta = object->metaObject();
    // Counting from 0 rather than from propertyOffset() takes in the properties inherited from the
    // base classes.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QVariant value = meta->property(i).read(object);
        // Object pointers are followed, not turned into text. The list test comes before the
        // string test because a QStringList converts to a QString only when it has one entry, so
        // longer lists would lose their texts. A plain string also converts to a list, of one
        // entry, and loses nothing that way.
        if (value.metaType().flags().testFlag(QMetaType::PointerToQObject))
            texts += readableTexts(value.value<QObject *>(), visited);
        else if (value.canConvert<QStringList>())
            texts += value.toStringList();
        else if (value.canConvert<QString>())
            texts += value.toString();
    }
    return texts;
}

} // namespace

void TestMainCalendar::newScreenHoldsTheInitialValues()
{
    CalendarRig rig;
    // The service stays silent: what the screen holds before any answer.
    rig.script(Endpoint::validateLicenseKeyAndOptions, "", 60000);
    RecordingCalendar *calendar = rig.open();
    // Before the re-check answers, the screen and the session hold the same key. They part later:
    // an accepted answer changes the screen's key and leaves the session's as it was.
    QCOMPARE(calendar->licenseKey(), openingKey);
    QCOMPARE(calendar->session()->globalLicenceKey, openingKey);
    QVERIFY(!calendar->groomers()->prefs());
    QVERIFY(!calendar->loading()->loadFailed());
    QVERIFY(!calendar->loading()->paramApp());
    QVERIFY(calendar->calendarItems().isEmpty());
    QCOMPARE(calendar->groomers()->idToiletteurConnecte(), QStringLiteral("1"));
    QCOMPARE(calendar->groomers()->typeCompte(), QStringLiteral("admin"));
    QCOMPARE(calendar->groomers()->nomToiletteur(), QString());
    // The groomer shown starts as the connected user's initial id, "1". It matters after a failed
    // start, when a refresh still loads entries for this id.
    QCOMPARE(calendar->groomers()->idToiletteur(), QStringLiteral("1"));
    QVERIFY(calendar->groomers()->listToiletteur().isEmpty());
    QVERIFY(calendar->groomers()->listIdToiletteur().isEmpty());
    QCOMPARE(calendar->frame()->selectedIndex(), 0);
    QVERIFY(calendar->loading()->isLoading());
    // The loaded window starts 45 days before `now`, counted in elapsed seconds. The expected
    // value must use the same arithmetic: calendar days could differ by an hour across a change to
    // summer time.
    QCOMPARE(calendar->loading()->dateDebut(), now.addSecs(-45 * 24 * 3600));
    QCOMPARE(calendar->selectedDate(), now);
    QVERIFY(calendar->lastTapDetails().isEmpty());
    QCOMPARE(calendar->searchTabs()->filtreClient(), QString());
    QCOMPARE(calendar->calendarView(), Calendar::View::Week);
    QCOMPARE(calendar->savedCalendarView(), Calendar::View::Week);
    QCOMPARE(calendar->calendarController()->view(), Calendar::View::Week);
    QVERIFY(!calendar->tapPosition());
    QVERIFY(!calendar->menuDate().isValid());
    QVERIFY(!calendar->menuIdCaseHoraire());
    QVERIFY(!calendar->menuCaseHoraire());
    QVERIFY(calendar->searchTabs()->clientSearch()->listClientInfo().isEmpty());
    QVERIFY(calendar->loading()->listStatutInfo().isEmpty());
    QVERIFY(!calendar->fabKey().isEmpty());
    // The periodic reload waits for an accepted key, so its timer must stand still here.
    QVERIFY(!calendar->loading()->periodicReloadTimer().isActive());
    QCOMPARE(rig.navigator().top()->locale(), QStringLiteral("fr_CA"));
}

void TestMainCalendar::startSendsEachRequestWithItsKey()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);

    // The re-check first; the settings, statuses and groomers leave together and may arrive in
    // any order; the entries follow the groomers.
    const QStringList sent = rig.endpoints();
    // The size is checked first because a failed QCOMPARE leaves the test, and the iterators up to
    // begin() + 4 below would otherwise run past a shorter list.
    QCOMPARE(sent.size(), 5);
    QCOMPARE(sent.first(), Endpoint::validateLicenseKeyAndOptions);
    // The end iterator is exclusive, so this covers positions 1 to 3. A set is compared because
    // the order of these three is not fixed; position 4 is checked on its own.
    QCOMPARE(QSet<QString>(sent.begin() + 1, sent.begin() + 4),
             (QSet<QString>{Endpoint::getParam_V1, Endpoint::getStatut,
                            Endpoint::getToiletteurBySession}));
    QCOMPARE(sent.last(), Endpoint::getCaseHoraireByToiletteurV4);

    using Fields = DevService::FormFields;
    QCOMPARE(rig.lastFields(Endpoint::validateLicenseKeyAndOptions),
             (Fields{{"license", openingKey}, {"username", filler}, {"password", filler}}));
    // The settings and statuses go out with the opening key, although the re-check has already
    // been answered. The groomers and entries below use the session key from that answer.
    QCOMPARE(rig.lastFields(Endpoint::getParam_V1), (Fields{{"license", openingKey}}));
    QCOMPARE(rig.lastFields(Endpoint::getStatut), (Fields{{"license", openingKey}}));
    QCOMPARE(rig.lastFields(Endpoint::getToiletteurBySession),
             (Fields{{"license", sessionKey}, {"idToiletteur", "5"}, {"typeCompte", "admin"}}));
    // The window's start is sent as a bare date: 45 days back from 15 March 2024, across the 29
    // days of February, is 30 January.
    QCOMPARE(rig.lastFields(Endpoint::getCaseHoraireByToiletteurV4),
             (Fields{{"license", sessionKey}, {"idToiletteur", "5"}, {"dateDebut", "2024-01-30"}}));

    QCOMPARE(calendar->licenseKey(), sessionKey);
    QCOMPARE(calendar->session()->globalLicenceKey, openingKey);
    QCOMPARE(calendar->groomers()->idToiletteurConnecte(), QStringLiteral("5"));
    QCOMPARE(calendar->groomers()->listToiletteur(), (QStringList{"Marie Roy", "Luc Gagnon"}));
    QCOMPARE(calendar->groomers()->listIdToiletteur(), (QStringList{"3", "5"}));
    QCOMPARE(calendar->session()->global_listToiletteur, calendar->groomers()->listToiletteur());
    QCOMPARE(calendar->session()->global_listIdToiletteur,
             calendar->groomers()->listIdToiletteur());
    // The two lists are matched by position: the user's id "5" is at index 1 of the ids, and index
    // 1 of the names is Luc Gagnon.
    QCOMPARE(calendar->groomers()->nomToiletteur(), QStringLiteral("Luc Gagnon"));
    QCOMPARE(calendar->groomers()->idToiletteur(), QStringLiteral("5"));
    // The settings and statuses can arrive after the entries, so a settled screen may still lack
    // them; hence the waiting checks here and for the statuses.
    QTRY_VERIFY(calendar->loading()->paramApp());
    QCOMPARE(calendar->loading()->paramApp()->nomSalon, QStringLiteral("Salon Kavirel"));
    QTRY_COMPARE(calendar->loading()->listStatutInfo().size(), 1);
    QVERIFY(calendar->groomers()->prefs());
    QVERIFY(!calendar->loading()->loadFailed());
    QVERIFY(calendar->loading()->periodicReloadTimer().isActive());
    // The interval is in milliseconds: 300,000 is five minutes.
    QCOMPARE(calendar->loading()->periodicReloadTimer().interval(), 300 * 1000);
}

void TestMainCalendar::seededSalonShowsTheGroomersWeek()
{
    // Declared before the rig so that it is destroyed after it: the rig's server keeps a pointer
    // to this salon. It is given the date of `now`, not of the machine's clock, because the
    // entries must fall in the week the screen shows.
    DevService::SalonService salon(QStringLiteral(":memory:"), now.date());
    QVERIFY(salon.seed());
    const QString key = demoLoginKey(salon);
    QVERIFY(!key.isEmpty());

    CalendarRig rig;
    // These are the five requests a start sends. Their scripts are cleared and the salon is set
    // before open(), so that the whole start is answered from the seeded data.
    for (const QString &endpoint :
         {Endpoint::validateLicenseKeyAndOptions, Endpoint::getParam_V1, Endpoint::getStatut,
          Endpoint::getToiletteurBySession, Endpoint::getCaseHoraireByToiletteurV4})
        rig.backend.server.clearScript(endpoint);
    rig.backend.server.setSalon(&salon);
    RecordingCalendar *calendar = rig.open(key);
    // Both conditions are needed: a failed load also ends the loading, but leaves the list of
    // items empty.
    QTRY_VERIFY_WITH_TIMEOUT(
        !calendar->loading()->isLoading() && !calendar->calendarItems().isEmpty(), 10000);
    QVERIFY(!calendar->loading()->loadFailed());
    QVERIFY(calendar->groomers()->listToiletteur().size() > 1);
    QVERIFY(calendar->loading()->paramApp());
    QVERIFY(!calendar->loading()->listStatutInfo().isEmpty());
    // The calendar component shows the items of the current week.
    QCOMPARE(calendar->calendar()->dataSource().source, calendar->calendarItems());
    QVERIFY(calendar->calendar()->timedItems()->count() > 0);
}

void TestMainCalendar::rememberedGroomer_data()
{
    QTest::addColumn<QByteArray>("recheck");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("loadedId");
    QTest::addColumn<QString>("written");
    QTest::newRow("nothing stored: the user's own") << acceptedRecheck << QVariant() << "Luc Gagnon"
                                                    << "5"
                                                    << "Luc Gagnon";
    QTest::newRow("another groomer stored")
        << acceptedRecheck << QVariant("Marie Roy") << "Marie Roy"
        << "3"
        << "Marie Roy";
    // The missing name is not found among the ids' names, so the first groomer, id 3, is shown and
    // loaded. The name written back is still the stored one, not the one shown.
    QTest::newRow("stored groomer gone: the first, name kept")
        << acceptedRecheck << QVariant("Ancien Employé") << "Marie Roy"
        << "3"
        << "Ancien Employé";
    // An empty string is a stored value that matches no groomer, so the choice falls to the first
    // one and not to the user's own, unlike the row where nothing is stored.
    QTest::newRow("empty name counts as stored") << acceptedRecheck << QVariant("") << "Marie Roy"
                                                 << "3"
                                                 << "";
    // The fourth field makes the connected user's id 9, which is not among the listed ids 3 and 5.
    // With nothing stored, the first groomer is shown, and here its name is written.
    QTest::newRow("own groomer not listed: the first")
        << QByteArray("valide~1~sms~9~employe~K-FIELD5") << QVariant() << "Marie Roy"
        << "3"
        << "Marie Roy";
}

void TestMainCalendar::rememberedGroomer()
{
    QFETCH(QByteArray, recheck);
    QFETCH(QVariant, stored);
    QFETCH(QString, shownName);
    QFETCH(QString, loadedId);
    QFETCH(QString, written);
    CalendarRig rig;
    // A default QVariant is null and becomes "nothing stored"; QVariant("") is not null and
    // becomes a stored empty name. Testing the text for emptiness instead would merge these two
    // rows.
    rig.storedGroomer = stored.isNull() ? std::nullopt : std::optional(stored.toString());
    rig.script(Endpoint::validateLicenseKeyAndOptions, recheck);
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QCOMPARE(calendar->groomers()->nomToiletteur(), shownName);
    QCOMPARE(calendar->groomers()->idToiletteur(), loadedId);
    QCOMPARE(rig.lastField(Endpoint::getCaseHoraireByToiletteurV4, "idToiletteur"), loadedId);
    // Comparing the whole list also proves that a start writes the preference once and writes no
    // other.
    QTRY_COMPARE(rig.preferenceWrites(), QStringList{"setString nomToiletteur=" + written});
    QVERIFY(!calendar->loading()->loadFailed());
    QCOMPARE(rig.ui().toast(), QString());
}

void TestMainCalendar::refusedKeyReturnsToTheLogin()
{
    CalendarRig rig;
    rig.script(Endpoint::validateLicenseKeyAndOptions, "error: clé refusée");
    // The login replaces the calendar, which is then destroyed. A QPointer turns null at that
    // moment, whereas a plain pointer would dangle and could not be checked below.
    const QPointer<RecordingCalendar> calendar = rig.open();
    QTRY_COMPARE_WITH_TIMEOUT(rig.navigator().views(), QStringList{"start/LoginPage"}, 10000);
    auto *login = qobject_cast<LoginPageState *>(rig.navigator().top()->state());
    QCOMPARE(login->title(), QStringLiteral("Kavirel"));
    QVERIFY(!login->skipIfLoggedIn());
    QTRY_VERIFY(!calendar);
    // A refused key ends the start: neither the settings and statuses nor the groomers are asked
    // for.
    QCOMPARE(rig.endpoints(), QStringList{Endpoint::validateLicenseKeyAndOptions});
}

void TestMainCalendar::recheckFailures_data()
{
    QTest::addColumn<ScriptedAnswer>("recheck");
    QTest::addColumn<QStringList>("requested");
    QTest::newRow("connection dropped") << droppedConnection() << QStringList();
    // One field short of an accepted answer. The settings and statuses are still requested, but
    // the groomers are not, so no entries follow either.
    QTest::newRow("five fields") << answer("valide~1~sms~5~admin")
                                 << QStringList{Endpoint::getParam_V1, Endpoint::getStatut};
}

void TestMainCalendar::recheckFailures()
{
    QFETCH(ScriptedAnswer, recheck);
    QFETCH(QStringList, requested);
    CalendarRig rig;
    rig.backend.server.script(Endpoint::validateLicenseKeyAndOptions, recheck);
    RecordingCalendar *calendar = rig.open();
    // Nothing more can load: the overlay goes and the refresh button turns red.
    QTRY_VERIFY_WITH_TIMEOUT(calendar->loading()->loadFailed(), 10000);
    QVERIFY(!calendar->loading()->isLoading());
    // The failure can show before the settings and statuses requests have reached the server, so
    // the count is awaited: 1 for the dropped connection, 1 + 2 = 3 for the five fields.
    QTRY_COMPARE(rig.endpoints().size(), 1 + requested.size());
    // One copy of the list, so that both iterators below belong to the same container.
    const QStringList sent = rig.endpoints();
    QCOMPARE(QSet<QString>(sent.begin() + 1, sent.end()),
             QSet<QString>(requested.begin(), requested.end()));
    for (const QString &endpoint : requested)
        QCOMPARE(rig.lastField(endpoint, "license"), openingKey);
    // Without an accepted key the timer never starts, in contrast to a failure of the groomers,
    // after which it runs.
    QVERIFY(!calendar->loading()->periodicReloadTimer().isActive());
    QCOMPARE(calendar->groomers()->idToiletteur(), QStringLiteral("1"));
    QCOMPARE(rig.ui().toast(), QString());

    // The refresh button loads the initial groomer's entries with the key the screen holds.
    calendar->onPressFabRefresh();
    // Checked without waiting: the press itself clears the failure and shows the loading again,
    // before any answer can arrive.
    QVERIFY(!calendar->loading()->loadFailed());
    QVERIFY(calendar->loading()->isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!calendar->loading()->isLoading(), 10000);
    // No session key ever arrived, so the request carries the opening key and the initial id "1".
    QCOMPARE(rig.lastFields(Endpoint::getCaseHoraireByToiletteurV4),
             (DevService::FormFields{
                 {"license", openingKey}, {"idToiletteur", "1"}, {"dateDebut", "2024-01-30"}}));
}

void TestMainCalendar::groomerFailures_data()
{
    QTest::addColumn<ScriptedAnswer>("groomers");
    QTest::addColumn<QString>("toast");
    // A dropped connection turns the refresh button red without a message; the rows below do get
    // an answer, but one without a usable list, and that shows the toast.
    QTest::newRow("connection dropped") << droppedConnection() << QString();
    QTest::newRow("two fields") << answer("2~3;5;") << "Aucun employé trouvé";
    QTest::newRow("no groomer") << answer("0~~") << "Aucun employé trouvé";
    // Two ids against one name: the lists are matched by position, so the whole answer is refused
    // rather than shown in part.
    QTest::newRow("fewer names than ids") << answer("2~3;5;~Marie Roy;") << "Aucun employé trouvé";
}

void TestMainCalendar::groomerFailures()
{
    QFETCH(ScriptedAnswer, groomers);
    QFETCH(QString, toast);
    CalendarRig rig;
    rig.backend.server.script(Endpoint::getToiletteurBySession, groomers);
    RecordingCalendar *calendar = rig.open();
    QTRY_VERIFY_WITH_TIMEOUT(calendar->loading()->loadFailed(), 10000);
    QVERIFY(!calendar->loading()->isLoading());
    QCOMPARE(rig.ui().toast(), toast);
    QCOMPARE(calendar->groomers()->idToiletteur(), QStringLiteral("1"));
    QVERIFY(calendar->groomers()->listToiletteur().isEmpty());
    // A refused answer must not reach the lists the session shares, nor the remembered name
    // checked next.
    QVERIFY(calendar->session()->global_listToiletteur.isEmpty());
    QVERIFY(rig.preferenceWrites().isEmpty());
    // The entries are requested only after a usable list of groomers.
    QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 0);
    // The key was re-checked: the periodic reload runs.
    QVERIFY(calendar->loading()->periodicReloadTimer().isActive());
}

void TestMainCalendar::settingsAndStatusesFailSilently()
{
    CalendarRig rig;
    rig.backend.server.script(Endpoint::getParam_V1, droppedConnection());
    rig.script(Endpoint::getStatut, "pas du JSON");
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QTRY_COMPARE(rig.requestCount(Endpoint::getStatut), 1);
    QVERIFY(rig.backend.requestsPostedSoFarArrived());
    QVERIFY(!calendar->loading()->paramApp());
    QVERIFY(calendar->loading()->listStatutInfo().isEmpty());
    // Only the failure of these two requests is at stake here: the groomers and entries loaded, so
    // the refresh button must not turn red.
    QVERIFY(!calendar->loading()->loadFailed());
    QCOMPARE(rig.ui().toast(), QString());
    QCOMPARE(rig.ui().openDialogCount(), 0);
}

void TestMainCalendar::failedLoadKeepsTheItemsAndTurnsTheRefreshButtonRed_data()
{
    QTest::addColumn<ScriptedAnswer>("failure");
    QTest::newRow("connection dropped") << droppedConnection();
    QTest::newRow("not a list") << answer(R"({"typeCase":"1"})");
    // The same field as a JSON number instead of a string: values are not converted, and the
    // answer counts as failed.
    QTest::newRow("number value") << answer(R"([{"typeCase":1}])");
    // The first record of this answer is good and only the second has an end time that cannot be
    // read. One such record fails the whole load, so id 8 must not appear either.
    CaseHoraire unreadable = entry("1", "9");
    unreadable.hreFin = QStringLiteral("10h25");
    QTest::newRow("record that cannot be placed")
        << answer(entriesBody({entry("1", "8"), unreadable}));
}

void TestMainCalendar::failedLoadKeepsTheItemsAndTurnsTheRefreshButtonRed()
{
    QFETCH(ScriptedAnswer, failure);
    CalendarRig rig;
    // Items from a successful load come first, since an empty calendar could not show whether a
    // failure keeps them.
    rig.script(Endpoint::getCaseHoraireByToiletteurV4,
               entriesBody({entry("1", "417"), entry("-4", "418")}));
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QCOMPARE(ids(calendar->calendarItems()), QStringLiteral("417,418"));
    QCOMPARE(calendar->loading()->refreshColor(), Theme::button());

    rig.backend.server.script(Endpoint::getCaseHoraireByToiletteurV4, failure);
    calendar->onPressFabRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(calendar->loading()->loadFailed(), 10000);
    QVERIFY(!calendar->loading()->isLoading());
    QCOMPARE(ids(calendar->calendarItems()), QStringLiteral("417,418"));
    // The calendar component has its own data source, so it is checked apart from the screen's
    // list.
    QCOMPARE(calendar->calendar()->dataSource().count(), 2);
    // The value is read as alpha, red, green, blue: FF is opaque, then F4, 43 and 36. The icon
    // changes together with the colour.
    QCOMPARE(calendar->loading()->refreshColor(), QColor::fromRgba(0xFFF44336));
    QCOMPARE(calendar->loading()->refreshIcon(), QString(QChar(0xE648)));
    QCOMPARE(rig.ui().toast(), QString());

    // The next load clears the red at once, and its items replace the kept ones.
    rig.script(Endpoint::getCaseHoraireByToiletteurV4, entriesBody({entry("1", "500")}));
    calendar->onPressFabRefresh();
    QVERIFY(!calendar->loading()->loadFailed());
    QCOMPARE(calendar->loading()->refreshIcon(), QString(QChar(0xE5D5)));
    QTRY_COMPARE_WITH_TIMEOUT(ids(calendar->calendarItems()), QStringLiteral("500"), 10000);
    QVERIFY(!calendar->loading()->isLoading());
}

void TestMainCalendar::theLaterAnswerWins()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    ScriptedAnswer slow = answer(entriesBody({entry("1", "slow")}));
    // The server keeps this answer back until releaseHeldAnswers(), which fixes the order of
    // arrival without relying on delays.
    slow.held = true;
    rig.backend.server.script(Endpoint::getCaseHoraireByToiletteurV4, slow);
    calendar->loading()->reload();
    // Wait until the slow request has reached the server before changing the script; otherwise it
    // could be given the fast answer. The count is 2 because the start already loaded once.
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
    rig.script(Endpoint::getCaseHoraireByToiletteurV4, entriesBody({entry("1", "fast")}));
    calendar->loading()->reload();
    QTRY_COMPARE_WITH_TIMEOUT(ids(calendar->calendarItems()), QStringLiteral("fast"), 10000);
    // The load started first answers last, and its items stay.
    QVERIFY(releaseHeldAnswers(rig.backend.server));
    // Starting a newer load does not outdate an older one: whichever answer arrives last sets the
    // items.
    QTRY_COMPARE_WITH_TIMEOUT(ids(calendar->calendarItems()), QStringLiteral("slow"), 10000);
    QVERIFY(!calendar->loading()->isLoading());
    QVERIFY(!calendar->loading()->loadFailed());
}

void TestMainCalendar::loadedWindowFollowsTheFirstTapOnAnEmptyCell()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    // Sixty days back is before the window's start of 30 January, so this tap has to move the
    // window.
    const QDateTime sixtyDaysBack(QDate(2024, 1, 15), QTime(9, 15));
    calendar->onTapCalendar({sixtyDaysBack, Calendar::Element::TimeSlot, {}});
    // The new start is 45 days before the tapped time, not the tapped time itself: 15 January
    // becomes 1 December 2023, the date sent below.
    QCOMPARE(calendar->loading()->dateDebut(), sixtyDaysBack.addSecs(-45 * 24 * 3600));
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
    QCOMPARE(rig.lastField(Endpoint::getCaseHoraireByToiletteurV4, "dateDebut"),
             QStringLiteral("2023-12-01"));
    QCOMPARE(rig.lastField(Endpoint::getCaseHoraireByToiletteurV4, "idToiletteur"),
             QStringLiteral("5"));
    // Let this load end first, so that nothing of it is left over when the next tap is checked for
    // sending no request.
    QTRY_VERIFY(!calendar->loading()->isLoading());

    // A first tap on today's cell puts the window back without loading.
    calendar->onTapCalendar({QDateTime(now.date(), QTime(11, 0)), Calendar::Element::TimeSlot, {}});
    QCOMPARE(calendar->loading()->dateDebut(), now.addSecs(-45 * 24 * 3600));
    // A request still on its way would make the unchanged count below meaningless, so wait for
    // those already posted.
    QVERIFY(rig.backend.requestsPostedSoFarArrived());
    QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);

    // A tap inside the window but before its initial start changes nothing.
    calendar->loading()->setDateDebut(QDateTime(QDate(2023, 12, 1), QTime(8, 0)));
    // 10 January lies after the window's start of 1 December, so nothing needs loading, and before
    // the initial start of 30 January, so the window is not put back either.
    calendar->onTapCalendar(
        {QDateTime(QDate(2024, 1, 10), QTime(8, 0)), Calendar::Element::TimeSlot, {}});
    QCOMPARE(calendar->loading()->dateDebut(), QDateTime(QDate(2023, 12, 1), QTime(8, 0)));
    QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
}

void TestMainCalendar::jumpBackThenRefreshLoadsFromTheJumpUntilThePeriodicReload()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->showJumpToDatePicker();
    PickerRequest *picker = rig.ui().picker();
    QVERIFY(picker);
    QCOMPARE(picker->date(), now.date());
    QCOMPARE(picker->minimumDate(), QDate(1900, 1, 1));
    QCOMPARE(picker->maximumDate(), QDate(3000, 12, 31));
    picker->confirmDate(2023, 12, 15);
    QCOMPARE(rig.ui().picker(), nullptr);
    // A picked day is selected at midnight, without the time of day that `now` carries.
    QCOMPARE(calendar->selectedDate(), QDateTime(QDate(2023, 12, 15), QTime(0, 0)));
    QCOMPARE(calendar->calendarController()->displayDate(), QDate(2023, 12, 15));
    // Nothing loads until the next reload.
    QVERIFY(rig.backend.requestsPostedSoFarArrived());
    QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 1);

    // The selected day, 15 December, is before the window's start, so the refresh loads from that
    // day itself, with no 45 days taken off.
    calendar->onPressFabRefresh();
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
    QCOMPARE(rig.lastField(Endpoint::getCaseHoraireByToiletteurV4, "dateDebut"),
             QStringLiteral("2023-12-15"));
    // The periodic reload ignores the selected day and starts at the window again, which the jump
    // left at 30 January.
    calendar->loading()->periodicReload();
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 3);
    QCOMPARE(rig.lastField(Endpoint::getCaseHoraireByToiletteurV4, "dateDebut"),
             QStringLiteral("2024-01-30"));
}

void TestMainCalendar::periodicReloadAsksWhatTheTabShows_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<DevService::FormFields>("fields");
    QTest::newRow("calendar tab") << 0 << Endpoint::getCaseHoraireByToiletteurV4
                                  << DevService::FormFields{{"license", sessionKey},
                                                            {"idToiletteur", "5"},
                                                            {"dateDebut", "2024-01-30"}};
    QTest::newRow("reminders tab")
        << 4 << Endpoint::getRappel << DevService::FormFields{{"license", sessionKey}};
    // The client tab shows no reminders, yet its periodic reload asks for them just as the
    // reminders tab does; only the calendar tab asks for entries.
    QTest::newRow("client tab") << 1 << Endpoint::getRappel
                                << DevService::FormFields{{"license", sessionKey}};
}

void TestMainCalendar::periodicReloadAsksWhatTheTabShows()
{
    QFETCH(int, tab);
    QFETCH(QString, endpoint);
    QFETCH(DevService::FormFields, fields);
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->frame()->onItemTapped(tab);
    // Switching tabs can start a load of its own. It must end before the requests are counted, or
    // it could be taken for the periodic one.
    QTRY_VERIFY(!calendar->loading()->isLoading());
    // A date before the window is selected: the periodic reload still starts at the window.
    calendar->setSelectedDate(QDateTime(QDate(2023, 6, 1), QTime(9, 0)));
    // Counted from here and not from zero, because the start and the tab change may already have
    // asked the same endpoint.
    const qsizetype before = rig.requestCount(endpoint);
    calendar->loading()->periodicReload();
    QTRY_COMPARE(rig.requestCount(endpoint), before + 1);
    QCOMPARE(rig.lastFields(endpoint), fields);
    QTRY_VERIFY(!calendar->loading()->isLoading());

    // A failed periodic reload is an ordinary failed load; the timer keeps running.
    rig.backend.server.script(endpoint, droppedConnection());
    calendar->loading()->periodicReload();
    QTRY_VERIFY_WITH_TIMEOUT(calendar->loading()->loadFailed(), 10000);
    QVERIFY(calendar->loading()->periodicReloadTimer().isActive());
}

void TestMainCalendar::groomerMenuChoosesAndRemembers_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("idToiletteur");

    // Two groomers share the name Marie Roy: the entry chosen is the one shown, by its id.
    QTest::newRow("the first Marie Roy") << 0 << QStringLiteral("3");
    QTest::newRow("the second Marie Roy") << 2 << QStringLiteral("8");
}

void TestMainCalendar::groomerMenuChoosesAndRemembers()
{
    QFETCH(int, entry);
    QFETCH(QString, idToiletteur);

    CalendarRig rig;
    rig.script(Endpoint::getToiletteurBySession, "2~3;5;8;~Marie Roy;Luc Gagnon;Marie Roy;");
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->groomers()->selectToiletteurAt(entry);
    QCOMPARE(calendar->groomers()->nomToiletteur(), QStringLiteral("Marie Roy"));
    // The name is the same in both rows, so only the id tells whether the right entry was chosen.
    // A search by name would give "3" for index 2 as well.
    QCOMPARE(calendar->groomers()->idToiletteur(), idToiletteur);
    QVERIFY(calendar->loading()->isLoading());
    // One load from the start and one from the choice; its request must carry the chosen id.
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
    QCOMPARE(rig.lastField(Endpoint::getCaseHoraireByToiletteurV4, "idToiletteur"), idToiletteur);
    // The name is what is remembered.
    QTRY_COMPARE(rig.preferenceWrites().last(),
                 QStringLiteral("setString nomToiletteur=Marie Roy"));
}

// The key stays in C++: neither the calendar nor the search tabs it leads to hold it in a property.
void TestMainCalendar::keyIsNoPropertyThatQmlCanRead()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    // Both objects must really hold the key in C++, or finding it in no property would prove
    // nothing.
    QCOMPARE(calendar->licenseKey(), sessionKey);
    QCOMPARE(calendar->searchTabs()->clientSearch()->licenseKey(), sessionKey);

    QSet<const QObject *> visited;
    const QStringList texts = readableTexts(calendar, visited);
    // These checks guard against an empty success: the search for the key counts only if the walk
    // got as far as the search tabs.
    QVERIFY(visited.contains(calendar->searchTabs()->clientSearch()));
    QVERIFY(visited.contains(calendar->searchTabs()->soinsSearch()));
    QVERIFY(!texts.isEmpty());
    for (const QString &text : texts) {
        // contains() rather than equality, so that a key inside a longer text, such as an address
        // or a message, is found too.
        QVERIFY2(!text.contains(sessionKey), qPrintable(text));
        QVERIFY2(!text.contains(openingKey), qPrintable(text));
    }
}

// No window is opened, so an application object without GUI support is enough. The .moc file
// included below is needed because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestMainCalendar)
#include "tst_main_calendar.moc"
