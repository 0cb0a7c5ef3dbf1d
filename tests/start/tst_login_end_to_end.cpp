#include "quickItems.h"
#include "screenshots.h"
#include "testBackend.h"

#include <calendar/mainCalendar.h>
#include <calendarApp.h>
#include <net/endpoints.h>
#include <start/loginPage.h>
#include <ui/uiServices.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <channelNames.h>
#include <messageChannel.h>

using DevService::ScriptedAnswer;

// The real views offscreen, from the welcome picture through the login screen to the main
// screen, against the stand-in web service; each screen is saved as a picture.
namespace {

// A preferences store that holds back its first answers until the test has seen the welcome
// screen, and remembers what it was asked to store.
class GatedPreferences
{
public:
    GatedPreferences()
    {
        MessageChannel::setHandler(
            Channels::preferences,
            [this](const QString &method, const QVariant &arguments, const ChannelReply &reply) {
                if (method != QLatin1String("getString")) {
                    m_writes.append(arguments.toMap());
                    reply(ChannelResult::success(true));
                } else if (m_open) {
                    reply(ChannelResult::success(QVariant()));
                } else {
                    m_held.append(reply);
                }
            });
    }
    ~GatedPreferences() { MessageChannel::setHandler(Channels::preferences, {}); }
    GatedPreferences(const GatedPreferences &) = delete;
    GatedPreferences &operator=(const GatedPreferences &) = delete;

    void open()
    {
        m_open = true;
        for (const ChannelReply &reply : std::exchange(m_held, {}))
            reply(ChannelResult::success(QVariant()));
    }
    [[nodiscard]] const QList<QVariantMap> &writes() const { return m_writes; }

private:
    bool m_open = false;
    QList<ChannelReply> m_held;
    QList<QVariantMap> m_writes;
};

using TestAnswers::answer;

QQuickItem *findItem(QQuickWindow *window, const std::function<bool(QQuickItem *)> &matches)
{
    return QuickItems::find(window->contentItem(), matches);
}

bool showsText(QQuickWindow *window, const QString &text)
{
    return findItem(window, [&](QQuickItem *item) {
               return item->isVisible() && item->property("text").toString() == text;
           }) != nullptr;
}

// Popups live in the window's overlay, which hides once the last one has finished closing.
bool popupShown(QQuickWindow *window)
{
    return findItem(window, [](QQuickItem *item) {
               return item->inherits("QQuickOverlay") && item->isVisible();
           }) != nullptr;
}

using QuickItems::tap;
using QuickItems::visibleButton;

bool isRose(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) > 80;
}

} // namespace

class TestLoginEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fromTheWelcomePictureToTheMainScreen();
};

void TestLoginEndToEnd::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestLoginEndToEnd::fromTheWelcomePictureToTheMainScreen()
{
    TestBackend backend;
    UiServices &ui = backend.context->ui();
    UiServices::setInstance(&ui);
    GatedPreferences preferences;
    QQmlApplicationEngine engine;
    QVERIFY(CalendarApp::build(*backend.context, engine));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    // Nothing is drawn yet: a key read at once would cover the picture before it could be seen,
    // so it is not asked for.
    QCOMPARE(QuickItems::named(window, QStringLiteral("welcomeBackground"))->property("source"),
             QUrl());
    QVERIFY(QTest::qWaitForWindowExposed(window, TestWaits::standard()));
    // The views present the very services that the states use.
    QCOMPARE(engine.singletonInstance<UiServices *>(qmlTypeId("Kavirel", 1, 0, "UiServices")), &ui);

    // The welcome picture covers the screen while the stored key is read.
    QQuickItem *welcome = QuickItems::named(window, QStringLiteral("welcomePage"));
    QVERIFY(welcome && welcome->isVisible());
    QQuickItem *background = QuickItems::named(window, QStringLiteral("welcomeBackground"));
    QTRY_COMPARE(background->property("status").toInt(), 1); // Image.Ready
    QCOMPARE(background->size(), window->contentItem()->size());
    const QImage welcomeScreen = window->grabWindow();
    const QRgb middle = welcomeScreen.pixel(welcomeScreen.rect().center());
    QVERIFY2(qBlue(middle) > qGreen(middle) && qRed(middle) > qGreen(middle),
             "the salon's purple picture should fill the screen");
    QVERIFY(Screenshots::save(window, QStringLiteral("1-welcome.png")));

    // No key is stored: the login screen opens above the picture.
    preferences.open();
    QQuickItem *loginPage = nullptr;
    QTRY_VERIFY((loginPage = QuickItems::named(window, QStringLiteral("loginPage"))) &&
                loginPage->isVisible());
    QCOMPARE(ui.navigator()->views(), (QStringList{"start/WelcomePage", "start/LoginPage"}));
    auto *login = qobject_cast<LoginPageState *>(ui.navigator()->top()->state());
    QVERIFY(login);
    QQuickItem *title = QuickItems::named(window, QStringLiteral("loginTitle"));
    QCOMPARE(title->property("text").toString(), QStringLiteral("Kavirel"));
    const QFont titleFont = title->property("font").value<QFont>();
    QCOMPARE(titleFont.pixelSize(), 30);
    QCOMPARE(titleFont.weight(), QFont::Bold);
    QCOMPARE(title->property("color").value<QColor>(), QColor(0x80, 0x00, 0x80));
    for (const char *text : {"courriel", "mot de passe", "Connexion"})
        QVERIFY2(showsText(window, QString::fromUtf8(text)), text);
    QQuickItem *shape = QuickItems::named(window, QStringLiteral("bezierContainer"));
    QCOMPARE(shape->position(), QPointF(loginPage->width() * 0.4, -loginPage->height() * 0.15));
    QCOMPARE(shape->size(), QSizeF(loginPage->width(), loginPage->height() / 2));
    QVERIFY(isRose(window->grabWindow().pixel(window->width() - 10, 10)));
    QVERIFY(Screenshots::save(window, QStringLiteral("2-login.png")));

    // The e-mail address is typed; the password is pasted, then can be selected but neither
    // copied nor cut.
    QQuickItem *courriel = QuickItems::named(window, QStringLiteral("courrielField"));
    QCOMPARE(courriel->property("inputMethodHints").value<Qt::InputMethodHints>(),
             Qt::ImhEmailCharactersOnly);
    tap(window, courriel);
    QTRY_VERIFY(courriel->hasActiveFocus());
    for (const char key : QByteArrayLiteral("marie@salon.ca"))
        QTest::keyClick(window, key);
    QCOMPARE(login->controllerCourriel(), QStringLiteral("marie@salon.ca"));

    QQuickItem *password = QuickItems::named(window, QStringLiteral("motDePasseField"));
    const QString typedPassword = QStringLiteral("  secret 1 ");
    tap(window, password);
    QTRY_VERIFY(password->hasActiveFocus());
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(typedPassword);
    QTest::keySequence(window, QKeySequence::Paste);
    QCOMPARE(password->property("text").toString(), typedPassword);
    QCOMPARE(login->controllerMotDePasse(), typedPassword);
    QCOMPARE(password->property("echoMode").toInt(), 2); // TextInput.Password
    QCOMPARE(password->property("displayText").toString(),
             QString(typedPassword.size(), QChar(0x2022)));

    clipboard->setText(QStringLiteral("sentinelle"));
    QTest::keySequence(window, QKeySequence::SelectAll);
    QCOMPARE(password->property("selectedText").toString(), typedPassword);
    QTest::keySequence(window, QKeySequence::Copy);
    QTest::keySequence(window, QKeySequence::Cut);
    QVERIFY(QMetaObject::invokeMethod(password, "copy"));
    QVERIFY(QMetaObject::invokeMethod(password, "cut"));
    QCOMPARE(clipboard->text(), QStringLiteral("sentinelle"));
    QCOMPARE(password->property("text").toString(), typedPassword);
    QVERIFY(Screenshots::save(window, QStringLiteral("3-login-filled.png")));

    // A refused login: the alert, closed by its one button; the fields keep their texts.
    backend.server.script(Endpoint::validateLicenseKeyAndOptions, answer("error"));
    tap(window, QuickItems::named(window, QStringLiteral("connexionButton")));
    QTRY_VERIFY_WITH_TIMEOUT(showsText(window, QStringLiteral("ÉCHEC D'AUTHENTIFICATION")), 10000);
    QQuickItem *fermer = nullptr;
    QTRY_VERIFY((fermer = visibleButton(window, QStringLiteral("Fermer"))));
    QVERIFY(Screenshots::save(window, QStringLiteral("4-refused.png")));
    tap(window, fermer);
    QTRY_COMPARE(ui.openDialogCount(), 0);
    QTRY_VERIFY(!popupShown(window));
    QCOMPARE(password->property("text").toString(), typedPassword);
    QVERIFY(preferences.writes().isEmpty());

    // An accepted login: the loading overlay while the service answers, then the main screen
    // in the login screen's place, the welcome picture still beneath.
    ScriptedAnswer accepted = answer("valide~1~sms~3~admin~CLE-E2E");
    accepted.held = true;
    backend.server.script(Endpoint::validateLicenseKeyAndOptions, accepted);
    tap(window, QuickItems::named(window, QStringLiteral("connexionButton")));
    QQuickItem *overlay = QuickItems::named(window, QStringLiteral("loginLoading"));
    QTRY_VERIFY(overlay->isVisible());
    QVERIFY(Screenshots::save(window, QStringLiteral("5-loading.png")));
    // The main screen re-checks the key at once: that answer is not held.
    QTRY_COMPARE(backend.server.heldCount(), 1);
    accepted.held = false;
    backend.server.script(Endpoint::validateLicenseKeyAndOptions, accepted);
    QVERIFY(releaseHeldAnswers(backend.server));
    QTRY_COMPARE_WITH_TIMEOUT(ui.navigator()->views(),
                              (QStringList{"start/WelcomePage", "calendar/MainCalendar"}), 10000);
    QQuickItem *mainCalendar = nullptr;
    QTRY_VERIFY((mainCalendar = QuickItems::named(window, QStringLiteral("mainCalendar"))) &&
                mainCalendar->isVisible());
    QCOMPARE(qobject_cast<MainCalendarState *>(ui.navigator()->top()->state())->licenseKey(),
             QStringLiteral("CLE-E2E"));
    QVERIFY(Screenshots::save(window, QStringLiteral("6-main-calendar.png")));

    const DevService::FormFields expected{
        {QStringLiteral("license"), QString()},
        {QStringLiteral("username"), QStringLiteral("marie@salon.ca")},
        {QStringLiteral("password"), typedPassword}};
    // The login's own request, the last one without a key: the main screen has started its own.
    const auto &requests = backend.server.requests();
    const auto loginRequest =
        std::find_if(requests.crbegin(), requests.crend(),
                     [](const auto &request) { return request.fields.value(0).second.isEmpty(); });
    QVERIFY(loginRequest != requests.crend());
    QCOMPARE(loginRequest->fields, expected);
    // The key is written without waiting for the store, so it may land after the push.
    QTRY_VERIFY(!preferences.writes().isEmpty());
    QCOMPARE(preferences.writes().first().value("key").toString(), QStringLiteral("licenseKey"));
    QCOMPARE(preferences.writes().first().value("value").toString(), QStringLiteral("CLE-E2E"));
}

QTEST_MAIN(TestLoginEndToEnd)
#include "tst_login_end_to_end.moc"
