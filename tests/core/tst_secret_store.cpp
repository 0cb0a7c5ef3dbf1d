#include <core/preferences.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDirIterator>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <channelNames.h>
#include <pluginRegistry.h>
#include <plugins/devicePlugins.h>
#include <qt6keychain/keychain.h>

// The access key at rest, through the preferences plugin that the app really talks to. Run by
// tests/support/with-secret-service.sh: under a private Secret Service ("present"), or with no
// session bus at all ("absent"), in a home folder of its own either way.
namespace {

const QString service = QStringLiteral("Kavirel");

// Registers the plugin as the host does at each start; a new registration is a new run.
void startRun()
{
    PluginRegistrar registrar(QStringLiteral("PreferencesPlugin"));
    PreferencesPlugin::registerWithRegistrar(&registrar);
}

Preferences::ReadResult readPreference(const QString &key)
{
    std::optional<Preferences::ReadResult> result;
    QObject context;
    Preferences::getString(key, &context,
                           [&](const Preferences::ReadResult &read) { result = read; });
    if (!TestWaits::waitFor([&] { return result.has_value(); }, 20000))
        return std::unexpected(QStringLiteral("no answer"));
    return *result;
}

std::optional<bool> write(const QString &key, const std::optional<QString> &value)
{
    std::optional<bool> done;
    QObject context;
    const auto record = [&](bool ok) { done = ok; };
    if (value)
        Preferences::setString(key, *value, &context, record);
    else
        Preferences::remove(key, &context, record);
    if (!TestWaits::waitFor([&] { return done.has_value(); }, 20000))
        return std::nullopt;
    return done;
}

// What the platform's secret store itself holds, asked without the app's plugin.
struct StoreRead
{
    QKeychain::Error error;
    QString text;
};

StoreRead readStoreDirectly()
{
    QKeychain::ReadPasswordJob job(service);
    job.setAutoDelete(false);
    job.setKey(Preferences::licenseKey);
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, [&] { finished = true; });
    job.start();
    if (!TestWaits::waitFor([&] { return finished; }, 20000))
        return {QKeychain::OtherError, {}};
    return {job.error(), job.textData()};
}

// Locks the Secret Service's default keyring, as a session does when the user steps away. The
// test daemon has no prompter, so its unlock prompts end as if the user had cancelled them.
bool lockDefaultKeyring()
{
    QDBusMessage lock = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
    lock << QVariant::fromValue(QList<QDBusObjectPath>{
        QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/aliases/default"))});
    return QDBusConnection::sessionBus().call(lock).type() == QDBusMessage::ReplyMessage;
}

QSettings plainPreferences()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kavirel"),
                     QStringLiteral("preferences"));
}

// Every file under the home folder whose bytes hold the text, in UTF-8 or UTF-16.
QStringList filesHolding(const QString &text)
{
    QStringList found;
    QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        if (bytes.contains(text.toUtf8()) || bytes.contains(utf16))
            found.append(file.fileName());
    }
    return found;
}

} // namespace

class TestSecretStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void keyIsWrittenReadAndRemovedExactly_data();
    void keyIsWrittenReadAndRemovedExactly();
    void keyNeverReachesAPlainFile();
    void otherPreferencesStayInThePlainFile();
    void keyOutlivesTheRunOnlyInASecretStore();
    void plainKeyLeftByAnEarlierBuildIsRemoved();
    void cancelledUnlockLeavesTheKeyInMemoryForTheRun();

private:
    bool m_secretServicePresent = false;
};

void TestSecretStore::initTestCase()
{
    const QString mode = qEnvironmentVariable("KAVIREL_TEST_SECRET_SERVICE");
    QVERIFY2(mode == QLatin1String("present") || mode == QLatin1String("absent"),
             "run me through tests/support/with-secret-service.sh");
    m_secretServicePresent = mode == QLatin1String("present");
    QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
             "the home folder must be a temporary one");
}

void TestSecretStore::init()
{
    startRun();
    QCOMPARE(write(Preferences::licenseKey, std::nullopt), std::optional<bool>(true));
}

void TestSecretStore::keyIsWrittenReadAndRemovedExactly_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << QStringLiteral("8f14e45fceea167a5a36dedd4bea2543");
    QTest::newRow("blanks kept") << QStringLiteral("  clé avec blancs \t");
    QTest::newRow("separators and accents") << QStringLiteral("a~b;c=d&é\"ü");
    QTest::newRow("empty text is stored") << QStringLiteral("");
}

void TestSecretStore::keyIsWrittenReadAndRemovedExactly()
{
    QFETCH(QString, key);
    QCOMPARE(readPreference(Preferences::licenseKey), Preferences::ReadResult(std::nullopt));
    QCOMPARE(write(Preferences::licenseKey, key), std::optional<bool>(true));
    QCOMPARE(readPreference(Preferences::licenseKey), Preferences::ReadResult(key));
    QCOMPARE(write(Preferences::licenseKey, std::nullopt), std::optional<bool>(true));
    QCOMPARE(readPreference(Preferences::licenseKey), Preferences::ReadResult(std::nullopt));
    QCOMPARE(readStoreDirectly().error,
             m_secretServicePresent ? QKeychain::EntryNotFound : QKeychain::OtherError);
}

void TestSecretStore::keyNeverReachesAPlainFile()
{
    const QString key = QStringLiteral("CLE-SECRETE-7d1a9c");
    QCOMPARE(write(Preferences::licenseKey, key), std::optional<bool>(true));
    QCOMPARE(write(Preferences::nomToiletteur, QStringLiteral("Marie")), std::optional<bool>(true));
    QCOMPARE(readPreference(Preferences::licenseKey), Preferences::ReadResult(key));
    QVERIFY(!plainPreferences().contains(Preferences::licenseKey));
    const QStringList holders = filesHolding(key);
    QVERIFY2(holders.isEmpty(), qPrintable(holders.join(QLatin1Char(' '))));
    const StoreRead store = readStoreDirectly();
    if (m_secretServicePresent) {
        QCOMPARE(store.error, QKeychain::NoError);
        QCOMPARE(store.text, key);
    } else {
        QCOMPARE(store.error, QKeychain::OtherError);
    }
}

void TestSecretStore::otherPreferencesStayInThePlainFile()
{
    QCOMPARE(write(Preferences::nomToiletteur, QStringLiteral("Jean Tremblay")),
             std::optional<bool>(true));
    QCOMPARE(plainPreferences().value(Preferences::nomToiletteur).toString(),
             QStringLiteral("Jean Tremblay"));
    QVERIFY(plainPreferences().fileName().startsWith(QDir::homePath()));
    QVERIFY(!filesHolding(QStringLiteral("Jean Tremblay")).isEmpty());
    QCOMPARE(write(Preferences::nomToiletteur, std::nullopt), std::optional<bool>(true));
    QVERIFY(!plainPreferences().contains(Preferences::nomToiletteur));
}

void TestSecretStore::keyOutlivesTheRunOnlyInASecretStore()
{
    const QString key = QStringLiteral("cle-de-la-session");
    QCOMPARE(write(Preferences::licenseKey, key), std::optional<bool>(true));
    startRun();
    const Preferences::ReadResult nextRun = readPreference(Preferences::licenseKey);
    if (m_secretServicePresent)
        QCOMPARE(nextRun, Preferences::ReadResult(key));
    else
        QCOMPARE(nextRun, Preferences::ReadResult(std::nullopt));
}

void TestSecretStore::plainKeyLeftByAnEarlierBuildIsRemoved()
{
    {
        QSettings legacy = plainPreferences();
        legacy.setValue(Preferences::licenseKey, QStringLiteral("ancienne-cle"));
        legacy.sync();
    }
    startRun();
    QVERIFY(!plainPreferences().contains(Preferences::licenseKey));
    QVERIFY(filesHolding(QStringLiteral("ancienne-cle")).isEmpty());
    QCOMPARE(readPreference(Preferences::licenseKey), Preferences::ReadResult(std::nullopt));
}

void TestSecretStore::cancelledUnlockLeavesTheKeyInMemoryForTheRun()
{
    if (!m_secretServicePresent)
        QSKIP("needs a Secret Service to lock");
    QCOMPARE(write(Preferences::licenseKey, QStringLiteral("cle-sous-verrou")),
             std::optional<bool>(true));
    QVERIFY(lockDefaultKeyring());
    startRun();
    // The locked entry is neither read nor taken for a missing one that a write may replace.
    QCOMPARE(readPreference(Preferences::licenseKey), Preferences::ReadResult(std::nullopt));
    const QString key = QStringLiteral("cle-de-cette-session");
    QCOMPARE(write(Preferences::licenseKey, key), std::optional<bool>(true));
    QCOMPARE(readPreference(Preferences::licenseKey), Preferences::ReadResult(key));
    QVERIFY(filesHolding(key).isEmpty());
    startRun();
    QCOMPARE(readPreference(Preferences::licenseKey), Preferences::ReadResult(std::nullopt));
}

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secret_store.moc"
