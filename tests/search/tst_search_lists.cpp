#include "quickItems.h"
#include "recordingPlugin.h"
#include "screenshots.h"
#include "seededSalon.h"
#include "testBackend.h"

#include <net/endpoints.h>
#include <salonService.h>
#include <search/searchTabs.h>
#include <ui/glyphs.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <channelNames.h>
#include <messageChannel.h>

#include <functional>
#include <memory>

using DevService::ScriptedAnswer;
using TabDisplay = SearchTabState::Display;
using namespace Qt::StringLiterals;

extern void qml_register_types_Kavirel();

namespace {

enum class Tab { Client, Race, Soins };

QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    if (root->objectName() == objectName)
        found << root;
    for (QQuickItem *child : root->childItems())
        found << itemsNamed(child, objectName);
    return found;
}

QList<QQuickItem *> shownItemsNamed(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> shown;
    for (QQuickItem *item : itemsNamed(root, objectName)) {
        if (item->isVisible())
            shown << item;
    }
    return shown;
}

QStringList textsOf(const QList<QQuickItem *> &items)
{
    QStringList texts;
    for (QQuickItem *item : items)
        texts << item->property("text").toString();
    return texts;
}

using TestAnswers::answer;

// A search tab's state and its list view, loaded offscreen in a phone-sized window.
struct ShownList
{
    TestBackend backend;
    std::unique_ptr<SearchTabState> tab;
    QString endpoint;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;

    explicit ShownList(Tab kind)
    {
        WebService &web = backend.context->webService();
        QString file = u"SearchList.qml"_s;
        switch (kind) {
        case Tab::Client:
            tab = std::make_unique<ClientSearch>(web);
            endpoint = Endpoint::searchClient;
            file = u"ClientSearchList.qml"_s;
            break;
        case Tab::Race:
            tab = std::make_unique<RaceSearch>(web);
            endpoint = Endpoint::searchRace;
            break;
        case Tab::Soins:
            tab = std::make_unique<SoinsSearch>(web);
            endpoint = Endpoint::searchSoins;
            break;
        }
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, QUrl(u"qrc:/Kavirel/search/"_s + file));
        view.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{u"tab"_s, QVariant::fromValue(tab.get())}})));
        if (!view) {
            qWarning().noquote() << component.errorString();
            return;
        }
        window.resize(400, 700);
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(400, 700));
        window.show();
    }
    ~ShownList()
    {
        // The view goes before the state it binds to.
        view.reset();
    }

    [[nodiscard]] bool ready()
    {
        return view && QTest::qWaitForWindowExposed(&window, TestWaits::standard());
    }
    void script(const QList<QVariantMap> &records) { script(answer(jsonArray(records))); }
    void script(const ScriptedAnswer &scripted) { backend.server.script(endpoint, scripted); }
    // The answer waits until the test releases it.
    void scriptHeld(const QList<QVariantMap> &records)
    {
        ScriptedAnswer held = answer(jsonArray(records));
        held.held = true;
        script(held);
    }
    [[nodiscard]] QStringList shownTitles() const
    {
        return textsOf(shownItemsNamed(view.get(), u"entryTitle"_s));
    }
    // Waits until the client menu has finished closing: its pictures go with the window's
    // renderer only once the menu is gone.
    [[nodiscard]] bool menuClosed() const
    {
        QObject *menu = view->findChild<QObject *>(u"clientMenu"_s);
        return menu && TestWaits::waitFor([menu] { return !menu->property("visible").toBool(); });
    }
    [[nodiscard]] bool shown(const QString &objectName) const
    {
        return !shownItemsNamed(view.get(), objectName).isEmpty();
    }
};

QVariantMap clientRecord(const QString &id, const QString &prenom, const QString &nom,
                         const QString &cell)
{
    return {{u"idClient"_s, id},  {u"prenomClient"_s, prenom},       {u"nomClient"_s, nom},
            {u"telCell"_s, cell}, {u"telMaison"_s, u"4185550199"_s}, {u"actif"_s, u"1"_s}};
}

QList<QVariantMap> recordsFor(Tab kind, const QString &name)
{
    switch (kind) {
    case Tab::Client:
        return {clientRecord(u"1"_s, u"Ann"_s, name, u"5145550123"_s),
                clientRecord(u"2"_s, u"Tom"_s, name + u" fils"_s, QString())};
    case Tab::Race:
        return {{{u"idRace"_s, u"1"_s}, {u"nomRaceFr"_s, name}, {u"actif"_s, u"1"_s}}};
    case Tab::Soins:
        return {{{u"idSoins"_s, u"1"_s},
                 {u"descSoins"_s, name},
                 {u"codeSoins"_s, u"B"_s},
                 {u"idEspece"_s, u"1"_s},
                 {u"nonUtilise"_s, u"0"_s}}};
    }
    return {};
}

} // namespace

// The three search lists offscreen over their states: the ring, the list, the ring over the
// list and a failure; taps on entries, the phone button and the client menu; and pictures of the
// seeded salon.
class TestSearchLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qml_register_types_Kavirel();
        Glyphs::loadFont();
    }

    void listShowsTheTabsDisplay_data();
    void listShowsTheTabsDisplay();
    void tapOnAnEntryOpensItsRecord();
    void phoneButtonAndMenuOfAClient();
    void longListScrollsToItsEnd();
    void writesScreenshots_data();
    void writesScreenshots();
};

void TestSearchLists::listShowsTheTabsDisplay_data()
{
    QTest::addColumn<Tab>("kind");
    QTest::newRow("clients") << Tab::Client;
    QTest::newRow("breeds") << Tab::Race;
    QTest::newRow("services") << Tab::Soins;
}

void TestSearchLists::listShowsTheTabsDisplay()
{
    QFETCH(Tab, kind);

    ShownList list(kind);
    QVERIFY(list.ready());
    list.scriptHeld(recordsFor(kind, u"Roy"_s));
    list.tab->restart();
    QTRY_VERIFY(list.shown(u"searchRing"_s));
    QVERIFY(!list.shown(u"searchList"_s));

    QVERIFY(releaseHeldAnswers(list.backend.server));
    QTRY_VERIFY(list.shown(u"searchList"_s));
    QVERIFY(!list.shown(u"searchRing"_s));
    QVERIFY(!list.shown(u"searchWaitLayer"_s));
    QVERIFY(list.shownTitles().first().contains(u"Roy"_s));
    const QList<QQuickItem *> band = itemsNamed(list.view.get(), u"floatingButtonsBand"_s);
    QCOMPARE(band.size(), 1);
    QCOMPARE(band.first()->height(), 71.0);

    // A newer request: the list stays under the waiting layer, then the new list replaces it.
    list.scriptHeld(recordsFor(kind, u"Gagnon"_s));
    list.tab->setFilter(u"G"_s);
    QTRY_VERIFY(list.shown(u"searchWaitLayer"_s));
    QVERIFY(list.shown(u"searchList"_s));
    QVERIFY(list.shownTitles().first().contains(u"Roy"_s));
    QVERIFY(releaseHeldAnswers(list.backend.server));
    QTRY_VERIFY(!list.shown(u"searchWaitLayer"_s));
    QTRY_VERIFY(list.shownTitles().first().contains(u"Gagnon"_s));

    // A failure: its message and the button that asks again, no ring.
    ScriptedAnswer failed = answer("[]");
    failed.status = 503;
    list.backend.server.script(list.endpoint, failed);
    list.tab->refresh();
    QTRY_VERIFY(list.shown(u"searchFailure"_s));
    QVERIFY(!list.shown(u"searchRing"_s));
    QVERIFY(!list.shown(u"searchList"_s));
    QVERIFY(!list.shown(u"searchWaitLayer"_s));
    QCOMPARE(textsOf(shownItemsNamed(list.view.get(), u"searchFailureText"_s)),
             QStringList{u"Chargement impossible. Actualisez pour réessayer."_s});

    list.scriptHeld(recordsFor(kind, u"Roy"_s));
    const QList<QQuickItem *> retry = shownItemsNamed(list.view.get(), u"searchFailureRetry"_s);
    QCOMPARE(retry.size(), 1);
    QuickItems::tap(&list.window, retry.first());
    QTRY_VERIFY(list.shown(u"searchRing"_s));
    QVERIFY(!list.shown(u"searchFailure"_s));
    QVERIFY(releaseHeldAnswers(list.backend.server));
    QTRY_VERIFY(list.shown(u"searchList"_s));
    QVERIFY(list.shownTitles().first().contains(u"Roy"_s));
}

void TestSearchLists::tapOnAnEntryOpensItsRecord()
{
    ShownList list(Tab::Client);
    QVERIFY(list.ready());
    auto *clients = static_cast<ClientSearch *>(list.tab.get());
    QSignalSpy chosen(clients, &ClientSearch::clientChosen);
    list.script(recordsFor(Tab::Client, u"Roy"_s));
    list.tab->restart();
    QTRY_COMPARE(list.shownTitles().size(), 2);
    QuickItems::tap(&list.window, shownItemsNamed(list.view.get(), u"entryTitle"_s).at(1));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toString(), u"2"_s);
}

void TestSearchLists::phoneButtonAndMenuOfAClient()
{
    ShownList list(Tab::Client);
    QVERIFY(list.ready());
    auto *clients = static_cast<ClientSearch *>(list.tab.get());
    QSignalSpy chosen(clients, &ClientSearch::clientChosen);
    list.script(recordsFor(Tab::Client, u"Roy"_s));
    list.tab->restart();
    QTRY_COMPARE(list.shownTitles().size(), 2);
    RecordingPlugin launcher(Channels::links);

    // The second client has no cell number: the phone button dials the home number.
    QuickItems::tap(&list.window, shownItemsNamed(list.view.get(), u"phoneButton"_s).at(1));
    QVERIFY(channelCallsSettled());
    QCOMPARE(launcher.calls().size(), 1);
    QCOMPARE(launcher.calls().first().arguments.toString(), u"tel:4185550199"_s);

    QuickItems::tap(&list.window, shownItemsNamed(list.view.get(), u"menuButton"_s).at(1));
    // Tapped once its opening transition is over, where the menu comes to rest.
    QObject *menu = list.view->findChild<QObject *>(u"clientMenu"_s);
    QVERIFY(menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    QQuickItem *sms = nullptr;
    QTRY_VERIFY((sms = shownItemsNamed(list.window.contentItem(), u"menuItem_SMS"_s).value(0)));
    QVERIFY(!sms->isEnabled());
    QQuickItem *call = shownItemsNamed(list.window.contentItem(), u"menuItem_call"_s).value(0);
    QVERIFY(call && call->isEnabled());
    QuickItems::tap(&list.window, call);
    QVERIFY(channelCallsSettled());
    QCOMPARE(launcher.calls().size(), 2);
    QCOMPARE(launcher.calls().last().arguments.toString(), u"tel:4185550199"_s);
    QVERIFY(list.menuClosed());
    // Neither button opened the record.
    QCOMPARE(chosen.size(), 0);
}

void TestSearchLists::longListScrollsToItsEnd()
{
    ShownList list(Tab::Client);
    QVERIFY(list.ready());
    QList<QVariantMap> many;
    for (int index = 0; index < 2000; ++index)
        many << clientRecord(QString::number(index), u"Ann"_s, u"Client %1"_s.arg(index),
                             u"5145550123"_s);
    list.script(many);
    list.tab->restart();
    QTRY_VERIFY(list.shown(u"searchList"_s));
    QQuickItem *listView = itemsNamed(list.view.get(), u"searchList"_s).first();
    QCOMPARE(listView->property("count").toInt(), 2000);
    // Only the entries on screen are made.
    QVERIFY(itemsNamed(list.view.get(), u"entryTitle"_s).size() < 100);
    QMetaObject::invokeMethod(listView, "positionViewAtEnd");
    QTRY_VERIFY(list.shownTitles().contains(u"Client 1999, Ann"_s));
}

void TestSearchLists::writesScreenshots_data()
{
    QTest::addColumn<Tab>("kind");
    QTest::addColumn<QString>("file");
    // The entry whose menu is open, or -1.
    QTest::addColumn<int>("menuOf");
    QTest::newRow("clients") << Tab::Client << u"search-clients.png"_s << -1;
    QTest::newRow("breeds") << Tab::Race << u"search-breeds.png"_s << -1;
    QTest::newRow("services") << Tab::Soins << u"search-services.png"_s << -1;
    // The seed's fourth client in name order has no cell number.
    QTest::newRow("client menu") << Tab::Client << u"search-client-menu.png"_s << 3;
}

void TestSearchLists::writesScreenshots()
{
    QFETCH(Tab, kind);
    QFETCH(QString, file);
    QFETCH(int, menuOf);

    DevService::SalonService salon(u":memory:"_s, QDate(2024, 5, 15));
    QVERIFY(salon.seed());
    const QString key = demoLoginKey(salon);
    ShownList list(kind);
    list.backend.server.setSalon(&salon);
    QVERIFY(list.ready());
    list.tab->setLicenseKey(key);
    list.tab->restart();
    QTRY_VERIFY(list.shown(u"searchList"_s));
    QTRY_VERIFY(list.shownTitles().size() > 3);
    if (menuOf >= 0) {
        QuickItems::tap(&list.window, shownItemsNamed(list.view.get(), u"menuButton"_s).at(menuOf));
        auto *menu = list.view->findChild<QObject *>(u"clientMenu"_s);
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QQuickItem *sms = shownItemsNamed(list.window.contentItem(), u"menuItem_SMS"_s).value(0);
        QVERIFY(sms && !sms->isEnabled());
    }
    // Offscreen pictures lack Material's shading: only a display server's are kept.
    if (QGuiApplication::platformName() != u"offscreen"_s) {
        QVERIFY(Screenshots::save(&list.window, file));
    }
    if (menuOf >= 0) {
        QMetaObject::invokeMethod(list.view->findChild<QObject *>(u"clientMenu"_s), "close");
        QVERIFY(list.menuClosed());
    }
}

QTEST_MAIN(TestSearchLists)
#include "tst_search_lists.moc"
