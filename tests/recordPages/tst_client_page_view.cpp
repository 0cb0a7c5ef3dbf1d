#include "shownRecordPage.h"

#include "quickItems.h"
#include "windowSizes.h"
#include <net/endpoints.h>
#include <recordPages/clientPage.h>
#include <ui/glyphs.h>
#include <ui/navigator.h>
#include <ui/pickerRequest.h>

#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

extern void qml_register_types_Kavirel();

// The client record in the application's shell: its tab headers, the "Infos" form with every
// label, the birthday's clear button and picker, the add-animal button, the form's messages and
// the overlay of a save, then the lists of a client that has animals and appointments. Under a
// virtual display (QT_QPA_PLATFORM=xcb xvfb-run ...) the test leaves pictures of the three tabs
// in the build folder.
class TestClientPageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void infosTabFollowsItsState();
    void tabsAndSaveFromAnotherTab();
    void listTabsOfAClientWithRecords();
    void tabMovesThroughTheFormAndNoFieldKeepsATab_data();
    void tabMovesThroughTheFormAndNoFieldKeepsATab();
    void escapeClosesTheBirthdaySheetOverItsField_data() { WindowSizes::addRows(); }
    void escapeClosesTheBirthdaySheetOverItsField();
};

namespace {

using Shown = ShownRecordPage<ClientPageState>;

// A seeded client of the stand-in salon.
QJsonObject someClient(Shown &shown)
{
    const DevService::ServiceAnswer answer = shown.service.answer(
        Endpoint::searchClient, {{u"license"_s, shown.key}, {u"search"_s, u""_s}});
    return QJsonDocument::fromJson(answer.body).array().first().toObject();
}

ClientPageState *openClient(Shown &shown, const QString &idClient)
{
    return shown.open(idClient, shown.key, QStringList{u"3"_s}, QStringList{u"Marie Roy"_s},
                      ParamAppInfo{});
}

// A new client's page in a window placed at `size`, shown and active so that keys reach it.
ClientPageState *openNewClientForKeys(Shown &shown, QSize size)
{
    shown.window->setGeometry(WindowSizes::placed(size));
    ClientPageState *client = openClient(shown, u"0"_s);
    if (!QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()))
        return nullptr;
    shown.window->requestActivate();
    return QTest::qWaitForWindowActive(shown.window, TestWaits::standard()) ? client : nullptr;
}

} // namespace

void TestClientPageView::initTestCase()
{
    qml_register_types_Kavirel();
    QVERIFY(Glyphs::loadFont());
}

void TestClientPageView::init()
{
    QTest::failOnWarning(QuickItems::unexpectedWarnings());
}

void TestClientPageView::infosTabFollowsItsState()
{
    Shown shown;
    const QJsonObject seeded = someClient(shown);
    ClientPageState *client = openClient(shown, seeded[u"idClient"_s].toString());
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QTRY_VERIFY(shown.item(u"clientPage"_s));
    QCOMPARE(shown.textOf(u"editingTitle"_s), u"Modif. client               "_s);
    QTRY_COMPARE(shown.inputOf(u"prenom"_s)->property("text").toString(),
                 seeded[u"prenomClient"_s].toString());
    QCOMPARE(shown.inputOf(u"nom"_s)->property("text").toString(),
             seeded[u"nomClient"_s].toString());
    QCOMPARE(shown.inputOf(u"telCell"_s)->property("text").toString(),
             seeded[u"telCell"_s].toString());
    for (const char *label :
         {"Infos", "Animaux", "RDV", "Inactif", "prénom", "nom", "fixe", "cellulaire", "courriel",
          "anniversaire", "adresse", "  NOTES CLIENT", "note client", "note client 2",
          "note client 3", "note client 4", "enreg."})
        QVERIFY2(shown.showingText(QString::fromUtf8(label)), label);
    QVERIFY(shown.item(u"addAnimalButton"_s));
    QVERIFY(!client->isModified());
    if (QGuiApplication::platformName() != u"offscreen"_s)
        shown.saveScreen(u"client-page-infos.png"_s);

    // Typing reaches the state; the box too.
    shown.typeIntoInput(shown.inputOf(u"courriel"_s), u"neuf@exemple.ca"_s);
    QCOMPARE(client->controllerCourriel(), u"neuf@exemple.ca"_s);
    QVERIFY(client->isModified());
    shown.tap(shown.item(u"inactifBox"_s));
    QVERIFY(client->isInactif());

    // The clear button empties the birthday without the picker; a tap on the field opens it.
    shown.tap(shown.item(u"clearAnniversaire"_s));
    QCOMPARE(shown.inputOf(u"anniversaire"_s)->property("text").toString(), QString());
    QCOMPARE(shown.ui().picker(), nullptr);
    shown.tap(shown.inputOf(u"anniversaire"_s));
    QTRY_VERIFY(shown.ui().picker());
    QCOMPARE(shown.ui().picker()->date(), QDate(2000, 1, 1));
    shown.waitForPopups(true);
    shown.saveScreen(u"client-birthday-picker.png"_s);
    shown.ui().picker()->confirmDate(1985, 3, 12);
    QTRY_COMPARE(shown.inputOf(u"anniversaire"_s)->property("text").toString(), u"1985-03-12"_s);
    shown.waitForPopups(false);

    // The form's messages under the phones.
    client->typeText(ClientPageState::Field::TelMaison, QString());
    client->typeText(ClientPageState::Field::TelCell, u"12345"_s);
    shown.tap(shown.item(u"saveText"_s));
    QTRY_COMPARE(client->errorTelCell(), u"doit contenir 10 chiffres."_s);
    QTRY_VERIFY(shown.showingText(u"doit contenir 10 chiffres."_s));
    QVERIFY(!shown.showingText(u"au moins un numéro doit être spécifié"_s));

    // The overlay covers the form while the save is under way, then goes with the refusal.
    client->typeText(ClientPageState::Field::TelCell, u"5145550199"_s);
    shown.script(Endpoint::updateClient, "refus", 200, Delivery::Held);
    shown.tap(shown.item(u"saveIcon"_s));
    QVERIFY(client->isLoading());
    QTRY_VERIFY(shown.item(u"editingLoading"_s));
    QVERIFY(shown.releaseHeld());
    QTRY_VERIFY(shown.showingText(u"Erreur de sauvegarderefus"_s));
    QTRY_VERIFY(!shown.item(u"editingLoading"_s));
    QCOMPARE(shown.inputOf(u"courriel"_s)->property("text").toString(), u"neuf@exemple.ca"_s);
}

void TestClientPageView::tabsAndSaveFromAnotherTab()
{
    Shown shown;
    ClientPageState *client = openClient(shown, u"0"_s);
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QTRY_VERIFY(shown.item(u"clientPage"_s));
    QCOMPARE(shown.textOf(u"editingTitle"_s), u"Nouveau client              "_s);

    shown.tap(shown.item(u"tabRDV"_s));
    QCOMPARE(client->tabIndex(), 2);
    QTRY_VERIFY(shown.item(u"clientAppointmentsTab"_s));
    QVERIFY(!shown.item(u"addAnimalButton"_s));
    QVERIFY(!shown.item(u"clientInfos"_s));

    shown.tap(shown.item(u"tabAnimaux"_s));
    QCOMPARE(client->tabIndex(), 1);
    QTRY_VERIFY(shown.item(u"clientAnimalsTab"_s));
    QVERIFY(shown.item(u"addAnimalButton"_s));
    shown.tap(shown.item(u"addAnimalButton"_s));
    QCOMPARE(shown.ui().navigator()->top()->view(), u"recordPages/AnimalPage"_s);
    QTRY_VERIFY(shown.item(u"animalPage"_s));
    shown.ui().navigator()->pop(std::nullopt);
    QTRY_VERIFY(!shown.item(u"animalPage"_s));

    // A save from the animals' tab checks the form and shows it with its messages.
    client->typeText(ClientPageState::Field::Prenom, u"Eve"_s);
    shown.tap(shown.item(u"saveText"_s));
    QCOMPARE(client->tabIndex(), 0);
    QTRY_VERIFY(shown.item(u"clientInfos"_s));
    QCOMPARE(shown.item(u"tabs"_s)->property("currentIndex").toInt(), 0);
    QTRY_VERIFY(shown.showingText(u"champ obligatoire"_s));
    QVERIFY(shown.showingText(u"au moins un numéro doit être spécifié"_s));

    // Leaving asks first.
    shown.tap(shown.item(u"backArrow"_s));
    QTRY_VERIFY(shown.showingText(u"Voulez-vous enregistrer avant de quitter?"_s));
}

void TestClientPageView::listTabsOfAClientWithRecords()
{
    Shown shown;
    const QString idClient = seededClientWithRecords(shown.service, shown.key, 1);
    QVERIFY(!idClient.isEmpty());
    ClientPageState *client = openClient(shown, idClient);
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QTRY_VERIFY(shown.item(u"clientPage"_s));
    const bool takesPictures = QGuiApplication::platformName() != u"offscreen"_s;

    shown.tap(shown.item(u"tabAnimaux"_s));
    QCOMPARE(client->tabIndex(), 1);
    QTRY_VERIFY(shown.item(u"clientAnimalsTab"_s));
    QTRY_VERIFY(!client->lists()->animals()->pending());
    QTRY_VERIFY(shown.item(u"entryTitle"_s));
    QVERIFY(!shown.item(u"listRing"_s));
    if (takesPictures)
        shown.saveScreen(u"client-page-animals.png"_s);

    shown.tap(shown.item(u"tabRDV"_s));
    QCOMPARE(client->tabIndex(), 2);
    QTRY_VERIFY(shown.item(u"clientAppointmentsTab"_s));
    QTRY_VERIFY(!client->lists()->appointments()->pending());
    QTRY_VERIFY(shown.item(u"appointmentPrice"_s));
    QVERIFY(!shown.item(u"listRing"_s));
    if (takesPictures)
        shown.saveScreen(u"client-page-appointments.png"_s);
}

void TestClientPageView::tabMovesThroughTheFormAndNoFieldKeepsATab_data()
{
    WindowSizes::addRows();
}

// Tab and Shift+Tab move between the fields as on a desktop form: "Gilles", Tab, "ZY" gives a
// first and a last name; a tab or a line break pasted into a one-line field becomes a blank,
// while a note keeps its line breaks.
void TestClientPageView::tabMovesThroughTheFormAndNoFieldKeepsATab()
{
    QFETCH(QSize, size);
    Shown shown;
    ClientPageState *client = openNewClientForKeys(shown, size);
    QVERIFY(client);
    QTRY_VERIFY(shown.inputOf(u"prenom"_s));
    QQuickItem *prenom = shown.inputOf(u"prenom"_s);
    shown.tap(prenom);
    QTRY_VERIFY(prenom->hasActiveFocus());

    const auto typeText = [&](const QString &text) {
        for (const QChar character : text)
            QTest::keyClick(shown.window, character.toLatin1());
    };
    typeText(u"Gilles"_s);
    QTest::keyClick(shown.window, Qt::Key_Tab);
    QTRY_VERIFY(shown.inputOf(u"nom"_s)->hasActiveFocus());
    typeText(u"ZY"_s);
    QTest::keyClick(shown.window, Qt::Key_Tab);
    QTRY_VERIFY(shown.inputOf(u"telMaison"_s)->hasActiveFocus());
    typeText(u"0"_s);
    QTest::keyClick(shown.window, Qt::Key_Tab);
    QTRY_VERIFY(shown.inputOf(u"telCell"_s)->hasActiveFocus());
    typeText(u"7"_s);
    QCOMPARE(client->controllerPrenom(), u"Gilles"_s);
    QCOMPARE(client->controllerNom(), u"ZY"_s);
    QCOMPARE(client->controllerTelMaison(), u"0"_s);
    QCOMPARE(client->controllerTelCell(), u"7"_s);

    // Back, both ways Shift+Tab comes.
    QTest::keyClick(shown.window, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(shown.inputOf(u"telMaison"_s)->hasActiveFocus());
    QTest::keyClick(shown.window, Qt::Key_Tab, Qt::ShiftModifier);
    QTRY_VERIFY(shown.inputOf(u"nom"_s)->hasActiveFocus());
    QCOMPARE(client->controllerNom(), u"ZY"_s);

    // Pasted into a one-line field, then into a note.
    QGuiApplication::clipboard()->setText(u"Gilles\tZY\nfils"_s);
    shown.tap(shown.inputOf(u"courriel"_s));
    QTRY_VERIFY(shown.inputOf(u"courriel"_s)->hasActiveFocus());
    QTest::keyClick(shown.window, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(client->controllerCourriel(), u"Gilles ZY fils"_s);
    QCOMPARE(shown.inputOf(u"courriel"_s)->property("text").toString(), u"Gilles ZY fils"_s);
    // The note lies further down the form: Tab leads there.
    QQuickItem *note = shown.inputOf(u"note"_s);
    for (int field = 0; field < 10 && !note->hasActiveFocus(); ++field)
        QTest::keyClick(shown.window, Qt::Key_Tab);
    QVERIFY(note->hasActiveFocus());
    QTest::keyClick(shown.window, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(client->controllerNote(), u"Gilles\tZY\nfils"_s);
    // A tab typed in a note moves on too.
    QTest::keyClick(shown.window, Qt::Key_Tab);
    QTRY_VERIFY(!note->hasActiveFocus());
    QCOMPARE(client->controllerNote(), u"Gilles\tZY\nfils"_s);
}

// The birthday field keeps the focus it took from the tap that opened its sheet; Escape must
// still reach the sheet, and close it alone.
void TestClientPageView::escapeClosesTheBirthdaySheetOverItsField()
{
    QFETCH(QSize, size);
    Shown shown;
    QVERIFY(openNewClientForKeys(shown, size));
    QTRY_VERIFY(shown.inputOf(u"anniversaire"_s));
    QQuickItem *anniversaire = shown.inputOf(u"anniversaire"_s);
    shown.tap(anniversaire);
    QTRY_VERIFY(shown.ui().picker());
    shown.waitForPopups(true);

    QTest::keyClick(shown.window, Qt::Key_Escape);
    QTRY_COMPARE(shown.ui().picker(), nullptr);
    shown.waitForPopups(false);
    QCOMPARE(anniversaire->property("text").toString(), QString());
    QCOMPARE(shown.ui().navigator()->views(), QStringList{u"recordPages/ClientPage"_s});
    QCOMPARE(shown.ui().dialog(), nullptr);
}

QTEST_MAIN(TestClientPageView)
#include "tst_client_page_view.moc"
