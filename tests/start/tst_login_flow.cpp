/*
 * Drives the screens from start to calendar without a display: each test pushes a screen state on
 * a navigator, acts as the user would, and then checks the view stack, toast, dialog and recorded
 * calls. Most tests build a Salon, which must have its web answers scripted before the login is
 * sent. Preference replies and web answers arrive through the event loop, so a test waits for a
 * visible result before it compares. Where the expected result is that nothing happens, it first
 * lets pending events run. The last tests replace parts of that set-up: an unreachable address,
 * the real preferences plugin, and a login state that is never pushed.
 */
#include "recordingPlugin.h"
#include "testBackend.h"

#include <calendar/mainCalendar.h>
#include <core/preferences.h>
#include <net/endpoints.h>
#include <salonService.h>
#include <start/loginPage.h>
#include <start/welcomePage.h>

#include <QPointer>
#include <QTest>
#include <channelNames.h>
#include <plugins/devicePlugins.h>

using DevService::ScriptedAnswer;
// Needed for ScriptedAnswer to be a test data column and be read back with QFETCH. The macro has
// to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(ScriptedAnswer)

// The welcome and login screens' states against the stand-in web service on loopback, with
// the preferences channel answered by a recording plugin (or the real plugin where stated).
namespace {

// Compared in full, so a change to the app's wording, accents included, must be made here too.
const QString failureToast = QStringLiteral("Connexion impossible. Réessayez.");

// The default content type names UTF-8, which the row with an invalid byte relies on.
ScriptedAnswer answer(QByteArray body, QByteArray contentType = "text/plain; charset=utf-8")
{
    ScriptedAnswer scripted;
    scripted.body = std::move(body);
    scripted.contentType = std::move(contentType);
    return scripted;
}

// Keeps "no key" apart from "empty key": nullopt gives an invalid QVariant, an empty string gives
// a valid one that holds "".
QVariant storedValue(const std::optional<QString> &key)
{
    return key ? QVariant(*key) : QVariant();
}

// The salon's service, the app's services pointed at it, and a preferences store holding
// `storedKey` under "licenseKey".
struct Salon
{
    // Members are destroyed only after the destructor's body has run, in reverse order, so the
    // recording plugin and then the backend are still there while the last posted events are
    // delivered.
    TestBackend backend;
    RecordingPlugin preferences{Channels::preferences};

    // Pass nullopt for a first start. An empty string is a stored key like any other.
    explicit Salon(std::optional<QString> storedKey = std::nullopt)
    {
        // The main screen that an accepted login opens starts quietly: one groomer, no entries.
        backend.server.script(Endpoint::getToiletteurBySession, answer("1~3;~Marie Roy;"));
        for (const QString &records :
             {Endpoint::getParam_V1, Endpoint::getStatut, Endpoint::getCaseHoraireByToiletteurV4})
            backend.server.script(records, answer("[]"));
        // The key is captured by value because the handler is used long after the constructor
        // returns. A getString gets the same value whichever key it asks for, and other methods
        // succeed without changing it: a write is recorded, but later reads do not see it.
        preferences.answerWith([storedKey](const QString &method, const QVariant &) {
            return method == QLatin1String("getString")
                       ? ChannelResult::success(storedValue(storedKey))
                       : ChannelResult::success(true);
        });
    }

    // Writes a screen made on its way out still reach this store, not the next test's.
    ~Salon() { QCoreApplication::sendPostedEvents(); }

    [[nodiscard]] AppContext &context() { return *backend.context; }
    [[nodiscard]] Navigator &navigator() { return *context().ui().navigator(); }
    [[nodiscard]] QStringList views() { return navigator().views(); }
    // Gives null both for an empty stack and for a top screen of another type, so a null check on
    // the result also checks which screen is showing.
    template <class State> [[nodiscard]] State *top()
    {
        return navigator().top() ? qobject_cast<State *>(navigator().top()->state()) : nullptr;
    }
    // Whatever is not a getString counts as a write. The method name joins the arguments: a
    // setString of "KEY-123" under "licenseKey" becomes a map with key, value and method.
    [[nodiscard]] QList<QVariantMap> writes() const
    {
        QList<QVariantMap> found;
        for (const RecordingPlugin::Call &call : preferences.calls()) {
            if (call.method == QLatin1String("getString"))
                continue;
            QVariantMap write = call.arguments.toMap();
            write.insert(QStringLiteral("method"), call.method);
            found.append(write);
        }
        return found;
    }

    // Starts the application's road: the welcome screen, which finds no key and opens the
    // login screen above it.
    LoginPageState *openLoginFromWelcome()
    {
        // Two waits in order: for the second view, then for the login screen's own preferences.
        // Either one running out of its 10 seconds gives nullptr, which callers must check; the
        // QTRY macros cannot be used here because they leave with a bare return.
        navigator().push(WelcomePageState::view, new WelcomePageState(context()));
        if (!TestWaits::waitFor([&] { return views().size() == 2; }, 10000))
            return nullptr;
        auto *login = top<LoginPageState>();
        return login && TestWaits::waitFor([login] { return login->prefs(); }, 10000) ? login
                                                                                      : nullptr;
    }
};

// Lets the answers already queued on the channels arrive.
void settle()
{
    // processEvents handles what is pending and returns without waiting, and handling one reply
    // may post the next, hence several rounds. This does not wait for the network: use it after a
    // timed wait, not instead of one.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

// What the user does on the login screen: type both fields, then tap "Connexion".
void typeAndConnect(LoginPageState &login, const QString &courriel, const QString &motDePasse)
{
    // Returns as soon as the request is under way; the caller waits for the outcome. Both fields
    // must be set first, since the request is made from them.
    login.setControllerCourriel(courriel);
    login.setControllerMotDePasse(motDePasse);
    login.getData_validateLicenseKey();
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not a
// test: it fills the table for the slot of the same name without the suffix, which then runs once
// per row, so the two names must change together.
class TestLoginFlow : public QObject
{
    Q_OBJECT

private slots:
    void welcomeScreenFollowsTheStoredKey_data();
    void welcomeScreenFollowsTheStoredKey();
    void welcomeScreenStaysWhenTheStoreCannotBeOpened();
    void loginScreenWithAStoredKey_data();
    void loginScreenWithAStoredKey();
    void requestCarriesTheFieldsAsTyped_data();
    void requestCarriesTheFieldsAsTyped();
    void refusedLoginShowsTheAlertAndStoresNothing_data();
    void refusedLoginShowsTheAlertAndStoresNothing();
    void acceptedLoginStoresFieldFiveAndOpensTheMainScreen_data();
    void acceptedLoginStoresFieldFiveAndOpensTheMainScreen();
    void demoLoginOfTheSeededSalonReachesTheMainScreen();
    void mainScreenOpensWithoutWaitingForTheKeyWrite();
    void failedLoginLeavesTheScreenUsable_data();
    void failedLoginLeavesTheScreenUsable();
    void unreachableServiceLeavesTheScreenUsable();
    void keyStoredByLoginSendsTheNextStartToTheCalendar();
    void loginNoLongerOnTheStackOpensNothing();
};

void TestLoginFlow::welcomeScreenFollowsTheStoredKey_data()
{
    // The stored key travels as a QVariant so that a row can say "nothing stored". With a key the
    // calendar shell replaces the welcome screen; without one the login screen is stacked above
    // it.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("expectedViews");
    QTest::newRow("first start") << QVariant()
                                 << QStringList{"start/WelcomePage", "start/LoginPage"};
    QTest::newRow("key stored") << QVariant(QStringLiteral("K-42"))
                                << QStringList{"calendar/CalendarShell"};
    // QStringLiteral("") is empty but not null, which keeps this row distinct from the first
    // start.
    QTest::newRow("empty key counts as stored")
        << QVariant(QStringLiteral("")) << QStringList{"calendar/CalendarShell"};
}

void TestLoginFlow::welcomeScreenFollowsTheStoredKey()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, expectedViews);
    Salon salon(stored.isNull() ? std::nullopt : std::optional<QString>(stored.toString()));
    salon.navigator().push(WelcomePageState::view, new WelcomePageState(salon.context()),
                           QStringLiteral("fr_CA"));
    // The key is read asynchronously, so straight after the push the welcome screen must still be
    // alone.
    QCOMPARE(salon.views(), QStringList{"start/WelcomePage"});
    QTRY_COMPARE_WITH_TIMEOUT(salon.views(), expectedViews, 10000);

    if (stored.isNull()) {
        auto *login = salon.top<LoginPageState>();
        QVERIFY(login);
        QCOMPARE(login->title(), QStringLiteral("Kavirel"));
        QVERIFY(login->skipIfLoggedIn());
        QCOMPARE(salon.navigator().top()->locale(), QStringLiteral("fr_CA"));
        // The login screen opens the preferences for itself. With nothing stored it must stay
        // where it is, even though skipIfLoggedIn is set.
        QTRY_VERIFY(login->prefs());
        QCOMPARE(salon.views(), expectedViews);
    } else {
        auto *calendar = salon.top<MainCalendarState>();
        QVERIFY(calendar);
        QCOMPARE(calendar->licenseKey(), stored.toString());
        // QString's comparison treats null and empty as equal, so the line above cannot tell them
        // apart for the empty key; this one does.
        QVERIFY(!calendar->licenseKey().isNull());
        // The calendar shell names no locale of its own, but all it shows is the main screen,
        // whose own shell is French: the page is shown in French.
        QCOMPARE(salon.navigator().top()->locale(), QStringLiteral("fr_CA"));
    }
    // Up to this point the start has only read, and only under "licenseKey": a write or another
    // key in the record fails the test.
    for (const RecordingPlugin::Call &call : salon.preferences.calls()) {
        QCOMPARE(call.method, QStringLiteral("getString"));
        QCOMPARE(call.arguments.toMap().value("key").toString(), QStringLiteral("licenseKey"));
    }
}

void TestLoginFlow::welcomeScreenStaysWhenTheStoreCannotBeOpened()
{
    Salon salon;
    // Replaces the answers set by Salon's constructor, and must do so before the screen is pushed
    // and asks for the store.
    salon.preferences.answerWith([](const QString &, const QVariant &) {
        return ChannelResult::failure(QStringLiteral("store unavailable"));
    });
    auto *welcome = new WelcomePageState(salon.context());
    salon.navigator().push(WelcomePageState::view, welcome);
    // First wait until the store has been asked, then let the failure come back. Checking the
    // stack earlier would pass without the failure having reached the screen.
    QTRY_COMPARE(salon.preferences.calls().size(), 1);
    settle();
    QCOMPARE(salon.views(), QStringList{"start/WelcomePage"});
    QVERIFY(!welcome->prefs());
}

void TestLoginFlow::loginScreenWithAStoredKey_data()
{
    QTest::addColumn<bool>("skipIfLoggedIn");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("expectedViews");
    QTest::newRow("opened by the welcome screen, key stored")
        << true << QVariant(QStringLiteral("K-7")) << QStringList{"calendar/CalendarShell"};
    QTest::newRow("opened by the welcome screen, empty key stored")
        << true << QVariant(QStringLiteral("")) << QStringList{"calendar/CalendarShell"};
    QTest::newRow("opened by the welcome screen, nothing stored")
        << true << QVariant() << QStringList{"start/LoginPage"};
    // Same key as the first row; only the flag differs. With skipIfLoggedIn false the login screen
    // stays open, so that the user can enter other credentials.
    QTest::newRow("opened after a refused key, key still stored")
        << false << QVariant(QStringLiteral("K-7")) << QStringList{"start/LoginPage"};
}

void TestLoginFlow::loginScreenWithAStoredKey()
{
    QFETCH(bool, skipIfLoggedIn);
    QFETCH(QVariant, stored);
    QFETCH(QStringList, expectedViews);
    Salon salon(stored.isNull() ? std::nullopt : std::optional<QString>(stored.toString()));
    // The state may be destroyed when the calendar takes its place. QPointer then turns null, and
    // the wait below accepts either outcome: state gone, or preferences open.
    const QPointer<LoginPageState> login =
        new LoginPageState(salon.context(), QStringLiteral("Kavirel"), skipIfLoggedIn);
    salon.navigator().push(LoginPageState::view, login);
    QTRY_VERIFY(!login || login->prefs());
    settle();
    QCOMPARE(salon.views(), expectedViews);
    if (expectedViews.constFirst() == QLatin1String("calendar/CalendarShell")) {
        QCOMPARE(salon.top<MainCalendarState>()->licenseKey(), stored.toString());
    } else {
        QVERIFY(login);
        // A screen that stays still knows the stored key: "K-7" in the refused-key row, nullopt
        // when nothing is stored.
        QCOMPARE(login->licenseKey(),
                 stored.isNull() ? std::nullopt : std::optional<QString>(stored.toString()));
    }
}

void TestLoginFlow::requestCarriesTheFieldsAsTyped_data()
{
    QTest::addColumn<QString>("courriel");
    QTest::addColumn<QString>("motDePasse");
    QTest::newRow("plain") << QStringLiteral("marie@salon.ca") << QStringLiteral("secret");
    QTest::newRow("blanks kept") << QStringLiteral("  marie@salon.ca ")
                                 << QStringLiteral(" mot de passe ");
    QTest::newRow("empty fields") << QString() << QString();
    // In a form body & and = separate fields, + stands for a blank and % starts an escape. Left
    // unescaped, this password would be cut at "p" and the address would lose its plus sign.
    QTest::newRow("symbols and accents")
        << QStringLiteral("élise+test@salon.ca") << QStringLiteral("p&ss=wörd~1;%+");
}

void TestLoginFlow::requestCarriesTheFieldsAsTyped()
{
    QFETCH(QString, courriel);
    QFETCH(QString, motDePasse);
    Salon salon;
    // A refusal keeps the main screen from opening and sending requests of its own, so the count
    // below stays at one.
    salon.backend.server.script(Endpoint::validateLicenseKeyAndOptions, answer("error"));
    LoginPageState *login = salon.openLoginFromWelcome();
    QVERIFY(login);
    typeAndConnect(*login, courriel, motDePasse);
    // The exact count also shows that the welcome and login screens sent nothing before the tap.
    QTRY_COMPARE_WITH_TIMEOUT(salon.backend.server.requests().size(), 1, 10000);
    const DevService::RecordedRequest &request = salon.backend.server.requests().first();
    QCOMPARE(request.endpoint, QStringLiteral("validateLicenseKeyAndOptions.php"));
    // The license field is sent too, but empty, since no key is known yet. Username and password
    // must come back from the form decoding unchanged, blanks included.
    const DevService::FormFields expected{{QStringLiteral("license"), QString()},
                                          {QStringLiteral("username"), courriel},
                                          {QStringLiteral("password"), motDePasse}};
    QCOMPARE(request.fields, expected);
}

void TestLoginFlow::refusedLoginShowsTheAlertAndStoresNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("error alone") << QByteArray("error");
    // Splits into seven fields with "KEY" at index 5, enough for an accepted login, yet the word
    // "error" anywhere in the answer decides.
    QTest::newRow("error among accepted fields") << QByteArray("valide~1~sms~3~admin~KEY~error");
    QTest::newRow("error inside a sentence") << QByteArray("login error: mot de passe invalide");
}

void TestLoginFlow::refusedLoginShowsTheAlertAndStoresNothing()
{
    QFETCH(QByteArray, body);
    Salon salon;
    salon.backend.server.script(Endpoint::validateLicenseKeyAndOptions, answer(body));
    LoginPageState *login = salon.openLoginFromWelcome();
    QVERIFY(login);
    typeAndConnect(*login, QStringLiteral("marie@salon.ca"), QStringLiteral("mauvais"));
    // Loading starts within the tap itself, before the event loop has turned.
    QVERIFY(login->isLoading());
    UiServices &ui = salon.context().ui();
    QTRY_VERIFY_WITH_TIMEOUT(ui.dialog(), 10000);

    DialogRequest *alert = ui.dialog();
    QCOMPARE(alert->kind(), DialogRequest::Kind::SimpleAlert);
    QCOMPARE(alert->title(), QString());
    QCOMPARE(alert->message(), QStringLiteral("ÉCHEC D'AUTHENTIFICATION"));
    QCOMPARE(alert->buttons(), QStringList{"Fermer"});
    // By the time the alert shows, loading has ended and the typed fields are intact, so the user
    // can correct the password and try again.
    QVERIFY(!login->isLoading());
    QCOMPARE(login->controllerCourriel(), QStringLiteral("marie@salon.ca"));
    QCOMPARE(login->controllerMotDePasse(), QStringLiteral("mauvais"));
    QCOMPARE(salon.views(), (QStringList{"start/WelcomePage", "start/LoginPage"}));
    QVERIFY(salon.writes().isEmpty());

    // Index 0 is "Fermer", the only button. Closing the alert must leave the stack as it was.
    alert->choose(0);
    QCOMPARE(ui.openDialogCount(), 0);
    QCOMPARE(salon.views(), (QStringList{"start/WelcomePage", "start/LoginPage"}));
}

void TestLoginFlow::acceptedLoginStoresFieldFiveAndOpensTheMainScreen_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expectedKey");
    // Fields are split at ~ and counted from 0: valide, 1, sms, 3, admin, then KEY-123 at index 5.
    QTest::newRow("six fields") << QByteArray("valide~1~sms~3~admin~KEY-123")
                                << QStringLiteral("KEY-123");
    QTest::newRow("blanks around the key kept")
        << QByteArray("valide~1~sms~3~admin~  KEY 9 \n") << QStringLiteral("  KEY 9 \n");
    // Eight fields: index 5 is still KEY, and "extra" and "more" are ignored.
    QTest::newRow("fields after the key")
        << QByteArray("v~1~s~3~a~KEY~extra~more") << QStringLiteral("KEY");
    // The final ~ makes a sixth, empty field, so the login is accepted with an empty key. Without
    // that ~ there would be five fields and the login would fail.
    QTest::newRow("empty key") << QByteArray("v~1~s~3~a~") << QStringLiteral("");
    // The search for "error" is case-sensitive, so this is an ordinary answer whose index 5 is K5.
    QTest::newRow("upper-case ERROR is no refusal")
        << QByteArray("ERROR~1~2~3~4~K5") << QStringLiteral("K5");
}

void TestLoginFlow::acceptedLoginStoresFieldFiveAndOpensTheMainScreen()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expectedKey);
    Salon salon;
    salon.backend.server.script(Endpoint::validateLicenseKeyAndOptions, answer(body));
    LoginPageState *login = salon.openLoginFromWelcome();
    QVERIFY(login);
    typeAndConnect(*login, QStringLiteral("marie@salon.ca"), QStringLiteral("secret"));
    // The main screen takes the login screen's place and the welcome screen stays beneath, unlike
    // a start with a stored key, which leaves only the calendar shell.
    QTRY_COMPARE_WITH_TIMEOUT(salon.views(),
                              (QStringList{"start/WelcomePage", "calendar/MainCalendar"}), 10000);

    // Pushed directly, without the calendar shell, in the salon's locale.
    auto *calendar = salon.top<MainCalendarState>();
    QVERIFY(calendar);
    QCOMPARE(calendar->licenseKey(), expectedKey);
    QCOMPARE(salon.navigator().top()->locale(), QStringLiteral("fr_CA"));
    QCOMPARE(salon.context().ui().openDialogCount(), 0);
    QCOMPARE(salon.context().ui().toast(), QString());
    // The main screen then writes its groomer choice: the key is the login's one write.
    QTRY_VERIFY(!salon.writes().isEmpty());
    // Take the first write, not the last: the main screen's own writes come after it.
    const QVariantMap write = salon.writes().first();
    QCOMPARE(write.value("method").toString(), QStringLiteral("setString"));
    QCOMPARE(write.value("key").toString(), QStringLiteral("licenseKey"));
    QCOMPARE(write.value("value").toString(), expectedKey);
}

void TestLoginFlow::demoLoginOfTheSeededSalonReachesTheMainScreen()
{
    // Declared before the Salon, so it outlives the server that is handed its address.
    DevService::SalonService service(QStringLiteral(":memory:"), QDate::currentDate());
    QVERIFY(service.seed());
    Salon salon;
    salon.backend.server.setSalon(&service);
    LoginPageState *login = salon.openLoginFromWelcome();
    QVERIFY(login);
    typeAndConnect(*login, service.demoEmail(), service.demoPassword());
    QTRY_COMPARE_WITH_TIMEOUT(salon.views(),
                              (QStringList{"start/WelcomePage", "calendar/MainCalendar"}), 10000);
    // The key is made by the service, so the test cannot name it in advance; it checks that it is
    // not empty and then uses it.
    const QString key = salon.top<MainCalendarState>()->licenseKey();
    QVERIFY(!key.isEmpty());

    // The key the service issued opens its data.
    const auto statuts = service.answer(Endpoint::getStatut, {{QStringLiteral("license"), key}});
    QVERIFY(!statuts.body.contains("error"));
}

void TestLoginFlow::mainScreenOpensWithoutWaitingForTheKeyWrite()
{
    Salon salon;
    salon.backend.server.script(Endpoint::validateLicenseKeyAndOptions,
                                answer("valide~1~sms~3~admin~K-LENT"));
    LoginPageState *login = salon.openLoginFromWelcome();
    QVERIFY(login);
    // From here on the store takes every call and never answers.
    QStringList pending;
    // Installed only after the login screen is open, because opening it needs answered reads. The
    // handler notes the method and drops the reply.
    MessageChannel::setHandler(Channels::preferences,
                               [&](const QString &method, const QVariant &, const ChannelReply &) {
                                   pending.append(method);
                               });
    // The fields stay empty: the scripted answer does not depend on them.
    login->getData_validateLicenseKey();
    QTRY_COMPARE_WITH_TIMEOUT(salon.views(),
                              (QStringList{"start/WelcomePage", "calendar/MainCalendar"}), 10000);
    // The write reaches the store on a later turn of the event loop than the main screen's
    // opening, and is never answered; the main screen's own reads may follow it.
    QTRY_VERIFY(!pending.isEmpty());
    QCOMPARE(pending.first(), QStringLiteral("setString"));
    QCOMPARE(salon.views(), (QStringList{"start/WelcomePage", "calendar/MainCalendar"}));
}

void TestLoginFlow::failedLoginLeavesTheScreenUsable_data()
{
    QTest::addColumn<ScriptedAnswer>("failure");
    // How long a request may stay silent; 0 keeps the app's minute.
    QTest::addColumn<int>("silenceMs");
    // The last index is 4, so there is no key to take.
    QTest::newRow("five fields") << answer("valide~1~sms~3~admin") << 0;
    QTest::newRow("empty answer") << answer("") << 0;
    // Has six fields, but a lone E9 byte is not valid UTF-8, so the answer must fail as a whole
    // instead of storing a damaged key.
    QTest::newRow("answer not valid in its charset") << answer("valide~1~sms~3~admin~caf\xe9") << 0;
    ScriptedAnswer dropped = answer(QByteArray(4000, 'x'));
    dropped.dropConnection = true;
    QTest::newRow("connection dropped") << dropped << 0;
    // The body would be a good login if it arrived. It is held for 30 s, longer than the test's 10
    // s wait, so only the 300 ms silence limit can end the loading in time.
    ScriptedAnswer silent = answer("valide~1~sms~3~admin~K-1");
    silent.delayMs = 30000;
    QTest::newRow("service silent past the time-out") << silent << 300;
}

void TestLoginFlow::failedLoginLeavesTheScreenUsable()
{
    QFETCH(ScriptedAnswer, failure);
    QFETCH(int, silenceMs);
    Salon salon;
    // Must be set before the tap, so that the login request runs under the short limit.
    if (silenceMs > 0)
        salon.context().webService().setSilenceTimeout(std::chrono::milliseconds(silenceMs));
    salon.backend.server.script(Endpoint::validateLicenseKeyAndOptions, failure);
    LoginPageState *login = salon.openLoginFromWelcome();
    QVERIFY(login);
    typeAndConnect(*login, QStringLiteral("marie@salon.ca"), QStringLiteral("secret"));
    QVERIFY(login->isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!login->isLoading(), 10000);

    // A technical failure gives a toast and no dialog; the alert is kept for a refusal by the
    // service.
    QCOMPARE(salon.context().ui().toast(), failureToast);
    QCOMPARE(salon.context().ui().openDialogCount(), 0);
    QCOMPARE(salon.views(), (QStringList{"start/WelcomePage", "start/LoginPage"}));
    QCOMPARE(login->controllerCourriel(), QStringLiteral("marie@salon.ca"));
    QCOMPARE(login->controllerMotDePasse(), QStringLiteral("secret"));
    QVERIFY(salon.writes().isEmpty());

    // The user taps again once the service answers properly.
    salon.backend.server.script(Endpoint::validateLicenseKeyAndOptions,
                                answer("valide~1~sms~3~admin~K-2"));
    // The fields are not typed again: the second tap uses what the screen kept.
    login->getData_validateLicenseKey();
    QTRY_COMPARE_WITH_TIMEOUT(salon.views(),
                              (QStringList{"start/WelcomePage", "calendar/MainCalendar"}), 10000);
}

void TestLoginFlow::unreachableServiceLeavesTheScreenUsable()
{
    // Salon is not used because its backend always has a reachable server. The plugin is declared
    // before the context and so outlives it.
    RecordingPlugin preferences(Channels::preferences);
    // A successful null means that nothing is stored, so the login screen stays despite its skip
    // flag.
    preferences.answerWith(
        [](const QString &, const QVariant &) { return ChannelResult::success(QVariant()); });
    AppSettings settings;
    settings.serviceBaseAddress = unreachableServiceAddress();
    AppContext context(settings);
    auto *login = new LoginPageState(context, QStringLiteral("Kavirel"), true);
    context.ui().navigator()->push(LoginPageState::view, login);
    login->setControllerCourriel(QStringLiteral("marie@salon.ca"));
    // The second round shows that a failure leaves the button working: loading must start again
    // and end again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        login->getData_validateLicenseKey();
        QVERIFY(login->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!login->isLoading(), 10000);
        QCOMPARE(context.ui().toast(), failureToast);
    }
    QCOMPARE(context.ui().navigator()->views(), QStringList{"start/LoginPage"});
    QCOMPARE(login->controllerCourriel(), QStringLiteral("marie@salon.ca"));
}

void TestLoginFlow::keyStoredByLoginSendsTheNextStartToTheCalendar()
{
    // The real plugin, kept off any session bus so that it never reaches the user's own
    // secret store: the key lives in memory for this run.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // A D-Bus client without an address may still find a session bus through the X display, so
    // this goes too. Both must be cleared before the plugin is registered and used.
    qunsetenv("DISPLAY");
    PluginRegistrar registrar(QStringLiteral("PreferencesPlugin"));
    PreferencesPlugin::registerWithRegistrar(&registrar);

    TestBackend backend;
    // The blanks around the key are deliberate: they must survive the real store as well, as the
    // last comparison checks.
    backend.server.script(Endpoint::validateLicenseKeyAndOptions,
                          answer("valide~1~sms~3~admin~ CLE-REELLE "));
    Navigator &navigator = *backend.context->ui().navigator();
    navigator.push(WelcomePageState::view, new WelcomePageState(*backend.context));
    QTRY_COMPARE_WITH_TIMEOUT(navigator.views(),
                              (QStringList{"start/WelcomePage", "start/LoginPage"}), 10000);
    qobject_cast<LoginPageState *>(navigator.top()->state())->getData_validateLicenseKey();
    QTRY_COMPARE_WITH_TIMEOUT(navigator.views(),
                              (QStringList{"start/WelcomePage", "calendar/MainCalendar"}), 10000);

    // A second, separate app context stands for the next start. It shares only the preferences
    // channel with the first, so the key can reach it only through the plugin.
    TestBackend nextStart;
    Navigator &nextNavigator = *nextStart.context->ui().navigator();
    nextNavigator.push(WelcomePageState::view, new WelcomePageState(*nextStart.context));
    QTRY_COMPARE_WITH_TIMEOUT(nextNavigator.views(), QStringList{"calendar/CalendarShell"}, 10000);
    QCOMPARE(qobject_cast<MainCalendarState *>(nextNavigator.top()->state())->licenseKey(),
             QStringLiteral(" CLE-REELLE "));

    bool removed = false;
    // Clears the key so that it does not outlast this test. The wait is needed because the
    // callback writes to a local variable.
    Preferences::remove(Preferences::licenseKey, &navigator, [&](bool ok) { removed = ok; });
    QTRY_VERIFY(removed);
    MessageChannel::setHandler(Channels::preferences, {});
}

void TestLoginFlow::loginNoLongerOnTheStackOpensNothing()
{
    // A login screen that has already left the stack, its state still alive when the service
    // answers: neither the calendar shell nor the main screen may appear in its stead.
    Salon salon(QStringLiteral("CLE-STOCKEE"));
    salon.backend.server.script(Endpoint::validateLicenseKeyAndOptions,
                                answer("valide~1~sms~3~admin~KEY-1"));
    // A plain QObject serves as the state, so this entry only fills the stack and never reads the
    // key or opens a screen.
    salon.navigator().push(WelcomePageState::view, new QObject);
    // Never pushed. With a key stored and the skip flag set, it would be replaced by the calendar
    // shell if it were on the stack.
    LoginPageState login(salon.context(), QStringLiteral("Kavirel"), true);
    QTRY_VERIFY(login.prefs());
    settle();
    QCOMPARE(salon.views(), QStringList{"start/WelcomePage"});
    typeAndConnect(login, QStringLiteral("marie@salon.ca"), QStringLiteral("secret"));
    // Loading ends when the accepted answer has been handled. The rounds that follow give a late
    // push the chance to show before the stack is compared.
    QTRY_VERIFY_WITH_TIMEOUT(!login.isLoading(), 10000);
    settle();
    QCOMPARE(salon.views(), QStringList{"start/WelcomePage"});
}

QTEST_GUILESS_MAIN(TestLoginFlow)
#include "tst_login_flow.moc"
