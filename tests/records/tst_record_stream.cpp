// Record-list answers read record by record from the blocks they arrived in: an object may be
// cut anywhere between blocks, anything but a JSON array of objects in a known charset fails,
// and equal texts of the records share one copy where the sink asks for it.

#include "net/webService_answer.h"
#include "records/clientInfo.h"
#include "records/recordList.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Quotes, backslashes and braces inside texts, a null, blanks between the elements.
const QByteArray clients =
    R"( [ {"idClient":"1","nomClient":"Côté \"Ti-Loup\"","note":"{[\\]}"},)"
    R"(  {"idClient":"2","nomClient":"Côté \"Ti-Loup\"","note":null} ,{"idClient":"3"}] )";

QList<ClientInfo> expectedClients()
{
    ClientInfo first;
    first.idClient = u"1"_s;
    first.nomClient = u"Côté \"Ti-Loup\""_s;
    first.note = u"{[\\]}"_s;
    ClientInfo second;
    second.idClient = u"2"_s;
    second.nomClient = first.nomClient;
    ClientInfo third;
    third.idClient = u"3"_s;
    return {first, second, third};
}

// A sink that asks for one copy of each distinct text, as the calendar's does.
struct SharingSink : RecordListSink<ClientInfo>
{
    static constexpr bool sharesTexts = true;
};

template <class Sink = RecordListSink<ClientInfo>>
std::optional<QList<ClientInfo>> readBlocks(const QByteArrayList &blocks)
{
    Sink records;
    if (!readRecordStream<ClientInfo>(blocks, records))
        return std::nullopt;
    return records.list;
}

RawAnswer answerOf(QByteArrayList body, QByteArray contentType, long status = 200)
{
    RawAnswer answer;
    answer.status = status;
    answer.contentType = std::move(contentType);
    answer.body = std::move(body);
    return answer;
}

} // namespace

class TestRecordStream : public QObject
{
    Q_OBJECT

private slots:
    void objectsCutAnywhereBetweenBlocks()
    {
        for (qsizetype cut = 0; cut <= clients.size(); ++cut)
            QCOMPARE(readBlocks({clients.first(cut), clients.sliced(cut)}), expectedClients());
        QByteArrayList bytes;
        for (const char byte : clients)
            bytes.append(QByteArray(1, byte));
        QCOMPARE(readBlocks(bytes), expectedClients());
    }

    void onlyAnArrayOfObjects_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("comma after the last") << QByteArray(R"([{"idClient":"1"},])");
        QTest::newRow("no comma") << QByteArray(R"([{"idClient":"1"} {"idClient":"2"}])");
        QTest::newRow("after the array") << QByteArray(R"([{"idClient":"1"}] x)");
        QTest::newRow("two arrays") << QByteArray(R"([{"idClient":"1"}][])");
        QTest::newRow("a text element") << QByteArray(R"([{"idClient":"1"},"2"])");
        QTest::newRow("an array element") << QByteArray(R"([[{"idClient":"1"}]])");
        QTest::newRow("brackets crossed") << QByteArray(R"([{"idClient":"1"]])");
        QTest::newRow("cut in a text") << QByteArray("[{\"idClient\":\"1");
        QTest::newRow("not UTF-8") << QByteArray("[{\"nomClient\":\"C\xf4t\xe9\"}]");
        QTest::newRow("a number value") << QByteArray(R"([{"idClient":1}])");
        QTest::newRow("nothing") << QByteArray();
    }

    void onlyAnArrayOfObjects()
    {
        QFETCH(QByteArray, answer);
        QCOMPARE(readBlocks({answer}), std::nullopt);
    }

    void equalTextsShareOneCopyWhereTheSinkAsks()
    {
        const std::optional<QList<ClientInfo>> shared = readBlocks<SharingSink>({clients});
        QVERIFY(shared);
        QCOMPARE(shared->at(0).nomClient->constData(), shared->at(1).nomClient->constData());
        const std::optional<QList<ClientInfo>> apart = readBlocks({clients});
        QVERIFY(apart);
        QCOMPARE_NE(apart->at(0).nomClient->constData(), apart->at(1).nomClient->constData());
    }

    void bodyReadByItsCharset_data()
    {
        QTest::addColumn<QByteArrayList>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("nomClient");
        const QByteArray latin1 = "[{\"nomClient\":\"C\xf4t\xe9\"}]";
        const QByteArray utf8 = u"[{\"nomClient\":\"Côté\"}]"_s.toUtf8();
        QTest::newRow("no charset: ISO-8859-1")
            << QByteArrayList{latin1} << QByteArray("application/json") << u"Côté"_s;
        QTest::newRow("UTF-8 in blocks")
            << QByteArrayList{utf8.first(17), utf8.sliced(17)}
            << QByteArray("application/json; charset=UTF-8") << u"Côté"_s;
        QTest::newRow("UTF-8 after a byte-order mark")
            << QByteArrayList{"\xEF\xBB\xBF" + utf8} << QByteArray("application/json; charset=utf8")
            << u"Côté"_s;
        QTest::newRow("ISO-8859-1 bytes said to be UTF-8")
            << QByteArrayList{latin1} << QByteArray("application/json; charset=utf-8") << QString();
    }

    void bodyReadByItsCharset()
    {
        QFETCH(QByteArrayList, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, nomClient);
        RawAnswer answer = answerOf(body, contentType);
        const RecordsResult<ClientInfo> read = readRecordList<ClientInfo>(answer, StatusRule::Any);
        QCOMPARE(read.has_value(), !nomClient.isEmpty());
        if (read)
            QCOMPARE(read->first().nomClient, nomClient);
    }

    void statusRuleComesFirst()
    {
        RawAnswer answer = answerOf({"[]"}, "application/json; charset=utf-8", 404);
        const RecordsResult<ClientInfo> read =
            readRecordList<ClientInfo>(answer, StatusRule::Only200);
        QCOMPARE(read, std::unexpected(failedToLoadInternet));
    }
};

QTEST_APPLESS_MAIN(TestRecordStream)
#include "tst_record_stream.moc"
