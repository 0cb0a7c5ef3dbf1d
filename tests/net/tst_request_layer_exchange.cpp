#include "tst_request_layer.h"

#include "rawHttpPeer.h"

#include <net/answerForms.h>
#include <net/endpoints.h>
#include <net/webService.h>

#include <QJsonObject>
#include <QTest>
#include <QThread>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Reply = RawHttpPeer::Reply;
using Ending = RawHttpPeer::Ending;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString saveEndpoint = Endpoint::updateClient;
const QByteArray saveName = saveEndpoint.toLatin1();

QByteArray plainAnswer(int status, const QByteArray &body, QList<QByteArray> headers = {})
{
    headers.prepend("Content-Type: text/plain; charset=utf-8");
    return RawHttpPeer::answer(status, body, headers);
}

QString whyFailed(const TextResult &result)
{
    return result ? QString() : result.error();
}

// A raw peer on loopback and a request layer pointed at it, under an optional base path.
struct PeerAndService
{
    RawHttpPeer peer;
    std::unique_ptr<WebService> service;

    explicit PeerAndService(const QString &basePath = {})
    {
        if (peer.listen() == 0)
            qFatal("The raw peer could not listen on loopback");
        AppSettings settings;
        settings.serviceBaseAddress = QUrl(peer.baseAddress().toString() + basePath);
        service = std::make_unique<WebService>(settings);
    }

    TextResult post(const QString &endpoint = saveEndpoint, StatusRule rule = StatusRule::Any)
    {
        std::optional<TextResult> result;
        QObject context;
        service->postText(endpoint, QStringLiteral("K"),
                          {{QStringLiteral("nom"), QStringLiteral("Côté")}}, rule, &context,
                          [&](const TextResult &answer) { result = answer; });
        if (!TestWaits::waitFor([&] { return result.has_value(); }, 10000))
            return std::unexpected(QStringLiteral("no answer in time"));
        return *result;
    }
};

// A record that notes the thread it was read on.
struct ThreadProbe
{
    QThread *readOn = nullptr;

    static std::optional<ThreadProbe> fromJson(const QJsonObject &)
    {
        return ThreadProbe{QThread::currentThread()};
    }
};

} // namespace

void TestRequestLayer::requestIsSentExactlyOnce_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::newRow("closed before answering") << Reply{{}, Ending::Close};
    QTest::newRow("reset before answering") << Reply{{}, Ending::Reset};
    QTest::newRow("closed after the status line") << Reply{"HTTP/1.1 200 OK\r\n", Ending::Close};
    QTest::newRow("reset after the headers")
        << Reply{"HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n", Ending::Reset};
}

void TestRequestLayer::requestIsSentExactlyOnce()
{
    QFETCH(Reply, reply);
    PeerAndService exchange;
    exchange.peer.script(saveName, {reply});
    QVERIFY(!exchange.post().has_value());
    QCOMPARE(exchange.peer.requests().size(), 1);
    QCOMPARE(exchange.peer.connectionCount(), 1);
}

void TestRequestLayer::eachRequestTravelsOnAConnectionOfItsOwn()
{
    // The first answer invites the connection's reuse; the connection then dies before the
    // second answer, the very case where a reusing client sends the request again.
    PeerAndService exchange;
    exchange.peer.script(
        saveName, {Reply{plainAnswer(200, "succes", {"Connection: keep-alive"}), Ending::KeepOpen},
                   Reply{{}, Ending::Close}});
    const TextResult first = exchange.post();
    QVERIFY(first.has_value());
    QCOMPARE(*first, QStringLiteral("succes"));
    QVERIFY(!exchange.post().has_value());
    const auto requests = exchange.peer.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE_NE(requests[0].connection, requests[1].connection);
}

void TestRequestLayer::requestCarriesTheFormHeadersAlone()
{
    PeerAndService exchange;
    QVERIFY(exchange.post().has_value());
    const RawHttpPeer::Request request = exchange.peer.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/webService/kavirelMobile/") + saveName);
    // No Accept-Encoding, Cookie, Authorization, Expect, User-Agent or anything else.
    QCOMPARE(request.headerNames(), (QList<QByteArray>{"host", "content-type", "content-length"}));
    QCOMPARE(request.header("Content-Type"),
             QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    QCOMPARE(request.body, QByteArray("license=K&nom=C%C3%B4t%C3%A9"));
}

void TestRequestLayer::cutAnswerIsAnError_data()
{
    QTest::addColumn<Reply>("reply");
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
    QTest::newRow("shorter than its length, then closed")
        << Reply{head + "Content-Length: 40\r\n\r\nsucces, enregistr", Ending::Close};
    QTest::newRow("shorter than its length, then reset")
        << Reply{head + "Content-Length: 40\r\n\r\nsucces, enregistr", Ending::Reset};
    QTest::newRow("chunked, cut inside a chunk")
        << Reply{head + "Transfer-Encoding: chunked\r\n\r\n20\r\nsucces", Ending::Close};
    QTest::newRow("chunked, no last chunk")
        << Reply{head + "Transfer-Encoding: chunked\r\n\r\n6\r\nsucces\r\n", Ending::Close};
    QTest::newRow("closed inside the head") << Reply{head, Ending::Close};
    QTest::newRow("an interim 100 alone") << Reply{"HTTP/1.1 100 Continue\r\n\r\n", Ending::Close};
    QTest::newRow("length with no body at all")
        << Reply{head + "Content-Length: 6\r\n\r\n", Ending::Close};
}

void TestRequestLayer::cutAnswerIsAnError()
{
    QFETCH(Reply, reply);
    PeerAndService exchange;
    exchange.peer.script(saveName, {reply});
    const TextResult result = exchange.post();
    QVERIFY2(!result.has_value(), qPrintable(result.value_or(QString())));
}

void TestRequestLayer::encodedAnswerIsAnError_data()
{
    QTest::addColumn<QByteArray>("answer");
    const QByteArray refusal = "error: refus";
    // qCompress puts a 4-byte length before a zlib stream, which is what "deflate" names.
    const QByteArray deflated = qCompress(refusal).mid(4);
    const QByteArray gzipped =
        QByteArray::fromHex("1f8b08000000000002034b2d2aca2fb252284a4d2b2d06006bea32a10c000000");
    // Latin-1 reads any byte, so only the encoding itself can make these fail.
    const auto encoded = [](const QByteArray &body, const QByteArray &coding) {
        return RawHttpPeer::answer(
            200, body,
            {"Content-Type: text/plain; charset=ISO-8859-1", "Content-Encoding: " + coding});
    };
    QTest::newRow("corrupt gzip") << encoded("\x1f\x8b\x08 not gzip at all", "gzip");
    QTest::newRow("sound gzip of a refusal") << encoded(gzipped, "gzip");
    QTest::newRow("sound deflate of a refusal") << encoded(deflated, "deflate");
    QTest::newRow("brotli") << encoded("\x0b\x05\x80", "br");
    QTest::newRow("gzip as a transfer coding")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n") +
               QByteArray::number(gzipped.size(), 16) + "\r\n" + gzipped + "\r\n0\r\n\r\n";
}

void TestRequestLayer::encodedAnswerIsAnError()
{
    QFETCH(QByteArray, answer);
    PeerAndService exchange;
    exchange.peer.script(saveName, {Reply{answer, Ending::Close}});
    const TextResult result = exchange.post();
    QVERIFY2(!result.has_value(), qPrintable(result.value_or(QString())));
}

void TestRequestLayer::cookiesAreNeverSentBack()
{
    PeerAndService exchange;
    exchange.peer.script(
        saveName, {Reply{plainAnswer(200, "succes",
                                     {"Set-Cookie: session=abc123; Path=/",
                                      "Set-Cookie: salon=1; Path=/webService; Max-Age=3600"}),
                         Ending::Close}});
    QVERIFY(exchange.post().has_value());
    QVERIFY(exchange.post().has_value());
    const auto requests = exchange.peer.requests();
    QCOMPARE(requests.size(), 2);
    QVERIFY(!requests[1].headerNames().contains("cookie"));
}

void TestRequestLayer::redirectIsAnAnswerLikeAnyOther_data()
{
    QTest::addColumn<int>("status");
    for (const int status : {301, 302, 303, 307, 308})
        QTest::newRow(qPrintable(QString::number(status))) << status;
}

void TestRequestLayer::redirectIsAnAnswerLikeAnyOther()
{
    QFETCH(int, status);
    RawHttpPeer elsewhere;
    QVERIFY(elsewhere.listen() != 0);
    const QByteArray location = "Location: " + elsewhere.baseAddress().toEncoded() +
                                "/webService/kavirelMobile/" + saveName;
    PeerAndService exchange;
    exchange.peer.script(saveName, {Reply{plainAnswer(status, "succes", {location})}});

    const TextResult judgedByText = exchange.post(saveEndpoint, StatusRule::Any);
    QVERIFY(judgedByText.has_value());
    QCOMPARE(*judgedByText, QStringLiteral("succes"));
    const TextResult only200 = exchange.post(saveEndpoint, StatusRule::Only200);
    QVERIFY(!only200.has_value());
    QCOMPARE(only200.error(), failedToLoadInternet);

    QCOMPARE(exchange.peer.requests().size(), 2);
    QCOMPARE(elsewhere.connectionCount(), 0);
}

void TestRequestLayer::everyStatusIsJudgedByItsText_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("400") << plainAnswer(400, "succes");
    QTest::newRow("401 asking for a login")
        << plainAnswer(401, "succes", {"WWW-Authenticate: Basic realm=\"salon\""});
    QTest::newRow("407") << plainAnswer(407, "succes", {"Proxy-Authenticate: Basic"});
    QTest::newRow("418") << plainAnswer(418, "succes");
    QTest::newRow("303 without Location") << plainAnswer(303, "succes");
    QTest::newRow("305 without Location") << plainAnswer(305, "succes");
    QTest::newRow("503") << plainAnswer(503, "succes", {"Retry-After: 1"});
    QTest::newRow("200 after an interim 100")
        << "HTTP/1.1 100 Continue\r\n\r\n" + plainAnswer(200, "succes");
}

void TestRequestLayer::everyStatusIsJudgedByItsText()
{
    QFETCH(QByteArray, answer);
    PeerAndService exchange;
    exchange.peer.script(saveName, {Reply{answer}});
    const TextResult result = exchange.post();
    QVERIFY2(result.has_value(), qPrintable(whyFailed(result)));
    QVERIFY(AnswerForm::saveSucceeded(*result));
    QCOMPARE(exchange.peer.requests().size(), 1);
}

// Status and reminder answers count as done unless they hold "error": an error page or a
// captive portal's page would pass for an acceptance. An empty body is an answer.
void TestRequestLayer::actionAnswerNeedsA2xxStatus_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<std::optional<QString>>("text");
    const QByteArray portalPage = "<html><body>Connectez-vous au Wi-Fi du café</body></html>";
    const std::optional<QString> none;
    QTest::newRow("200") << plainAnswer(200, "ok") << std::optional(u"ok"_s);
    QTest::newRow("201") << plainAnswer(201, "fait") << std::optional(u"fait"_s);
    QTest::newRow("299") << plainAnswer(299, "fait") << std::optional(u"fait"_s);
    QTest::newRow("200 that holds error, for the caller to show")
        << plainAnswer(200, "error: statut inconnu") << std::optional(u"error: statut inconnu"_s);
    QTest::newRow("502 page") << plainAnswer(502, "<html>Bad Gateway</html>") << none;
    QTest::newRow("500 that says succes") << plainAnswer(500, "succes") << none;
    QTest::newRow("captive portal's redirect")
        << plainAnswer(302, portalPage, {"Location: http://portail.exemple/login"}) << none;
    QTest::newRow("511 asking for a login") << plainAnswer(511, portalPage) << none;
    QTest::newRow("empty 200") << plainAnswer(200, "") << std::optional(QString());
    QTest::newRow("204") << RawHttpPeer::answer(204, "") << std::optional(QString());
}

void TestRequestLayer::actionAnswerNeedsA2xxStatus()
{
    QFETCH(QByteArray, answer);
    QFETCH(std::optional<QString>, text);
    PeerAndService exchange;
    exchange.peer.script(Endpoint::updateCaseStatut.toLatin1(), {Reply{answer}});
    const TextResult result = exchange.post(Endpoint::updateCaseStatut, StatusRule::Only2xx);
    QCOMPARE(result.has_value(), text.has_value());
    if (text)
        QCOMPARE(*result, *text);
    else
        QVERIFY(result.error() != QStringLiteral("no answer in time"));
    QCOMPARE(exchange.peer.requests().size(), 1);
}

void TestRequestLayer::silentPeerEndsAtTheTimeOut_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::newRow("nothing at all") << Reply{{}, Ending::KeepOpen};
    QTest::newRow("headers, then nothing")
        << Reply{"HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nsuc", Ending::KeepOpen};
}

void TestRequestLayer::silentPeerEndsAtTheTimeOut()
{
    QFETCH(Reply, reply);
    PeerAndService exchange;
    exchange.service->setSilenceTimeout(200ms);
    exchange.peer.script(saveName, {reply});
    QVERIFY(!exchange.post().has_value());
    QCOMPARE(exchange.peer.requests().size(), 1);
}

void TestRequestLayer::slowButSteadyAnswerIsNotTimedOut()
{
    // Six pieces a quarter of the time-out apart: the whole answer outlasts the time-out, and no
    // silence comes near it, even on a loaded machine.
    PeerAndService exchange;
    const std::chrono::milliseconds silenceTimeout(TestWaits::scaled(1600));
    exchange.service->setSilenceTimeout(silenceTimeout);
    const QByteArray answer = plainAnswer(200, QByteArray(64, 's'));
    exchange.peer.script(saveName,
                         {Reply{answer, Ending::Close, answer.size() / 6 + 1, silenceTimeout / 4}});
    const TextResult result = exchange.post();
    QVERIFY2(result.has_value(), qPrintable(whyFailed(result)));
    QCOMPARE(*result, QString(64, QLatin1Char('s')));
}

// A byte every 20 ms never trips the silence limit: the limit on the whole request ends it.
void TestRequestLayer::tricklingAnswerEndsAtTheTotalTimeOut()
{
    PeerAndService exchange;
    exchange.service->setSilenceTimeout(60s);
    exchange.service->setTotalTimeout(300ms);
    const QByteArray answer = plainAnswer(200, QByteArray(100'000, 's'));
    exchange.peer.script(saveName, {Reply{answer, Ending::Close, 1, 20ms}});
    const TextResult result = exchange.post();
    QVERIFY(!result.has_value());
    QVERIFY2(result.error().startsWith(u"Not finished within"_s), qPrintable(result.error()));
}

void TestRequestLayer::answerPastTheSizeLimitIsAnError_data()
{
    QTest::addColumn<qsizetype>("bodySize");
    QTest::addColumn<bool>("read");
    QTest::newRow("at the limit") << qsizetype(4096) << true;
    QTest::newRow("one byte past it") << qsizetype(4097) << false;
    QTest::newRow("far past it, in pieces") << qsizetype(1024 * 1024) << false;
}

void TestRequestLayer::answerPastTheSizeLimitIsAnError()
{
    QFETCH(qsizetype, bodySize);
    QFETCH(bool, read);
    PeerAndService exchange;
    exchange.service->setAnswerSizeLimit(4096);
    exchange.peer.script(saveName, {Reply{plainAnswer(200, QByteArray(bodySize, 's'))}});
    const TextResult result = exchange.post();
    QCOMPARE(result.has_value(), read);
    if (read)
        QCOMPARE(result->size(), bodySize);
    else
        QVERIFY2(result.error().startsWith(u"An answer larger than"_s), qPrintable(result.error()));
}

void TestRequestLayer::silentRequestsDoNotHoldBackOthers()
{
    PeerAndService exchange;
    exchange.peer.script(Endpoint::getRappel.toLatin1(), {Reply{{}, Ending::KeepOpen}});
    exchange.peer.script(Endpoint::getStatut.toLatin1(), {Reply{plainAnswer(200, "[]")}});
    int silentAnswers = 0;
    QObject context;
    for (int i = 0; i < 8; ++i)
        exchange.service->postText(Endpoint::getRappel, QStringLiteral("K"), {}, StatusRule::Any,
                                   &context, [&](const TextResult &) { ++silentAnswers; });
    QTRY_COMPARE_WITH_TIMEOUT(exchange.peer.requests().size(), 8, 10000);
    const TextResult answered = exchange.post(Endpoint::getStatut);
    QVERIFY2(answered.has_value(), qPrintable(whyFailed(answered)));
    QCOMPARE(*answered, QStringLiteral("[]"));
    QCOMPARE(silentAnswers, 0);
}

void TestRequestLayer::requestsGoUnderTheBaseAddressPath_data()
{
    QTest::addColumn<QString>("basePath");
    QTest::addColumn<QByteArray>("target");
    const QByteArray endpoint = "/webService/kavirelMobile/" + saveName;
    QTest::newRow("no path") << QString() << endpoint;
    QTest::newRow("root") << QStringLiteral("/") << endpoint;
    QTest::newRow("one folder") << QStringLiteral("/salon") << "/salon" + endpoint;
    QTest::newRow("trailing slash") << QStringLiteral("/salon/") << "/salon" + endpoint;
    QTest::newRow("two folders, encoded blank")
        << QStringLiteral("/api/mon%20salon") << "/api/mon%20salon" + endpoint;
}

void TestRequestLayer::requestsGoUnderTheBaseAddressPath()
{
    QFETCH(QString, basePath);
    QFETCH(QByteArray, target);
    PeerAndService exchange(basePath);
    QVERIFY(exchange.post().has_value());
    QCOMPARE(exchange.peer.requests().first().target, target);
}

void TestRequestLayer::unusableBaseAddressIsReportedOnce_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("problem");
    const QString refused = QStringLiteral("the setting serviceBaseAddress is refused: ");
    QTest::newRow("missing") << QString()
                             << QStringLiteral("the setting serviceBaseAddress is missing");
    QTest::newRow("query") << QStringLiteral("http://127.0.0.1:%1/salon?cle=secret-1")
                           << refused + QStringLiteral("it has a query");
    QTest::newRow("empty query") << QStringLiteral("http://127.0.0.1:%1/?")
                                 << refused + QStringLiteral("it has a query");
    QTest::newRow("fragment") << QStringLiteral("http://127.0.0.1:%1/salon#secret-2")
                              << refused + QStringLiteral("it has a fragment");
    QTest::newRow("login") << QStringLiteral("http://kim:secret-3@127.0.0.1:%1")
                           << refused + QStringLiteral("it has a user name or password");
    QTest::newRow("no host") << QStringLiteral("salon-secret-4")
                             << refused + QStringLiteral("it names no host");
    QTest::newRow("plain http off loopback")
        << QStringLiteral("http://salon.example:%1")
        << refused + QStringLiteral("it must be https (plain http only on loopback)");
    QTest::newRow("another scheme")
        << QStringLiteral("ftp://127.0.0.1:%1")
        << refused + QStringLiteral("it must be https (plain http only on loopback)");
}

void TestRequestLayer::unusableBaseAddressIsReportedOnce()
{
    QFETCH(QString, address);
    QFETCH(QString, problem);
    RawHttpPeer peer;
    const quint16 port = peer.listen();
    QVERIFY(port != 0);
    AppSettings settings;
    settings.serviceBaseAddress =
        QUrl(address.contains(QLatin1String("%1")) ? address.arg(port) : address);
    QVERIFY(!settings.hasAcceptableServiceAddress());

    // The exact line, so no part of the address (it may carry a secret) is in it.
    const QString line =
        QStringLiteral("Kavirel: %1; no request reaches the web service").arg(problem);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("serviceBaseAddress")));
    WebService service(settings);
    QList<TextResult> results;
    QObject context;
    for (int i = 0; i < 2; ++i)
        service.postText(saveEndpoint, QStringLiteral("K"), {}, StatusRule::Any, &context,
                         [&](const TextResult &answer) { results << answer; });
    QTRY_COMPARE(results.size(), 2);
    QVERIFY(!results[0].has_value());
    QVERIFY(!results[1].has_value());
    QCOMPARE(peer.connectionCount(), 0);
}

void TestRequestLayer::recordsAreDecodedOffTheUiThreadAndDeliveredOnIt()
{
    PeerAndService exchange;
    exchange.peer.script(
        Endpoint::getStatut.toLatin1(),
        {Reply{RawHttpPeer::answer(200, R"([{"idStatut":"1"},{"idStatut":"2"}])",
                                   {"Content-Type: application/json; charset=utf-8"})}});
    std::optional<RecordsResult<ThreadProbe>> result;
    QThread *deliveredOn = nullptr;
    QObject context;
    exchange.service->readRecords<ThreadProbe>(Endpoint::getStatut, QStringLiteral("K"), {},
                                               StatusRule::Any, &context,
                                               [&](const RecordsResult<ThreadProbe> &records) {
                                                   deliveredOn = QThread::currentThread();
                                                   result = records;
                                               });
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000);
    QVERIFY(result->has_value());
    QCOMPARE((*result)->size(), 2);
    QCOMPARE(deliveredOn, QThread::currentThread());
    for (const ThreadProbe &probe : **result) {
        QVERIFY(probe.readOn != nullptr);
        QCOMPARE_NE(probe.readOn, QThread::currentThread());
    }
}

void TestRequestLayer::requestInFlightWhenTheServiceGoesIsDropped()
{
    PeerAndService exchange;
    exchange.peer.script(saveName, {Reply{{}, Ending::KeepOpen}});
    bool called = false;
    QObject context;
    exchange.service->postText(saveEndpoint, QStringLiteral("K"), {}, StatusRule::Any, &context,
                               [&](const TextResult &) { called = true; });
    QTRY_COMPARE_WITH_TIMEOUT(exchange.peer.requests().size(), 1, 10000);
    exchange.service.reset();
    QCoreApplication::processEvents();
    QVERIFY(!called);
}
