#include "quickItems.h"
#include "recordPageTesting.h"

#include <net/endpoints.h>
#include <recordPages/animalPage.h>
#include <recordPages/clientRecordLists.h>
#include <ui/glyphs.h>
#include <ui/gridMenuRequest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

extern void qml_register_types_Kavirel();

// The client record's "Animaux" and "RDV" tabs offscreen over a seeded client: the ring before
// the first answer, the tiles with their texts, the cover while a list reloads, and the taps
// that reach the lists' state.
namespace {

QList<QQuickItem *> shown(QQuickWindow &window, const QString &objectName)
{
    return QuickItems::findAll(window.contentItem(), [&](QQuickItem *item) {
        return item->objectName() == objectName && item->isVisible();
    });
}

QStringList textsOf(const QList<QQuickItem *> &items)
{
    QStringList texts;
    for (QQuickItem *item : items)
        texts << item->property("text").toString();
    return texts;
}

// One tab's view over the lists of a seeded client, in a phone-sized window.
struct ShownTab
{
    OpenedRecordPage<AnimalPageState> page;
    ClientRecordLists lists{page.context(), page.key, {u"Marie Roy"_s}, {u"3"_s}, {}};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;

    explicit ShownTab(const QString &file)
    {
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, QUrl(u"qrc:/Kavirel/recordPages/"_s + file));
        view.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{u"lists"_s, QVariant::fromValue(&lists)}})));
        if (!view) {
            qWarning().noquote() << component.errorString();
            return;
        }
        window.resize(400, 700);
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(400, 700));
        window.show();
    }
    ~ShownTab() { view.reset(); }

    [[nodiscard]] bool ready()
    {
        return view && QTest::qWaitForWindowExposed(&window, TestWaits::standard());
    }
    [[nodiscard]] bool ringShown() { return !shown(window, u"listRing"_s).isEmpty(); }
    [[nodiscard]] bool coverShown() { return !shown(window, u"reloadCover"_s).isEmpty(); }
};

QString seededClient(DevService::SalonService &salon, const QString &key)
{
    return seededClientWithRecords(salon, key, 1);
}

} // namespace

class TestClientRecordListsView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qml_register_types_Kavirel();
        Glyphs::loadFont();
    }
    void init() { QTest::failOnWarning(QuickItems::unexpectedWarnings()); }

    void animalsTab();
    void appointmentsTab();
    void statusMenuDrawsAList();
};

void TestClientRecordListsView::animalsTab()
{
    ShownTab tab(u"ClientAnimalsTab.qml"_s);
    QVERIFY(tab.ready());
    tab.lists.setIdClient(seededClient(tab.page.service, tab.page.key));
    QVERIFY(tab.ringShown());

    tab.lists.load();
    QTRY_VERIFY(!tab.ringShown());
    QVERIFY(!tab.coverShown());
    const ClientAnimalListModel &animals = *tab.lists.animals();
    QStringList names;
    QStringList letters;
    for (int row = 0; row < animals.rowCount(); ++row) {
        names << animals.index(row).data(ClientAnimalListModel::TitleRole).toString();
        letters << animals.index(row).data(ClientAnimalListModel::AvatarLetterRole).toString();
    }
    QTRY_COMPARE(textsOf(shown(tab.window, u"entryTitle"_s)), names);
    QCOMPARE(textsOf(shown(tab.window, u"avatarText"_s)), letters);

    QuickItems::tap(&tab.window, shown(tab.window, u"entryTitle"_s).first());
    QCOMPARE(tab.page.ui().navigator()->depth(), 1);
    QCOMPARE(tab.page.ui().navigator()->top()->view(), AnimalPageState::view);
}

void TestClientRecordListsView::appointmentsTab()
{
    ShownTab tab(u"ClientAppointmentsTab.qml"_s);
    QVERIFY(tab.ready());
    tab.lists.setIdClient(seededClient(tab.page.service, tab.page.key));
    QVERIFY(tab.ringShown());

    tab.lists.load();
    QTRY_VERIFY(!tab.ringShown());
    const ClientAppointmentListModel &appointments = *tab.lists.appointments();
    QTRY_VERIFY(!shown(tab.window, u"appointmentPrice"_s).isEmpty());
    QCOMPARE(shown(tab.window, u"appointmentPrice"_s).first()->property("text").toString(),
             appointments.index(0).data(ClientAppointmentListModel::PriceRole).toString());
    QCOMPARE(shown(tab.window, u"entryTitle"_s).first()->property("text").toString(),
             appointments.index(0).data(ClientAppointmentListModel::TitleRole).toString());
    // The service and the animal, the day and the note: two lines each.
    QCOMPARE(shown(tab.window, u"entryTitle"_s).first()->property("lineCount").toInt(), 2);
    QCOMPARE(shown(tab.window, u"entrySubtitle"_s).first()->property("lineCount").toInt(), 2);

    QuickItems::tap(&tab.window, shown(tab.window, u"statusMenuButton"_s).first());
    QVERIFY(tab.page.ui().gridMenu());
    QCOMPARE(tab.page.ui().gridMenu()->labels().size(), 7);
    tab.page.ui().gridMenu()->dismiss();

    // While the list reloads its tiles stay under a cover that takes the taps.
    tab.page.script(Endpoint::getCaseHoraireByClient, "[]", 200, Delivery::Held);
    tab.lists.load();
    QVERIFY(tab.coverShown());
    QVERIFY(!tab.ringShown());
    QuickItems::tap(&tab.window, shown(tab.window, u"statusMenuButton"_s).first());
    QCOMPARE(tab.page.ui().gridMenu(), nullptr);
    QVERIFY(tab.page.releaseHeld());
    QTRY_VERIFY(!tab.coverShown());
    QTRY_VERIFY(shown(tab.window, u"entryTitle"_s).isEmpty());
    QVERIFY(!tab.ringShown());
}

// The status menu as the application's menu view draws it: seven rows, the receipt greyed for
// an appointment without an e-mail address.
void TestClientRecordListsView::statusMenuDrawsAList()
{
    ShownTab tab(u"ClientAppointmentsTab.qml"_s);
    QVERIFY(tab.ready());
    tab.lists.setIdClient(seededClient(tab.page.service, tab.page.key));
    tab.lists.load();
    QTRY_VERIFY(!shown(tab.window, u"statusMenuButton"_s).isEmpty());
    QTRY_VERIFY(!tab.lists.appointments()->pending());
    const bool hasCourriel =
        !tab.lists.appointments()->records().first().courriel.value_or(QString()).isEmpty();
    QuickItems::tap(&tab.window, shown(tab.window, u"statusMenuButton"_s).first());
    GridMenuRequest *menu = tab.page.ui().gridMenu();
    QVERIFY(menu);

    QQmlComponent component(&tab.engine, QUrl(u"qrc:/Kavirel/ui/GridMenuView.qml"_s));
    std::unique_ptr<QObject> view(component.createWithInitialProperties(
        {{u"menu"_s, QVariant::fromValue(menu)},
         {u"parent"_s, QVariant::fromValue(tab.window.contentItem())}}));
    QVERIFY2(view, qPrintable(component.errorString()));
    QTRY_COMPARE(shown(tab.window, u"gridMenuEntry"_s).size(), 7);
    const QList<QQuickItem *> entries = shown(tab.window, u"gridMenuEntry"_s);
    QCOMPARE(textsOf(entries).last(), u"Envoyer reçu"_s);
    for (QQuickItem *entry : entries)
        QCOMPARE(entry->height(), 48.0);
    QCOMPARE(entries.last()->isEnabled(), hasCourriel);

    QuickItems::tap(&tab.window, entries.first());
    QTRY_COMPARE(tab.page.ui().gridMenu(), nullptr);
    QTRY_COMPARE(tab.page.countOf(Endpoint::updateCaseStatut), 1);
    view.reset();
}

QTEST_MAIN(TestClientRecordListsView)
#include "tst_client_record_lists_view.moc"
