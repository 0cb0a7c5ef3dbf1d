/*
 * Drives the application's window with taps, long presses and keys, then checks the result from
 * several sides: the state objects behind the pages, the items shown, the grabbed pixels, and what
 * the salon service was asked and now answers. Each test builds its own MainScreenApp at the same
 * fixed moment and must see start() succeed before it touches the calendar. Replies and animations
 * come later than the action that caused them, so the tests poll with the QTRY macros before they
 * read or tap what depends on them. The helpers in the unnamed namespace supply expected values:
 * colours, service records, request fields and a free time.
 */
#include "mainScreenApp.h"
#include "screenshots.h"
#include "windowSizes.h"

#include <calendar/calendarMetrics.h>
#include <editing/caseHorairePage.h>
#include <net/endpoints.h>
#include <recordPages/animalPage.h>
#include <recordPages/clientPage.h>
#include <settings/exportPage.h>
#include <settings/paramAppPage.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// The main screen's actions through the real window, against the seeded salon: a status chosen
// from an appointment's menu, the client search, a client's animal edited from the client
// record, a new appointment from an empty slot, the export and the settings from the drawer,
// and the status legend (kept as a picture when drawn on a display server).
class TestMainScreenGui : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before each test function and drops the failOnWarning pattern after each
    // one, so it has to be set here rather than once for the class. A warning that matches the
    // pattern fails the running test.
    void init() { QTest::failOnWarning(QuickItems::unexpectedWarnings()); }
    void confirmingAnAppointmentRepaintsIt();
    void clientSearchFiltersAsTheUserTypes();
    void animalEditedFromTheClientRecord();
    void secondTapOnAnEmptySlotBooksAnAppointment();
    void exportAndSettingsFromTheDrawer();
    void statusLegendFromTheDrawer();
};

namespace {

// The expected dates are computed from this moment. The export test goes back 30 days, to 15 April
// 2024, and turns just the day and month wheels, so another date here must leave that start in the
// same year.
const QDateTime now(QDate(2024, 5, 15), QTime(10, 0));
// Ids are compared as text, both with the calendar's entries and with the form field sent to the
// service.
const QString confirmedStatus = u"3"_s;
const QString appointmentKind = u"1"_s;

// An unknown status and a status without a colour both give an invalid QColor, so one isValid()
// check in the caller covers the two cases.
QColor statusColour(const MainCalendarState &calendar, const QString &idStatut)
{
    for (const StatutInfo &status : calendar.loading()->listStatutInfo()) {
        if (status.idStatut == idStatut)
            return QColor(status.couleur.value_or(QString()));
    }
    return {};
}

// The share of the pixels inside an entry (its rounded corners left out) painted exactly in
// that colour; its text covers the rest.
double shareInColour(const QImage &picture, const QRectF &entry, const QColor &colour)
{
    // toAlignedRect() widens the entry to whole pixels before four are taken off each side, and
    // the intersection drops what lies outside the picture. An entry of 100 by 40 at whole
    // coordinates leaves 92 by 32, that is 2944 pixels.
    const QRect inside = entry.toAlignedRect().adjusted(4, 4, -4, -4) & picture.rect();
    // Without this return an entry with no pixel left would divide zero by zero below.
    if (inside.isEmpty())
        return 0;
    qsizetype matching = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            matching += picture.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
    }
    // The cast of the numerator keeps the fraction, and the one of the width makes the product
    // 64-bit on a 64-bit build. With 1472 matching pixels out of 2944 the share is 0.5, which the
    // repaint check, asking for more than 0.5, still refuses.
    return double(matching) / (qsizetype(inside.width()) * inside.height());
}

// Puts a question straight to the salon service, past the window, to learn what the screen should
// show. The session's licence key goes first, then the caller's fields. A body that is not a JSON
// array comes back as an empty array, so callers check the size before they rely on a first
// element.
QJsonArray serviceRecords(MainScreenApp &app, const QString &endpoint,
                          const DevService::FormFields &fields)
{
    DevService::FormFields form{{u"license"_s, app.calendar->session()->globalLicenceKey}};
    form.append(fields);
    return QJsonDocument::fromJson(app.salon.answer(endpoint, form).body).array();
}

// Gives the first value sent under that name. A field that was not sent gives a null string, which
// QCOMPARE takes as equal to an empty one, so the comparison has to be with a value that is not
// empty.
QString field(const DevService::RecordedRequest &request, const QString &name)
{
    for (const auto &[key, value] : request.fields) {
        if (key == name)
            return value;
    }
    return {};
}

// The first quarter hour of the day, from 08:00, followed by three free hours.
std::optional<int> freeMinuteOf(const MainCalendarState &calendar, QDate day)
{
    constexpr int freeMinutes = 3 * 60;
    // The search starts at minute 480 and the bound keeps the whole three hours inside the day's
    // grid: a start exactly 180 minutes before lastMinute is still tried.
    for (int minute = 8 * 60; minute + freeMinutes <= CalendarMetrics::lastMinute;
         minute += CalendarMetrics::slotMinutes) {
        // The minute counts from midnight: 495 becomes 29700 seconds, or 08:15.
        const QDateTime start(day, QTime(0, 0).addSecs(minute * 60));
        const QDateTime end = start.addSecs(freeMinutes * 60);
        const bool taken =
            std::any_of(calendar.calendarItems().cbegin(), calendar.calendarItems().cend(),
                        [&](const CalendarCaseHoraire &item) {
                            // Both comparisons are strict, so entries that merely touch the span
                            // do not take it: one from 09:00 to 11:00 leaves 11:00 to 14:00 free.
                            // All-day entries are passed over. The calendar's current items are
                            // what is searched, so its loading must be over before this is called.
                            return !item.isAllDay && item.from < end && start < item.to;
                        });
        if (!taken)
            return minute;
    }
    return std::nullopt;
}

} // namespace

void TestMainScreenGui::confirmingAnAppointmentRepaintsIt()
{
    MainScreenApp app(now);
    QVERIFY2(app.start(), qPrintable(app.failure()));
    MainCalendarState &calendar = *app.calendar;
    const QColor confirmed = statusColour(calendar, confirmedStatus);
    QVERIFY(confirmed.isValid());

    // The minimum height leaves at least 32 rows of pixels once shareInColour has trimmed the
    // edges, enough for the share to mean something beside the entry's text.
    const auto notConfirmed = [&](const MainScreenApp::DrawnEntry &entry) {
        return entry.item.typeCase == appointmentKind && entry.rect.height() >= 40 &&
               entry.item.caseHoraire.idStatut != confirmedStatus;
    };
    const std::optional<MainScreenApp::DrawnEntry> appointment = app.scrollToEntry(notConfirmed);
    QVERIFY2(appointment, "the seeded week has appointments not confirmed yet");
    // The id is what finds the entry again after the reload, when the list of drawn entries is
    // read afresh.
    const QString id = appointment->item.idCaseHoraire.value_or(QString());
    // The reading before the change: with under a tenth of the entry in the confirmed colour now,
    // more than half of it later can be put down to the repaint.
    QVERIFY(shareInColour(app.window->grabWindow(), appointment->rect, confirmed) < 0.1);

    // Its menu, from a long press on it; then "Confirmer".
    QVERIFY(app.longPressAt(appointment->rect.center()));
    QQuickItem *confirmer = nullptr;
    // QTRY_VERIFY evaluates its expression again at each poll, so the assignment inside it looks
    // the entry up afresh each time, and the && keeps settled() from being given a null item here.
    // The tap must wait for this, because it aims at the place where the entry is drawn.
    QTRY_VERIFY((confirmer = app.shownWithText(u"gridMenuEntry"_s, u"Confirmer"_s)) &&
                MainScreenApp::settled(confirmer));
    app.tap(confirmer);
    QTRY_VERIFY(!app.ui().gridMenu());
    // Waiting for exactly one request also makes the first() below valid, since the list is then
    // not empty.
    QTRY_COMPARE_WITH_TIMEOUT(app.requestsTo(Endpoint::updateCaseStatut).size(), 1,
                              MainScreenApp::loadTimeout);
    const DevService::RecordedRequest sent = app.requestsTo(Endpoint::updateCaseStatut).first();
    QCOMPARE(field(sent, u"idCaseHoraire"_s), id);
    QCOMPARE(field(sent, u"idStatut"_s), confirmedStatus);

    // After the reload the same entry is painted in the confirmed colour.
    const auto repainted = [&] {
        // While the reload is under way the drawn entries may still be the old ones, so the poll
        // goes on.
        if (!app.loaded())
            return false;
        // The entry is matched by id, and both the model's background and the grabbed pixels must
        // agree: the first shows that the status reached the calendar, the second that the window
        // was drawn again with it.
        for (const MainScreenApp::DrawnEntry &entry : app.drawnEntries()) {
            if (entry.item.idCaseHoraire == id)
                return entry.item.background == confirmed &&
                       shareInColour(app.window->grabWindow(), entry.rect, confirmed) > 0.5;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(repainted(), MainScreenApp::loadTimeout);
    QVERIFY(app.toasts.isEmpty());
}

void TestMainScreenGui::clientSearchFiltersAsTheUserTypes()
{
    MainScreenApp app(now);
    QVERIFY2(app.start(), qPrintable(app.failure()));
    // The expected clients come from the same endpoint with the same search text, so their order
    // can be compared as well as their number.
    const auto seededClients = [&](const QString &search) {
        return serviceRecords(app, Endpoint::searchClient, {{u"search"_s, search}});
    };
    const auto titles = [](const QJsonArray &clients) {
        QStringList found;
        for (const QJsonValue &client : clients)
            found.append(client[u"nomClient"_s].toString() + u", "_s +
                         client[u"prenomClient"_s].toString());
        return found;
    };
    // Collects the titles now shown, which can be fewer than the list's count. The comparisons
    // therefore cut the expected titles to the same length: with 7 titles shown out of 40 clients,
    // the first 7 must match in order.
    const auto listed = [&] {
        QStringList found;
        for (QQuickItem *title : app.allShown(u"entryTitle"_s))
            found.append(title->property("text").toString());
        return found;
    };

    app.tap(app.shown(u"tabClient"_s));
    QQuickItem *list = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((list = app.shown(u"searchList"_s)), MainScreenApp::loadTimeout);
    const QJsonArray everyone = seededClients(QString());
    QVERIFY(everyone.size() > 10);
    QTRY_COMPARE(list->property("count").toInt(), everyone.size());
    // An empty list of titles would equal an empty cut of the expected ones, so the comparison
    // after this needs at least one title.
    QTRY_VERIFY(!listed().isEmpty());
    QCOMPARE(listed(), titles(everyone).mid(0, listed().size()));

    // Part of a seeded client's last name, typed one letter at a time: after each letter the
    // list holds the matching clients only.
    QString typed;
    // Takes the first name whose first four characters are plain a to z, because the keys are sent
    // as Latin-1 characters without a modifier. "Lavande" gives "lava", while "Roi" is too short
    // and "Côte" has a letter outside the range. The length is tested too, since all_of is true
    // for an empty name.
    for (const QJsonValue &client : everyone) {
        const QString name = client[u"nomClient"_s].toString().left(4).toLower();
        if (name.size() == 4 &&
            std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; }))
            typed = name;
        if (!typed.isEmpty())
            break;
    }
    QVERIFY(!typed.isEmpty());
    QQuickItem *searchField = app.shown(u"searchField"_s);
    app.tap(searchField);
    // Keys are sent to the window, which hands them to the item with the focus, so typing has to
    // wait for it.
    QTRY_VERIFY(searchField->hasActiveFocus());
    // For "lava" the service is asked about "l", "la", "lav" and "lava" in turn, each time after
    // the key that completes that text in the field.
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        QTest::keyClick(app.window, typed.at(length - 1).toLatin1());
        const QJsonArray matching = seededClients(typed.left(length));
        QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), matching.size(),
                                  MainScreenApp::loadTimeout);
        QTRY_COMPARE(listed(), titles(matching).mid(0, listed().size()));
    }
    QCOMPARE(searchField->property("text").toString(), typed);
    // The last count must lie strictly between zero and the full list: the typed text comes from a
    // seeded client, so something matches, and the whole list would mean that nothing was
    // filtered.
    QVERIFY(list->property("count").toInt() < everyone.size());
    QVERIFY(list->property("count").toInt() > 0);
}

void TestMainScreenGui::animalEditedFromTheClientRecord()
{
    MainScreenApp app(now);
    QVERIFY2(app.start(), qPrintable(app.failure()));

    // A client drawn whole in the client tab's list, with animals and a title no other has.
    app.tap(app.shown(u"tabClient"_s));
    QQuickItem *list = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((list = app.shown(u"searchList"_s)) &&
                                 list->property("count").toInt() > 0 &&
                                 !app.allShown(u"entryTitle"_s).isEmpty(),
                             MainScreenApp::loadTimeout);
    const QRectF listArea = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const QList<QQuickItem *> titles = app.allShown(u"entryTitle"_s);
    // Finds the one shown title with that text. A second title with the same text gives null, as
    // the tap could then open the wrong client, and so does a title that the list's edge cuts.
    const auto drawnTitle = [&](const QString &text) -> QQuickItem * {
        QQuickItem *found = nullptr;
        for (QQuickItem *title : titles) {
            if (title->property("text").toString() != text)
                continue;
            if (found)
                return nullptr;
            found = title;
        }
        return found && listArea.contains(found->mapRectToScene(found->boundingRect())) ? found
                                                                                        : nullptr;
    };
    QJsonObject client;
    QQuickItem *clientTitle = nullptr;
    // The first client in the service's order that passes both tests is taken. Its record is
    // copied out as an object because the array lasts just as long as the loop.
    for (const QJsonValue &candidate :
         serviceRecords(app, Endpoint::searchClient, {{u"search"_s, {}}})) {
        if (candidate[u"animaux"_s].toString().isEmpty())
            continue;
        clientTitle = drawnTitle(candidate[u"nomClient"_s].toString() + u", "_s +
                                 candidate[u"prenomClient"_s].toString());
        if (clientTitle) {
            client = candidate.toObject();
            break;
        }
    }
    QVERIFY2(clientTitle, "a seeded client with animals is drawn in the list");
    const QString idClient = client[u"idClient"_s].toString();

    // Its record opens with the form filled.
    app.tap(clientTitle);
    QTRY_COMPARE(app.navigator().views().last(), ClientPageState::view);
    // This state is used again after the animal's record has closed, which needs the client page
    // to stay in the stack beneath it. qobject_cast gives null for a page of another type, hence
    // the check.
    auto *clientPage = qobject_cast<ClientPageState *>(app.navigator().top()->state());
    QVERIFY(clientPage);
    QCOMPARE(clientPage->idClient(), idClient);
    QTRY_COMPARE_WITH_TIMEOUT(clientPage->controllerNom(), client[u"nomClient"_s].toString(),
                              MainScreenApp::loadTimeout);
    QCOMPARE(clientPage->controllerPrenom(), client[u"prenomClient"_s].toString());
    // A form field's input, and the text it shows.
    const auto inputOf = [&](const QString &objectName) -> QQuickItem * {
        // Looks in two steps, first the field by its own name and then the item named "input"
        // inside it, because that inner name does not tell one field from another. A field that is
        // not shown gives null, which shownText turns into an empty text.
        QQuickItem *field = app.shown(objectName);
        return field ? QuickItems::find(
                           field, [](QQuickItem *item) { return item->objectName() == u"input"_s; })
                     : nullptr;
    };
    const auto shownText = [&](const QString &objectName) {
        QQuickItem *input = inputOf(objectName);
        return input ? input->property("text").toString() : QString();
    };
    QCOMPARE(shownText(u"nom"_s), client[u"nomClient"_s].toString());
    // Filling the form from the service must not count as an edit; the plain return by the back
    // arrow at the end depends on it.
    QVERIFY(!clientPage->isModified());

    // The "Animaux" tab lists the client's animals as the service holds them.
    const QJsonArray animals = serviceRecords(app, Endpoint::getAnimalFromClientV1,
                                              {{u"idClient"_s, idClient}, {u"addNew"_s, u"0"_s}});
    QVERIFY(!animals.isEmpty());
    // Counts the loads for this client alone. The count stands at 1 once the record has opened,
    // before its tab is tapped, and must reach 2 after the save, which shows that the list was
    // really asked for again.
    const auto animalLoads = [&] {
        qsizetype loads = 0;
        for (const DevService::RecordedRequest &request :
             app.requestsTo(Endpoint::getAnimalFromClientV1))
            loads += field(request, u"idClient"_s) == idClient ? 1 : 0;
        return loads;
    };
    QTRY_COMPARE_WITH_TIMEOUT(animalLoads(), 1, MainScreenApp::loadTimeout);
    app.tap(app.shown(u"tabAnimaux"_s));
    QTRY_COMPARE(clientPage->tabIndex(), int(ClientPageState::AnimauxTab));
    QQuickItem *animalsTab = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((animalsTab = app.shown(u"clientAnimalsTab"_s)) &&
                                 app.shown(u"recordList"_s),
                             MainScreenApp::loadTimeout);
    const auto listedAnimals = [&] {
        QStringList found;
        for (QQuickItem *title : app.allShown(u"entryTitle"_s))
            found.append(title->property("text").toString());
        return found;
    };
    QStringList expected;
    for (const QJsonValue &animal : animals)
        expected.append(animal[u"nomAnimal"_s].toString());
    // Names and order must both match: the next step taps the first title and expects the first
    // animal's id behind it.
    QTRY_COMPARE(listedAnimals(), expected);

    // Its first animal's record, loaded with its breed list.
    const QString idAnimal = animals.first()[u"idAnimal"_s].toString();
    app.tap(app.allShown(u"entryTitle"_s).first());
    QTRY_COMPARE(app.navigator().views().last(), AnimalPageState::view);
    auto *animalPage = qobject_cast<AnimalPageState *>(app.navigator().top()->state());
    QVERIFY(animalPage);
    QCOMPARE(animalPage->idAnimal(), idAnimal);
    QCOMPARE(animalPage->idClient(), idClient);
    QTRY_VERIFY_WITH_TIMEOUT(animalPage->animalInfo() && !animalPage->listRaceInfo().isEmpty(),
                             MainScreenApp::loadTimeout);
    QTRY_COMPARE(shownText(u"nomAnimal"_s), expected.first());
    QVERIFY(!animalPage->isModified());

    // New extra minutes typed over the loaded ones.
    const QString minutes = animalPage->controllerMinutesExtra() == u"45"_s ? u"30"_s : u"45"_s;
    // The form takes minutes but the service is sent hours: 45 / 60 is 0.75 and 30 / 60 is 0.5.
    // The choice above gives a value other than the loaded one, since typing the same minutes
    // again would change nothing.
    const QString hours = minutes == u"45"_s ? u"0.75"_s : u"0.5"_s;
    QQuickItem *minutesInput = inputOf(u"minutesRowAmount"_s);
    QVERIFY(minutesInput);
    app.tap(minutesInput);
    QTRY_VERIFY(minutesInput->hasActiveFocus());
    // Selects the old text so that the first digit replaces it. Without this, 45 typed after a
    // loaded 30 could read 3045.
    QTest::keyClick(app.window, Qt::Key_A, Qt::ControlModifier);
    for (const QChar digit : minutes)
        QTest::keyClick(app.window, digit.toLatin1());
    QCOMPARE(shownText(u"minutesRowAmount"_s), minutes);
    QCOMPARE(animalPage->controllerMinutesExtra(), minutes);
    QVERIFY(animalPage->isModified());

    // The app bar's save: the toast, the client record again with its animals asked anew, and
    // the service holding the new minutes.
    app.tap(app.shown(u"saveText"_s));
    QTRY_VERIFY_WITH_TIMEOUT(app.toasts.contains(u"sauvegardé"_s), MainScreenApp::loadTimeout);
    // The whole stack is compared, which shows that the animal's record is gone and that the
    // client record was not opened a second time above the first.
    QTRY_COMPARE(
        app.navigator().views(),
        (QStringList{u"start/WelcomePage"_s, u"calendar/MainCalendar"_s, ClientPageState::view}));
    const QList<DevService::RecordedRequest> saves = app.requestsTo(Endpoint::updateAnimal_V1);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(field(saves.first(), u"idAnimal"_s), idAnimal);
    QCOMPARE(field(saves.first(), u"idClient"_s), idClient);
    QCOMPARE(field(saves.first(), u"soinsTempsExtra"_s), hours);
    QTRY_COMPARE_WITH_TIMEOUT(animalLoads(), 2, MainScreenApp::loadTimeout);
    const QJsonArray saved =
        serviceRecords(app, Endpoint::getAnimalById, {{u"idAnimal"_s, idAnimal}});
    QCOMPARE(saved.size(), 1);
    // Going through QVariant accepts the hours as a JSON number or as text. Both 0.75 and 0.5 are
    // exact in binary, so no rounding enters the comparison.
    QCOMPARE(saved.first()[u"soinsTempsExtra"_s].toVariant().toDouble(), hours.toDouble());
    // The names did not change, so the old list would pass the next comparison; the reload has to
    // be over first.
    QTRY_VERIFY_WITH_TIMEOUT(!clientPage->lists()->animals()->pending(),
                             MainScreenApp::loadTimeout);
    QTRY_COMPARE(listedAnimals(), expected);

    // Nothing was edited on the client record: its back arrow leaves without asking.
    QVERIFY(!clientPage->isModified());
    app.tap(app.shown(u"backArrow"_s));
    QTRY_COMPARE(app.navigator().views(),
                 (QStringList{u"start/WelcomePage"_s, u"calendar/MainCalendar"_s}));
    QVERIFY(!app.ui().dialog());
    // The list of toasts covers the whole test, so this also shows that nothing else was announced
    // on the way.
    QCOMPARE(app.toasts, QStringList{u"sauvegardé"_s});
}

void TestMainScreenGui::secondTapOnAnEmptySlotBooksAnAppointment()
{
    MainScreenApp app(now);
    QVERIFY2(app.start(), qPrintable(app.failure()));
    MainCalendarState &calendar = *app.calendar;

    // The day view of the day, then a free quarter hour in its grid.
    app.tap(app.shown(u"viewMenuButton"_s));
    QList<QQuickItem *> views;
    // The menu is read once all three of its entries are shown; the first is the day view, which
    // the check after the tap confirms.
    QTRY_COMPARE((views = app.allShown(u"viewMenuItem"_s)).size(), 3);
    app.tap(views.first());
    QCOMPARE(calendar.calendarView(), Calendar::View::Day);
    QTRY_VERIFY_WITH_TIMEOUT(app.loaded(), MainScreenApp::loadTimeout);
    // The menu must be gone before the grid is touched, or a tap meant for the slot could go to
    // the popup.
    QTRY_VERIFY(!app.popupShown());
    const QDate day = calendar.calendarController()->firstDay();
    const std::optional<int> minute = freeMinuteOf(calendar, day);
    QVERIFY2(minute, "the seeded day has three free hours");
    const QDateTime slot(day, QTime(0, 0).addSecs(*minute * 60));
    QQuickItem *grid = app.shown(u"timeGrid"_s);
    // The slot's top within the grid's scrolled content: minutes since the grid's first minute,
    // times the height of a minute.
    const double slotTop =
        (*minute - CalendarMetrics::firstMinute) * CalendarMetrics::pixelsPerMinute;
    // Scrolls the slot to a third of the way down the grid, without going above the start. In a
    // grid 600 high, a slot at 300 scrolls to 100, and one at 150 would give -50 and stays at 0.
    grid->setProperty("contentY", std::max(0.0, slotTop - grid->height() / 3));
    auto *gridContent = grid->property("contentItem").value<QQuickItem *>();
    // Mapped after the scroll, since the content item's place in the window depends on it. The
    // point is halfway across the day, ruler left out: with a ruler of 50 in a grid 450 wide, x is
    // 250, the middle of 50 to 450. Vertically it is the middle of the slot.
    const QPointF finger =
        gridContent->mapToScene(QPointF((CalendarMetrics::rulerWidth + grid->width()) / 2,
                                        slotTop + CalendarMetrics::slotHeight / 2));

    // The first tap selects the slot, the second opens the editor at its time.
    app.tapAt(finger);
    QTRY_VERIFY(calendar.calendar()->selectedSlot().width() > 0);
    // The first tap selects and must not open anything; the second, at the same point, finds the
    // slot already selected.
    QCOMPARE(app.navigator().views().last(), u"calendar/MainCalendar"_s);
    app.tapAt(finger);
    // Three pages deep: the welcome page, the calendar and the editor.
    QTRY_COMPARE(app.navigator().depth(), 3);
    auto *editor = qobject_cast<CaseHorairePageState *>(app.navigator().top()->state());
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->listClientInfo().isEmpty(), MainScreenApp::loadTimeout);

    // A client with an animal, picked by the home phone through its suggestion.
    const auto bookable = [](const ClientInfo &client) {
        return client.telMaison.value_or(QString()).size() == 10 &&
               !client.animaux.value_or(QString()).isEmpty();
    };
    // The calls to listClientInfo() must refer to one and the same list, because the iterators
    // they give are compared with each other.
    const auto wanted =
        std::find_if(editor->listClientInfo().cbegin(), editor->listClientInfo().cend(), bookable);
    QVERIFY(wanted != editor->listClientInfo().cend());
    const QString idClient = wanted->idClient.value_or(QString());
    QQuickItem *phone = nullptr;
    QTRY_VERIFY((phone = app.shown(u"telMaison"_s)));
    app.tap(
        QuickItems::find(phone, [](QQuickItem *item) { return item->objectName() == u"input"_s; }));
    for (const QChar digit : wanted->telMaison.value_or(QString()))
        QTest::keyClick(app.window, digit.toLatin1());
    QQuickItem *suggestion = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(MainScreenApp::settled(suggestion = app.shown(u"suggestion0"_s)),
                             MainScreenApp::loadTimeout);
    app.tap(suggestion);
    QTRY_COMPARE(editor->idClient(), idClient);
    // The animals depend on the chosen client, so their menu has nothing to offer until this list
    // is filled.
    QTRY_VERIFY_WITH_TIMEOUT(!editor->listNomAnimal().isEmpty(), MainScreenApp::loadTimeout);

    // Its first animal, then the first service offered for it, from their menus.
    for (const QString &menu : {u"animalMenu"_s, u"soinsMenu"_s}) {
        // Both menus name their first entry "entry0". The previous menu must have gone first, or
        // the lookup below could find its entry and tap the wrong menu.
        QTRY_VERIFY_WITH_TIMEOUT(!app.shown(u"entry0"_s), MainScreenApp::loadTimeout);
        app.tap(app.shown(menu));
        QQuickItem *first = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(MainScreenApp::settled(first = app.shown(u"entry0"_s)),
                                 MainScreenApp::loadTimeout);
        app.tap(first);
        // The services follow from the animal, so their list must be there before the next turn
        // opens the second menu.
        if (menu == u"animalMenu"_s)
            QTRY_VERIFY_WITH_TIMEOUT(!editor->listCodeSoins().isEmpty(),
                                     MainScreenApp::loadTimeout);
    }
    QTRY_COMPARE(editor->controllerNomAnimal(), editor->listNomAnimal().first());
    QTRY_COMPARE(editor->controllerSoins(), editor->listCodeSoins().first());
    const QString animal = editor->controllerNomAnimal();

    // The save: the toast, the main screen again, and the new entry drawn at the slot.
    QTRY_VERIFY_WITH_TIMEOUT(!app.shown(u"entry0"_s), MainScreenApp::loadTimeout);
    app.tap(app.shown(u"saveText"_s));
    QTRY_VERIFY_WITH_TIMEOUT(app.toasts.contains(u"sauvegardé"_s), MainScreenApp::loadTimeout);
    QCOMPARE(app.navigator().views(),
             (QStringList{u"start/WelcomePage"_s, u"calendar/MainCalendar"_s}));
    QCOMPARE(app.requestsTo(Endpoint::updateFicheRDV_V3).size(), 1);
    const auto booked = [&](const MainScreenApp::DrawnEntry &entry) {
        // Start time, client and animal identify the booking, and the rectangle must also cover
        // the point tapped earlier, which ties the drawn place to the slot chosen by hand.
        return entry.item.typeCase == appointmentKind && entry.item.from == slot &&
               entry.item.caseHoraire.idClient == idClient &&
               entry.item.caseHoraire.nomAnimal == animal && entry.rect.contains(finger);
    };
    QTRY_VERIFY_WITH_TIMEOUT(app.loaded() && std::ranges::any_of(app.drawnEntries(), booked),
                             MainScreenApp::loadTimeout);
}

void TestMainScreenGui::exportAndSettingsFromTheDrawer()
{
    MainScreenApp app(now);
    QVERIFY2(app.start(), qPrintable(app.failure()));

    // The export of every groomer's revenue over the last 30 days.
    QVERIFY(app.chooseInDrawer(CalendarFrame::ExportCsv));
    QTRY_COMPARE(app.navigator().views().last(), ExportPageState::view);
    auto *exporting = qobject_cast<ExportPageState *>(app.navigator().top()->state());
    QQuickItem *dateDebut = nullptr;
    QTRY_VERIFY((dateDebut = app.shown(u"dateDebutField"_s)));
    QCOMPARE(app.shown(u"groomerFieldText"_s)->property("text").toString(), u"Tous"_s);
    // The drawer stays open under the screen, not over it.
    QVERIFY(app.allShown(u"drawerEntry"_s).isEmpty());
    // The date field is tapped only when no popup is shown any more, so that the tap reaches it.
    QTRY_VERIFY_WITH_TIMEOUT(!app.popupShown(), MainScreenApp::loadTimeout);
    app.tap(dateDebut);
    QQuickItem *dayWheel = nullptr;
    QTRY_VERIFY((dayWheel = app.shown(u"dayWheel"_s)));
    // Thirty days before 15 May 2024 is 15 April 2024. The wheels count from zero, so the day goes
    // to index 14 and the month to index 3; the year is left as it stands.
    const QDate start = now.date().addDays(-30);
    dayWheel->setProperty("currentIndex", start.day() - 1);
    app.shown(u"monthWheel"_s)->setProperty("currentIndex", start.month() - 1);
    QQuickItem *confirm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(MainScreenApp::settled(confirm = app.shown(u"pickerConfirm"_s)),
                             MainScreenApp::loadTimeout);
    app.tap(confirm);
    QTRY_COMPARE(exporting->controllerDateDebut(), start.toString(Qt::ISODate));
    QTRY_VERIFY_WITH_TIMEOUT(!app.popupShown(), MainScreenApp::loadTimeout);

    app.tap(app.shown(u"exportIcon"_s));
    // The file is opened after the export has been asked for and written, so waiting for this call
    // makes the request and the file ready to read below.
    QTRY_COMPARE_WITH_TIMEOUT(app.fileOpener.calls().size(), 1, MainScreenApp::loadTimeout);
    const DevService::RecordedRequest asked = app.requestsTo(Endpoint::getStatsCaseHoraire).first();
    QCOMPARE(field(asked, u"dateDebut"_s), start.toString(Qt::ISODate));
    // The end date was not touched: it has to default to the current day.
    QCOMPARE(field(asked, u"dateFin"_s), now.date().toString(Qt::ISODate));
    // This is the id sent while the groomer field reads "Tous".
    QCOMPARE(field(asked, u"idToiletteur"_s), u"1000"_s);
    const QString path = app.documents.filePath(u"Revenu-Service.csv"_s);
    QCOMPARE(app.fileOpener.calls().first().arguments.toString(), path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QCOMPARE(lines.first(), u"TOILETTEUR;DATE;CLIENT;ANIMAL;SERVICE;PRIX;TVQ;TPS;MONTANT"_s);
    // More than three lines means at least two between the heading and the total. The total must
    // be the very last piece of the split, so a line break at the end of the file would fail the
    // next check by adding an empty one.
    QVERIFY2(lines.size() > 3, "the seeded salon has appointments in the last 30 days");
    QVERIFY(lines.last().startsWith(u";;;;TOTAL:;"_s));
    // Back on the main screen, the drawer is still open.
    app.tap(app.shown(u"backArrow"_s));
    QTRY_COMPARE(app.navigator().views().last(), u"calendar/MainCalendar"_s);
    QTRY_COMPARE(app.allShown(u"drawerEntry"_s).size(), CalendarFrame::drawerLabels().size());

    // The settings screen shows the salon's settings.
    QVERIFY(app.chooseInDrawer(CalendarFrame::Parametres));
    QTRY_COMPARE(app.navigator().views().last(), ParamAppPageState::view);
    QQuickItem *nomSalon = nullptr;
    QTRY_VERIFY((nomSalon = app.shown(u"controllerNomSalon"_s)));
    // The salon's name is waited for because the settings arrive after the screen opens; the
    // fields after it are then compared at once.
    QTRY_COMPARE_WITH_TIMEOUT(nomSalon->property("text").toString(), u"Toilettage Toutou Chic"_s,
                              MainScreenApp::loadTimeout);
    QCOMPARE(app.shown(u"controllerHreOuverture"_s)->property("text").toString(), u"08:00"_s);
    QCOMPARE(app.shown(u"controllerTauxTVQ"_s)->property("text").toString(), u"0.09975"_s);
    app.tap(app.shown(u"backArrow"_s));
    QTRY_COMPARE(app.navigator().views().last(), u"calendar/MainCalendar"_s);
    QVERIFY(!app.ui().dialog());
}

// The legend is the styled alert: square, a grey border, on a backdrop of black at 87 %, its
// title at 22 medium, "fermer" white at 20 on a button 40 high; a tap outside leaves it open.
void TestMainScreenGui::statusLegendFromTheDrawer()
{
    MainScreenApp app(now);
    QVERIFY2(app.start(WindowSizes::placed(QSize(427, 740))), qPrintable(app.failure()));
    QVERIFY(app.chooseInDrawer(CalendarFrame::Legende));
    QList<QQuickItem *> rows;
    QTRY_COMPARE((rows = app.allShown(u"legendRow"_s)).size(),
                 app.calendar->loading()->listStatutInfo().size());
    // Two empty lists would have passed the comparison above, so at least one status is required.
    QVERIFY(!rows.isEmpty());
    QQuickItem *close = QuickItems::visibleButton(app.window, u"fermer"_s);
    QVERIFY(close);
    QTRY_VERIFY_WITH_TIMEOUT(MainScreenApp::settled(close), MainScreenApp::loadTimeout);

    QQuickItem *alert = close;
    // Climbs from the button to the item Qt Quick Controls puts around a popup's content, whose
    // background is the alert's frame. The loop ends with null when the button is in no popup.
    while (alert && !alert->inherits("QQuickPopupItem"))
        alert = alert->parentItem();
    QVERIFY(alert);
    auto *frame = alert->property("background").value<QQuickItem *>();
    const QObject *border = frame->property("border").value<QObject *>();
    QCOMPARE(border->property("color").value<QColor>(), QColor(0x9e, 0x9e, 0x9e));
    QCOMPARE(border->property("width").toDouble(), 1.0);
    QCOMPARE(frame->property("radius").toDouble(), 0.0);
    // The title is found by its visible text, and the search stays inside the alert so that the
    // same word elsewhere in the window cannot match.
    QQuickItem *title = QuickItems::find(alert, [](QQuickItem *item) {
        return item->isVisible() && item->property("text").toString() == u"Légende"_s;
    });
    QVERIFY(title);
    const QFont titleFont = title->property("font").value<QFont>();
    QCOMPARE(titleFont.pixelSize(), 22);
    QCOMPARE(titleFont.weight(), QFont::Medium);
    QVERIFY(!app.shown(u"alertIcon"_s));
    QCOMPARE(close->height(), 40.0);
    QCOMPARE(close->property("font").value<QFont>().pixelSize(), 20);
    QCOMPARE(
        close->property("contentItem").value<QQuickItem *>()->property("color").value<QColor>(),
        QColor(Qt::white));
    const QSizeF windowSize = app.window->size();
    // The backdrop is recognised by its size, exactly the window's, and its colour: the alpha 0xDE
    // is 222, and 222 / 255 is about 0.87.
    QVERIFY(QuickItems::find(app.window->contentItem(), [&](QQuickItem *item) {
        return item->inherits("QQuickRectangle") && item->isVisible() &&
               item->size() == windowSize &&
               item->property("color").value<QColor>() == QColor::fromRgba(0xDE000000);
    }));
    // Offscreen pictures lack Material's shading: only a display server's are kept.
    if (QGuiApplication::platformName() != u"offscreen"_s)
        QVERIFY(Screenshots::saveStill(app.window, u"status-legend.png"_s));

    // Eight pixels in from the bottom right corner, on the backdrop beside the alert.
    app.tapAt(QPointF(windowSize.width() - 8, windowSize.height() - 8));
    QVERIFY(app.ui().dialog());
    // The dialog is still set right after the tap, but the button must also be found at rest with
    // all the rows shown, so that an alert on its way out does not pass.
    QTRY_VERIFY(MainScreenApp::settled(close));
    QCOMPARE(app.allShown(u"legendRow"_s).size(), rows.size());

    // Closing the legend leaves the drawer open, as choosing any entry does.
    app.tap(close);
    QTRY_VERIFY(!app.ui().dialog());
    // The dialog is cleared first and its rows may stay visible while it leaves, hence a second
    // wait before the drawer's entries are counted.
    QTRY_VERIFY_WITH_TIMEOUT(app.allShown(u"legendRow"_s).isEmpty(), MainScreenApp::loadTimeout);
    QCOMPARE(app.allShown(u"drawerEntry"_s).size(), CalendarFrame::drawerLabels().size());
}

// Qt Test finds the private slots through the class's meta-object. As the class is declared in a
// .cpp, the moc output has to be included here, or the program would not link.
QTEST_MAIN(TestMainScreenGui)
#include "tst_main_screen_gui.moc"
