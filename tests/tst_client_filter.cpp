#include <clientFilter.h>

#include <QTest>

using namespace Qt::StringLiterals;

// The appointment editor's client search folds the names it holds and the text typed the same
// way, so that a name typed exactly as it is stored is always found.
class TestClientFilter : public QObject
{
    Q_OBJECT

private slots:
    void typedAsStoredIsFound_data();
    void typedAsStoredIsFound();
};

void TestClientFilter::typedAsStoredIsFound_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::newRow("dotted capital I, as stored") << u"İlhan"_s << u"İlhan"_s << true;
    QTest::newRow("dotted capital I, plain") << u"İlhan"_s << u"ilhan"_s << true;
    // The Windows-1252 byte of Œ, read as Latin-1.
    QTest::newRow("U+008C, as stored") << u"\u008Cuvre"_s << u"\u008Cuvre"_s << true;
    QTest::newRow("U+008C, as the ligature") << u"\u008Cuvre"_s << u"Œuvre"_s << true;
    QTest::newRow("U+008C, as two letters") << u"\u008Cuvre"_s << u"oeuvre"_s << true;
    QTest::newRow("ligature, in capitals") << u"Œuvre"_s << u"ŒUVRE"_s << true;
    QTest::newRow("accents and case") << u"Éloïse"_s << u"ELOISE"_s << true;
    QTest::newRow("another name") << u"Éloïse"_s << u"Élise"_s << false;
}

void TestClientFilter::typedAsStoredIsFound()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    ClientInfo client;
    client.prenomClient = stored;
    ClientFilter filter;
    filter.setClients({client});
    QCOMPARE(filter.matches(typed, ClientFilter::Fields::All),
             found ? QList<qsizetype>{0} : QList<qsizetype>{});
}

QTEST_MAIN(TestClientFilter)
#include "tst_client_filter.moc"
