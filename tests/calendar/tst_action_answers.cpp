/*
 * Each data row clicks one menu action, status or reminder, against one scripted answer and checks
 * the two traces an answer can leave: a second calendar request or a toast. Each row starts from a
 * fresh rig that openCalendar brings to a finished first load, so one calendar request is the
 * baseline for later counts. The answer is scripted, on the endpoint endpointOf gives, and the
 * toast recorder created only after that load, so neither mixes with the loading.
 */
#include "mainCalendarTesting.h"
#include "shownToasts.h"

using namespace Qt::StringLiterals;
using namespace MainCalendarTesting;

// The calendar's status and reminder requests count as done on any 2xx answer without "error",
// an empty one too, and reload the calendar; an error page, a captive portal's page or a cut
// connection reloads nothing and is said in the login's words. (What an SMS request's answer
// shows is tested with the messages.)
namespace {

enum class Action { Status, Reminder };

ScriptedAnswer page(int status, QByteArray body, QByteArray contentType = "text/html")
{
    // The content type defaults to HTML because most scripted failures are web pages; the
    // plain-text rows pass their own.
    ScriptedAnswer scripted = answer(std::move(body));
    scripted.status = status;
    scripted.contentType = std::move(contentType);
    return scripted;
}

QString endpointOf(Action action)
{
    switch (action) {
    case Action::Status:
        return Endpoint::updateCaseStatut;
    case Action::Reminder:
        // Reminder leaves the switch for the return below it, which also gives the function a
        // value on every path.
        break;
    }
    return Endpoint::updateAnimalRappel;
}

} // namespace

// Lets addColumn and QFETCH carry an Action. The macro specialises a Qt template, so it must stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class TestActionAnswers : public QObject
{
    Q_OBJECT

private slots:
    void statusAndReminderAnswers_data();
    void statusAndReminderAnswers();

private:
    // The main screen with the salon's settings, after its first load.
    static MainCalendarState *openCalendar(CalendarRig &rig);
};

MainCalendarState *TestActionAnswers::openCalendar(CalendarRig &rig)
{
    rig.script(Endpoint::getParam_V1,
               R"([{"nomSalon":"Salon Kavirel","msgConfirmation":"vNomAnimal: vRDV"}])");
    auto *calendar = new MainCalendarState(*rig.backend.context, openingKey);
    rig.navigator().push(MainCalendarState::view, calendar, u"fr_CA"_s);
    // The request count alone would be met while the answer is still on its way, so the end of
    // loading and the settings are awaited too. A timeout gives nullptr, which the caller must
    // check.
    const bool settled = TestWaits::waitFor([&] {
        return rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4) == 1 &&
               !calendar->loading()->isLoading() && calendar->loading()->paramApp();
    });
    return settled ? calendar : nullptr;
}

void TestActionAnswers::statusAndReminderAnswers_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<ScriptedAnswer>("scripted");
    QTest::addColumn<QString>("toast"); // empty: none, and the calendar reloads
    const QString failed = UiServices::connectionFailedToast;
    const QByteArray portal = "<html><body>Connectez-vous au Wi-Fi du café</body></html>";
    const QList<std::tuple<const char *, ScriptedAnswer, QString>> answers{
        {"empty 200", page(200, "", "text/plain; charset=utf-8"), QString()},
        {"200 without error", page(200, "ok", "text/plain; charset=utf-8"), QString()},
        {"200 holding error", page(200, "error: statut inconnu", "text/plain"),
         u"error: statut inconnu"_s},
        {"500 that says succes", page(500, "succes", "text/plain"), failed},
        {"502 page", page(502, "<html><body>Bad Gateway</body></html>"), failed},
        {"captive portal's redirect", page(302, portal), failed},
        {"captive portal's 511", page(511, portal), failed},
        {"connection cut", droppedConnection(), failed},
    };
    // The eight answers give sixteen rows, since both actions must treat an answer alike. The 500
    // whose body says "succes" shows that the status outweighs the text.
    for (const auto &[name, scripted, toast] : answers) {
        QTest::addRow("status, %s", name) << Action::Status << scripted << toast;
        QTest::addRow("reminder, %s", name) << Action::Reminder << scripted << toast;
    }
}

void TestActionAnswers::statusAndReminderAnswers()
{
    QFETCH(Action, action);
    QFETCH(ScriptedAnswer, scripted);
    QFETCH(QString, toast);
    CalendarRig rig;
    MainCalendarState *calendar = openCalendar(rig);
    QVERIFY(calendar);
    const ShownToasts toasts(rig.ui());
    const CaseHoraire record = entry(action == Action::Reminder ? u"-98"_s : u"1"_s, u"417"_s);
    calendar->setMenuIdCaseHoraire(record.idCaseHoraire);
    calendar->setMenuCaseHoraire(record);
    rig.backend.server.script(endpointOf(action), scripted);

    calendar->onClickMenuCaseHoraire(
        entryAction(action == Action::Reminder ? u"Annuler\nRappel"_s : u"Confirmer"_s));

    // Success is silent: the count goes from 1 to 2 and no toast appears.
    if (toast.isEmpty()) {
        QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
        QVERIFY(toasts.list().isEmpty());
        return;
    }
    // The toast shows that the answer has been handled. Only then are posted requests flushed, so
    // that a wrongly sent reload would be counted, and the toasts are compared again to catch a
    // second one.
    QTRY_COMPARE(toasts.list(), QStringList{toast});
    QVERIFY(rig.backend.requestsPostedSoFarArrived());
    QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 1);
    QCOMPARE(toasts.list(), QStringList{toast});
}

QTEST_MAIN(TestActionAnswers)
#include "tst_action_answers.moc"
