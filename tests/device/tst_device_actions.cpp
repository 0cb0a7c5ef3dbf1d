/*
 * Runs the device actions of Utils (dialling, texting, mailing, map directions, file sharing) and
 * compares the calls they place on platform channels with expected ones. A test puts a
 * RecordingPlugin on each channel it watches, runs the action, waits, then reads what was
 * recorded. The plugin has to exist before the action starts, and the wait has to come before the
 * reading, because actions end later, from the event loop. The current platform is state shared by
 * the whole process, so the tests that depend on it set it themselves and cleanup puts it back.
 */
#include "device/utils_device.h"
#include "recordingPlugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <channelNames.h>
#include <messageChannel.h>
#include <platformKind.h>

using namespace Qt::StringLiterals;

namespace {

using Calls = QList<RecordingPlugin::Call>;

// The exact text expected in a file that shareFile had to create; it must stay equal to what Utils
// writes.
const QString newFileText = u"test for share documents file"_s;
// Ends right after "query=", so a test appends nothing but the encoded address.
const QString mapSearch = u"https://www.google.com/maps/search/?api=1&query="_s;

// Flattens each call to "method argument", so a launch of tel:5 reads "launch tel:5". This suits
// text arguments only: a map turns into an empty string, which is why the share sheet test
// compares its arguments with toMap instead.
[[nodiscard]] QStringList describe(const Calls &calls)
{
    QStringList texts;
    for (const auto &call : calls)
        texts << call.method + u' ' + call.arguments.toString();
    return texts;
}

// A file that cannot be opened reads as a null string, which compares equal to an empty one.
// Comparing the result with a non-empty text therefore also proves that the file exists.
[[nodiscard]] QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestDeviceActions : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void callIntentDialsTheNumberAsGiven_data();
    void callIntentDialsTheNumberAsGiven();
    void smsIntentPassesTheTextUnencoded_data();
    void smsIntentPassesTheTextUnencoded();
    void mailtoEncodesLikeAnHtmlForm_data();
    void mailtoEncodesLikeAnHtmlForm();
    void showDirectionEncodesTheAddressAsAComponent_data();
    void showDirectionEncodesTheAddressAsAComponent();
    void showDirectionLaunchesOnlyOnAYes_data();
    void showDirectionLaunchesOnlyOnAYes();
    void showDirectionForAContextThatIsGoneStops();
    void shareFileCreatesAMissingFileThenHandsItOver_data();
    void shareFileCreatesAMissingFileThenHandsItOver();
    void shareFileKeepsAnExistingFile();
    void shareFileThatCannotBeMadeOffersNothing_data();
    void shareFileThatCannotBeMadeOffersNothing();
    void actionsWithoutPluginsDoNothing();
};

// Qt Test calls this after each data row as well, even a failed one, so a platform set by one row
// cannot leak into the next.
void TestDeviceActions::cleanup()
{
    Platform::setCurrentForTesting(PlatformKind::Other);
}

void TestDeviceActions::callIntentDialsTheNumberAsGiven_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("expected");

    // Nothing is stripped or escaped after "tel:": blanks, brackets and the plus sign stay, and an
    // empty number still launches a bare "tel:".
    QTest::newRow("ten digits") << u"5145551234"_s << u"launch tel:5145551234"_s;
    QTest::newRow("formatted") << u"+1 (514) 555-1234"_s << u"launch tel:+1 (514) 555-1234"_s;
    QTest::newRow("empty") << QString() << u"launch tel:"_s;
}

void TestDeviceActions::callIntentDialsTheNumberAsGiven()
{
    QFETCH(QString, number);
    QFETCH(QString, expected);

    RecordingPlugin launcher(Channels::links);
    // The launcher answers false, yet one call is expected in all: a negative answer must not lead
    // to a second attempt.
    launcher.answerWith(
        [](const QString &, const QVariant &) { return ChannelResult::success(false); });
    Utils::callIntent(number);
    QVERIFY(channelCallsSettled());
    QCOMPARE(describe(launcher.calls()), QStringList{expected});
}

void TestDeviceActions::smsIntentPassesTheTextUnencoded_data()
{
    QTest::addColumn<PlatformKind>("platform");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("expected");

    // Accents, a line feed, an ampersand and a percent sign would all change under
    // percent-encoding, so finding this same text in the address shows that none took place.
    const QString message = u"Bonjour Émilie,\nVotre RDV est à 9 h 30 & 100% confirmé?"_s;
    // iOS joins the body with "&" and Android with "?". Both put a plus sign before the number as
    // given, so 5145551234 becomes +5145551234.
    QTest::newRow("iOS") << PlatformKind::IOS << u"5145551234"_s << message
                         << QStringList{u"launch sms:+5145551234&body="_s + message};
    QTest::newRow("Android") << PlatformKind::Android << u"5145551234"_s << message
                             << QStringList{u"launch sms:+5145551234?body="_s + message};
    QTest::newRow("Android, number with blanks")
        << PlatformKind::Android << u"514 555 1234"_s << u"a b"_s
        << QStringList{u"launch sms:+514 555 1234?body=a b"_s};
    // No address is launched here, but the test still waits for the callback, so the action has to
    // report its end on this platform too.
    QTest::newRow("other platforms")
        << PlatformKind::Other << u"5145551234"_s << message << QStringList();
}

void TestDeviceActions::smsIntentPassesTheTextUnencoded()
{
    QFETCH(PlatformKind, platform);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QStringList, expected);

    RecordingPlugin launcher(Channels::links);
    // The launcher's refusal is ignored: the action still comes to its end.
    launcher.answerWith([](const QString &, const QVariant &) {
        return ChannelResult::failure(u"No messages app"_s);
    });
    Platform::setCurrentForTesting(platform);
    bool finished = false;
    QObject context;
    Utils::smsIntent(number, message, &context, [&] { finished = true; });
    // The callback may not run inside smsIntent itself. This check has to come before anything
    // lets the event loop run, as the next line does.
    QVERIFY(!finished);
    QTRY_VERIFY(finished);
    QVERIFY(channelCallsSettled());
    QCOMPARE(describe(launcher.calls()), expected);
}

void TestDeviceActions::mailtoEncodesLikeAnHtmlForm_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("expected");

    // Form encoding works on UTF-8 bytes: a blank becomes "+", É becomes %C3%89, and the comma and
    // line feed become %2C and %0A. The empty subject keeps its "subject=" key.
    QTest::newRow("empty subject, greeting")
        << QString() << u"Bonjour Émilie,\n"_s << u"emilie.tremblay@example.com"_s
        << u"mailto:emilie.tremblay@example.com?subject=&body=Bonjour+%C3%89milie%2C%0A"_s;
    // Besides letters and digits, only - . _ ~ stay as they are. The marks ! * ' ( ) are escaped
    // here, while the map address keeps them.
    QTest::newRow("unreserved kept, marks escaped")
        << u"a-b.c_d~e"_s << u"!*'()+&=?#/%"_s << u"x@y.ca"_s
        << u"mailto:x@y.ca?subject=a-b.c_d~e&body=%21%2A%27%28%29%2B%26%3D%3F%23%2F%25"_s;
    // Each blank gives its own "+", so two blanks give "++", and \r\n stays a pair as %0D%0A. The
    // plus sign in the recipient is left alone.
    QTest::newRow("blanks, line ends and four-byte characters")
        << u"Reçu  du 3 mai"_s << u"Merci\r\n🐶"_s << u"client+rdv@salon.ca"_s
        << u"mailto:client+rdv@salon.ca?subject=Re%C3%A7u++du+3+mai&body=Merci%0D%0A%F0%9F%90%B6"_s;
    // The recipient follows another rule than the fields: a blank becomes %20, not "+". Unescaped,
    // "?" would start the fields too early and "#" would cut off the rest as a fragment.
    QTest::newRow("recipient that would break the address")
        << QString() << QString() << u"a b?c#d@example.com"_s
        << u"mailto:a%20b%3Fc%23d@example.com?subject=&body="_s;
}

void TestDeviceActions::mailtoEncodesLikeAnHtmlForm()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QString, recipient);
    QFETCH(QString, expected);

    RecordingPlugin launcher(Channels::links);
    Utils::mailtoMultiPlatform(subject, body, recipient);
    QVERIFY(channelCallsSettled());
    QCOMPARE(describe(launcher.calls()), QStringList{u"launch "_s + expected});
}

void TestDeviceActions::showDirectionEncodesTheAddressAsAComponent_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("query");

    // Component encoding writes a blank as %20 and keeps brackets, unlike the form encoding used
    // for mail.
    QTest::newRow("accents and blanks")
        << u"1234 rue Sainte-Émilie, Montréal (QC) H2X 1Y4"_s
        << u"1234%20rue%20Sainte-%C3%89milie%2C%20Montr%C3%A9al%20(QC)%20H2X%201Y4"_s;
    QTest::newRow("marks kept") << u"a-b_c.d!e~f*g'h(i)j"_s << u"a-b_c.d!e~f*g'h(i)j"_s;
    QTest::newRow("reserved escaped")
        << u"#12/3 ; a&b=c?+d%"_s << u"%2312%2F3%20%3B%20a%26b%3Dc%3F%2Bd%25"_s;
    // An empty address is not refused: the search address is still checked and launched with
    // nothing after "query=".
    QTest::newRow("empty") << QString() << QString();
}

void TestDeviceActions::showDirectionEncodesTheAddressAsAComponent()
{
    QFETCH(QString, address);
    QFETCH(QString, query);

    RecordingPlugin launcher(Channels::links);
    bool finished = false;
    QObject context;
    Utils::showDirection(address, &context, [&] { finished = true; });
    QTRY_VERIFY(finished);
    const QString search = mapSearch + query;
    // The question must come before the launch, and both must carry the same encoded address.
    QCOMPARE(describe(launcher.calls()),
             (QStringList{u"canLaunch "_s + search, u"launch "_s + search}));
}

void TestDeviceActions::showDirectionLaunchesOnlyOnAYes_data()
{
    QTest::addColumn<ChannelResult>("canLaunch");
    QTest::addColumn<QStringList>("methods");

    QTest::newRow("yes") << ChannelResult::success(true)
                         << QStringList{u"canLaunch"_s, u"launch"_s};
    QTest::newRow("no") << ChannelResult::success(false) << QStringList{u"canLaunch"_s};
    // A success without a value counts as a no, so the launch needs an explicit true.
    QTest::newRow("no answer value") << ChannelResult::success() << QStringList{u"canLaunch"_s};
    QTest::newRow("error") << ChannelResult::failure(u"No browser"_s)
                           << QStringList{u"canLaunch"_s};
}

void TestDeviceActions::showDirectionLaunchesOnlyOnAYes()
{
    QFETCH(ChannelResult, canLaunch);
    QFETCH(QStringList, methods);

    RecordingPlugin launcher(Channels::links);
    // Only the answer to canLaunch varies between rows; a launch succeeds whenever it is reached.
    launcher.answerWith([&](const QString &method, const QVariant &) {
        return method == u"canLaunch"_s ? canLaunch : ChannelResult::success(true);
    });
    bool finished = false;
    QObject context;
    Utils::showDirection(u"Québec"_s, &context, [&] { finished = true; });
    QTRY_VERIFY(finished);
    // The callback alone does not rule out a late launch, so the channel is left to settle before
    // the calls are read.
    QVERIFY(channelCallsSettled());
    QStringList called;
    for (const auto &call : launcher.calls())
        called << call.method;
    QCOMPARE(called, methods);
}

void TestDeviceActions::showDirectionForAContextThatIsGoneStops()
{
    RecordingPlugin launcher(Channels::links);
    bool finished = false;
    auto *context = new QObject;
    Utils::showDirection(u"Laval"_s, context, [&] { finished = true; });
    // The context dies after the question is sent but before its answer is handled, which is the
    // moment under test.
    delete context;
    QVERIFY(channelCallsSettled());
    // The first wait lets the answer to canLaunch arrive; the second leaves time for a launch that
    // this answer might have set off, so that it would be recorded.
    QVERIFY(channelCallsSettled());
    QCOMPARE(launcher.calls().size(), 1);
    QCOMPARE(launcher.calls().first().method, u"canLaunch"_s);
    QVERIFY(!finished);
}

void TestDeviceActions::shareFileCreatesAMissingFileThenHandsItOver_data()
{
    QTest::addColumn<PlatformKind>("platform");

    QTest::newRow("iOS") << PlatformKind::IOS;
    QTest::newRow("Android") << PlatformKind::Android;
    QTest::newRow("other platforms") << PlatformKind::Other;
}

void TestDeviceActions::shareFileCreatesAMissingFileThenHandsItOver()
{
    QFETCH(PlatformKind, platform);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Neither Documents nor exports exists yet, so shareFile has to create the parent folders as
    // well as the file.
    const QString path = folder.filePath(u"Documents/exports/Revenu-Service.csv"_s);
    RecordingPlugin shareSheet(Channels::shareSheet);
    RecordingPlugin opener(Channels::fileOpener);
    Platform::setCurrentForTesting(platform);

    Utils::shareFile(path, u"Revenu-Service"_s, u"Voici le fichier.\nMerci"_s);
    // Read before any wait: the file must be complete when shareFile returns, ahead of the plugin
    // being handed its path.
    QCOMPARE(readAll(path), newFileText);
    QVERIFY(channelCallsSettled());

    // Without a share sheet the file is opened instead, and each branch checks that the other
    // channel stayed silent.
    if (platform == PlatformKind::Other) {
        QVERIFY(shareSheet.calls().isEmpty());
        QCOMPARE(describe(opener.calls()), QStringList{u"open "_s + path});
        return;
    }
    QVERIFY(opener.calls().isEmpty());
    QCOMPARE(shareSheet.calls().size(), 1);
    QCOMPARE(shareSheet.calls().first().method, u"shareFiles"_s);
    // The one title passed to shareFile is expected under both title and subject.
    const QVariantMap expected{
        {u"paths"_s, QStringList{path}},
        {u"mimeTypes"_s, QStringList{u"file"_s}},
        {u"title"_s, u"Revenu-Service"_s},
        {u"subject"_s, u"Revenu-Service"_s},
        {u"text"_s, u"Voici le fichier.\nMerci"_s},
    };
    QCOMPARE(shareSheet.calls().first().arguments.toMap(), expected);
}

void TestDeviceActions::shareFileKeepsAnExistingFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"Liste-clients.csv"_s);
    const QString content = u"Nom;Téléphone\nTremblay;5145551234\n"_s;
    {
        // The inner scope closes the file, which flushes its content to disk before shareFile
        // looks at the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(content.toUtf8()) > 0);
    }
    RecordingPlugin shareSheet(Channels::shareSheet);
    Platform::setCurrentForTesting(PlatformKind::IOS);

    Utils::shareFile(path, u"Liste clients"_s, QString());
    QVERIFY(channelCallsSettled());
    QCOMPARE(readAll(path), content);
    QCOMPARE(shareSheet.calls().size(), 1);
}

void TestDeviceActions::shareFileThatCannotBeMadeOffersNothing_data()
{
    QTest::addColumn<QString>("relativePath");

    // Three ways to fail: plain.txt is a file and cannot act as a parent folder, a folder cannot
    // be opened for writing, and an empty path names nothing.
    QTest::newRow("folder under a file") << u"plain.txt/Revenu-Service.csv"_s;
    QTest::newRow("a folder at the path") << u"folder"_s;
    QTest::newRow("empty path") << QString();
}

void TestDeviceActions::shareFileThatCannotBeMadeOffersNothing()
{
    QFETCH(QString, relativePath);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir(u"folder"_s));
    QFile plain(folder.filePath(u"plain.txt"_s));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // An empty path is passed on as it is, because filePath would turn it into the temporary
    // folder's own path.
    const QString path = relativePath.isEmpty() ? QString() : folder.filePath(relativePath);
    RecordingPlugin shareSheet(Channels::shareSheet);
    RecordingPlugin opener(Channels::fileOpener);

    // One platform that shares and one that opens cover both ways of handing a file over.
    for (const auto platform : {PlatformKind::IOS, PlatformKind::Other}) {
        Platform::setCurrentForTesting(platform);
        Utils::shareFile(path, u"Revenu-Service"_s, u"Voici"_s);
    }
    QVERIFY(channelCallsSettled());
    QVERIFY(shareSheet.calls().isEmpty());
    QVERIFY(opener.calls().isEmpty());
    // The file standing in the way must not have been written to.
    QCOMPARE(QFileInfo(plain).size(), 0);
}

// No RecordingPlugin is created here, so every channel call goes unanswered by a plugin, and the
// actions still have to finish.
void TestDeviceActions::actionsWithoutPluginsDoNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"Revenu-Service.csv"_s);
    int finished = 0;
    QObject context;
    for (const auto platform : {PlatformKind::IOS, PlatformKind::Android, PlatformKind::Other}) {
        Platform::setCurrentForTesting(platform);
        Utils::callIntent(u"5145551234"_s);
        Utils::smsIntent(u"5145551234"_s, u"Bonjour"_s, &context, [&] { ++finished; });
        Utils::mailtoMultiPlatform(QString(), u"Bonjour"_s, u"a@b.ca"_s);
        Utils::showDirection(u"Laval"_s, &context, [&] { ++finished; });
        Utils::shareFile(path, u"Revenu-Service"_s, u"Voici"_s);
        Utils::openFile(path);
    }
    // Two actions with a callback on three platforms give 2 x 3 = 6, which includes the text
    // message on the platform where nothing is launched.
    QTRY_COMPARE(finished, 6);
    QVERIFY(channelCallsSettled());
    // The first round creates the file and the next two find it there, so its text must appear
    // once.
    QCOMPARE(readAll(path), newFileText);
}

// Provides a main with an event loop but no window system. The moc output is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestDeviceActions)
#include "tst_device_actions.moc"
