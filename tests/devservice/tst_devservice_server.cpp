#include <standInServer.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using DevService::StandInServer;

// The stand-in web service as a server: what it keeps of the requests it records for tests, and
// the connections it closes because their client has gone quiet.
namespace {

const QString endpoint = u"getStatut.php"_s;

QByteArray request(const QByteArray &body)
{
    return "POST /webService/kavirelMobile/" + endpoint.toLatin1() +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded; charset=utf-8\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Posts the forms, up to six at a time, and waits for every answer.
bool postAll(const StandInServer &server, const QList<QByteArray> &bodies)
{
    QNetworkAccessManager network;
    QUrl address = server.baseAddress();
    address.setPath(u"/webService/kavirelMobile/"_s + endpoint);
    QNetworkRequest form(address);
    form.setHeader(QNetworkRequest::ContentTypeHeader,
                   u"application/x-www-form-urlencoded; charset=utf-8"_s);
    qsizetype answered = 0;
    for (const QByteArray &body : bodies) {
        QNetworkReply *reply = network.post(form, body);
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, &answered] {
            ++answered;
            reply->deleteLater();
        });
    }
    return TestWaits::waitFor([&] { return answered == bodies.size(); }, 10000);
}

QByteArray form(int number, qsizetype size = 0)
{
    const QByteArray head = "license=K&n=" + QByteArray::number(number) + "&pad=";
    return head + QByteArray(std::max<qsizetype>(0, size - head.size()), 'x');
}

} // namespace

class TestDevserviceServer : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheLatestRequestsWithinACount();
    void keepsTheLatestRequestsWithinASize();
    void recordsAHugeRequestWithoutItsFields();
    void closesAConnectionWhoseClientSendsNothing();
    void keepsAConnectionWhoseClientKeepsSending();
    void keepsAConnectionWaitingOnADelayedAnswer();
};

// The bounds of a local run hold a thousand requests and 16 MB of bodies; these hold less, so
// that a test reaches them at once.
constexpr qsizetype fewRequests = 8;
constexpr qsizetype fewBytes = 3000;

void TestDevserviceServer::keepsTheLatestRequestsWithinACount()
{
    StandInServer server;
    QVERIFY(server.listen() != 0);
    server.setRecordingBounds(fewRequests, fewBytes);
    server.script(endpoint, {200, "[]"});
    QList<QByteArray> bodies;
    for (int i = 0; i < fewRequests + 5; ++i)
        bodies.append(form(i));

    QVERIFY(postAll(server, bodies));

    QCOMPARE(server.requests().size(), fewRequests);
    // The oldest went first: every request kept is one of the latest.
    for (const DevService::RecordedRequest &recorded : server.requests())
        QVERIFY(DevService::fieldValue(recorded.fields, u"n"_s).toInt() >= 5);
}

void TestDevserviceServer::keepsTheLatestRequestsWithinASize()
{
    StandInServer server;
    QVERIFY(server.listen() != 0);
    server.setRecordingBounds(fewRequests, fewBytes);
    server.script(endpoint, {200, "[]"});
    const qsizetype third = fewBytes / 3 + 1;

    for (int i = 0; i < 4; ++i)
        QVERIFY(postAll(server, {form(i, third)}));

    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(DevService::fieldValue(server.requests().at(0).fields, u"n"_s), u"2"_s);
    QCOMPARE(DevService::fieldValue(server.requests().at(1).fields, u"n"_s), u"3"_s);
}

void TestDevserviceServer::recordsAHugeRequestWithoutItsFields()
{
    StandInServer server;
    QVERIFY(server.listen() != 0);
    server.setRecordingBounds(fewRequests, fewBytes);
    server.script(endpoint, {200, "[]"});
    const qsizetype huge = fewBytes + 1;

    for (const QByteArray &body : {form(1), form(2, huge), form(3)})
        QVERIFY(postAll(server, {body}));

    QCOMPARE(server.requests().size(), 3);
    QCOMPARE(DevService::fieldValue(server.requests().at(0).fields, u"n"_s), u"1"_s);
    QVERIFY(server.requests().at(1).fields.isEmpty());
    QCOMPARE(server.requests().at(1).endpoint, endpoint);
    QCOMPARE(server.requests().at(1).bodySize, huge);
    QCOMPARE(DevService::fieldValue(server.requests().at(2).fields, u"n"_s), u"3"_s);
}

void TestDevserviceServer::closesAConnectionWhoseClientSendsNothing()
{
    StandInServer server;
    QVERIFY(server.listen() != 0);
    server.setIdleTimeout(200ms);
    QTcpSocket client;
    QSignalSpy closed(&client, &QTcpSocket::disconnected);
    client.connectToHost(u"127.0.0.1"_s, server.baseAddress().port());
    QVERIFY(client.waitForConnected(TestWaits::standard()));
    // Half a request, then nothing.
    client.write(request("license=K").left(20));

    QVERIFY(closed.wait(TestWaits::standard()));
    QVERIFY(server.requests().isEmpty());
}

void TestDevserviceServer::keepsAConnectionWhoseClientKeepsSending()
{
    StandInServer server;
    QVERIFY(server.listen() != 0);
    const std::chrono::milliseconds idle(TestWaits::scaled(1000));
    server.setIdleTimeout(idle);
    server.script(endpoint, {200, "[]"});
    QTcpSocket client;
    QSignalSpy closed(&client, &QTcpSocket::disconnected);
    client.connectToHost(u"127.0.0.1"_s, server.baseAddress().port());
    QVERIFY(client.waitForConnected(TestWaits::standard()));
    // The request in 25 pieces a tenth of the idle time apart: in all far longer than it.
    const QByteArray whole = request("license=K&n=1");
    const qsizetype piece = whole.size() / 25 + 1;
    qsizetype sent = 0;
    QTimer trickle;
    trickle.setInterval(idle / 10);
    connect(&trickle, &QTimer::timeout, &client, [&] {
        client.write(whole.mid(sent, piece));
        sent += piece;
        if (sent >= whole.size())
            trickle.stop();
    });
    trickle.start();

    QTRY_VERIFY_WITH_TIMEOUT(client.bytesAvailable() > 0 || !closed.isEmpty(), 30000);
    QVERIFY(closed.isEmpty());
    QVERIFY(client.readAll().startsWith("HTTP/1.1 200"));
    QCOMPARE(server.requests().size(), 1);
}

// While the server holds its answer back, the client's silence is no idleness.
void TestDevserviceServer::keepsAConnectionWaitingOnADelayedAnswer()
{
    StandInServer server;
    QVERIFY(server.listen() != 0);
    const std::chrono::milliseconds idle(TestWaits::scaled(300));
    server.setIdleTimeout(idle);
    server.script(endpoint, {.body = "[]", .delayMs = int(idle.count()) * 4});
    QTcpSocket client;
    QSignalSpy closed(&client, &QTcpSocket::disconnected);
    client.connectToHost(u"127.0.0.1"_s, server.baseAddress().port());
    QVERIFY(client.waitForConnected(TestWaits::standard()));
    client.write(request("license=K"));

    QTRY_VERIFY(client.bytesAvailable() > 0 || !closed.isEmpty());
    QVERIFY(closed.isEmpty());
    QVERIFY(client.readAll().startsWith("HTTP/1.1 200"));
    // Once it has answered, the connection waits on its client again, and goes.
    QVERIFY(closed.wait(TestWaits::standard()));
}

QTEST_MAIN(TestDevserviceServer)
#include "tst_devservice_server.moc"
