#include "scriptedSecretStore.h"
#include "testBackend.h"

#include <calendar/mainCalendar.h>
#include <core/preferences.h>
#include <net/endpoints.h>
#include <salonService.h>
#include <start/loginPage.h>
#include <start/welcomePage.h>

#include <QTest>
#include <channelNames.h>
#include <plugins/devicePlugins.h>

using Unlock = ScriptedSecretStore::Unlock;
Q_DECLARE_METATYPE(Unlock)

// The start-up road with the real preferences plugin over a secret store whose unlock prompt
// the test answers: the store is asked once, before any screen, and never again in the run.
namespace {

const QString acceptedKey = QStringLiteral("K-NOUVELLE");

struct Start
{
    TestBackend backend;
    std::shared_ptr<ScriptedSecretStore> store = std::make_shared<ScriptedSecretStore>();
    // The pages on the navigator each time the unlock prompt opened.
    QList<QStringList> viewsAtPrompts;

    Start(const std::optional<QString> &stored, Unlock unlock)
    {
        if (stored)
            store->entries.insert(Preferences::licenseKey, *stored);
        store->unlockAnswer = unlock;
        store->onPrompt = [this] { viewsAtPrompts.append(navigator().views()); };
        DevService::ScriptedAnswer accepted;
        accepted.body = "a~b~c~7~admin~" + acceptedKey.toUtf8();
        accepted.contentType = "text/plain; charset=utf-8";
        backend.server.script(Endpoint::validateLicenseKeyAndOptions, accepted);
    }

    [[nodiscard]] Navigator &navigator() { return *backend.context->ui().navigator(); }

    // What the host does at each start, then the application's home screen.
    void launch()
    {
        PluginRegistrar registrar(QStringLiteral("PreferencesPlugin"));
        PreferencesPlugin::registerWithRegistrar(&registrar, store);
        navigator().push(WelcomePageState::view, new WelcomePageState(*backend.context));
    }
};

Preferences::ReadResult readKey()
{
    std::optional<Preferences::ReadResult> result;
    QObject context;
    Preferences::getString(Preferences::licenseKey, &context,
                           [&](const Preferences::ReadResult &read) { result = read; });
    if (!TestWaits::waitFor([&] { return result.has_value(); }, 10000))
        return std::unexpected(QStringLiteral("no answer"));
    return *result;
}

bool removeKey()
{
    std::optional<bool> done;
    QObject context;
    Preferences::remove(Preferences::licenseKey, &context, [&](bool ok) { done = ok; });
    return TestWaits::waitFor([&] { return done.has_value(); }, 10000) && *done;
}

} // namespace

class TestSecretPrompt : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { MessageChannel::setHandler(Channels::preferences, {}); }
    void lockedStorePromptsAtMostOnce_data();
    void lockedStorePromptsAtMostOnce();
    void loginWaitsUntilThePromptIsAnswered();
};

void TestSecretPrompt::lockedStorePromptsAtMostOnce_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Unlock>("unlock");
    QTest::addColumn<QStringList>("firstViews");
    QTest::addColumn<int>("expectedPrompts");
    // What the store holds once the user has logged in; null when it holds nothing.
    QTest::addColumn<QVariant>("storedAfterLogin");

    const QStringList login{"start/WelcomePage", "start/LoginPage"};
    QTest::newRow("cancelled, a key stored")
        << QVariant(QStringLiteral("K-ANCIENNE")) << Unlock::Cancelled << login << 1
        << QVariant(QStringLiteral("K-ANCIENNE"));
    QTest::newRow("cancelled, nothing stored")
        << QVariant() << Unlock::Cancelled << login << 1 << QVariant();
    QTest::newRow("accepted, nothing stored")
        << QVariant() << Unlock::Accepted << login << 1 << QVariant(acceptedKey);
    QTest::newRow("accepted, a key stored")
        << QVariant(QStringLiteral("K-7")) << Unlock::Accepted
        << QStringList{"calendar/CalendarShell"} << 1 << QVariant();
    QTest::newRow("no secret store") << QVariant() << Unlock::NoStore << login << 0 << QVariant();
}

void TestSecretPrompt::lockedStorePromptsAtMostOnce()
{
    QFETCH(QVariant, stored);
    QFETCH(Unlock, unlock);
    QFETCH(QStringList, firstViews);
    QFETCH(int, expectedPrompts);
    QFETCH(QVariant, storedAfterLogin);
    Start start(stored.isNull() ? std::nullopt : std::optional<QString>(stored.toString()), unlock);
    start.launch();
    QTRY_COMPARE_WITH_TIMEOUT(start.navigator().views(), firstViews, 10000);

    if (firstViews.contains(LoginPageState::view)) {
        auto *login = qobject_cast<LoginPageState *>(start.navigator().top()->state());
        QTRY_VERIFY(login->prefs());
        login->setControllerCourriel(QStringLiteral("marie@salon.ca"));
        login->setControllerMotDePasse(QStringLiteral("secret"));
        login->getData_validateLicenseKey();
        QTRY_COMPARE_WITH_TIMEOUT(start.navigator().views(),
                                  (QStringList{"start/WelcomePage", "calendar/MainCalendar"}),
                                  10000);
        // Kept in the store when it answers, in memory for this run otherwise.
        QCOMPARE(readKey(), Preferences::ReadResult(acceptedKey));
        if (storedAfterLogin.isNull())
            QVERIFY(!start.store->entries.contains(Preferences::licenseKey));
        else
            QCOMPARE(start.store->entries.value(Preferences::licenseKey),
                     storedAfterLogin.toString());
    }
    // The logout's removal asks no more than the start did.
    QVERIFY(removeKey());
    QCOMPARE(readKey(), Preferences::ReadResult(std::nullopt));
    QCOMPARE(start.store->prompts, expectedPrompts);
    // Asked before the application had shown any screen.
    for (const QStringList &views : start.viewsAtPrompts)
        QCOMPARE(views, QStringList());
}

void TestSecretPrompt::loginWaitsUntilThePromptIsAnswered()
{
    Start start(std::nullopt, Unlock::Cancelled);
    start.store->holdAnswers = true;
    start.launch();
    QCOMPARE(start.store->prompts, 1);
    // While the prompt is open the picture stays: no form can take the keyboard.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    QCOMPARE(start.navigator().views(), QStringList{"start/WelcomePage"});

    start.store->release();
    QTRY_COMPARE(start.navigator().views(), (QStringList{"start/WelcomePage", "start/LoginPage"}));
    auto *login = qobject_cast<LoginPageState *>(start.navigator().top()->state());
    QTRY_VERIFY(login->prefs());
    QVERIFY(!login->licenseKey());
    QCOMPARE(start.store->prompts, 1);
}

QTEST_MAIN(TestSecretPrompt)
#include "tst_secret_prompt.moc"
