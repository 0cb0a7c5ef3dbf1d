// The appointment editor's client search over its folded list: a match lies inside one field,
// the clients come in list order, a limit keeps the first ones, and the typed text folds exactly
// as the stored names, so that a name typed as it is stored is always found.

#include "search/clientFilter.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

ClientInfo client(const QString &prenom, const QString &nom, const QString &telMaison,
                  const OptionalText &note = std::nullopt)
{
    ClientInfo info;
    info.prenomClient = prenom;
    info.nomClient = nom;
    info.telMaison = telMaison;
    info.note = note;
    return info;
}

} // namespace

class TestClientFilter : public QObject
{
    Q_OBJECT

private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<ClientFilter::Fields>("fields");
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<QList<qsizetype>>("found");

        const auto all = ClientFilter::Fields::All;
        QTest::newRow("every client, in order")
            << u"e"_s << all << ClientFilter::noLimit << QList<qsizetype>{0, 1, 2, 3};
        QTest::newRow("the first two") << u"e"_s << all << qsizetype(2) << QList<qsizetype>{0, 1};
        QTest::newRow("not across the first and last names")
            << u"eloise tremblay"_s << all << ClientFilter::noLimit << QList<qsizetype>{3};
        QTest::newRow("not across the last name and the phone")
            << u"cote450"_s << all << ClientFilter::noLimit << QList<qsizetype>{};
        QTest::newRow("a missing note is no text")
            << u"laisse"_s << all << ClientFilter::noLimit << QList<qsizetype>{2};
        QTest::newRow("phones alone") << u"450"_s << ClientFilter::Fields::PhonesOnly
                                      << ClientFilter::noLimit << QList<qsizetype>{1, 2};
        QTest::newRow("no name among the phones") << u"cote"_s << ClientFilter::Fields::PhonesOnly
                                                  << ClientFilter::noLimit << QList<qsizetype>{};
    }

    void matches()
    {
        QFETCH(QString, query);
        QFETCH(ClientFilter::Fields, fields);
        QFETCH(qsizetype, limit);
        QFETCH(QList<qsizetype>, found);
        ClientFilter filter;
        filter.setClients(
            {client(u"Éloïse"_s, u"Tremblay"_s, u"5145550123"_s),
             client(u"René"_s, u"Côté"_s, u"4505550199"_s),
             client(u"Hélène"_s, u"Roy"_s, u"4505550100"_s, u"Apporter la laisse"_s),
             client(u"Marie"_s, u"Gagnon"_s, u"8195550111"_s, u"sœur de Éloïse Tremblay"_s)});
        QCOMPARE(filter.matches(query, fields, limit), found);
    }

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

QTEST_APPLESS_MAIN(TestClientFilter)
#include "tst_client_filter.moc"
