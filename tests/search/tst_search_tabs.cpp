#include "recordTesting.h"
#include "recordingPlugin.h"
#include "seededSalon.h"
#include "testBackend.h"

#include <net/endpoints.h>
#include <salonService.h>
#include <search/searchEntries.h>
#include <search/searchTabs.h>
#include <ui/glyphs.h>
#include <ui/theme.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <channelNames.h>
#include <messageChannel.h>
#include <platformKind.h>

#include <functional>
#include <memory>

using DevService::ScriptedAnswer;
using TabDisplay = SearchTabState::Display;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::function<SearchTabState *(WebService &)>)
Q_DECLARE_METATYPE(DevService::ScriptedAnswer)

// The main screen's three search tabs against the stand-in service on loopback: what each
// request sends, which answer is shown, the full client list, failures, the entries' avatars
// and texts, and the client menu's hand-offs to the device.
class TestSearchTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void requestSendsTheKeyAndTheTextAsTyped_data();
    void requestSendsTheKeyAndTheTextAsTyped();
    void eachTabSendsItsOwnText();
    void laterTextKeepsItsListWhenAnsweredFirst();
    void fullClientListComesFromEmptyTextAnswersOnly();
    void failedSearchSaysSoUntilAskedAgain_data();
    void failedSearchSaysSoUntilAskedAgain();
    void ringOverTheListWhileANewerRequestWaits();
    void emptyAnswerIsAnEmptyList();

    void avatarColourAndGlyph_data();
    void avatarColourAndGlyph();
    void entryTexts_data();
    void entryTexts();
    void tapOpensTheEntrysRecord();

    void clientMenuItems_data();
    void clientMenuItems();
    void clientActionsReachTheDevice_data();
    void clientActionsReachTheDevice();

private:
    std::unique_ptr<DevService::SalonService> m_salon;
    QString m_key;
};

namespace {

using MakeTab = std::function<SearchTabState *(WebService &)>;

using TestAnswers::answer;

QVariantMap clientRecord(const QString &id, const QString &prenom, const QString &nom)
{
    return {{u"idClient"_s, id},
            {u"prenomClient"_s, prenom},
            {u"nomClient"_s, nom},
            {u"actif"_s, u"1"_s}};
}

QStringList clientIds(const QList<ClientInfo> &clients)
{
    QStringList ids;
    for (const ClientInfo &one : clients)
        ids << one.idClient.value_or(QString());
    return ids;
}

ClientInfo readClient(const QVariantMap &fields)
{
    return ClientInfo::fromJson(QJsonObject::fromVariantMap(fields)).value();
}

// The stand-in service and one client tab over it.
struct ClientTab
{
    TestBackend backend;
    ClientSearch tab{backend.context->webService()};

    ClientTab() { tab.setLicenseKey(u"cle"_s); }

    void script(QByteArray body)
    {
        backend.server.script(Endpoint::searchClient, answer(std::move(body)));
    }
    // Shows the clients given, as the answer to arriving on the tab.
    [[nodiscard]] bool show(const QList<QVariantMap> &clients)
    {
        script(jsonArray(clients));
        tab.restart();
        return TestWaits::waitFor([this] { return tab.display() == TabDisplay::List; });
    }
};

} // namespace

void TestSearchTabs::initTestCase()
{
    m_salon = std::make_unique<DevService::SalonService>(u":memory:"_s, QDate(2024, 5, 15));
    QVERIFY(m_salon->seed());
    m_key = demoLoginKey(*m_salon);
    QVERIFY(!m_key.isEmpty());
}

void TestSearchTabs::cleanup()
{
    Platform::setCurrentForTesting(PlatformKind::Other);
}

void TestSearchTabs::requestSendsTheKeyAndTheTextAsTyped_data()
{
    QTest::addColumn<MakeTab>("makeTab");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("text");

    const MakeTab clients = [](WebService &web) { return new ClientSearch(web); };
    const MakeTab races = [](WebService &web) { return new RaceSearch(web); };
    const MakeTab soins = [](WebService &web) { return new SoinsSearch(web); };
    QTest::newRow("clients, every one") << clients << Endpoint::searchClient << QString();
    QTest::newRow("clients, blanks and accents kept")
        << clients << Endpoint::searchClient << u" Émilie TREMBLAY "_s;
    QTest::newRow("breeds") << races << Endpoint::searchRace << u"Caniche"_s;
    QTest::newRow("services, every one") << soins << Endpoint::searchSoins << QString();
    QTest::newRow("services, signs") << soins << Endpoint::searchSoins << u"bain & coupe+"_s;
}

void TestSearchTabs::requestSendsTheKeyAndTheTextAsTyped()
{
    QFETCH(MakeTab, makeTab);
    QFETCH(QString, endpoint);
    QFETCH(QString, text);

    TestBackend backend;
    backend.server.setSalon(m_salon.get());
    const std::unique_ptr<SearchTabState> tab(makeTab(backend.context->webService()));
    tab->setLicenseKey(m_key);
    if (text.isEmpty())
        tab->restart();
    else
        tab->setFilter(text);
    QCOMPARE(tab->display(), TabDisplay::Ring);
    // The strict service answers a list only to the fields it expects, in their order.
    QTRY_COMPARE(tab->display(), TabDisplay::List);
    QCOMPARE(backend.server.requests().size(), 1);
    const DevService::RecordedRequest &request = backend.server.requests().first();
    QCOMPARE(request.endpoint, endpoint);
    QCOMPARE(request.fields, (DevService::FormFields{{u"license"_s, m_key}, {u"search"_s, text}}));
    if (text.isEmpty())
        QVERIFY(tab->model()->rowCount() > 0);
}

void TestSearchTabs::eachTabSendsItsOwnText()
{
    TestBackend backend;
    backend.server.setSalon(m_salon.get());
    RaceSearch races(backend.context->webService());
    SoinsSearch soins(backend.context->webService());
    for (SearchTabState *tab : std::initializer_list<SearchTabState *>{&races, &soins})
        tab->setLicenseKey(m_key);
    races.restart();
    QTRY_COMPARE(races.display(), TabDisplay::List);
    const QList<RaceInfo> everyBreed = races.records();

    soins.restart();
    QTRY_COMPARE(soins.display(), TabDisplay::List);
    const QList<SoinsInfo> everyService = soins.records();
    soins.setFilter(u"zzz-aucun"_s);
    QTRY_COMPARE(soins.display(), TabDisplay::List);
    QVERIFY(soins.records().size() < everyService.size());
    soins.setFilter(QString());
    QTRY_COMPARE(soins.display(), TabDisplay::List);
    QCOMPARE(soins.records(), everyService);

    races.refresh();
    QTRY_COMPARE(races.display(), TabDisplay::List);
    QCOMPARE(races.records(), everyBreed);
    QCOMPARE(backend.server.requests().last().fields.last().second, QString());
}

void TestSearchTabs::laterTextKeepsItsListWhenAnsweredFirst()
{
    ClientTab client;
    QSignalSpy fullListChanges(&client.tab, &ClientSearch::listClientInfoChanged);
    QSignalSpy received(&client.backend.server, &DevService::StandInServer::requestReceived);

    // The empty text's answer comes late; the answer to "Tr" comes at once.
    ScriptedAnswer late = answer(jsonArray(
        {clientRecord(u"1"_s, u"Ann"_s, u"Roy"_s), clientRecord(u"2"_s, u"Tom"_s, u"Tr"_s)}));
    late.held = true;
    client.backend.server.script(Endpoint::searchClient, late);
    client.tab.restart();
    QTRY_COMPARE(received.size(), 1);
    client.script(jsonArray({clientRecord(u"2"_s, u"Tom"_s, u"Tr"_s)}));
    client.tab.setFilter(u"Tr"_s);
    QTRY_COMPARE(client.tab.display(), TabDisplay::List);
    QCOMPARE(clientIds(client.tab.records()), QStringList{u"2"_s});

    // The late answer still gives the full client list, and changes nothing on screen.
    QVERIFY(releaseHeldAnswers(client.backend.server));
    QTRY_COMPARE(fullListChanges.size(), 1);
    QCOMPARE(clientIds(client.tab.listClientInfo()), (QStringList{u"1"_s, u"2"_s}));
    QCOMPARE(client.tab.display(), TabDisplay::List);
    QCOMPARE(clientIds(client.tab.records()), QStringList{u"2"_s});
}

void TestSearchTabs::fullClientListComesFromEmptyTextAnswersOnly()
{
    TestBackend backend;
    backend.server.setSalon(m_salon.get());
    ClientSearch tab(backend.context->webService());
    tab.setLicenseKey(m_key);
    QSignalSpy fullListChanges(&tab, &ClientSearch::listClientInfoChanged);

    tab.restart();
    QTRY_COMPARE(tab.display(), TabDisplay::List);
    QCOMPARE(fullListChanges.size(), 1);
    const QList<ClientInfo> everyClient = tab.records();
    QCOMPARE(tab.listClientInfo(), everyClient);
    QVERIFY(everyClient.size() > 1);

    const QString someName = everyClient.first().nomClient.value();
    tab.setFilter(someName);
    QTRY_COMPARE(tab.display(), TabDisplay::List);
    QVERIFY(tab.records().size() < everyClient.size());
    QCOMPARE(fullListChanges.size(), 1);
    QCOMPARE(tab.listClientInfo(), everyClient);

    // A failed empty-text search leaves it too.
    backend.server.script(Endpoint::searchClient, [] {
        ScriptedAnswer failed = answer("[]");
        failed.status = 500;
        return failed;
    }());
    tab.setFilter(QString());
    QTRY_COMPARE(tab.display(), TabDisplay::Failed);
    QCOMPARE(fullListChanges.size(), 1);
    QCOMPARE(tab.listClientInfo(), everyClient);
}

void TestSearchTabs::failedSearchSaysSoUntilAskedAgain_data()
{
    QTest::addColumn<ScriptedAnswer>("failure");
    QTest::addColumn<bool>("byKeystroke");

    const QByteArray oneClient = jsonArray({clientRecord(u"9"_s, u"Léa"_s, u"Roy"_s)});
    ScriptedAnswer status = answer(oneClient);
    status.status = 500;
    ScriptedAnswer created = answer(oneClient);
    created.status = 201;
    ScriptedAnswer dropped = answer(oneClient);
    dropped.dropConnection = true;
    const QList<std::pair<const char *, ScriptedAnswer>> failures{
        {"status 500 with a list", status},
        {"status 201 with a list", created},
        {"connection cut", dropped},
        {"an error text", answer("error")},
        {"an object", answer(R"({"idClient":"9"})")},
        {"an array of texts", answer(R"(["9"])")},
    };
    for (const auto &[name, failure] : failures) {
        QTest::addRow("%s, then refresh", name) << failure << false;
        QTest::addRow("%s, then a keystroke", name) << failure << true;
    }
}

// The ring ends with the failure: the tab says so, and a refresh or the next keystroke asks
// again, under the ring alone until the answer.
void TestSearchTabs::failedSearchSaysSoUntilAskedAgain()
{
    QFETCH(ScriptedAnswer, failure);
    QFETCH(bool, byKeystroke);

    ClientTab client;
    QVERIFY(client.show({clientRecord(u"1"_s, u"Ann"_s, u"Roy"_s)}));
    client.backend.server.script(Endpoint::searchClient, failure);
    client.tab.refresh();
    QCOMPARE(client.tab.display(), TabDisplay::RingOverList);
    QTRY_COMPARE(client.tab.display(), TabDisplay::Failed);
    QCOMPARE(client.tab.model()->rowCount(), 0);
    QCOMPARE(client.tab.failureText(), u"Chargement impossible. Actualisez pour réessayer."_s);
    QVERIFY(client.backend.requestsPostedSoFarArrived());
    QCOMPARE(client.tab.display(), TabDisplay::Failed);
    QCOMPARE(client.backend.server.requests().size(), 2);

    client.script(jsonArray({clientRecord(u"2"_s, u"Tom"_s, u"Roy"_s)}));
    if (byKeystroke)
        client.tab.setFilter(u"T"_s);
    else
        client.tab.refresh();
    QCOMPARE(client.tab.display(), TabDisplay::Ring);
    QTRY_COMPARE(client.tab.display(), TabDisplay::List);
    QCOMPARE(clientIds(client.tab.records()), QStringList{u"2"_s});
    QCOMPARE(client.backend.server.requests().size(), 3);
    QCOMPARE(client.backend.requestsTo(Endpoint::searchClient).last().fields.last().second,
             byKeystroke ? u"T"_s : QString());
}

void TestSearchTabs::ringOverTheListWhileANewerRequestWaits()
{
    ClientTab client;
    QVERIFY(client.show({clientRecord(u"1"_s, u"Ann"_s, u"Roy"_s)}));
    ScriptedAnswer held = answer(jsonArray({clientRecord(u"2"_s, u"Tom"_s, u"Roy"_s)}));
    held.held = true;
    client.backend.server.script(Endpoint::searchClient, held);
    client.tab.setFilter(u"T"_s);
    QCOMPARE(client.tab.display(), TabDisplay::RingOverList);
    QCOMPARE(clientIds(client.tab.records()), QStringList{u"1"_s});
    QTRY_COMPARE(client.backend.server.heldCount(), 1);
    QCOMPARE(client.tab.display(), TabDisplay::RingOverList);
    client.script(jsonArray({clientRecord(u"2"_s, u"Tom"_s, u"Roy"_s)}));
    QVERIFY(releaseHeldAnswers(client.backend.server));
    QTRY_COMPARE(client.tab.display(), TabDisplay::List);
    QCOMPARE(clientIds(client.tab.records()), QStringList{u"2"_s});

    // Arriving on the tab again drops the list until the answer comes.
    client.tab.restart();
    QCOMPARE(client.tab.display(), TabDisplay::Ring);
    QTRY_COMPARE(client.tab.display(), TabDisplay::List);
}

void TestSearchTabs::emptyAnswerIsAnEmptyList()
{
    ClientTab client;
    QVERIFY(client.show({}));
    QCOMPARE(client.tab.model()->rowCount(), 0);
}

void TestSearchTabs::avatarColourAndGlyph_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("expected");

    using SearchEntries::getClientAvatarColor;
    using SearchEntries::getSoinsAvatarColor;
    using SearchEntries::SearchTab;
    const QColor grey = QColor::fromRgba(0xFF9E9E9E);
    QTest::newRow("active client")
        << getClientAvatarColor(u"1"_s, SearchTab::Client) << QColor::fromRgba(0xFF993299);
    QTest::newRow("active breed") << getClientAvatarColor(u"1"_s, SearchTab::Race)
                                  << QColor::fromRgba(0xFF94004A);
    QTest::newRow("inactive client") << getClientAvatarColor(u"0"_s, SearchTab::Client) << grey;
    QTest::newRow("inactive breed, blank")
        << getClientAvatarColor(u" 1"_s, SearchTab::Race) << grey;
    QTest::newRow("client, actif absent")
        << getClientAvatarColor(std::nullopt, SearchTab::Client) << grey;
    QTest::newRow("dog service") << getSoinsAvatarColor(u"0"_s, u"1"_s)
                                 << QColor::fromRgba(0xFF009688);
    QTest::newRow("cat service") << getSoinsAvatarColor(u"0"_s, u"2"_s)
                                 << QColor::fromRgba(0xFF39C9BB);
    QTest::newRow("service, species absent")
        << getSoinsAvatarColor(u"0"_s, std::nullopt) << QColor::fromRgba(0xFF39C9BB);
    QTest::newRow("unused dog service") << getSoinsAvatarColor(u"1"_s, u"1"_s) << grey;
    QTest::newRow("service, nonUtilise empty") << getSoinsAvatarColor(u""_s, u"1"_s) << grey;
}

void TestSearchTabs::avatarColourAndGlyph()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, expected);
    QCOMPARE(colour, expected);

    // Dog for species "1", cat for any other, drawn through the glyph mapping.
    QCOMPARE(SearchEntries::soinsGlyph(u"1"_s), char32_t(0xF6D3));
    QCOMPARE(SearchEntries::soinsGlyph(u"2"_s), char32_t(0xF6BE));
    QCOMPARE(SearchEntries::soinsGlyph(std::nullopt), char32_t(0xF6BE));
    SoinsInfo dog;
    dog.idEspece = u"1"_s;
    QCOMPARE(SearchEntries::avatarText(dog), Glyphs::textFor(Glyphs::dog));
    QVERIFY(!SearchEntries::avatarText(dog).isEmpty());
    QVERIFY(SearchEntries::avatarIsGlyph(dog));
}

void TestSearchTabs::entryTexts_data()
{
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("expectedAvatar");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<QString>("expectedSubtitle");

    using namespace SearchEntries;
    const auto row = [](const char *name, const auto &record, const QString &expectedAvatar,
                        const QString &expectedTitle, const QString &expectedSubtitle) {
        QTest::newRow(name) << avatarText(record) << title(record) << subtitle(record)
                            << expectedAvatar << expectedTitle << expectedSubtitle;
    };

    row("client with both numbers",
        readClient({{u"prenomClient"_s, u"émilie"_s},
                    {u"nomClient"_s, u"lévesque"_s},
                    {u"telCell"_s, u"5145550123"_s},
                    {u"telMaison"_s, u"4185550199"_s},
                    {u"animaux"_s, u"Pistache, Filou"_s}}),
        u"ÉL"_s, u"lévesque, émilie"_s, u"C :514.555.0123\nM :418.555.0199\nPistache, Filou"_s);
    row("client with odd numbers and no first name",
        readClient({{u"prenomClient"_s, u""_s},
                    {u"nomClient"_s, u"Roy"_s},
                    {u"telCell"_s, u"555-0123"_s}}),
        u"R"_s, u"Roy, "_s, u"C :555-0123\nM :\n"_s);
    RaceInfo breed;
    breed.nomRaceFr = u"Caniche royal"_s;
    breed.codeTaille = u"gp"_s;
    breed.tempsExtra = u"1.25"_s;
    breed.tarifExtra = u"7.5"_s;
    row("breed", breed, u"g"_s, u"Caniche royal"_s, u"Temps : 01h15\nTarif :    7.50"_s);
    SoinsInfo soins;
    soins.descSoins = u"Bain"_s;
    soins.codeSoins = u"B1"_s;
    soins.idEspece = u"2"_s;
    soins.soinsTempsExtra = u"0.5"_s;
    soins.tarifExtra = u"10"_s;
    row("service", soins, Glyphs::textFor(Glyphs::cat), u"Bain  [B1]"_s,
        u"Temps : 00h30\nTarif :    10.00"_s);
}

void TestSearchTabs::entryTexts()
{
    QFETCH(QString, avatar);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(QString, expectedAvatar);
    QFETCH(QString, expectedTitle);
    QFETCH(QString, expectedSubtitle);

    QCOMPARE(avatar, expectedAvatar);
    QCOMPARE(title, expectedTitle);
    QCOMPARE(subtitle, expectedSubtitle);
}

void TestSearchTabs::tapOpensTheEntrysRecord()
{
    TestBackend backend;
    ClientSearch clients(backend.context->webService());
    RaceSearch races(backend.context->webService());
    SoinsSearch soins(backend.context->webService());
    backend.server.script(Endpoint::searchClient,
                          answer(jsonArray({clientRecord(u"7"_s, u"A"_s, u"B"_s),
                                            clientRecord(u"8"_s, u"C"_s, u"D"_s)})));
    backend.server.script(Endpoint::searchRace,
                          answer(jsonArray(QList<QVariantMap>{{{u"idRace"_s, u"12"_s}}})));
    backend.server.script(
        Endpoint::searchSoins,
        answer(jsonArray(QList<QVariantMap>{
            {{u"idSoins"_s, u"5"_s}, {u"codeSoins"_s, u"TC"_s}, {u"nomEspece"_s, u"Chat"_s}}})));
    QSignalSpy clientChosen(&clients, &ClientSearch::clientChosen);
    QSignalSpy raceChosen(&races, &RaceSearch::raceChosen);
    QSignalSpy soinsChosen(&soins, &SoinsSearch::soinsChosen);
    for (SearchTabState *tab : std::initializer_list<SearchTabState *>{&clients, &races, &soins}) {
        tab->restart();
        QTRY_COMPARE(tab->display(), TabDisplay::List);
        // A row that is not in the list opens nothing.
        tab->choose(-1);
        tab->choose(tab->model()->rowCount());
    }
    clients.choose(1);
    races.choose(0);
    soins.choose(0);
    QCOMPARE(clientChosen.size(), 1);
    QCOMPARE(clientChosen.first(), QVariantList{u"8"_s});
    QCOMPARE(raceChosen.size(), 1);
    QCOMPARE(raceChosen.first(), QVariantList{u"12"_s});
    QCOMPARE(soinsChosen.size(), 1);
    QCOMPARE(soinsChosen.first(), (QVariantList{u"5"_s, u"TC"_s, u"Chat"_s}));
}

void TestSearchTabs::clientMenuItems_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QList<bool>>("enabled");

    const QVariantMap full{{u"telCell"_s, u"5145550123"_s},
                           {u"courriel"_s, u"a@b.ca"_s},
                           {u"adresseDep"_s, u"1 rue Principale"_s}};
    QTest::newRow("everything") << full << QList<bool>{true, true, true, true};
    QVariantMap noCell = full;
    noCell.insert(u"telCell"_s, QString());
    noCell.insert(u"telMaison"_s, u"4185550199"_s);
    QTest::newRow("no cell number") << noCell << QList<bool>{true, false, true, true};
    QTest::newRow("nothing") << QVariantMap{{u"telCell"_s, QVariant()}}
                             << QList<bool>{true, false, false, false};
}

void TestSearchTabs::clientMenuItems()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QList<bool>, enabled);

    ClientTab client;
    QVERIFY(client.show({fields}));
    const QVariantList items = client.tab.menuItems(0);
    QStringList labels;
    QStringList values;
    QList<bool> enabledItems;
    for (const QVariant &item : items) {
        labels << item.toMap().value(u"label"_s).toString();
        values << item.toMap().value(u"value"_s).toString();
        enabledItems << item.toMap().value(u"enabled"_s).toBool();
    }
    QCOMPARE(labels, (QStringList{u"Appeler"_s, u"SMS"_s, u"courriel"_s, u"Itinéraire"_s}));
    QCOMPARE(values, (QStringList{u"call"_s, u"SMS"_s, u"email"_s, u"gps"_s}));
    QCOMPARE(enabledItems, enabled);
    QVERIFY(client.tab.menuItems(1).isEmpty());
}

void TestSearchTabs::clientActionsReachTheDevice_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");

    const QVariantMap full{{u"prenomClient"_s, u"Éloïse"_s},
                           {u"telCell"_s, u"5145550123"_s},
                           {u"telMaison"_s, u"4185550199"_s},
                           {u"courriel"_s, u"eloise@exemple.ca"_s},
                           {u"adresseDep"_s, u"12, rue des Érables"_s}};
    QVariantMap homeOnly = full;
    homeOnly.insert(u"telCell"_s, QString());
    QVariantMap joined = full;
    joined.insert(u"telCell"_s, u"5551"_s);
    joined.insert(u"telMaison"_s, u"2345678"_s);
    QVariantMap nineCharacters = full;
    nineCharacters.insert(u"telCell"_s, u"5551"_s);
    nineCharacters.insert(u"telMaison"_s, u"23456"_s);
    QVariantMap noNumber = full;
    noNumber.insert(u"telCell"_s, QString());
    noNumber.insert(u"telMaison"_s, QString());

    QTest::newRow("phone button, cell")
        << full << u"button"_s << QStringList{u"launch tel:5145550123"_s};
    QTest::newRow("phone button, home only")
        << homeOnly << u"button"_s << QStringList{u"launch tel:4185550199"_s};
    QTest::newRow("phone button, numbers joined")
        << joined << u"button"_s << QStringList{u"launch tel:5551234567"_s};
    QTest::newRow("phone button, nine characters")
        << nineCharacters << u"button"_s << QStringList();
    QTest::newRow("phone button, no number") << noNumber << u"button"_s << QStringList();
    QTest::newRow("Appeler") << full << u"call"_s << QStringList{u"launch tel:5145550123"_s};
    QTest::newRow("Appeler, no number") << noNumber << u"call"_s << QStringList();
    QTest::newRow("SMS") << full << u"SMS"_s
                         << QStringList{u"launch sms:+5145550123?body=Bonjour Éloïse,\n"_s};
    QTest::newRow("SMS without a cell number") << homeOnly << u"SMS"_s << QStringList();
    QTest::newRow("courriel")
        << full << u"email"_s
        << QStringList{
               u"launch mailto:eloise@exemple.ca?subject=&body=Bonjour+%C3%89lo%C3%AFse%2C%0A"_s};
    QTest::newRow("Itinéraire")
        << full << u"gps"_s
        << QStringList{
               u"canLaunch https://www.google.com/maps/search/?api=1&query=12%2C%20rue%20des%20%C3%89rables"_s,
               u"launch https://www.google.com/maps/search/?api=1&query=12%2C%20rue%20des%20%C3%89rables"_s};
}

void TestSearchTabs::clientActionsReachTheDevice()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, action);
    QFETCH(QStringList, expected);

    Platform::setCurrentForTesting(PlatformKind::Android);
    ClientTab client;
    QVERIFY(client.show({fields}));
    RecordingPlugin launcher(Channels::links);
    if (action == u"button"_s)
        client.tab.call(0);
    else
        client.tab.chooseMenuItem(0, action);
    QVERIFY(channelCallsSettled());
    QVERIFY(channelCallsSettled());
    QStringList calls;
    for (const RecordingPlugin::Call &call : launcher.calls())
        calls << call.method + u' ' + call.arguments.toString();
    QCOMPARE(calls, expected);
}

QTEST_MAIN(TestSearchTabs)
#include "tst_search_tabs.moc"
