#include "editorRecords.h"

#include "quickItems.h"
#include "screenshots.h"
#include "seededSalon.h"
#include "windowSizes.h"
#include <placesAutocomplete.h>
#include <salonService.h>
#include <ui/glyphs.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtQuickTest/quicktest.h>
#include <cmath>

using namespace Qt::StringLiterals;

extern void qml_register_types_Kavirel();

// The appointment editor's page in a window, against the seeded stand-in salon: a client picked
// by phone, an animal and a service chosen from their menus, and the save; then pictures of the
// three tabs and of the address search. Menu entries of one name book the one tapped; the
// animal menu asks again for animals that failed to load.
class TestAppointmentEditorGui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void newAppointmentThroughThePage();
    void emptyFormMessagesStayInTheirFields_data();
    void emptyFormMessagesStayInTheirFields();
    void menuEntriesOfOneNameBookTheOneChosen();
    void animalMenuAsksAgainForAFailedList();
};

namespace {

// A closed popup may stay visible at no opacity: what shows is visible and not transparent.
QQuickItem *findNamed(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible() || root->opacity() == 0)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

// The visible item with this name, within the item named `within` when one is given.
QQuickItem *item(QQuickWindow &window, const QString &name, const QString &within = {})
{
    QQuickItem *root =
        within.isEmpty() ? window.contentItem() : findNamed(window.contentItem(), within);
    // Popups (menus, the address search) live in the window's overlay, a child of its content.
    return findNamed(root, name);
}

// Popups come in and go out with animations that advance one frame at a time, so they last
// longer the busier the machine is.
constexpr int transitionTimeout = 60'000;

// An item that has finished coming in: it has a size, and no ancestor is still fading or growing.
bool settled(QQuickWindow &window, const QString &name)
{
    QQuickItem *found = item(window, name);
    if (found && (found->width() <= 0 || found->height() <= 0))
        return false;
    for (QQuickItem *ancestor = found; ancestor; ancestor = ancestor->parentItem()) {
        // Transitions may end a hair short of their end values.
        if (ancestor->opacity() < 0.99 || std::abs(ancestor->scale() - 1) > 0.01)
            return false;
    }
    return found != nullptr;
}

void tap(QQuickWindow &window, QQuickItem *target)
{
    QVERIFY(target);
    QVERIFY(QQuickTest::qWaitForPolish(&window));
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

// Waits for the tab bar's underline to reach the current tab.
bool tabShown(QQuickWindow &window)
{
    QQuickItem *tabs = item(window, QStringLiteral("tabs"));
    auto *list = tabs ? tabs->property("contentItem").value<QQuickItem *>() : nullptr;
    auto *highlight = list ? list->property("highlightItem").value<QQuickItem *>() : nullptr;
    auto *current = list ? list->property("currentItem").value<QQuickItem *>() : nullptr;
    return highlight && current && qFuzzyCompare(highlight->x() + 1, current->x() + 1);
}

QRectF sceneRect(const QQuickItem *shown)
{
    return shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));
}

// The application's page stack in a window of its own, showing the pages of the editor's
// navigator.
struct StackWindow
{
    QQmlEngine engine;
    // The window outlives the page stack, whose items hand their textures back to it.
    QQuickWindow window;
    std::unique_ptr<QQuickItem> stack;

    [[nodiscard]] bool show(const QRect &geometry)
    {
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Kavirel
            Item {
                PageStack {
                    anchors.fill: parent
                    navigator: UiServices.navigator
                }
                PickerDialog {
                    picker: UiServices.picker
                }
            })",
                          QUrl(u"qrc:/Kavirel/ui/EditorTestStack.qml"_s));
        stack.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!stack) {
            qWarning() << component.errorString();
            return false;
        }
        window.setGeometry(geometry);
        stack->setParentItem(window.contentItem());
        stack->setSize(window.size());
        window.show();
        return QTest::qWaitForWindowExposed(&window, TestWaits::standard());
    }

    ~StackWindow()
    {
        // The closed pages' views go now, while the window that drew them is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
    }
};

} // namespace

void TestAppointmentEditorGui::initTestCase()
{
    qml_register_types_Kavirel();
    Glyphs::loadFont();
}

void TestAppointmentEditorGui::init()
{
    QTest::failOnWarning(QuickItems::unexpectedWarnings());
}

void TestAppointmentEditorGui::newAppointmentThroughThePage()
{
    DevService::SalonService salon(u":memory:"_s, QDate(2024, 5, 15));
    QVERIFY(salon.seed());
    const QString key = demoLoginKey(salon);

    OpenedEditor editor;
    editor.usePlacesStandIn(DevService::PlacesAutocomplete::defaultKey);
    for (const QString &endpoint :
         {Endpoint::searchClient, Endpoint::getRace, Endpoint::getCaseHoraireByClient,
          Endpoint::getSoinsByRaceToiletteur, Endpoint::getAnimalFromClientV1,
          Endpoint::getCaseHoraireById, Endpoint::updateFicheRDV_V3})
        editor.backend.server.clearScript(endpoint);
    editor.backend.server.setSalon(&salon);
    UiServices::setInstance(&editor.ui());

    StackWindow shown;
    QVERIFY(shown.show(WindowSizes::placed(QSize(480, 1000))));
    QQuickWindow &window = shown.window;

    editor.open({.dateRDV = QDateTime(QDate(2024, 5, 20), QTime(9, 30)), .licenseKey = key});
    CaseHorairePageState &state = *editor.screen;
    QTRY_VERIFY(item(window, u"telMaison"_s));
    QTRY_VERIFY(!state.listClientInfo().isEmpty());
    QTRY_VERIFY(!state.listRaceInfo().isEmpty());

    // A client who has been before, by phone: the first digits, then the suggestion.
    const auto hasHistory = [&](const ClientInfo &client) {
        const DevService::ServiceAnswer history = salon.answer(
            Endpoint::getCaseHoraireByClient,
            {{u"license"_s, key}, {u"idClient"_s, client.idClient.value_or(QString())}});
        return client.telMaison.value_or(QString()).size() == 10 && history.body.size() > 2;
    };
    const ClientInfo wanted =
        *std::find_if(state.listClientInfo().cbegin(), state.listClientInfo().cend(), hasHistory);
    tap(window, item(window, u"input"_s, u"telMaison"_s));
    for (const QChar digit : wanted.telMaison->left(7))
        QTest::keyClick(&window, digit.toLatin1());
    QTRY_VERIFY_WITH_TIMEOUT(settled(window, u"suggestion0"_s), transitionTimeout);
    tap(window, item(window, u"suggestion0"_s, u"telMaison"_s));
    QTRY_COMPARE(state.controllerTitreClient(), u" CLIENT TROUVÉ"_s);
    QCOMPARE(state.idClient(), wanted.idClient.value_or(QString()));
    QTRY_VERIFY(state.listNomAnimal().size() >= 2);

    // The client's first animal from the animal menu, then the first service.
    tap(window, item(window, u"animalMenu"_s));
    QTRY_VERIFY_WITH_TIMEOUT(settled(window, u"entry0"_s), transitionTimeout);
    tap(window, item(window, u"entry0"_s));
    QTRY_COMPARE(state.controllerNomAnimal(), state.listNomAnimal().first());
    QTRY_VERIFY(!state.listCodeSoins().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!item(window, u"entry0"_s), transitionTimeout);
    tap(window, item(window, u"soinsMenu"_s));
    QTRY_VERIFY_WITH_TIMEOUT(settled(window, u"entry0"_s), transitionTimeout);
    tap(window, item(window, u"entry0"_s));
    QTRY_COMPARE(state.controllerSoins(), state.listCodeSoins().first());
    QVERIFY(!state.controllerMinutes().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!item(window, u"entry0"_s), transitionTimeout);
    QVERIFY(Screenshots::saveUncovered(&window, u"appointment-editor-infos.png"_s));

    // The date and time: the wheels open on the appointment's and write what they show.
    tap(window, item(window, u"input"_s, u"dateRDV"_s));
    QTRY_VERIFY_WITH_TIMEOUT(settled(window, u"pickerConfirm"_s), transitionTimeout);
    QCOMPARE(item(window, u"dayWheel"_s)->property("currentIndex").toInt(), 19);
    QCOMPARE(item(window, u"hourWheel"_s)->property("currentIndex").toInt(), 9);
    QVERIFY(Screenshots::saveStill(&window, u"appointment-editor-date-picker.png"_s));
    item(window, u"minuteWheel"_s)->setProperty("currentIndex", 45);
    tap(window, item(window, u"pickerConfirm"_s));
    QTRY_COMPARE(state.controllerDateRDV(), u"2024-05-20 09:45"_s);
    // The window's overlay shows while a popup is open, fading out included: till then the
    // picker holds the taps.
    QTRY_VERIFY_WITH_TIMEOUT(!QuickItems::find(window.contentItem(),
                                               [](QQuickItem *candidate) {
                                                   return candidate->inherits("QQuickOverlay") &&
                                                          candidate->isVisible();
                                               }),
                             transitionTimeout);

    tap(window, item(window, u"tabNotes"_s));
    QTRY_VERIFY(item(window, u"note2"_s));
    QTRY_VERIFY_WITH_TIMEOUT(tabShown(window), transitionTimeout);
    QVERIFY(Screenshots::saveUncovered(&window, u"appointment-editor-notes.png"_s));
    tap(window, item(window, u"tabRDV"_s));
    QTRY_VERIFY(item(window, u"historyList"_s));
    QTRY_VERIFY(!state.history()->tiles().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(tabShown(window), transitionTimeout);
    QVERIFY(Screenshots::saveUncovered(&window, u"appointment-editor-history.png"_s));

    tap(window, item(window, u"tabInfos"_s));
    tap(window, item(window, u"foldButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(item(window, u"addressSearchButton"_s), transitionTimeout);
    tap(window, item(window, u"addressSearchButton"_s));
    QTRY_VERIFY(item(window, u"addressField"_s));
    for (const QChar letter : u"rue saint"_s)
        QTest::keyClick(&window, letter.toLatin1());
    QTRY_VERIFY(!state.addressSearch()->predictions().isEmpty());
    QVERIFY(Screenshots::saveUncovered(&window, u"appointment-editor-address.png"_s));
    state.addressSearch()->dismiss();
    QTRY_VERIFY(!item(window, u"addressField"_s));

    tap(window, item(window, u"saveText"_s));
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.result, std::optional(u"saved"_s));
    const DevService::ServiceAnswer history =
        salon.answer(Endpoint::getCaseHoraireByClient,
                     {{u"license"_s, key}, {u"idClient"_s, wanted.idClient.value_or(QString())}});
    QVERIFY(QString::fromUtf8(history.body).contains(u"2024-05-20"_s));
}

void TestAppointmentEditorGui::emptyFormMessagesStayInTheirFields_data()
{
    WindowSizes::addRows(QSize(400, 700));
}

// Saved empty, the form says "au moins un numéro doit être spécifié" under both phones: each
// message wraps inside its own field, and the clear buttons stay on their fields.
void TestAppointmentEditorGui::emptyFormMessagesStayInTheirFields()
{
    QFETCH(QSize, size);
    OpenedEditor editor;
    UiServices::setInstance(&editor.ui());
    StackWindow shown;
    QVERIFY(shown.show(WindowSizes::placed(size)));
    QQuickWindow &window = shown.window;
    editor.open();
    QTRY_VERIFY(item(window, u"telMaison"_s));
    tap(window, item(window, u"saveText"_s));
    const QString message = u"au moins un numéro doit être spécifié"_s;
    QTRY_COMPARE(editor.screen->errors().value(u"telMaison"_s).toString(), message);
    QCOMPARE(editor.screen->errors().value(u"telCell"_s).toString(), message);
    QVERIFY(QQuickTest::qWaitForPolish(&window));

    QList<QRectF> messages;
    for (const QString &phone : {u"telMaison"_s, u"telCell"_s}) {
        QQuickItem *field = item(window, phone);
        QQuickItem *error = item(window, u"error"_s, phone);
        QQuickItem *clear = item(window, u"clear"_s, phone);
        QVERIFY(field && error && clear);
        QTRY_COMPARE(error->property("text").toString(), message);
        const QRectF fieldRect = sceneRect(field);
        // Each message's text wraps within its field's width.
        QVERIFY2(error->property("contentWidth").toDouble() <= error->width() + 0.5,
                 qPrintable(phone));
        QVERIFY2(fieldRect.contains(sceneRect(error)), qPrintable(phone));
        QVERIFY2(fieldRect.contains(sceneRect(clear)), qPrintable(phone));
        messages.append(sceneRect(error));
    }
    QVERIFY(!messages.first().intersects(messages.last()));
    QVERIFY(QRectF(QPointF(0, 0), window.size()).contains(messages.last()));
    QVERIFY(Screenshots::saveUncovered(
        &window,
        u"appointment-editor-empty-form-%1x%2.png"_s.arg(size.width()).arg(size.height())));
}

// Two groomers of one name, and two services of one code: the entry tapped is the one booked.
void TestAppointmentEditorGui::menuEntriesOfOneNameBookTheOneChosen()
{
    OpenedEditor editor;
    editor.answer(Endpoint::getRace, {record({{"idRace", "4"},
                                              {"nomRaceFr", "Caniche"},
                                              {"tempsExtra", "0"},
                                              {"tarifExtra", "0"}})});
    editor.answer(Endpoint::getSoinsByRaceToiletteur, {record({{"idSoins", "9"},
                                                               {"codeDisplay", "CB"},
                                                               {"soinsTempsExtra", "1.5"},
                                                               {"tarifExtra", "35"},
                                                               {"tempsAbsolu", "1"},
                                                               {"tarifAbsolu", "1"}}),
                                                       record({{"idSoins", "10"},
                                                               {"codeDisplay", "CB"},
                                                               {"soinsTempsExtra", "2"},
                                                               {"tarifExtra", "50"},
                                                               {"tempsAbsolu", "1"},
                                                               {"tarifAbsolu", "1"}})});
    UiServices::setInstance(&editor.ui());
    StackWindow shown;
    QVERIFY(shown.show(WindowSizes::placed(QSize(480, 1000))));
    QQuickWindow &window = shown.window;
    editor.open(
        {.groomers = {u"Annie"_s, u"Annie"_s, u"Bruno"_s}, .groomerIds = {u"1"_s, u"7"_s, u"2"_s}});
    CaseHorairePageState &state = *editor.screen;
    QTRY_VERIFY(item(window, u"soinsMenu"_s));
    QTRY_COMPARE(state.listRaceInfo().size(), 1);
    state.setControllerNomAnimal(u"Rex"_s);
    state.setControllerTempsExtra(u"0"_s);
    state.setControllerTarifExtra(u"0.00"_s);
    OpenedEditor::typeAndLeave(state.controllerRace(), u"Caniche"_s);
    QTRY_COMPARE(state.listCodeSoins(), (QStringList{u"CB"_s, u"CB"_s}));

    tap(window, item(window, u"groomerButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(settled(window, u"groomer1"_s), transitionTimeout);
    tap(window, item(window, u"groomer1"_s));
    QTRY_COMPARE(state.selectedIdToiletteur(), u"7"_s);
    QCOMPARE(state.nomToiletteur(), u"Annie"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!item(window, u"groomer1"_s), transitionTimeout);

    tap(window, item(window, u"soinsMenu"_s));
    QTRY_VERIFY_WITH_TIMEOUT(settled(window, u"entry1"_s), transitionTimeout);
    tap(window, item(window, u"entry1"_s));
    QTRY_COMPARE(state.controllerPrix(), u"50.00"_s);
    QCOMPARE(state.controllerMinutes(), u"120"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!item(window, u"entry1"_s), transitionTimeout);

    state.controllerTelCell()->setTextQuietly(u"5145550199"_s);
    state.setControllerPrenom(u"Zoé"_s);
    state.setControllerNom(u"Côté"_s);
    tap(window, item(window, u"saveText"_s));
    QTRY_VERIFY(editor.closed);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"idToiletteur"_s), u"7"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"idSoins"_s), u"10"_s);
    QCOMPARE(editor.lastField(Endpoint::updateFicheRDV_V3, u"prixFinal"_s), u"50.00"_s);
}

// An appointment of the first Max opened while its client's animals cannot be had: a tap on the
// animal menu asks for them again, and the appointment's own animal is shown once they come.
void TestAppointmentEditorGui::animalMenuAsksAgainForAFailedList()
{
    OpenedEditor editor;
    editor.answer(Endpoint::getRace, EditorRecords::breeds());
    editor.answer(Endpoint::getSoinsByRaceToiletteur, EditorRecords::services());
    editor.script(Endpoint::getAnimalFromClientV1, "Internal Server Error", 500);
    editor.answer(Endpoint::getCaseHoraireById, {EditorRecords::appointment({{"idAnimal", "31"}})});
    UiServices::setInstance(&editor.ui());
    StackWindow shown;
    QVERIFY(shown.show(WindowSizes::placed(QSize(480, 1000))));
    QQuickWindow &window = shown.window;
    editor.open({.idCaseHoraire = u"77"_s, .dateRDV = std::nullopt});
    CaseHorairePageState &state = *editor.screen;
    QTRY_VERIFY(item(window, u"animalMenu"_s));
    QTRY_COMPARE(editor.sent(Endpoint::getAnimalFromClientV1).size(), 1);
    QVERIFY(editor.probeReturns());
    QCOMPARE(state.listNomAnimal(), QStringList());

    editor.answer(Endpoint::getAnimalFromClientV1, EditorRecords::animals());
    tap(window, item(window, u"animalMenu"_s));
    QTRY_COMPARE(state.listNomAnimal().size(), 4);
    QCOMPARE(editor.sent(Endpoint::getAnimalFromClientV1).size(), 2);
    QCOMPARE(state.controllerNomAnimal(), u"Max"_s);
    QCOMPARE(state.controllerNoteAnimal(), u"premier"_s);
    QCOMPARE(state.controllerRace()->text(), u"Cane Corso"_s);

    // The menu that opened lists them; its first Max is the one shown.
    QTRY_VERIFY_WITH_TIMEOUT(settled(window, u"entry0"_s), transitionTimeout);
    tap(window, item(window, u"entry0"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!item(window, u"entry0"_s), transitionTimeout);
    QCOMPARE(state.controllerNoteAnimal(), u"premier"_s);
}

QTEST_MAIN(TestAppointmentEditorGui)
#include "tst_appointment_editor_gui.moc"
