/*
 * Drives the main screen through its frame's handlers and checks what the user would see and what
 * the backend received. A test opens the screen on a CalendarRig of its own, so requests, dialogs
 * and pushed pages never carry over from one test or data row to the next. It then calls a handler
 * as a tap would, reads the state of the frame, calendar and loader at once, and polls with the
 * QTRY macros for effects that need the event loop. Request counts are totals since the screen
 * opened, and opening it already accounts for one schedule request.
 */
#include "mainCalendarTesting.h"

#include <QPointer>

using namespace MainCalendarTesting;

// The rules of the main screen's frame: tabs, views, floating buttons, drawer, back action,
// logout and dispose.
class TestMainCalendarFrame : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus `_data` and runs it once per row, so
    // the two names must change together.
    void tabsChooseBarsViewsAndLoads_data();
    void tabsChooseBarsViewsAndLoads();
    void viewMenuIsRestoredWhenTheCalendarTabReturns();
    void backActionNeverLeaves();
    void addButtonByTab_data();
    void addButtonByTab();
    void landscapeShowsTheArrows();
    void searchFieldsKeepTheirTexts();
    void drawerEntries();
    void logoutEndsTheScreenUnderTheWelcomeScreen();
    void disposeStopsTheTimerAndTheBackAction();
};

void TestMainCalendarFrame::tabsChooseBarsViewsAndLoads_data()
{
    QTest::addColumn<int>("tab");
    // An empty value means that tapping the tab must send no request at all.
    QTest::addColumn<QString>("loads");
    QTest::addColumn<Calendar::View>("view");
    QTest::addColumn<bool>("viewMenu");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("tooltip");
    // Day is expected because the test picks it before leaving this tab: it is the user's choice
    // coming back, not a fixed view.
    QTest::newRow("Horaire") << 0 << Endpoint::getCaseHoraireByToiletteurV4 << Calendar::View::Day
                             << true << ""
                             << "Nouveau\n    RDV";
    // The client tab is already shown: tapping it again asks nothing.
    QTest::newRow("Client") << 1 << "" << Calendar::View::Day << false << "Recherche client"
                            << "Nouv. Client";
    QTest::newRow("Race") << 2 << Endpoint::searchRace << Calendar::View::Day << false
                          << "Recherche race"
                          << "Nouv. Race";
    QTest::newRow("Soins") << 3 << Endpoint::searchSoins << Calendar::View::Day << false
                           << "Recherche soins"
                           << "Nouv. Soin";
    // Month is shown here although the test chose Day.
    QTest::newRow("Rappel") << 4 << Endpoint::getRappel << Calendar::View::Month << false << ""
                            << "";
}

void TestMainCalendarFrame::tabsChooseBarsViewsAndLoads()
{
    QFETCH(int, tab);
    QFETCH(QString, loads);
    QFETCH(Calendar::View, view);
    QFETCH(bool, viewMenu);
    QFETCH(QString, hint);
    QFETCH(QString, tooltip);
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    // Day differs from Week, the view that the screen opens with, so a tab that fell back to the
    // opening view would be noticed.
    calendar->chooseCalendarView(0);
    // The load started by the change of view must end first, or its loading state could be
    // mistaken for that of the tapped tab.
    QTRY_VERIFY(!calendar->loading()->isLoading());
    // Starting from the client tab makes the Client row a repeated tap and the other rows real
    // changes of tab.
    calendar->frame()->onItemTapped(1);
    QTRY_COMPARE(rig.requestCount(Endpoint::searchClient), 1);
    const QStringList before = rig.endpoints();
    calendar->frame()->onItemTapped(tab);
    QCOMPARE(calendar->frame()->selectedIndex(), tab);
    QCOMPARE(calendar->calendarView(), view);
    QCOMPARE(calendar->calendarController()->view(), view);
    QCOMPARE(calendar->frame()->showsViewMenu(), viewMenu);
    QCOMPARE(calendar->frame()->showsCalendar(), tab == 0 || tab == 4);
    QCOMPARE(calendar->frame()->searchHint(), hint);
    QCOMPARE(calendar->frame()->getFabTooltip(), tooltip);
    // The Month of the reminders tab is shown but not saved; saving it would lose the view to go
    // back to.
    QCOMPARE(calendar->savedCalendarView(), Calendar::View::Day);
    if (!loads.isEmpty()) {
        // Read before the event loop runs again, so a load just started is still pending. Only the
        // calendar tabs, 0 and 4, make this loader busy; the search tabs send their request
        // without it.
        QCOMPARE(calendar->loading()->isLoading(), calendar->frame()->showsCalendar());
        QTRY_COMPARE(rig.endpoints(), before + QStringList{loads});
    } else {
        // Waits until the requests already posted have reached the backend; otherwise an unwanted
        // one could arrive after the comparison and go unseen.
        QVERIFY(rig.backend.requestsPostedSoFarArrived());
        QCOMPARE(rig.endpoints(), before);
    }
}

void TestMainCalendarFrame::viewMenuIsRestoredWhenTheCalendarTabReturns()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QCOMPARE(CalendarFrame::viewMenuLabels(), (QStringList{"Jour", "Semaine", "Mois"}));
    calendar->frame()->onItemTapped(4);
    QCOMPARE(calendar->calendarView(), Calendar::View::Month);
    calendar->frame()->onItemTapped(0);
    // Week is what the screen opened with, and the Month forced by the reminders tab must not
    // replace it.
    QCOMPARE(calendar->calendarView(), Calendar::View::Week);

    // The argument is an index into the labels above, so 2 is "Mois". Unlike the reminders tab, a
    // choice from the menu is also saved.
    calendar->chooseCalendarView(2);
    QCOMPARE(calendar->calendarView(), Calendar::View::Month);
    QCOMPARE(calendar->savedCalendarView(), Calendar::View::Month);
    // The three schedule requests are the opening, the return to tab 0 and the choice of Month.
    // Tab 4 asks for reminders instead and does not count.
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 3);
    QTRY_VERIFY(!calendar->loading()->isLoading());
    // A second round with Day shows that the view restored is the last one chosen and not a
    // default.
    calendar->chooseCalendarView(0);
    calendar->frame()->onItemTapped(4);
    calendar->frame()->onItemTapped(0);
    QCOMPARE(calendar->calendarView(), Calendar::View::Day);

    // Items are built for the view current when their answer arrives.
    rig.script(Endpoint::getCaseHoraireByToiletteurV4, entriesBody({entry("1", "417")}));
    calendar->loading()->reload();
    QTRY_COMPARE_WITH_TIMEOUT(calendar->calendarItems().size(), 1, 10000);
    // In the Day view the item carries the long text of its entry.
    QCOMPARE(calendar->calendarItems().first().eventName, *entry("1", "417").toStringLong());
}

void TestMainCalendarFrame::backActionNeverLeaves()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    // On the schedule tab the back action is swallowed: the page stays and nothing is reloaded, so
    // the count remains at the one request of the opening.
    rig.ui().systemBack();
    QCOMPARE(rig.navigator().views(), QStringList{"calendar/MainCalendar"});
    QCOMPARE(calendar->frame()->selectedIndex(), 0);
    QVERIFY(rig.backend.requestsPostedSoFarArrived());
    QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 1);

    calendar->chooseCalendarView(0);
    // From another tab, back returns to tab 0 in the view chosen last and loads again. The count
    // goes from 1 at the opening to 2 for the choice of Day and 3 for the return.
    calendar->frame()->onItemTapped(3);
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
    QTRY_VERIFY(!calendar->loading()->isLoading());
    rig.ui().systemBack();
    QCOMPARE(rig.navigator().views(), QStringList{"calendar/MainCalendar"});
    QCOMPARE(calendar->frame()->selectedIndex(), 0);
    QCOMPARE(calendar->calendarView(), Calendar::View::Day);
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 3);
    QVERIFY(calendar->frame()->myInterceptor(false));
}

void TestMainCalendarFrame::addButtonByTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("alertTitle");
    QTest::addColumn<QString>("alertText");
    QTest::addColumn<QStringList>("calls");
    // An empty title means that no dialog may open, and an empty list that no opener may run. Each
    // row expects exactly one of the two.
    QTest::newRow("Horaire") << 0 << "SHOW MENU cellule vide"
                             << "2024-03-15 10:00" << QStringList();
    QTest::newRow("Client") << 1 << ""
                            << "" << QStringList{"client record(0)"};
    QTest::newRow("Race") << 2 << ""
                          << "" << QStringList{"new breed"};
    QTest::newRow("Soins") << 3 << ""
                           << "" << QStringList{"new service"};
    QTest::newRow("Rappel") << 4 << "SHOW MENU"
                            << "bottom index = 4" << QStringList();
}

void TestMainCalendarFrame::addButtonByTab()
{
    QFETCH(int, tab);
    QFETCH(QString, alertTitle);
    QFETCH(QString, alertText);
    QFETCH(QStringList, calls);
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    // The button's action follows the selected index, so setting it is enough; onItemTapped would
    // also start the tab's load.
    calendar->frame()->setSelectedIndex(tab);
    calendar->onPressFab();
    QCOMPARE(calendar->calls, calls);
    DialogRequest *alert = rig.ui().dialog();
    QCOMPARE(alert != nullptr, !alertTitle.isEmpty());
    if (alert) {
        QCOMPARE(alert->title(), alertTitle);
        QCOMPARE(alert->message(), alertText);
        QCOMPARE(alert->buttons(), QStringList{"fermer now"});
    }
}

void TestMainCalendarFrame::landscapeShowsTheArrows()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QVERIFY(!calendar->frame()->showsLandscapeArrows());
    QVERIFY(!calendar->frame()->showsPeriodButtons());
    rig.ui().setLandscape(true);
    QVERIFY(calendar->frame()->showsLandscapeArrows());
    QVERIFY(calendar->frame()->showsPeriodButtons());
    // The reminders tab keeps the arrows in landscape but loses the period buttons, so the two
    // conditions must stay separate.
    calendar->frame()->onItemTapped(4);
    QVERIFY(calendar->frame()->showsLandscapeArrows());
    QVERIFY(!calendar->frame()->showsPeriodButtons());

    // The arrows move the calendar by the view's period.
    calendar->frame()->onItemTapped(0);
    calendar->chooseCalendarView(0);
    calendar->calendarController()->setDisplayDate(QDate(2024, 3, 15));
    // In the Day view one step is a day, from the 15th to the 16th. After the change to Week it is
    // seven, from the 16th back to the 9th.
    calendar->forward();
    QCOMPARE(calendar->calendarController()->displayDate(), QDate(2024, 3, 16));
    calendar->chooseCalendarView(1);
    calendar->backward();
    QCOMPARE(calendar->calendarController()->displayDate(), QDate(2024, 3, 9));
}

void TestMainCalendarFrame::searchFieldsKeepTheirTexts()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->frame()->onItemTapped(1);
    calendar->setSearchText(QStringLiteral("Trem"));
    calendar->frame()->onItemTapped(2);
    // The breed tab starts empty although the client tab holds a text, so the two do not share
    // one.
    QCOMPARE(calendar->frame()->searchText(), QString());
    calendar->setSearchText(QStringLiteral("Cani"));
    QCOMPARE(calendar->searchTabs()->controllerRace(), QStringLiteral("Cani"));
    QCOMPARE(calendar->searchTabs()->filtreRace(), QStringLiteral("Cani"));
    calendar->clearSearch();
    QCOMPARE(calendar->searchTabs()->filtreRace(), QString());
    calendar->frame()->onItemTapped(1);
    QCOMPARE(calendar->frame()->searchText(), QStringLiteral("Trem"));
    QCOMPARE(calendar->searchTabs()->filtreClient(), QStringLiteral("Trem"));
    // Three tab taps, two typed texts and one clear have left three entries in all; the refresh
    // button then adds exactly one.
    QCOMPARE(calendar->calls, (QStringList{"search list", "search list", "search list"}));
    calendar->onPressFabRefresh();
    QCOMPARE(calendar->calls.size(), 4);
}

void TestMainCalendarFrame::drawerEntries()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QCOMPARE(calendar->frame()->drawerTitle(), QStringLiteral("Kavirel v3.0 Beta"));
    QCOMPARE(calendar->frame()->supportEmail(), QStringLiteral("soutien@kavirel.ca"));
    QCOMPARE(CalendarFrame::drawerLabels(),
             (QStringList{"Paramètres", "Export CSV (Excel)", "Légende", "Déconnexion"}));
    calendar->frame()->onTapSupport();
    QTRY_COMPARE(rig.launches(), QStringList{"tel:8005550100"});

    for (int entry : {CalendarFrame::Parametres, CalendarFrame::ExportCsv, CalendarFrame::Legende})
        calendar->frame()->onDrawerEntryTapped(entry);
    QCOMPARE(calendar->calls, (QStringList{"settings", "export", "legend"}));

    // A long press only shows an alert, even on the logout entry: the page list at the end is
    // unchanged. The legend is the one entry with a rich alert.
    for (int entry : {CalendarFrame::Parametres, CalendarFrame::ExportCsv,
                      CalendarFrame::Deconnexion, CalendarFrame::Legende}) {
        calendar->frame()->onDrawerEntryLongPressed(entry);
        DialogRequest *alert = rig.ui().dialog();
        QVERIFY(alert);
        const bool rich = entry == CalendarFrame::Legende;
        QCOMPARE(alert->kind(),
                 rich ? DialogRequest::Kind::RichAlert : DialogRequest::Kind::SimpleAlert);
        QCOMPARE(alert->title(), rich ? QStringLiteral("long pressed licence")
                                      : QStringLiteral("long pressed parametre"));
        QCOMPARE(alert->message(), QString());
        QCOMPARE(alert->buttons(), QStringList{"OK"});
        // Closes the alert, so that the dialog found in the next turn is the one that its own long
        // press opened.
        alert->choose(0);
    }
    QCOMPARE(rig.navigator().views(), QStringList{"calendar/MainCalendar"});
}

void TestMainCalendarFrame::logoutEndsTheScreenUnderTheWelcomeScreen()
{
    CalendarRig rig;
    rig.navigator().push(QStringLiteral("start/WelcomePage"), new QObject);
    // Logout deletes the screen, so it is held by a QPointer, which turns null at that moment; the
    // last line waits for this.
    const QPointer<RecordingCalendar> calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QVERIFY(calendar->loading()->periodicReloadTimer().isActive());
    calendar->frame()->onDrawerEntryTapped(CalendarFrame::Deconnexion);
    // The new welcome screen alone: the first one and the main screen are gone.
    QCOMPARE(rig.navigator().views(), QStringList{"start/WelcomePage"});
    // The screen still exists here, since its deletion waits for the event loop. This check must
    // stay ahead of the QTRY lines, which run the loop and may let the screen go.
    QVERIFY(!calendar->loading()->periodicReloadTimer().isActive());
    QTRY_VERIFY(rig.preferenceWrites().contains(QStringLiteral("remove licenseKey")));
    QTRY_VERIFY(!calendar);
}

void TestMainCalendarFrame::disposeStopsTheTimerAndTheBackAction()
{
    CalendarRig rig;
    // A page underneath leaves a name to compare once the main screen has been popped.
    rig.navigator().push(QStringLiteral("Below"), new QObject);
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QVERIFY(calendar->loading()->periodicReloadTimer().isActive());
    // Called by hand while the page is still on the stack, so the effects of dispose are seen
    // apart from those of deletion.
    calendar->dispose();
    QVERIFY(!calendar->loading()->periodicReloadTimer().isActive());
    // With its handler gone, the back action pops the screen.
    rig.ui().systemBack();
    QCOMPARE(rig.navigator().views(), QStringList{"Below"});
}

// The test class is declared in a .cpp file, so moc's output has to be included after it; without
// that the class has no meta-object to link.
QTEST_MAIN(TestMainCalendarFrame)
#include "tst_main_calendar_frame.moc"
