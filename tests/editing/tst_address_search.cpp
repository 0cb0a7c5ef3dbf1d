#include "editorTesting.h"

#include <placesAutocomplete.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;
namespace Places = DevService::PlacesAutocomplete;

// The address search of the appointment editor against the stand-in autocomplete service.
class TestAddressSearch : public QObject
{
    Q_OBJECT

private slots:
    void burstOfKeystrokesSendsOneQuery();
    void pickFillsTheAddressAsAnEdit();
    void wrongKeyShowsTheServiceMessage();
    void blankTextQueriesNothing();
    void unansweredQueryShowsAClearMessage();
    void seedIsFoldedAndBounded_data();
    void seedIsFoldedAndBounded();
};

namespace {

struct Search
{
    OpenedEditor editor;
    AddressSearch *search = nullptr;

    explicit Search(const QString &key = Places::defaultKey, const QString &scheme = u"http"_s)
    {
        editor.usePlacesStandIn(key);
        if (scheme != u"http"_s) {
            AppSettings settings = editor.context().settings();
            settings.placesBaseAddress.setScheme(scheme);
            editor.backend.context = std::make_unique<AppContext>(settings);
        }
        editor.open();
        search = editor.screen->addressSearch();
        editor.screen->showAutocompleteAddress();
    }

    [[nodiscard]] QList<DevService::FormFields> queries() const
    {
        return editor.sent(Places::path);
    }
    void type(const QString &text)
    {
        for (qsizetype length = 1; length <= text.size(); ++length)
            search->edit(text.left(length));
    }
};

} // namespace

void TestAddressSearch::burstOfKeystrokesSendsOneQuery()
{
    Search s;
    QVERIFY(s.search->active());
    s.type(u"Rue de l'église"_s);
    QTRY_VERIFY(!s.search->predictions().isEmpty());
    QCOMPARE(s.queries().size(), 1);
    const DevService::FormFields expected = {{u"input"_s, u"Rue de l'église"_s},
                                             {u"key"_s, Places::defaultKey},
                                             {u"language"_s, u"fr"_s},
                                             {u"components"_s, u"country:ca"_s}};
    QCOMPARE(s.queries().first(), expected);
    for (const QString &description : s.search->predictions())
        QVERIFY2(description.contains(u"Rue de l'Église"_s), qPrintable(description));
    QCOMPARE(s.search->predictions().size(), 5);
}

void TestAddressSearch::pickFillsTheAddressAsAnEdit()
{
    Search s;
    QSignalSpy keyboard(&s.editor.ui(), &UiServices::keyboardCloseRequested);
    s.editor.screen->setControllerAdresse(u"avant"_s);

    // Dismissed without a pick: the address stays, nothing is edited, the keyboard closes.
    s.search->dismiss();
    QCOMPARE(s.editor.screen->controllerAdresse(), u"avant"_s);
    QVERIFY(!s.editor.screen->isModified());
    QCOMPARE(keyboard.size(), 1);

    s.editor.screen->showAutocompleteAddress();
    s.type(u"12 rue saint-jean, quebec"_s);
    QTRY_COMPARE(s.search->predictions(), QStringList{u"12 Rue Saint-Jean, Québec, QC, Canada"_s});
    s.search->pick(0);
    QCOMPARE(s.editor.screen->controllerAdresse(), u"12 Rue Saint-Jean, Québec, QC, Canada"_s);
    QVERIFY(s.editor.screen->isModified());
    QVERIFY(!s.search->active());
    QCOMPARE(keyboard.size(), 2);
}

void TestAddressSearch::wrongKeyShowsTheServiceMessage()
{
    Search s(u"not_the_key_of_this_stand_in_000000000"_s);
    s.editor.screen->setControllerAdresse(u"avant"_s);
    s.type(u"Rue"_s);
    QTRY_COMPARE(s.editor.ui().toast(), u"The provided API key is invalid."_s);
    QCOMPARE(s.search->predictions(), QStringList());
    QCOMPARE(s.editor.screen->controllerAdresse(), u"avant"_s);
}

void TestAddressSearch::blankTextQueriesNothing()
{
    Search s;
    s.type(u"Rue"_s);
    QTRY_VERIFY(!s.search->predictions().isEmpty());
    s.search->edit(u"  "_s);
    QTRY_VERIFY(!s.search->isQueryScheduled());
    QCOMPARE(s.search->predictions(), QStringList());
    QCOMPARE(s.queries().size(), 1);
}

void TestAddressSearch::unansweredQueryShowsAClearMessage()
{
    // The stand-in is asked over HTTPS, which it does not speak: the query fails without an
    // answer, and the toast says so without the reply's own text (which holds the key).
    Search s(Places::defaultKey, u"https"_s);
    s.type(u"Rue"_s);
    QTRY_COMPARE(s.editor.ui().toast(), AddressSearch::unavailable);
    QCOMPARE(s.queries().size(), 0);
}

void TestAddressSearch::seedIsFoldedAndBounded_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("count");

    QTest::newRow("street without accents") << u"boulevard rene-levesque"_s << 5;
    QTest::newRow("number and street") << u"145 RUE"_s << 5;
    QTest::newRow("nothing") << u"zzz"_s << 0;
}

void TestAddressSearch::seedIsFoldedAndBounded()
{
    QFETCH(QString, input);
    QFETCH(int, count);

    QVERIFY(Places::addresses().size() >= 300);
    QUrlQuery query;
    query.addQueryItem(u"key"_s, Places::defaultKey);
    query.addQueryItem(u"input"_s, input);
    const DevService::ServiceAnswer answer = Places::answer(query, Places::defaultKey);
    const QJsonObject object = QJsonDocument::fromJson(answer.body).object();
    QCOMPARE(object.value("predictions").toArray().size(), count);
    QCOMPARE(object.value("status").toString(), count > 0 ? u"OK"_s : u"ZERO_RESULTS"_s);
}

QTEST_MAIN(TestAddressSearch)
#include "tst_address_search.moc"
