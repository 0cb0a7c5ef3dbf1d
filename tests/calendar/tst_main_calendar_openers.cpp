/*
 * Drives the calendar's main screen against a scripted service and checks which page each opener
 * pushes, which arguments it carries and what happens when it closes. Each test builds its own
 * CalendarRig and gets a loaded calendar from openCalendar before it taps, types or opens. In the
 * table-driven tests a row names an Opener, open() turns it into the real call or signal, and
 * described() flattens the pushed page into one text to compare. Request counts are taken just
 * before the action under test, so traffic from the start does not blur the result. The later
 * tests follow search text, reloads and the full client list between the tabs and the pushed
 * screens.
 */
#include "mainCalendarTesting.h"

#include <editing/caseHorairePage.h>
#include <editing/caseNaPage.h>
#include <recordPages/clientPage.h>
#include <recordPages/racePage.h>
#include <recordPages/soinsPage.h>
#include <settings/exportPage.h>
#include <settings/horairePage.h>
#include <settings/paramAppPage.h>
#include <ui/appContext.h>

#include <QSignalSpy>
#include <pageResultText.h>

using namespace MainCalendarTesting;
using namespace Qt::StringLiterals;
using TabDisplay = SearchTabState::Display;

namespace {

// The first "}," in this text must stay the one between the two records:
// fullClientListReachesTheAppointmentEditor cuts there and appends "}]" to get a valid answer
// holding client 21 alone.
const QByteArray twoClients =
    R"([{"idClient":"21","prenomClient":"Élise","nomClient":"Tremblay","actif":"1"},)"
    R"({"idClient":"22","prenomClient":"Marc","nomClient":"Roy","actif":"1"}])";

// The main screen with the application's openers.
using OpeningCalendar = MainCalendarState;

// A screen that is not built yet: it keeps the arguments it was made with, in order.
QObject *standIn(const QStringList &arguments)
{
    // The joined arguments live in the object name, which described() falls back on for any state
    // it cannot cast. Swapped arguments therefore show up as a different text.
    auto *state = new QObject;
    state->setObjectName(arguments.join(u'|'));
    return state;
}

// Registers factories that record their request instead of building a real page. The order inside
// each standIn list is the order the expected texts are written in, so changing one means changing
// the other.
void registerStandIns(ScreenFactories &screens)
{
    // An unset salon name becomes "(absent)", which keeps settings that never arrived apart from a
    // salon whose name is empty.
    screens.add<Screens::ClientPage>([](AppContext &, const Screens::ClientPage &request) {
        return ScreenFactories::Screen{
            u"recordPages/ClientPage"_s,
            standIn({request.idClient, request.licenseKey, request.listIdToiletteur.join(u','),
                     request.listToiletteur.join(u','),
                     request.paramApp.nomSalon.value_or(u"(absent)"_s)}),
            QString()};
    });
    // The animal's id comes before the client's, so animal 34 of client 21 reads "34|21|" followed
    // by the key.
    screens.add<Screens::AnimalPage>([](AppContext &, const Screens::AnimalPage &request) {
        return ScreenFactories::Screen{
            u"recordPages/AnimalPage"_s,
            standIn({request.idAnimal, request.idClient, request.licenseKey}), QString()};
    });
}

QString joined(const QStringList &texts)
{
    return texts.join(u',');
}

// What the screen on top of the navigator was built with, as far as it shows it.
QString described(QObject *state)
{
    // Six parts joined by bars: slot id, groomer names, selected groomer, connected groomer,
    // number of clients, date text. An empty part still keeps its bar, so positions never shift.
    if (auto *editor = qobject_cast<CaseHorairePageState *>(state)) {
        return QStringList{editor->idCaseHoraire(),
                           joined(editor->listToiletteur()),
                           editor->selectedIdToiletteur(),
                           editor->idToiletteurConnecte(),
                           QString::number(editor->listClientInfo().size()),
                           editor->controllerDateRDV()}
            .join(u'|');
    }
    if (auto *editor = qobject_cast<CaseNaPageState *>(state))
        return editor->idCaseHoraire() + u'|' + editor->selectedIdToiletteur();
    // The choice object stands for the export page here. Its lists are read as the page holds
    // them, including entries the page added itself.
    if (auto *choice = qobject_cast<ExtractionChoice *>(state)) {
        return QStringList{choice->globalLicenceKey(), joined(choice->listIdToiletteur()),
                           joined(choice->listToiletteur()), choice->controllerToiletteur()}
            .join(u'|');
    }
    // From here on a single value identifies the page, so the expected text has no bars.
    if (auto *settings = qobject_cast<ParamAppPageState *>(state))
        return settings->globalLicenceKey();
    if (auto *breed = qobject_cast<RacePageState *>(state))
        return breed->idRace();
    if (auto *service = qobject_cast<SoinsPageState *>(state))
        return service->idSoins();
    return state ? state->objectName() : u"(no screen)"_s;
}

// One value per way of opening a page. New and existing variants are separate because they differ
// in the id passed ("0" for new) or in the path taken, a direct call or a signal from a search
// tab.
enum class Opener {
    AppointmentNew,
    AppointmentExisting,
    SlotNew,
    Client,
    Animal,
    NewBreed,
    BreedEntry,
    NewService,
    ServiceEntry,
    Schedule,
    Settings,
    Export
};

// Shared by the openers that take a moment in time. The appointment editor is expected to show it
// as "2024-03-20 14:00", so a change here has to be carried into that row.
const QDateTime tapped(QDate(2024, 3, 20), QTime(14, 0));

// Performs the action for one enumerator. The breed and service entries emit the search tab's
// signal instead of calling the opener, so those rows also cover the connection between tab and
// opener. There is no default branch, which lets a compiler warn when a new enumerator is not
// handled.
void open(OpeningCalendar &calendar, Opener opener)
{
    switch (opener) {
    case Opener::AppointmentNew:
        calendar.openers().openAppointmentEditor(u"0"_s, tapped);
        break;
    case Opener::AppointmentExisting:
        calendar.openers().openAppointmentEditor(u"77"_s, QDateTime());
        break;
    case Opener::SlotNew:
        calendar.openers().openUnavailableSlotEditor(u"0"_s, tapped);
        break;
    case Opener::Client:
        calendar.openers().openClientInfo(u"21"_s);
        break;
    case Opener::Animal:
        calendar.openers().openAnimalInfo(u"34"_s, u"21"_s);
        break;
    case Opener::NewBreed:
        calendar.openers().openRacePage(u"0"_s);
        break;
    case Opener::BreedEntry:
        emit calendar.searchTabs()->raceSearch()->raceChosen(u"9"_s);
        break;
    case Opener::NewService:
        calendar.openers().openSoinsPage(u"0"_s, QString(), QString());
        break;
    case Opener::ServiceEntry:
        emit calendar.searchTabs()->soinsSearch()->soinsChosen(u"4"_s, u"TC"_s, u"Chien"_s);
        break;
    case Opener::Schedule:
        calendar.openers().openSchedule(tapped);
        break;
    case Opener::Settings:
        calendar.openers().openSettings();
        break;
    case Opener::Export:
        calendar.openers().openExportCsv();
        break;
    }
}

// The requests received since `from`, as "endpoint license".
QStringList keysSentSince(const CalendarRig &rig, qsizetype from)
{
    // Walks the recorded requests from the given index and collects the value of every license
    // field. A request without such a field adds nothing, and an index equal to the current count
    // gives an empty list.
    QStringList found;
    const auto &requests = rig.backend.server.requests();
    for (qsizetype i = from; i < requests.size(); ++i) {
        for (const auto &[name, value] : requests.at(i).fields) {
            if (name == u"license"_s)
                found.append(value);
        }
    }
    // A page may send several requests as it starts. Collapsing equal keys lets the caller compare
    // with a one-element list, and a second, different key still makes that comparison fail.
    found.removeDuplicates();
    return found;
}

} // namespace

// Lets the test tables use the enum and the optional result as column types. The macro specialises
// a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(std::optional<QString>)

// The main screen's openers: each screen built with its arguments in order and pushed in its
// shell, and what the main screen does with the result it closes with.
class TestMainCalendarOpeners : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test and takes the rows from the slot of the same name
    // ending in _data, so the two names of a pair must change together.
    void openerBuildsItsScreen_data();
    void openerBuildsItsScreen();
    void resultRefreshesWhatTheScreenShows_data();
    void resultRefreshesWhatTheScreenShows();
    void applicationRegistersTheRecordScreens();

    void searchTextTypedInTheBarReachesTheRequest();
    void tabChangeRestartsTheTabShown();
    void periodicReloadAsksTheTabShownAgain();
    void clientTapOpensTheClientScreen();
    void fullClientListReachesTheAppointmentEditor();

private:
    // The main screen once its start has ended, with stand-ins for the screens not built yet.
    OpeningCalendar *openCalendar(CalendarRig &rig, bool withStandIns = true);
};

// Scripts the service, pushes the calendar and waits until it is ready to open pages. Returns null
// when that takes more than ten seconds. QVERIFY cannot be used in here because it leaves with a
// plain return, so each caller verifies the pointer instead.
OpeningCalendar *TestMainCalendarOpeners::openCalendar(CalendarRig &rig, bool withStandIns)
{
    if (withStandIns)
        registerStandIns(rig.backend.context->screens());
    // The answers are set before the push, so they are in place for whichever search is sent
    // first. Empty arrays still count as answers: the breed and service tabs reach their list
    // display with no records.
    rig.script(Endpoint::searchClient, twoClients);
    rig.script(Endpoint::searchRace, "[]");
    rig.script(Endpoint::searchSoins, "[]");
    auto *calendar = new OpeningCalendar(*rig.backend.context, openingKey);
    rig.navigator().push(MainCalendarState::view, calendar, u"fr_CA"_s);
    if (!TestWaits::waitFor(
            [&] {
                // All three conditions matter: the openers hand on the groomer lists and the
                // settings, and the expected texts contain both groomers and the salon's name. An
                // opener used before they arrived would carry incomplete arguments.
                return !calendar->loading()->isLoading() &&
                       calendar->groomers()->listToiletteur().size() == 2 &&
                       calendar->loading()->paramApp().has_value();
            },
            10000))
        return nullptr;
    return calendar;
}

void TestMainCalendarOpeners::openerBuildsItsScreen_data()
{
    // The values streamed into a row must follow the order and the types of these columns. The
    // arguments column holds exactly what described() returns for the pushed page.
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("arguments");
    // The key of the requests the screen sends as it starts; empty for none.
    QTest::addColumn<QString>("keySent");

    // The editors: the main screen's own lists, the selected groomer (the user's, 5), the user's
    // groomer, the key the screen was opened with.
    QTest::newRow("appointment editor, new")
        << Opener::AppointmentNew << u"editing/CaseHorairePage"_s << QString()
        << u"0|Marie Roy,Luc Gagnon|5|5|0|2024-03-20 14:00"_s << openingKey;
    // The invalid date leaves the last part empty, so the text ends with a bar. The 0 before it is
    // the client count: the client tab has not been opened in this test, so there is no full list
    // to hand over yet.
    QTest::newRow("appointment editor, existing, no menu date")
        << Opener::AppointmentExisting << u"editing/CaseHorairePage"_s << QString()
        << u"77|Marie Roy,Luc Gagnon|5|5|0|"_s << openingKey;
    // described() shows only two parts for this editor, the slot id and the selected groomer,
    // hence "0|5".
    QTest::newRow("unavailable-slot editor")
        << Opener::SlotNew << u"editing/CaseNaPage"_s << QString() << u"0|5"_s << openingKey;
    // Stand-ins record their arguments: id, key, ids, names, settings.
    QTest::newRow("client record")
        << Opener::Client << u"recordPages/ClientPage"_s << QString()
        << u"21|K-OPEN|3,5|Marie Roy,Luc Gagnon|Salon Kavirel"_s << QString();
    QTest::newRow("animal record") << Opener::Animal << u"recordPages/AnimalPage"_s << QString()
                                   << u"34|21|K-OPEN"_s << QString();
    QTest::newRow("new breed") << Opener::NewBreed << u"recordPages/RacePage"_s << QString()
                               << u"0"_s << openingKey;
    QTest::newRow("breed entry") << Opener::BreedEntry << u"recordPages/RacePage"_s << QString()
                                 << u"9"_s << openingKey;
    QTest::newRow("new service") << Opener::NewService << u"recordPages/SoinsPage"_s << QString()
                                 << u"0"_s << openingKey;
    // Only the id can be checked here, because described() reads nothing else from the service
    // page. The other two values sent with the signal do not appear in the expected text.
    QTest::newRow("service entry")
        << Opener::ServiceEntry << u"recordPages/SoinsPage"_s << QString() << u"4"_s << openingKey;
    // The schedule gets the selected groomer's name, in the salon's locale.
    QTest::newRow("schedule") << Opener::Schedule << u"settings/HorairePage"_s << u"fr_CA"_s
                              << u"K-OPEN|3,5|Marie Roy,Luc Gagnon|Luc Gagnon"_s << QString();
    QTest::newRow("settings") << Opener::Settings << u"settings/ParamAppPage"_s << QString()
                              << u"K-OPEN"_s << openingKey;
    // The export screen gets the key of later requests and adds "Tous" to its own copies.
    QTest::newRow("export") << Opener::Export << u"settings/ExportPage"_s << QString()
                            << u"K-FIELD5|3,5,1000|Marie Roy,Luc Gagnon,Tous|Tous"_s << QString();
}

void TestMainCalendarOpeners::openerBuildsItsScreen()
{
    QFETCH(Opener, opener);
    QFETCH(QString, view);
    QFETCH(QString, locale);
    QFETCH(QString, arguments);
    QFETCH(QString, keySent);

    CalendarRig rig;
    OpeningCalendar *calendar = openCalendar(rig);
    QVERIFY(calendar);
    // Start-up has already sent requests. Remembering the count keeps them out of the key check,
    // which looks only at what the opened page sends.
    const qsizetype requestsBefore = rig.backend.server.requests().size();

    open(*calendar, opener);

    // The calendar is the first page and the opened one the second. Nothing is awaited here, so an
    // opener has to push its page before it returns.
    QCOMPARE(rig.navigator().depth(), 2);
    PageEntry *page = rig.navigator().top();
    QCOMPARE(page->view(), view);
    QCOMPARE(page->locale(), locale);
    QCOMPARE(described(page->state()), arguments);
    // Rows with an empty key skip this check altogether; they do not assert that the page stays
    // silent.
    if (!keySent.isEmpty()) {
        // The page's requests reach the server through the event loop, so the test waits for the
        // first one before it reads the keys.
        QTRY_VERIFY_WITH_TIMEOUT(rig.backend.server.requests().size() > requestsBefore, 10000);
        QCOMPARE(keysSentSince(rig, requestsBefore), QStringList{keySent});
    }
    // The lists were lent, not taken: the main screen's stay as the service gave them.
    rig.navigator().pop(PageResult::Cancelled);
    // The export row gives this check its weight: its page shows "3,5,1000" and an extra name, and
    // if it had appended to the calendar's own lists, the additions would be found here.
    QCOMPARE(calendar->groomers()->listToiletteur(),
             (QStringList{u"Marie Roy"_s, u"Luc Gagnon"_s}));
    QCOMPARE(calendar->session()->global_listIdToiletteur, (QStringList{u"3"_s, u"5"_s}));
}

void TestMainCalendarOpeners::resultRefreshesWhatTheScreenShows_data()
{
    // The tab column is the tab shown while the page is open. It matters because the entries to
    // reload depend on it. An unset result stands for a page that closes without giving one.
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<int>("tab");
    QTest::addColumn<std::optional<QString>>("result");
    // "entries", "settings", a search endpoint, or empty when nothing is refreshed.
    QTest::addColumn<QString>("refresh");

    struct Screen
    {
        const char *name;
        Opener opener;
        int tab;
        QString refresh;
    };
    // Each entry becomes four rows below, one per kind of result. The refresh value applies to the
    // saved row only; the other three expect nothing to happen.
    const Screen screens[] = {
        {"appointment editor", Opener::AppointmentNew, CalendarFrame::Horaire, u"entries"_s},
        {"unavailable-slot editor", Opener::SlotNew, CalendarFrame::Horaire, u"entries"_s},
        {"animal record", Opener::Animal, CalendarFrame::Rappel, u"entries"_s},
        {"client record", Opener::Client, CalendarFrame::Client, Endpoint::searchClient},
        {"breed record", Opener::BreedEntry, CalendarFrame::Race, Endpoint::searchRace},
        {"service record", Opener::NewService, CalendarFrame::Soins, Endpoint::searchSoins},
        {"settings", Opener::Settings, CalendarFrame::Horaire, u"settings"_s},
        {"schedule", Opener::Schedule, CalendarFrame::Horaire, QString()},
        {"export", Opener::Export, CalendarFrame::Horaire, QString()},
    };
    for (const Screen &screen : screens) {
        QTest::addRow("%s, saved", screen.name)
            << screen.opener << screen.tab << std::optional(u"saved"_s) << screen.refresh;
        QTest::addRow("%s, cancel", screen.name)
            << screen.opener << screen.tab << std::optional(u"cancel"_s) << QString();
        QTest::addRow("%s, no result", screen.name)
            << screen.opener << screen.tab << std::optional<QString>() << QString();
        // The capital letter is the whole point of this row: "Saved" differs from "saved" only in
        // case and must not trigger a refresh.
        QTest::addRow("%s, other text", screen.name)
            << screen.opener << screen.tab << std::optional(u"Saved"_s) << QString();
    }
}

void TestMainCalendarOpeners::resultRefreshesWhatTheScreenShows()
{
    QFETCH(Opener, opener);
    QFETCH(int, tab);
    QFETCH(std::optional<QString>, result);
    QFETCH(QString, refresh);

    CalendarRig rig;
    OpeningCalendar *calendar = openCalendar(rig);
    QVERIFY(calendar);
    calendar->frame()->onItemTapped(tab);
    // Choosing a tab can start a load. Letting it finish first keeps it out of the entry count
    // taken further down.
    QTRY_VERIFY_WITH_TIMEOUT(!calendar->loading()->isLoading(), 10000);
    SearchTabState *tabs[] = {calendar->searchTabs()->clientSearch(),
                              calendar->searchTabs()->raceSearch(),
                              calendar->searchTabs()->soinsSearch()};
    // Brings all three search tabs to the list display, including those not shown, so that after
    // the close a tab that has left it can only be the one refreshed. All are started first and
    // awaited in a second loop.
    for (SearchTabState *search : tabs)
        search->refresh();
    for (SearchTabState *search : tabs)
        QTRY_COMPARE_WITH_TIMEOUT(search->display(), TabDisplay::List, 10000);
    // Texts in the fields that the tabs do not send yet: a save sends the field's text.
    calendar->searchTabs()->setControllerClient(u"Tremb"_s);
    calendar->searchTabs()->setControllerRace(u"Cani"_s);
    calendar->searchTabs()->setControllerSoins(u"Tonte"_s);
    // Scripted after the start, so the new salon name can only come from a request sent later.
    // That is how the settings row tells a real reload from the values already held.
    rig.script(Endpoint::getParam_V1, R"([{"nomSalon":"Salon Renommé"}])");
    // Which of the two endpoints serves the entries depends on the tab: the appointment rows use
    // the schedule, the animal row the reminders. Summing both gives one count that fits every
    // row.
    const qsizetype entryLoads = rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4) +
                                 rig.requestCount(Endpoint::getRappel);

    open(*calendar, opener);
    QCOMPARE(rig.navigator().depth(), 2);
    rig.navigator().pop(resultNamed(result));

    // This and the checks up to the entries branch run without waiting, so the toast, the loading
    // flag and the tabs' displays must change during the pop itself.
    QCOMPARE(rig.navigator().depth(), 1);
    QCOMPARE(rig.ui().toast(), refresh.isEmpty() ? QString() : u"sauvegardé"_s);
    // Only an entries reload raises the loading flag. A settings reload and a tab search leave it
    // down.
    QCOMPARE(calendar->loading()->isLoading(), refresh == u"entries"_s);
    const std::pair<SearchTabState *, QString> searched[] = {
        {calendar->searchTabs()->clientSearch(), Endpoint::searchClient},
        {calendar->searchTabs()->raceSearch(), Endpoint::searchRace},
        {calendar->searchTabs()->soinsSearch(), Endpoint::searchSoins}};
    // Compares two truth values: a tab must still show its list exactly when its endpoint is not
    // the one refreshed. With searchRace as refresh, the breed tab gives false on both sides and
    // the other two give true on both.
    for (const auto &[search, endpoint] : searched)
        QCOMPARE(search->display() == TabDisplay::List, refresh != endpoint);

    // Once loading has ended, the count must have grown by exactly one, so both a missing reload
    // and a doubled one fail.
    if (refresh == u"entries"_s) {
        QTRY_VERIFY_WITH_TIMEOUT(!calendar->loading()->isLoading(), 10000);
        QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4) +
                     rig.requestCount(Endpoint::getRappel),
                 entryLoads + 1);
    } else if (refresh == u"settings"_s) {
        // Dereferencing the settings is valid because openCalendar waited until they had a value.
        // The loop then waits for the old name to be replaced.
        QTRY_COMPARE_WITH_TIMEOUT(calendar->loading()->paramApp()->nomSalon.value_or(QString()),
                                  u"Salon Renommé"_s, 10000);
        // The settings reload goes out with the session's key, not with the key the calendar was
        // opened with.
        QCOMPARE(rig.lastField(Endpoint::getParam_V1, u"license"_s), sessionKey);
        QVERIFY(!calendar->loading()->isLoading());
    } else if (!refresh.isEmpty()) {
        // The field texts set earlier had not been sent by any tab, so finding one in the request
        // proves that a save searches with the field's current text and not with the tab's last
        // filter.
        const QHash<QString, QString> fields{{Endpoint::searchClient, u"Tremb"_s},
                                             {Endpoint::searchRace, u"Cani"_s},
                                             {Endpoint::searchSoins, u"Tonte"_s}};
        QTRY_COMPARE_WITH_TIMEOUT(rig.lastField(refresh, u"search"_s), fields.value(refresh),
                                  10000);
        QCOMPARE(calendar->frame()->searchText(), fields.value(refresh));
    }
}

void TestMainCalendarOpeners::applicationRegistersTheRecordScreens()
{
    CalendarRig rig;
    OpeningCalendar *calendar = openCalendar(rig, false);
    QVERIFY(calendar);

    QVERIFY(rig.backend.context->screens().has<Screens::ClientPage>());
    QVERIFY(rig.backend.context->screens().has<Screens::AnimalPage>());
    calendar->openers().openClientInfo(u"21"_s);
    QCOMPARE(rig.navigator().depth(), 2);
    QCOMPARE(rig.navigator().top()->view(), u"recordPages/ClientPage"_s);
    const auto *client = qobject_cast<ClientPageState *>(rig.navigator().top()->state());
    QVERIFY(client);
    QCOMPARE(client->idClient(), u"21"_s);
    QCOMPARE(client->globalLicenceKey(), u"K-OPEN"_s);
    QCOMPARE(client->listIdToiletteur(), (QStringList{u"3"_s, u"5"_s}));
    QCOMPARE(client->listToiletteur(), (QStringList{u"Marie Roy"_s, u"Luc Gagnon"_s}));
    QCOMPARE(client->paramApp().nomSalon, u"Salon Kavirel"_s);
    QCOMPARE(client->pageTitle(), ClientPageState::editTitle);
}

void TestMainCalendarOpeners::searchTextTypedInTheBarReachesTheRequest()
{
    CalendarRig rig;
    OpeningCalendar *calendar = openCalendar(rig);
    QVERIFY(calendar);
    calendar->frame()->onItemTapped(CalendarFrame::Race);
    QTRY_COMPARE_WITH_TIMEOUT(calendar->searchTabs()->raceSearch()->display(), TabDisplay::List,
                              10000);
    // Counted after the tab's first search has completed, so the single request expected below
    // belongs to the typed text.
    const qsizetype breedSearches = rig.requestCount(Endpoint::searchRace);

    calendar->setSearchText(u"Ca"_s);

    // A change of text keeps the old list visible under the ring. A change of tab shows the ring
    // alone, as tabChangeRestartsTheTabShown checks.
    QCOMPARE(calendar->searchTabs()->raceSearch()->display(), TabDisplay::RingOverList);
    QTRY_COMPARE_WITH_TIMEOUT(calendar->searchTabs()->raceSearch()->display(), TabDisplay::List,
                              10000);
    // One request per change of the text, sent as typed and with the key of later requests.
    QCOMPARE(rig.requestCount(Endpoint::searchRace), breedSearches + 1);
    QCOMPARE(rig.lastFields(Endpoint::searchRace),
             (DevService::FormFields{{u"license"_s, sessionKey}, {u"search"_s, u"Ca"_s}}));
    QCOMPARE(calendar->searchTabs()->raceSearch()->filter(), u"Ca"_s);
    // The bar's text goes to the tab on show only; the service tab keeps its empty filter.
    QCOMPARE(calendar->searchTabs()->soinsSearch()->filter(), QString());

    // The refresh button asks again with the same text.
    calendar->onPressFabRefresh();
    QTRY_COMPARE_WITH_TIMEOUT(rig.requestCount(Endpoint::searchRace), breedSearches + 2, 10000);
    QCOMPARE(rig.lastField(Endpoint::searchRace, u"search"_s), u"Ca"_s);
}

void TestMainCalendarOpeners::tabChangeRestartsTheTabShown()
{
    CalendarRig rig;
    OpeningCalendar *calendar = openCalendar(rig);
    QVERIFY(calendar);
    calendar->frame()->onItemTapped(CalendarFrame::Soins);
    calendar->setSearchText(u"Bain"_s);
    QTRY_COMPARE_WITH_TIMEOUT(calendar->searchTabs()->soinsSearch()->display(), TabDisplay::List,
                              10000);
    // Leaves the service tab and lets the schedule settle, so the count taken next holds the
    // searches already made and none from the return to the tab.
    calendar->frame()->onItemTapped(CalendarFrame::Horaire);
    QTRY_VERIFY_WITH_TIMEOUT(!calendar->loading()->isLoading(), 10000);
    const qsizetype serviceSearches = rig.requestCount(Endpoint::searchSoins);

    calendar->frame()->onItemTapped(CalendarFrame::Soins);

    // The ring alone, then the list for the tab's own text.
    QCOMPARE(calendar->searchTabs()->soinsSearch()->display(), TabDisplay::Ring);
    QTRY_COMPARE_WITH_TIMEOUT(calendar->searchTabs()->soinsSearch()->display(), TabDisplay::List,
                              10000);
    QCOMPARE(rig.requestCount(Endpoint::searchSoins), serviceSearches + 1);
    // The text typed before leaving is sent again, so a tab keeps its filter while another one is
    // shown.
    QCOMPARE(rig.lastField(Endpoint::searchSoins, u"search"_s), u"Bain"_s);
}

void TestMainCalendarOpeners::periodicReloadAsksTheTabShownAgain()
{
    CalendarRig rig;
    OpeningCalendar *calendar = openCalendar(rig);
    QVERIFY(calendar);
    calendar->frame()->onItemTapped(CalendarFrame::Race);
    calendar->setSearchText(u"Bou"_s);
    QTRY_COMPARE_WITH_TIMEOUT(calendar->searchTabs()->raceSearch()->display(), TabDisplay::List,
                              10000);
    const qsizetype breedSearches = rig.requestCount(Endpoint::searchRace);
    const qsizetype reminderLoads = rig.requestCount(Endpoint::getRappel);

    // Called directly, so the test does not depend on how long the period is.
    calendar->loading()->periodicReload();

    QTRY_COMPARE_WITH_TIMEOUT(rig.requestCount(Endpoint::searchRace), breedSearches + 1, 10000);
    // A periodic reload asks for the reminders as well as the shown tab's records, even though the
    // breed tab is on screen.
    QCOMPARE(rig.requestCount(Endpoint::getRappel), reminderLoads + 1);
    QCOMPARE(rig.lastField(Endpoint::searchRace, u"search"_s), u"Bou"_s);
    // Zero covers the whole test, start included: a tab that was never shown sends no search.
    QCOMPARE(rig.requestCount(Endpoint::searchClient), 0);
}

void TestMainCalendarOpeners::clientTapOpensTheClientScreen()
{
    CalendarRig rig;
    OpeningCalendar *calendar = openCalendar(rig);
    QVERIFY(calendar);
    calendar->frame()->onItemTapped(CalendarFrame::Client);
    QTRY_COMPARE_WITH_TIMEOUT(calendar->searchTabs()->clientSearch()->display(), TabDisplay::List,
                              10000);

    // The index counts from zero, so 1 picks the second scripted client, whose id 22 opens the
    // expected text. The list has to be loaded first, hence the wait above.
    calendar->searchTabs()->clientSearch()->choose(1);

    QCOMPARE(rig.navigator().depth(), 2);
    QCOMPARE(rig.navigator().top()->view(), u"recordPages/ClientPage"_s);
    QCOMPARE(described(rig.navigator().top()->state()),
             u"22|K-OPEN|3,5|Marie Roy,Luc Gagnon|Salon Kavirel"_s);
}

void TestMainCalendarOpeners::fullClientListReachesTheAppointmentEditor()
{
    CalendarRig rig;
    OpeningCalendar *calendar = openCalendar(rig);
    QVERIFY(calendar);
    // The spy is attached before the tab is tapped, because that tap starts the search whose
    // answer fills the full list. Attached later, it could miss the signal.
    QSignalSpy listChanged(calendar->searchTabs()->clientSearch(),
                           &ClientSearch::listClientInfoChanged);
    calendar->frame()->onItemTapped(CalendarFrame::Client);
    QTRY_COMPARE_WITH_TIMEOUT(listChanged.size(), 1, 10000);
    QCOMPARE(calendar->searchTabs()->clientSearch()->listClientInfo().size(), 2);
    // A filtered answer leaves the full list as it was.
    rig.script(Endpoint::searchClient, twoClients.left(twoClients.indexOf("},")) + "}]");
    calendar->setSearchText(u"Tr"_s);
    // The wait has meaning because a new text takes the display off the list at once; it returns
    // to it when the filtered answer arrives.
    QTRY_COMPARE_WITH_TIMEOUT(calendar->searchTabs()->clientSearch()->display(), TabDisplay::List,
                              10000);
    // The two lists part here: records() follows the latest answer and drops to one client, while
    // listClientInfo() keeps both from the unfiltered search.
    QCOMPARE(calendar->searchTabs()->clientSearch()->records().size(), 1);
    QCOMPARE(calendar->searchTabs()->clientSearch()->listClientInfo().size(), 2);

    calendar->openers().openAppointmentEditor(u"0"_s, tapped);

    auto *editor = qobject_cast<CaseHorairePageState *>(rig.navigator().top()->state());
    QVERIFY(editor);
    QCOMPARE(editor->listClientInfo().size(), 2);
    // Client 22 is missing from the filtered answer, so finding it at index 1 shows that the
    // editor received the full list in its original order.
    QCOMPARE(editor->listClientInfo().at(1).idClient, u"22"_s);
}

// Supplies main() and runs the slots above. The moc file is included after it because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TestMainCalendarOpeners)
#include "tst_main_calendar_openers.moc"
