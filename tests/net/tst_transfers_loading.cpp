#include "rawHttpPeer.h"

#include <net/endpoints.h>
#include <net/webService.h>

#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// The transport is loaded once per process, on the first request: this test runs alone in its
// program so that the requests it sends are the first, sent while the transport is loading.
class TestTransfersLoading : public QObject
{
    Q_OBJECT

private slots:
    void requestsSentWhileTheTransportLoadsEachArriveOnce()
    {
        RawHttpPeer peer;
        QVERIFY(peer.listen() != 0);
        const QList<QString> endpoints{Endpoint::updateClient, Endpoint::updateAnimal_V1,
                                       Endpoint::updateAnimalRappel};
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
};

QTEST_GUILESS_MAIN(TestTransfersLoading)
#include "tst_transfers_loading.moc"
