#include "caseNaTesting.h"
#include "quickItems.h"
#include "screenshots.h"
#include "windowClosing.h"

#include <ui/glyphs.h>
#include <ui/theme.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

using Picker = SlotSalon::Picker;
using namespace Qt::StringLiterals;

extern void qml_register_types_Kavirel();

// The slot editor's view, opened through the navigator as the calendar opens it: the fields it
// shows, the kind menu, the pickers and the note reaching the state, and a picture of it.
// Under a virtual display (QT_QPA_PLATFORM=xcb xvfb-run ...) the picture has the real look.
class TestCaseNaPageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsTheSlotAndForwardsTheGestures();
    void kindsOfOneLabelSaveTheOneTapped();
    void writesScreenshot();
};

namespace {

// The application's pages in a window of their own, over the seeded salon.
struct ShownSalon
{
    SlotSalon salon;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

    ShownSalon()
    {
        UiServices::setInstance(&salon.ui());
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import QtQuick.Controls.Material
            import Kavirel
            ApplicationWindow {
                width: 420
                height: 640
                visible: true
                Material.primary: Theme.primary
                Material.accent: Theme.accent
                PageStack {
                    anchors.fill: parent
                    navigator: UiServices.navigator
                }
                PickerDialog {
                    picker: UiServices.picker
                }
            })",
                          QUrl());
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window)
            qFatal("%s", qPrintable(component.errorString()));
    }
    ~ShownSalon()
    {
        closeRenderedWindow(window.get());
        UiServices::setInstance(nullptr);
    }
    ShownSalon(const ShownSalon &) = delete;
    ShownSalon &operator=(const ShownSalon &) = delete;

    [[nodiscard]] QQuickItem *item(const QString &objectName) const
    {
        return QuickItems::find(window->contentItem(), [&](QQuickItem *candidate) {
            return candidate->objectName() == objectName && candidate->isVisible();
        });
    }
    [[nodiscard]] QString text(const QString &objectName) const
    {
        QQuickItem *found = item(objectName);
        return found ? found->property("text").toString() : u"<absent>"_s;
    }
    // The popups live in the window's overlay, which only shows while one is open.
    [[nodiscard]] bool popupShown() const
    {
        return QuickItems::find(window->contentItem(), [](QQuickItem *candidate) {
                   return candidate->inherits("QQuickOverlay") && candidate->isVisible();
               }) != nullptr;
    }
    [[nodiscard]] bool tap(const QString &objectName)
    {
        QQuickItem *target = item(objectName);
        if (!target)
            return false;
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
        return true;
    }
};

} // namespace

void TestCaseNaPageView::initTestCase()
{
    qml_register_types_Kavirel();
    Glyphs::loadFont();
}

void TestCaseNaPageView::init()
{
    QTest::failOnWarning(QRegularExpression(u".*"_s));
}

void TestCaseNaPageView::showsTheSlotAndForwardsTheGestures()
{
    ShownSalon shown;
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get(), TestWaits::standard()));
    const QString id = shown.salon.addSlot(u"2024-03-05"_s, u"14.0"_s, u"23.983333333333334"_s,
                                           u"-2"_s, u"toiletteuse en formation"_s);
    QVERIFY(!id.isEmpty());
    QVERIFY(shown.salon.open(id));
    CaseNaPageState &screen = *shown.salon.screen;
    QTRY_VERIFY(shown.item(u"caseNaPage"_s));

    QCOMPARE(shown.text(u"editingTitle"_s), u"Modif. non-dispo        "_s);
    QCOMPARE(shown.text(u"typeCaseField"_s), u"Fermeture"_s);
    QCOMPARE(shown.text(u"heureDebutField"_s), u"2024-03-05 14:00"_s);
    QCOMPARE(shown.text(u"heureFinField"_s), u"23:59"_s);
    QCOMPARE(shown.item(u"heureFinField"_s)->property("color").value<QColor>(),
             Theme::fieldDisabled());
    QCOMPARE(shown.text(u"noteRDVField"_s), u"toiletteuse en formation"_s);
    QVERIFY(!shown.item(u"editingLoading"_s));
    QVERIFY(!screen.isModified());

    // The locked end opens nothing.
    QVERIFY(shown.tap(u"heureFinTap"_s));
    QCOMPARE(shown.salon.shownPicker(), Picker::None);
    QVERIFY(!shown.popupShown());

    // The kind menu lists the kinds; picking one frees the end.
    QVERIFY(shown.tap(u"typeCaseMenuButton"_s));
    QObject *menu = shown.window->findChild<QObject *>(u"typeCaseMenu"_s);
    QVERIFY(menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    QQuickItem *pause = QuickItems::find(shown.window->contentItem(), [](QQuickItem *candidate) {
        return candidate->objectName() == u"typeCaseItem"_s &&
               candidate->property("text").toString() == u"Pause dîner"_s;
    });
    QVERIFY(pause);
    const QPointF pauseCentre = pause->mapToScene(QPointF(pause->width() / 2, pause->height() / 2));
    QTest::mouseClick(shown.window.get(), Qt::LeftButton, {}, pauseCentre.toPoint());
    QCOMPARE(screen.controllerTypeCase(), u"Pause dîner"_s);
    QTRY_COMPARE(shown.text(u"typeCaseField"_s), u"Pause dîner"_s);
    QCOMPARE(shown.item(u"heureFinField"_s)->property("color").value<QColor>(), Theme::fieldText());
    QTRY_VERIFY(!shown.popupShown());

    // The end picker opens on the end, and its confirmation writes the field.
    QVERIFY(shown.tap(u"heureFinTap"_s));
    QCOMPARE(shown.salon.shownPicker(), Picker::End);
    QTRY_VERIFY(shown.item(u"pickerConfirm"_s));
    QVERIFY(!shown.item(u"yearWheel"_s));
    QCOMPARE(shown.item(u"hourWheel"_s)->property("currentIndex").toInt(), 23);
    QCOMPARE(shown.item(u"minuteWheel"_s)->property("currentIndex").toInt(), 59);
    shown.item(u"hourWheel"_s)->setProperty("currentIndex", 16);
    shown.item(u"minuteWheel"_s)->setProperty("currentIndex", 5);
    QVERIFY(shown.tap(u"pickerConfirm"_s));
    QCOMPARE(screen.controllerHeureFin(), u"16:05"_s);
    QTRY_VERIFY(!shown.popupShown());

    // The start picker shows the date too; "Annuler" changes nothing.
    QVERIFY(shown.tap(u"heureDebutTap"_s));
    QCOMPARE(shown.salon.shownPicker(), Picker::Start);
    QTRY_VERIFY(shown.item(u"yearWheel"_s));
    QCOMPARE(shown.item(u"yearWheel"_s)->property("currentIndex").toInt(), 2024 - 1900);
    QCOMPARE(shown.item(u"monthWheel"_s)->property("currentIndex").toInt(), 2);
    QCOMPARE(shown.item(u"dayWheel"_s)->property("currentIndex").toInt(), 4);
    QVERIFY(shown.tap(u"pickerCancel"_s));
    QCOMPARE(shown.salon.shownPicker(), Picker::None);
    QCOMPARE(screen.controllerHeureDebut(), u"2024-03-05 14:00"_s);
    QTRY_VERIFY(!shown.popupShown());

    // The note reaches the state; the check's message shows under its field.
    QQuickItem *note = shown.item(u"noteRDVField"_s);
    note->setProperty("text", u"annulée"_s);
    QCOMPARE(screen.controllerNoteRDV(), u"annulée"_s);
    screen.onSelectTypeCase(u"Pause dîner"_s);
    QVERIFY(shown.tap(u"heureDebutTap"_s));
    QTRY_VERIFY(shown.item(u"pickerConfirm"_s));
    shown.item(u"hourWheel"_s)->setProperty("currentIndex", 17);
    QVERIFY(shown.tap(u"pickerConfirm"_s));
    QCOMPARE(screen.controllerHeureDebut(), u"2024-03-05 17:00"_s);
    QTRY_VERIFY(!shown.popupShown());
    QVERIFY(shown.tap(u"saveText"_s));
    QCOMPARE(shown.text(u"heureFinError"_s), u"heures incohérentes"_s);
    QVERIFY(shown.salon.requestsTo(Endpoint::updateCaseNA_V3).isEmpty());

    QVERIFY(shown.tap(u"backArrow"_s));
    QVERIFY(shown.salon.ui().dialog());
}

// Two kinds share the label "Fermé": a whole day (-99) and a stretch of the day (7). The second
// one tapped frees the end and is the kind saved.
void TestCaseNaPageView::kindsOfOneLabelSaveTheOneTapped()
{
    ShownSalon shown;
    shown.salon.script(Endpoint::getTypeCaseNA, R"([{"idTypeCase":"-99","typeCase":"Fermé"},)"
                                                R"({"idTypeCase":"-3","typeCase":"Rendez-vous"},)"
                                                R"({"idTypeCase":"-4","typeCase":"Pause"},)"
                                                R"({"idTypeCase":"7","typeCase":"Fermé"}])");
    shown.salon.script(Endpoint::updateCaseNA_V3, "succes");
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get(), TestWaits::standard()));
    QVERIFY(shown.salon.open(u"0"_s, QDateTime(QDate(2024, 3, 5), QTime(14, 0))));
    CaseNaPageState &screen = *shown.salon.screen;
    QTRY_VERIFY(shown.item(u"caseNaPage"_s));

    QVERIFY(shown.tap(u"typeCaseMenuButton"_s));
    QObject *menu = shown.window->findChild<QObject *>(u"typeCaseMenu"_s);
    QVERIFY(menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    QList<QQuickItem *> closed;
    QuickItems::find(shown.window->contentItem(), [&](QQuickItem *candidate) {
        if (candidate->objectName() == u"typeCaseItem"_s &&
            candidate->property("text").toString() == u"Fermé"_s)
            closed.append(candidate);
        return false;
    });
    QCOMPARE(closed.size(), 2);
    QQuickItem *second = closed.constLast();
    if (second->y() < closed.constFirst()->y())
        second = closed.constFirst();
    const QPointF centre = second->mapToScene(QPointF(second->width() / 2, second->height() / 2));
    QTest::mouseClick(shown.window.get(), Qt::LeftButton, {}, centre.toPoint());
    QCOMPARE(screen.controllerTypeCase(), u"Fermé"_s);
    QCOMPARE(screen.idTypeCase(), u"7"_s);
    QVERIFY(screen.isHeureFinEnabled());
    QTRY_VERIFY(!shown.popupShown());

    QVERIFY(shown.tap(u"saveText"_s));
    QTRY_VERIFY(shown.salon.closed);
    const DevService::FormFields sent =
        shown.salon.requestsTo(Endpoint::updateCaseNA_V3).constLast().fields;
    QVERIFY(sent.contains(std::pair(u"typeCaseHoraire"_s, u"7"_s)));
    QVERIFY(sent.contains(std::pair(u"hreDebut"_s, u"14.0"_s)));
    QVERIFY(sent.contains(std::pair(u"hreFin"_s, u"14.5"_s)));
}

void TestCaseNaPageView::writesScreenshot()
{
    ShownSalon shown;
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get(), TestWaits::standard()));
    QVERIFY(shown.salon.open(u"0"_s, QDateTime(QDate(2024, 3, 5), QTime(14, 0))));
    CaseNaPageState &screen = *shown.salon.screen;
    screen.onSelectTypeCase(u"Pause dîner"_s);
    screen.onNoteRDVEdited(u"Dîner avec le fournisseur de shampoing"_s);
    QTRY_COMPARE(shown.text(u"typeCaseField"_s), u"Pause dîner"_s);

    QVERIFY(Screenshots::saveStill(shown.window.get(), u"slot-editor.png"_s));
    screen.openStartPicker();
    QTRY_VERIFY(shown.item(u"pickerConfirm"_s));
    QObject *picker = shown.window->findChild<QObject *>(u"pickerDialog"_s);
    QVERIFY(picker);
    QTRY_VERIFY(picker->property("opened").toBool());
    QVERIFY(Screenshots::saveStill(shown.window.get(), u"slot-editor-start-picker.png"_s));
}

QTEST_MAIN(TestCaseNaPageView)
#include "tst_case_na_page_view.moc"
