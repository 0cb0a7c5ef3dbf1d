#include "rawHttpPeer.h"

#include <net/endpoints.h>
#include <net/transfersLibrary.h>
#include <net/webService.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QList<QString> endpoints{Endpoint::updateClient, Endpoint::updateAnimal_V1,
                               Endpoint::updateAnimalRappel};

// The transport's library at this path cannot be loaded: the loader's reason is said on stderr
// once, whatever the number of requests and services, and no request leaves the process.
void requestsFailAndTheReasonIsSaidOnce(const QString &path, const QString &reason)
{
    if (!TransfersLibrary::setPathForTesting(path))
        QSKIP("The library is loaded once per process: this function runs alone in its program");
    const QString said = u"Kavirel: cannot load the request library "_s +
                         QRegularExpression::escape(path) + u": .*"_s + reason;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^"_s + said + u"$"_s));
    QTest::failOnWarning(QRegularExpression(u"cannot load the request library"_s));

    RawHttpPeer peer;
    QVERIFY(peer.listen() != 0);
    AppSettings settings;
    settings.serviceBaseAddress = peer.baseAddress();
    // Sent while the library loads, then again by a service made once it has failed.
    for (int round = 0; round < 2; ++round) {
        WebService service(settings);
        QStringList errors;
        QObject context;
        for (const QString &endpoint : endpoints)
            service.postText(endpoint, u"K"_s, {{u"nom"_s, endpoint}}, StatusRule::Any, &context,
                             [&errors](const TextResult &answer) {
                                 errors.append(answer ? u"answered"_s : answer.error());
                             });
        QTRY_COMPARE(errors.size(), endpoints.size());
        for (const QString &error : std::as_const(errors))
            QVERIFY2(error.startsWith(u"cannot load the request library "_s + path),
                     qPrintable(error));
    }
    QVERIFY(peer.requests().isEmpty());
}

} // namespace

// The transport is loaded once per process, on the first request: each test function runs alone
// in its program, so that the requests it sends are the first, sent while the transport is
// loading.
class TestTransfersLoading : public QObject
{
    Q_OBJECT

private slots:
    void requestsSentWhileTheTransportLoadsEachArriveOnce()
    {
        RawHttpPeer peer;
        QVERIFY(peer.listen() != 0);
        for (const QString &endpoint : endpoints)
            peer.script(endpoint.toLatin1(),
                        {{RawHttpPeer::answer(200, "succes " + endpoint.toLatin1(),
                                              {"Content-Type: text/plain; charset=utf-8"})}});
        AppSettings settings;
        settings.serviceBaseAddress = peer.baseAddress();
        WebService service(settings);

        // All sent in one turn of the event loop: none can reach a transport that is not there.
        QHash<QString, QStringList> answers;
        QObject context;
        for (const QString &endpoint : endpoints)
            service.postText(endpoint, u"K"_s, {{u"nom"_s, endpoint}}, StatusRule::Any, &context,
                             [&answers, endpoint](const TextResult &answer) {
                                 answers[endpoint].append(answer ? *answer : answer.error());
                             });

        QTRY_COMPARE(answers.size(), endpoints.size());
        for (const QString &endpoint : endpoints)
            QCOMPARE(answers.value(endpoint), QStringList{u"succes "_s + endpoint});
        QStringList served;
        for (const RawHttpPeer::Request &request : peer.requests())
            served.append(
                QString::fromLatin1(request.target.mid(request.target.lastIndexOf('/') + 1)));
        served.sort();
        QStringList expected = endpoints;
        expected.sort();
        QCOMPARE(served, expected);
    }

    void missingLibraryIsSaidOnce()
    {
        const QTemporaryDir folder;
        requestsFailAndTheReasonIsSaidOnce(folder.filePath(u"libAppTransfers.so"_s),
                                           u"cannot open shared object file.*"_s);
    }

    void brokenLibraryIsSaidOnce()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath(u"libAppTransfers.so"_s);
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a library\n");
        broken.close();
        requestsFailAndTheReasonIsSaidOnce(path, u"(invalid ELF header|file too short)"_s);
    }
};

QTEST_GUILESS_MAIN(TestTransfersLoading)
#include "tst_transfers_loading.moc"
