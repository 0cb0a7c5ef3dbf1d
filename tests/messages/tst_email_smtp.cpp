#include "closedPort.h"
#include "core/appSettings.h"
#include "mailReader.h"
#include "messages/utils_email.h"
#include "messages/utils_emailMessage.h"
#include "smtpTestServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Behaviour = SmtpTestServer::Behaviour;
using Script = SmtpTestServer::Script;
using std::chrono::milliseconds;
using Cause = Utils::EmailFailure::Cause;
using Utils::EmailResult;

using ReplyDelays = QHash<QString, milliseconds>;

Q_DECLARE_METATYPE(milliseconds)
Q_DECLARE_METATYPE(Cause)

namespace {

const QString certificates = QStringLiteral(SMTP_TEST_CERTIFICATES);
const QString trustedCa = certificates + QStringLiteral("/ca.pem");
const QString senderAddress = QStringLiteral("recus@salon-kavirel.test");
const QString password = QStringLiteral("Kx7#pQ2!mZ9w");
const QString recipient = QStringLiteral("client.test@example.org");
const QString senderName = QStringLiteral("Salon Élégance");
const QString subject = QStringLiteral("Reçu no 12 - Salon Élégance");
const QString receiptHtml = QStringLiteral(
    "<html><body>\r\n<h1>Reçu no 12</h1>\r\n"
    "<p>Toilettage complet de Câline : 85,00 $ (TPS et TVQ incluses). Merci et à bientôt!</p>\r\n"
    ".\r\n</body></html>");

AppSettings settingsFor(const SmtpTestServer &server, const QString &caFile = trustedCa)
{
    AppSettings settings;
    settings.smtpHost = QStringLiteral("127.0.0.1");
    settings.smtpPort = server.port();
    settings.smtpUser = senderAddress;
    settings.smtpPassword = password;
    settings.smtpCaFile = caFile;
    return settings;
}

// Well under the real time-out: a sending that ends later waited for something it should not.
constexpr milliseconds waitLimit = 20s;
// A test-sized time-out, for the cases that must reach it.
constexpr milliseconds shortTimeout = 1s;

// The failure's account, for a test's message.
QString detailOf(const EmailResult &result)
{
    return result ? result->detail : QString();
}

// What the callback received, or none when it was not called within `limit`.
std::optional<EmailResult> sendAndWait(const AppSettings &settings, const QString &to,
                                       const QString &html = receiptHtml,
                                       milliseconds timeout = Utils::smtpTimeout,
                                       milliseconds limit = waitLimit)
{
    QObject context;
    std::optional<EmailResult> outcome;
    Utils::sendEmailSmtp(
        settings, subject, html, to, senderName, &context,
        [&outcome](EmailResult error) { outcome = std::move(error); }, timeout);
    if (!TestWaits::waitFor([&outcome] { return outcome.has_value(); }, int(limit.count())))
        return std::nullopt;
    return outcome;
}

// The server's replies to these stages each come 35/60 of the time-out late.
ReplyDelays lateReplies(const QStringList &stages)
{
    ReplyDelays delays;
    for (const QString &stage : stages)
        delays.insert(stage, shortTimeout * 35 / 60);
    return delays;
}

const QStringList wholeExchange{"EHLO", "AUTH LOGIN", "MAIL", "RCPT", "DATA"};

} // namespace

class EmailSmtpTest : public QObject
{
    Q_OBJECT

private slots:
    void formatsHeaders_data();
    void formatsHeaders();
    void encodesBodyInShortBase64Lines_data();
    void encodesBodyInShortBase64Lines();
    void acceptsOnlyPlainAddresses_data();
    void acceptsOnlyPlainAddresses();
    void deliversOneMessage();
    void reportsSuccessWithoutWaitingForQuit();
    void givesEachReplyItsOwnTimeOut_data();
    void givesEachReplyItsOwnTimeOut();
    void failsAtTheTimeOutWhenSilentAfterLogin();
    void failsAtTheTimeOutWhenTheServerStopsReading();
    void failsWithoutDelivering_data();
    void failsWithoutDelivering();
    void failsWhenNobodyListens();
    void refusesUnsafeAddressesBeforeConnecting_data();
    void refusesUnsafeAddressesBeforeConnecting();
    void sendsEachMessageOnItsOwnConnection();
    void dropsTheResultOnceTheContextIsGone();
    void quittingTheAppAbandonsTheSending();
    void talksToAiosmtpd_data();
    void talksToAiosmtpd();
};

void EmailSmtpTest::formatsHeaders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subjectText");
    QTest::addColumn<QString>("expectedFrom");
    QTest::addColumn<QString>("expectedSubject");

    QTest::newRow("accents") << senderName << subject
                             << "From: =?UTF-8?B?U2Fsb24gw4lsw6lnYW5jZQ==?= "
                                "<recus@salon-kavirel.test>\r\n"
                             << "Subject: =?UTF-8?B?UmXDp3Ugbm8gMTIgLSBTYWxvbiDDiWzDqWdhbmNl?=\r\n";
    QTest::newRow("plain ASCII, quoted") << R"(Chez "Toto" \ fils)"
                                         << "Receipt 12"
                                         << R"(From: "Chez \"Toto\" \\ fils" )"
                                            "<recus@salon-kavirel.test>\r\n"
                                         << "Subject: Receipt 12\r\n";
    QTest::newRow("no display name") << ""
                                     << "Reçu"
                                     << "From: recus@salon-kavirel.test\r\n"
                                     << "Subject: =?UTF-8?B?UmXDp3U=?=\r\n";
    QTest::newRow("long subject folded")
        << senderName
        << "Reçu de toilettage no 1234 pour Câline, Bichon maltais - Salon Élégance, Québec"
        << "From: =?UTF-8?B?U2Fsb24gw4lsw6lnYW5jZQ==?= <recus@salon-kavirel.test>\r\n"
        << "Subject: =?UTF-8?B?UmXDp3UgZGUgdG9pbGV0dGFnZSBubyAxMjM0IHBvdXIgQ8OibGluZSwg?=\r\n"
           " =?UTF-8?B?QmljaG9uIG1hbHRhaXMgLSBTYWxvbiDDiWzDqWdhbmNlLCBRdcOpYmVj?=\r\n";
    QTest::newRow("long ASCII name folded")
        << "The Very Long Name Of A Dog Grooming Salon Somewhere In Montreal Quebec"
        << "Receipt"
        << "From: =?UTF-8?B?VGhlIFZlcnkgTG9uZyBOYW1lIE9mIEEgRG9nIEdyb29taW5nIFNhbG9u?=\r\n"
           " =?UTF-8?B?IFNvbWV3aGVyZSBJbiBNb250cmVhbCBRdWViZWM=?=\r\n"
           " <recus@salon-kavirel.test>\r\n"
        << "Subject: Receipt\r\n";
    QTest::newRow("two-byte characters kept whole")
        << "" << QString(30, u'é') << "From: recus@salon-kavirel.test\r\n"
        << "Subject: =?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOp?=\r\n"
           " =?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqcOp?=\r\n";
    QTest::newRow("four-byte characters kept whole")
        << "" << u'a' + QString::fromUtf8("🐶").repeated(15) << "From: recus@salon-kavirel.test\r\n"
        << "Subject: =?UTF-8?B?YfCfkLbwn5C28J+QtvCfkLbwn5C28J+QtvCfkLbwn5C28J+QtvCfkLY=?=\r\n"
           " =?UTF-8?B?8J+QtvCfkLbwn5C28J+QtvCfkLY=?=\r\n";
    QTest::newRow("line breaks cannot add headers")
        << "Salon\r\nReply-To: x@y.z"
        << "Reçu\r\nBcc: espion@example.org"
        << "From: \"Salon Reply-To: x@y.z\" <recus@salon-kavirel.test>\r\n"
        << "Subject: =?UTF-8?B?UmXDp3UgQmNjOiBlc3Bpb25AZXhhbXBsZS5vcmc=?=\r\n";
    QTest::newRow("ASCII line break") << ""
                                      << "Receipt\nBcc: spy@example.org"
                                      << "From: recus@salon-kavirel.test\r\n"
                                      << "Subject: Receipt Bcc: spy@example.org\r\n";
    QTest::newRow("byte-order marks kept")
        << u"Salon\uFEFFÉlégance"_s << u"\uFEFFReçu"_s
        << "From: =?UTF-8?B?U2Fsb27vu7/DiWzDqWdhbmNl?= <recus@salon-kavirel.test>\r\n"
        << "Subject: =?UTF-8?B?77u/UmXDp3U=?=\r\n";
    QTest::newRow("byte-order mark alone")
        << u"\uFEFF"_s << u"\uFEFF"_s << "From: =?UTF-8?B?77u/?= <recus@salon-kavirel.test>\r\n"
        << "Subject: =?UTF-8?B?77u/?=\r\n";
    QTest::newRow("text that looks encoded") << ""
                                             << "=?UTF-8?B?abc?="
                                             << "From: recus@salon-kavirel.test\r\n"
                                             << "Subject: =?UTF-8?B?PT9VVEYtOD9CP2FiYz89?=\r\n";
}

void EmailSmtpTest::formatsHeaders()
{
    QFETCH(QString, name);
    QFETCH(QString, subjectText);
    QFETCH(QString, expectedFrom);
    QFETCH(QString, expectedSubject);

    const QDateTime date(QDate(2025, 6, 3), QTime(14, 30), QTimeZone(-4 * 3600));
    const QByteArray message =
        Utils::formatHtmlEmail({senderAddress, name, recipient, subjectText, receiptHtml}, date,
                               QStringLiteral("<golden@salon-kavirel.test>"));

    const QByteArray head = message.left(message.indexOf("\r\n\r\n") + 4);
    QCOMPARE(QString::fromUtf8(head), expectedFrom + "To: client.test@example.org\r\n" +
                                          expectedSubject +
                                          "Date: 03 Jun 2025 14:30:00 -0400\r\n"
                                          "Message-ID: <golden@salon-kavirel.test>\r\n"
                                          "MIME-Version: 1.0\r\n"
                                          "Content-Type: text/html; charset=utf-8\r\n"
                                          "Content-Transfer-Encoding: base64\r\n"
                                          "\r\n");
}

void EmailSmtpTest::encodesBodyInShortBase64Lines_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expectedBody");

    QTest::newRow("CRLF kept") << receiptHtml << receiptHtml;
    QTest::newRow("LF and CR made CRLF") << "<p>Reçu</p>\n<p>Merci</p>\r<p>À bientôt</p>"
                                         << "<p>Reçu</p>\r\n<p>Merci</p>\r\n<p>À bientôt</p>";
    const QString longLine = QStringLiteral("<td>Élégance</td>").repeated(400);
    QTest::newRow("one long line") << longLine << longLine;
    QTest::newRow("empty") << ""
                           << "";
}

void EmailSmtpTest::encodesBodyInShortBase64Lines()
{
    QFETCH(QString, html);
    QFETCH(QString, expectedBody);

    const QByteArray message =
        Utils::formatHtmlEmail({senderAddress, senderName, recipient, subject, html},
                               QDateTime::currentDateTime(), Utils::newMessageId(senderAddress));

    QCOMPARE(readMail(message).body, expectedBody);
    const QByteArray body = message.mid(message.indexOf("\r\n\r\n") + 4);
    QVERIFY(body.isEmpty() || body.endsWith("\r\n"));
    for (const QByteArray &line : body.split('\n')) {
        QVERIFY2(line.size() <= 77, line.constData());
        QVERIFY(QRegularExpression(QStringLiteral(R"(\A[A-Za-z0-9+/=]*\r?\z)"))
                    .match(QString::fromLatin1(line))
                    .hasMatch());
    }
}

void EmailSmtpTest::acceptsOnlyPlainAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("plain");

    QTest::newRow("simple") << "client@example.org" << true;
    QTest::newRow("dots, plus and subdomain") << "prenom.nom+recu@mail.salon-k.qc.ca" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no domain") << "client@" << false;
    QTest::newRow("no local part") << "@example.org" << false;
    QTest::newRow("two at signs") << "a@b@example.org" << false;
    QTest::newRow("empty label") << "client@example..org" << false;
    QTest::newRow("leading dot") << ".client@example.org" << false;
    QTest::newRow("blank") << "le client@example.org" << false;
    QTest::newRow("display name") << "Client <client@example.org>" << false;
    QTest::newRow("angle bracket") << "client@example.org>" << false;
    QTest::newRow("trailing line feed") << "client@example.org\n" << false;
    QTest::newRow("command after CRLF")
        << "client@example.org\r\nRCPT TO:<spy@example.org>" << false;
    QTest::newRow("accented") << "élise@example.org" << false;
}

void EmailSmtpTest::acceptsOnlyPlainAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, plain);

    QCOMPARE(Utils::isPlainMailAddress(address), plain);
}

void EmailSmtpTest::deliversOneMessage()
{
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          Behaviour::Normal);

    const auto outcome = sendAndWait(settingsFor(server), recipient);

    QVERIFY(outcome);
    QVERIFY2(!outcome->has_value(), qPrintable(detailOf(*outcome)));
    const auto sessions = server.sessions();
    QCOMPARE(sessions.size(), 1);
    const SmtpTestServer::Session &session = sessions.first();
    QCOMPARE(session.commands, wholeExchange);
    QCOMPARE(session.loginUser, senderAddress);
    QCOMPARE(session.loginPassword, password);
    QCOMPARE(session.mailFrom, senderAddress);
    QCOMPARE(session.recipients, QStringList{recipient});
    QVERIFY(session.accepted);

    const ReadMail mail = readMail(session.message);
    QCOMPARE(mail.headerNames(),
             (QStringList{"From", "To", "Subject", "Date", "Message-ID", "MIME-Version",
                          "Content-Type", "Content-Transfer-Encoding"}));
    QCOMPARE(mail.values("From"), QStringList{"Salon Élégance <recus@salon-kavirel.test>"});
    QCOMPARE(mail.values("To"), QStringList{recipient});
    QCOMPARE(mail.values("Subject"), QStringList{subject});
    QVERIFY(QDateTime::fromString(mail.values("Date").value(0), Qt::RFC2822Date).isValid());
    QVERIFY(QRegularExpression(QStringLiteral(R"(\A<[0-9a-f-]{36}@salon-kavirel\.test>\z)"))
                .match(mail.values("Message-ID").value(0))
                .hasMatch());
    QCOMPARE(mail.values("Content-Type"), QStringList{"text/html; charset=utf-8"});
    QCOMPARE(mail.body, receiptHtml);
}

void EmailSmtpTest::reportsSuccessWithoutWaitingForQuit()
{
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          Script{.answersQuit = false});

    const auto outcome = sendAndWait(settingsFor(server), recipient);

    QVERIFY(outcome);
    QVERIFY2(!outcome->has_value(), qPrintable(detailOf(*outcome)));
    QCOMPARE(server.acceptedMessages().size(), 1);
}

void EmailSmtpTest::givesEachReplyItsOwnTimeOut_data()
{
    QTest::addColumn<ReplyDelays>("delays");

    QTest::newRow("greeting, EHLO and AUTH late") << lateReplies({"greeting", "EHLO", "AUTH"});
    QTest::newRow("every reply late")
        << lateReplies({"greeting", "EHLO", "AUTH", "MAIL", "RCPT", "DATA"});
}

void EmailSmtpTest::givesEachReplyItsOwnTimeOut()
{
    QFETCH(ReplyDelays, delays);
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          Script{.replyDelays = delays});

    const auto outcome = sendAndWait(settingsFor(server), recipient, receiptHtml, shortTimeout);

    QVERIFY(outcome);
    QVERIFY2(!outcome->has_value(), qPrintable(detailOf(*outcome)));
    QCOMPARE(server.acceptedMessages().size(), 1);
}

// The failure comes at the time-out of the reply awaited, with no second one spent on QUIT.
void EmailSmtpTest::failsAtTheTimeOutWhenSilentAfterLogin()
{
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          Behaviour::SilentAfterLogin);

    const auto outcome = sendAndWait(settingsFor(server), recipient, receiptHtml, shortTimeout,
                                     shortTimeout * 7 / 4);

    QVERIFY(outcome);
    QVERIFY(outcome->has_value());
    QVERIFY2((*outcome)->detail.contains("in time"), qPrintable((*outcome)->detail));
    QCOMPARE((*outcome)->cause, Cause::TimedOut);
    QCOMPARE(server.sessions().value(0).commands, (QStringList{"EHLO", "AUTH LOGIN"}));
}

// A server that stops reading the message lets the system take a few more bytes now and then
// without ever saying it is ready for more: those are not progress, and the sending fails one
// time-out after the last write the server took, not two.
void EmailSmtpTest::failsAtTheTimeOutWhenTheServerStopsReading()
{
    // Scaled with the build's slowness, so that the margin between one and two time-outs is too;
    // a few seconds, so that a loaded machine's pauses do not fill that margin.
    const milliseconds timeout(TestWaits::scaled(3000));
    SmtpTestServer server(
        certificates + "/server.pem", certificates + "/server.key",
        Script{.behaviour = Behaviour::StopsReadingMessage, .answersQuit = false});

    // Larger than what the two ends' socket buffers hold.
    const auto outcome =
        sendAndWait(settingsFor(server), recipient, QString(16 * 1024 * 1024, u'x'), timeout,
                    milliseconds(TestWaits::scaled(int(waitLimit.count()))));
    const auto ended = std::chrono::steady_clock::now();

    QVERIFY(outcome);
    QVERIFY(outcome->has_value());
    QVERIFY2((*outcome)->detail.contains("in time"), qPrintable((*outcome)->detail));
    QCOMPARE((*outcome)->cause, Cause::TimedOut);
    const auto stoppedReadingAt = server.sessions().value(0).stoppedReadingAt;
    QVERIFY(stoppedReadingAt);
    const auto waited = std::chrono::duration_cast<milliseconds>(ended - *stoppedReadingAt);
    QVERIFY2(
        waited >= timeout && waited < 2 * timeout,
        qPrintable(u"%1 ms for a time-out of %2 ms"_s.arg(waited.count()).arg(timeout.count())));
}

void EmailSmtpTest::failsWithoutDelivering_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<milliseconds>("timeout");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QList<QStringList>>("expectedCommands");
    QTest::addColumn<Cause>("cause");

    const QString otherCa = certificates + "/other-ca.pem";
    const QList<QStringList> noConnection;
    const milliseconds realTimeout = Utils::smtpTimeout;
    QTest::newRow("certificate of another authority")
        << Behaviour::Normal << "server" << otherCa << realTimeout << receiptHtml << noConnection
        << Cause::Other;
    QTest::newRow("system authorities only")
        << Behaviour::Normal << "server"
        << "" << realTimeout << receiptHtml << noConnection << Cause::Other;
    QTest::newRow("certificate for another name")
        << Behaviour::Normal << "wrong-name" << trustedCa << realTimeout << receiptHtml
        << QList<QStringList>{{}} << Cause::Other;
    QTest::newRow("login refused")
        << Behaviour::RefuseLogin << "server" << trustedCa << realTimeout << receiptHtml
        << QList<QStringList>{{"EHLO", "AUTH LOGIN"}} << Cause::LoginRefused;
    QTest::newRow("no AUTH LOGIN offered")
        << Behaviour::AuthPlainOnly << "server" << trustedCa << realTimeout << receiptHtml
        << QList<QStringList>{{"EHLO"}} << Cause::Other;
    QTest::newRow("no AUTH offered") << Behaviour::NoAuth << "server" << trustedCa << realTimeout
                                     << receiptHtml << QList<QStringList>{{"EHLO"}} << Cause::Other;
    QTest::newRow("recipient refused")
        << Behaviour::RefuseRecipient << "server" << trustedCa << realTimeout << receiptHtml
        << QList<QStringList>{{"EHLO", "AUTH LOGIN", "MAIL", "RCPT"}} << Cause::RecipientRefused;
    QTest::newRow("message refused")
        << Behaviour::RefuseMessage << "server" << trustedCa << realTimeout << receiptHtml
        << QList<QStringList>{wholeExchange} << Cause::Other;
    QTest::newRow("silent after connect")
        << Behaviour::SilentAfterConnect << "server" << trustedCa << shortTimeout << receiptHtml
        << QList<QStringList>{{}} << Cause::TimedOut;
    QTest::newRow("silent after login")
        << Behaviour::SilentAfterLogin << "server" << trustedCa << shortTimeout << receiptHtml
        << QList<QStringList>{{"EHLO", "AUTH LOGIN"}} << Cause::TimedOut;
    QTest::newRow("no reply to the message")
        << Behaviour::SilentAfterMessage << "server" << trustedCa << shortTimeout << receiptHtml
        << QList<QStringList>{wholeExchange} << Cause::TimedOut;
    // Larger than what the two ends' socket buffers hold.
    QTest::newRow("message no longer read")
        << Behaviour::StopsReadingMessage << "server" << trustedCa << shortTimeout
        << QString(16 * 1024 * 1024, u'x') << QList<QStringList>{wholeExchange} << Cause::TimedOut;
}

void EmailSmtpTest::failsWithoutDelivering()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(QString, certificate);
    QFETCH(QString, caFile);
    QFETCH(milliseconds, timeout);
    QFETCH(QString, html);
    QFETCH(QList<QStringList>, expectedCommands);
    QFETCH(Cause, cause);
    // A failure is reported without waiting for an answer to QUIT.
    SmtpTestServer server(certificates + '/' + certificate + ".pem",
                          certificates + '/' + certificate + ".key",
                          Script{.behaviour = behaviour, .answersQuit = false});

    const auto outcome = sendAndWait(settingsFor(server, caFile), recipient, html, timeout);

    QVERIFY(outcome);
    QVERIFY(outcome->has_value());
    QVERIFY(!(*outcome)->detail.isEmpty());
    QVERIFY(!(*outcome)->detail.contains(password));
    QVERIFY(!(*outcome)->detail.contains(QString::fromLatin1(password.toUtf8().toBase64())));
    QCOMPARE((*outcome)->cause, cause);
    QVERIFY(server.acceptedMessages().isEmpty());
    const auto sessions = server.sessions();
    QCOMPARE(sessions.size(), expectedCommands.size());
    for (qsizetype i = 0; i < sessions.size(); ++i)
        QCOMPARE(sessions[i].commands, expectedCommands[i]);
}

// The server's port, with the server gone.
void EmailSmtpTest::failsWhenNobodyListens()
{
    AppSettings settings;
    settings.smtpHost = QStringLiteral("127.0.0.1");
    settings.smtpPort = closedPort();
    settings.smtpUser = senderAddress;
    settings.smtpPassword = password;
    settings.smtpCaFile = trustedCa;

    const auto outcome = sendAndWait(settings, recipient);

    QVERIFY(outcome);
    QVERIFY(outcome->has_value());
    QCOMPARE((*outcome)->cause, Cause::Unreachable);
}

void EmailSmtpTest::refusesUnsafeAddressesBeforeConnecting_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("to");

    QTest::newRow("command in the recipient")
        << senderAddress << "client@example.org\r\nRCPT TO:<spy@example.org>";
    QTest::newRow("line break in the sender") << senderAddress + "\r\n" << recipient;
    QTest::newRow("display name in the recipient") << senderAddress << "Client <" + recipient + ">";
    QTest::newRow("no recipient") << senderAddress << "";
}

void EmailSmtpTest::refusesUnsafeAddressesBeforeConnecting()
{
    QFETCH(QString, sender);
    QFETCH(QString, to);
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          Behaviour::Normal);
    AppSettings settings = settingsFor(server);
    settings.smtpUser = sender;

    const auto outcome = sendAndWait(settings, to);

    QVERIFY(outcome);
    QVERIFY(outcome->has_value());
    QCOMPARE(server.sessions().size(), 0);
}

void EmailSmtpTest::sendsEachMessageOnItsOwnConnection()
{
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          Behaviour::Normal);
    const QStringList recipients{QStringLiteral("premier@example.org"),
                                 QStringLiteral("second@example.org")};
    QObject context;
    QList<EmailResult> results;
    for (const QString &to : recipients) {
        Utils::sendEmailSmtp(settingsFor(server), subject, receiptHtml, to, senderName, &context,
                             [&results](EmailResult error) { results += error; });
    }

    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, int(waitLimit.count()));
    for (const EmailResult &error : results)
        QVERIFY2(!error, qPrintable(detailOf(error)));
    QStringList delivered;
    for (const auto &session : server.sessions()) {
        QCOMPARE(session.recipients.size(), 1);
        QCOMPARE(readMail(session.message).values("To"), session.recipients);
        delivered += session.recipients;
    }
    delivered.sort();
    QCOMPARE(delivered, recipients);
}

void EmailSmtpTest::dropsTheResultOnceTheContextIsGone()
{
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          Behaviour::Normal);
    auto context = std::make_unique<QObject>();
    bool called = false;
    Utils::sendEmailSmtp(settingsFor(server), subject, receiptHtml, recipient, senderName,
                         context.get(), [&called](EmailResult) { called = true; });
    context.reset();

    QTRY_COMPARE_WITH_TIMEOUT(server.acceptedMessages().size(), 1, int(waitLimit.count()));
    // A later sending's result arrives long after the first one's would have.
    const auto later = sendAndWait(settingsFor(server), recipient);
    QVERIFY(later);
    QVERIFY(!called);
}

// The sending waits on a server gone silent after the login, with the real time-out, when the
// application is told to quit: the program ends at once rather than at the time-out.
void EmailSmtpTest::quittingTheAppAbandonsTheSending()
{
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          Behaviour::SilentAfterLogin);
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("KAVIREL_APP_LIBRARY", SENDING_APP_LIBRARY);
    environment.insert("KAVIREL_TEST_SMTP_PORT", QString::number(server.port()));
    environment.insert("KAVIREL_TEST_SMTP_CA", trustedCa);
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(KAVIREL_EXECUTABLE, QStringList());
    QVERIFY(app.waitForStarted(TestWaits::scaled(30000)));

    QTRY_COMPARE_WITH_TIMEOUT(server.sessions().value(0).commands,
                              (QStringList{"EHLO", "AUTH LOGIN"}), int(waitLimit.count()));
    app.write("quit\n");

    QTRY_COMPARE_WITH_TIMEOUT(app.state(), QProcess::NotRunning, int(waitLimit.count()));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    QVERIFY(server.acceptedMessages().isEmpty());
}

void EmailSmtpTest::talksToAiosmtpd_data()
{
    QTest::addColumn<QString>("passwordSent");
    QTest::addColumn<bool>("delivered");

    QTest::newRow("right password") << password << true;
    QTest::newRow("wrong password") << "Kx7#pQ2!mZ9W" << false;
}

// The same exchange against a third party's server, Debian's aiosmtpd.
void EmailSmtpTest::talksToAiosmtpd()
{
    QFETCH(QString, passwordSent);
    QFETCH(bool, delivered);
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start("/usr/bin/python3", {AIOSMTPD_SERVER, certificates + "/server.pem",
                                      certificates + "/server.key", senderAddress, password});
    if (!server.waitForStarted(TestWaits::scaled(30000)))
        QSKIP("no /usr/bin/python3");
    const auto stop = qScopeGuard([&server] {
        server.kill();
        server.waitForFinished(TestWaits::scaled(30000));
    });
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine() || server.state() == QProcess::NotRunning,
                             int(waitLimit.count()));
    if (server.state() == QProcess::NotRunning && server.exitCode() == 3)
        QSKIP("Debian's python3-aiosmtpd is not installed");
    const QList<QByteArray> listening = server.readLine().trimmed().split(' ');
    QCOMPARE(listening.value(0), "port");
    AppSettings settings;
    settings.smtpHost = QStringLiteral("127.0.0.1");
    settings.smtpPort = listening.value(1).toInt();
    settings.smtpUser = senderAddress;
    settings.smtpPassword = passwordSent;
    settings.smtpCaFile = trustedCa;
    const QString bomSubject = u"\uFEFF"_s + subject;

    std::optional<EmailResult> outcome;
    QObject context;
    Utils::sendEmailSmtp(settings, bomSubject, receiptHtml, recipient, senderName, &context,
                         [&outcome](EmailResult error) { outcome = std::move(error); });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), int(waitLimit.count()));

    QCOMPARE(!outcome->has_value(), delivered);
    if (!delivered) {
        QVERIFY(!server.canReadLine());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), int(waitLimit.count()));
    const QJsonObject received = QJsonDocument::fromJson(server.readLine()).object();
    QCOMPARE(received["login"].toString(), senderAddress);
    QCOMPARE(received["mailFrom"].toString(), senderAddress);
    QCOMPARE(received["recipients"].toVariant().toStringList(), QStringList{recipient});
    const ReadMail mail =
        readMail(QByteArray::fromBase64(received["message"].toString().toLatin1()));
    QCOMPARE(mail.values("From"), QStringList{"Salon Élégance <recus@salon-kavirel.test>"});
    QCOMPARE(mail.values("Subject"), QStringList{bomSubject});
    QCOMPARE(mail.body, receiptHtml);
}

QTEST_GUILESS_MAIN(EmailSmtpTest)
#include "tst_email_smtp.moc"
