#include "openedScreen.h"
#include "quickItems.h"
#include "recordingPlugin.h"
#include "screenshots.h"
#include "shownRecordPage.h"
#include "windowClosing.h"
#include "windowSizes.h"

#include <calendarApp.h>
#include <core/clock.h>
#include <net/endpoints.h>
#include <settings/exportPage.h>
#include <settings/horairePage.h>
#include <settings/paramAppPage.h>
#include <ui/glyphs.h>

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <channelNames.h>

using namespace Qt::StringLiterals;

// The real views offscreen against the seeded salon: the export of the last 30 days' revenue
// handed to the file opener, the settings screen showing the salon's settings, and the
// schedule screen; each is saved as a picture.
class TestSettingsScreensGui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void exportSettingsAndSchedule();
    void groomerMenuChoosesTheEntryTapped_data();
    void groomerMenuChoosesTheEntryTapped();
    void settingsArrivingInAFocusedFieldAreNoEdit_data();
    void settingsArrivingInAFocusedFieldAreNoEdit();
    void pickerWheelsAnswerTheMouseAndTheKeys_data();
    void pickerWheelsAnswerTheMouseAndTheKeys();
};

namespace {

const QDate salonDay(2024, 5, 15);

QQuickItem *visibleItem(QQuickWindow *window, const QString &objectName)
{
    return QuickItems::find(window->contentItem(), [&](QQuickItem *item) {
        return item->objectName() == objectName && item->isVisible();
    });
}

using QuickItems::tap;

// Popups live in the window's overlay, which hides once the last one has finished closing.
bool popupShown(QQuickWindow *window)
{
    return QuickItems::find(window->contentItem(), [](QQuickItem *item) {
               return item->inherits("QQuickOverlay") && item->isVisible();
           }) != nullptr;
}

// A popup is fully shown once its entering transition has ended.
bool popupOpened(QQuickWindow *window)
{
    return QuickItems::find(window->contentItem(), [](QQuickItem *item) {
               return item->inherits("QQuickPopupItem") && item->isVisible() &&
                      QuickItems::entered(item);
           }) != nullptr;
}

// A wheel given an index from code turns to it over a few frames: its current label is fully
// opaque once it has come to rest in the middle.
bool wheelTurning(QQuickWindow *window)
{
    return QuickItems::find(window->contentItem(), [](QQuickItem *item) {
               if (!item->inherits("QQuickTumbler") || !item->isVisible())
                   return false;
               const auto *current = item->property("currentItem").value<QQuickItem *>();
               return !current || current->opacity() < 0.999;
           }) != nullptr;
}

// The seeded salon's groomers, as the calendar holds them: ids, then names.
std::pair<QStringList, QStringList> groomersOf(SeededSalon &salon)
{
    const DevService::ServiceAnswer answer = salon.service.answer(
        u"getToiletteurBySession.php"_s,
        {{u"license"_s, salon.key}, {u"idToiletteur"_s, QString()}, {u"typeCompte"_s, u"admin"_s}});
    const QStringList fields = QString::fromUtf8(answer.body).split(u'~');
    QStringList ids = fields.value(1).split(u';');
    QStringList names = fields.value(2).split(u';');
    ids.removeLast();
    names.removeLast();
    return {ids, names};
}

// The application's window, with no stored key, shown and active (key shortcuts, the system back
// action among them, reach only the active window).
struct ShownApp
{
    TestBackend backend;
    RecordingPlugin preferences{Channels::preferences};
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    ~ShownApp() { closeRenderedWindow(window); }

    [[nodiscard]] UiServices &ui() { return backend.context->ui(); }

    [[nodiscard]] bool show(const QRect &geometry = {})
    {
        UiServices::setInstance(&ui());
        preferences.answerWith(
            [](const QString &, const QVariant &) { return ChannelResult::success(QVariant()); });
        if (!CalendarApp::build(*backend.context, engine))
            return false;
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        if (geometry.isValid())
            window->setGeometry(geometry);
        if (!QTest::qWaitForWindowExposed(window, TestWaits::standard()))
            return false;
        window->requestActivate();
        return QTest::qWaitForWindowActive(window, TestWaits::standard());
    }
};

} // namespace

void TestSettingsScreensGui::initTestCase()
{
    Clock::setForTesting(QDateTime(salonDay, QTime(9, 0)));
    Glyphs::loadFont();
}

void TestSettingsScreensGui::init()
{
    QTest::failOnWarning(QRegularExpression(u".*"_s));
}

void TestSettingsScreensGui::exportSettingsAndSchedule()
{
    SeededSalon salon;
    ShownApp app;
    TestBackend &backend = app.backend;
    backend.server.setSalon(&salon.service);
    UiServices &ui = app.ui();
    QTemporaryDir documents;
    RecordingPlugin appDirectory(Channels::appDirectory);
    appDirectory.answerWith([&](const QString &, const QVariant &) {
        return ChannelResult::success(documents.path());
    });
    RecordingPlugin fileOpener(Channels::fileOpener);

    QVERIFY(app.show());
    QQuickWindow *window = app.window;
    Navigator &navigator = *ui.navigator();
    // No key is stored: the login screen opens, and the screens are opened over it.
    QTRY_COMPARE(navigator.views(), (QStringList{u"start/WelcomePage"_s, u"start/LoginPage"_s}));

    // Export: the revenue of every groomer over the last 30 days.
    const auto [ids, names] = groomersOf(salon);
    QVERIFY(!names.isEmpty());
    auto *exporting = new ExportPageState(*backend.context, salon.key, ids, names);
    navigator.push(ExportPageState::view, exporting);
    QQuickItem *dateDebut = nullptr;
    QTRY_VERIFY((dateDebut = visibleItem(window, u"dateDebutField"_s)));
    QCOMPARE(visibleItem(window, u"groomerFieldText"_s)->property("text").toString(), u"Tous"_s);
    tap(window, dateDebut);
    QQuickItem *dayWheel = nullptr;
    QTRY_VERIFY((dayWheel = visibleItem(window, u"dayWheel"_s)));
    QCOMPARE(dayWheel->property("currentIndex").toInt(), salonDay.day() - 1);
    const QDate start = salonDay.addDays(-30);
    dayWheel->setProperty("currentIndex", start.day() - 1);
    visibleItem(window, u"monthWheel"_s)->setProperty("currentIndex", start.month() - 1);
    QTRY_VERIFY_WITH_TIMEOUT(popupOpened(window), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!wheelTurning(window), 20000);
    QVERIFY(Screenshots::saveStill(window, u"export-date-picker.png"_s));
    tap(window, visibleItem(window, u"pickerConfirm"_s));
    QTRY_COMPARE(exporting->controllerDateDebut(), start.toString(Qt::ISODate));
    QTRY_VERIFY_WITH_TIMEOUT(!popupShown(window), 20000);
    QCOMPARE(visibleItem(window, u"dateDebutFieldText"_s)->property("text").toString(),
             start.toString(Qt::ISODate));
    QVERIFY(Screenshots::saveStill(window, u"export.png"_s));

    tap(window, visibleItem(window, u"exportIcon"_s));
    QTRY_COMPARE_WITH_TIMEOUT(fileOpener.calls().size(), 1, 10000);
    const QString path = documents.filePath(u"Revenu-Service.csv"_s);
    QCOMPARE(fileOpener.calls().first().arguments.toString(), path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QCOMPARE(lines.first(), u"TOILETTEUR;DATE;CLIENT;ANIMAL;SERVICE;PRIX;TVQ;TPS;MONTANT"_s);
    QVERIFY2(lines.size() > 3, "the seeded salon has appointments in the last 30 days");
    QVERIFY(lines.last().startsWith(u";;;;TOTAL:;"_s));
    for (const QString &line : lines.mid(1, lines.size() - 2)) {
        const QString day = line.section(u';', 1, 1);
        QVERIFY2(day >= start.toString(Qt::ISODate) && day <= salonDay.toString(Qt::ISODate),
                 qPrintable(line));
    }
    tap(window, visibleItem(window, u"backArrow"_s));
    QTRY_COMPARE(navigator.depth(), 2);

    // Settings: the seeded salon's settings in their fields.
    navigator.push(ParamAppPageState::view, new ParamAppPageState(*backend.context, salon.key));
    QQuickItem *nomSalon = nullptr;
    QTRY_VERIFY((nomSalon = visibleItem(window, u"controllerNomSalon"_s)));
    QTRY_COMPARE(nomSalon->property("text").toString(), u"Toilettage Toutou Chic"_s);
    QCOMPARE(visibleItem(window, u"controllerHreOuverture"_s)->property("text").toString(),
             u"08:00"_s);
    QCOMPARE(visibleItem(window, u"controllerTauxTVQ"_s)->property("text").toString(),
             u"0.09975"_s);
    QVERIFY(Screenshots::saveStill(window, u"settings.png"_s));
    tap(window, visibleItem(window, u"controllerHreOuverture"_s));
    QQuickItem *hourWheel = nullptr;
    QTRY_VERIFY((hourWheel = visibleItem(window, u"hourWheel"_s)));
    QCOMPARE(hourWheel->property("currentIndex").toInt(), 8);
    QTRY_VERIFY_WITH_TIMEOUT(popupOpened(window), 20000);
    QVERIFY(Screenshots::saveStill(window, u"settings-time-picker.png"_s));
    tap(window, visibleItem(window, u"pickerCancel"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!popupShown(window), 20000);

    // A rate typed as a word is refused under its field; nothing is sent.
    auto *settings = qobject_cast<ParamAppPageState *>(navigator.top()->state());
    QQuickItem *tauxTPS = visibleItem(window, u"controllerTauxTPS"_s);
    tauxTPS->setProperty("text", QString());
    tauxTPS->forceActiveFocus();
    for (const char key : {'c', 'i', 'n', 'q'})
        QTest::keyClick(window, key);
    QCOMPARE(settings->controllerTauxTPS(), u"cinq"_s);
    QVERIFY(settings->isModified());
    tap(window, visibleItem(window, u"saveText"_s));
    QQuickItem *refusal = nullptr;
    QTRY_VERIFY((refusal = visibleItem(window, u"controllerTauxTPSError"_s)));
    QCOMPARE(refusal->property("text").toString(), ParamAppPageState::rateRefused);
    QVERIFY(!settings->isSavePending());
    QQuickItem *scroller = visibleItem(window, u"settingsScroller"_s);
    scroller->setProperty("contentY",
                          scroller->property("contentHeight").toReal() - scroller->height());
    QVERIFY(Screenshots::saveStill(window, u"settings-refused-rate.png"_s));

    // The system back action asks, as the back arrow does.
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(ui.dialog());
    QCOMPARE(ui.dialog()->title(), u"Voulez-vous enregistrer avant de quitter?"_s);
    ui.dialog()->choose(0);
    QTRY_COMPARE(navigator.depth(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!popupShown(window), 20000);

    // Schedule: the calendar's groomer and date; the revenue model's fields greyed by the
    // client list.
    auto *horaire = new HorairePageState(ui, salon.key, ids, names, names.first(),
                                         QDateTime(salonDay, QTime(14, 0)));
    navigator.push(HorairePageState::view, horaire, CalendarApp::locale);
    QQuickItem *modelText = nullptr;
    QTRY_VERIFY((modelText = visibleItem(window, u"modelFieldText"_s)));
    QCOMPARE(modelText->property("text").toString(), u"Horaire"_s);
    QVERIFY(visibleItem(window, u"groomerFieldMenu"_s));
    QVERIFY(Screenshots::saveStill(window, u"schedule.png"_s));
    tap(window, visibleItem(window, u"dateFinField"_s));
    QTRY_VERIFY(visibleItem(window, u"calendarMonth"_s));
    QCOMPARE(visibleItem(window, u"calendarMonth"_s)->property("text").toString(), u"mai 2024"_s);
    QTRY_VERIFY_WITH_TIMEOUT(popupOpened(window), 20000);
    QVERIFY(Screenshots::saveStill(window, u"schedule-calendar.png"_s));
    tap(window, visibleItem(window, u"pickerCancel"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!popupShown(window), 20000);
    horaire->onSelectModele(u"Liste clients"_s);
    QTRY_VERIFY(!visibleItem(window, u"groomerFieldMenu"_s));
    tap(window, visibleItem(window, u"dateDebutField"_s));
    QVERIFY(!ui.picker());
    QVERIFY(Screenshots::saveStill(window, u"schedule-greyed.png"_s));
    tap(window, visibleItem(window, u"saveText"_s));
    QCOMPARE(navigator.depth(), 3);
    tap(window, visibleItem(window, u"backArrow"_s));
    QTRY_COMPARE(navigator.depth(), 2);
}

void TestSettingsScreensGui::groomerMenuChoosesTheEntryTapped_data()
{
    WindowSizes::addRows();
}

// Two groomers share a name: a tap on the second entry of the groomer menu exports the second's
// revenue, and the schedule screen keeps the second.
void TestSettingsScreensGui::groomerMenuChoosesTheEntryTapped()
{
    QFETCH(QSize, size);
    ShownScreen<OpenedScreen<ExportPageState>> shown;
    shown.window->setGeometry(WindowSizes::placed(size));
    QTemporaryDir documents;
    RecordingPlugin appDirectory(Channels::appDirectory);
    appDirectory.answerWith([&](const QString &, const QVariant &) {
        return ChannelResult::success(documents.path());
    });
    RecordingPlugin fileOpener(Channels::fileOpener);
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QQuickWindow *window = shown.window;
    const QStringList ids{u"3"_s, u"7"_s};
    const QStringList names{u"Julie Tremblay"_s, u"Julie Tremblay"_s};
    const auto chooseSecond = [&] {
        QQuickItem *menu = nullptr;
        QTRY_VERIFY((menu = shown.item(u"groomerFieldMenu"_s)));
        shown.tap(menu);
        QTRY_VERIFY_WITH_TIMEOUT(popupOpened(window), 20000);
        shown.tap(shown.item(u"groomerFieldMenuEntry1"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!popupShown(window), 20000);
    };

    shown.script(Endpoint::getStatsCaseHoraire, "[]");
    auto *exporting = new ExportPageState(shown.context(), u"cle"_s, ids, names);
    shown.open(exporting);
    chooseSecond();
    QCOMPARE(shown.textOf(u"groomerFieldText"_s), u"Julie Tremblay"_s);
    shown.tap(shown.item(u"exportIcon"_s));
    QTRY_COMPARE(fileOpener.calls().size(), 1);
    QCOMPARE(shown.sent(Endpoint::getStatsCaseHoraire).first().at(3),
             (std::pair{u"idToiletteur"_s, u"7"_s}));
    shown.tap(shown.item(u"backArrow"_s));
    QTRY_VERIFY(shown.closed);
    QTRY_VERIFY(!shown.item(u"groomerFieldMenu"_s));

    auto *horaire = new HorairePageState(shown.ui(), u"cle"_s, ids, names, names.first(),
                                         QDateTime(salonDay, QTime(14, 0)));
    shown.ui().navigator()->push(HorairePageState::view, horaire, CalendarApp::locale);
    chooseSecond();
    QCOMPARE(shown.textOf(u"groomerFieldText"_s), u"Julie Tremblay"_s);
    QCOMPARE(horaire->selectedIdToiletteur(), u"7"_s);
    shown.tap(shown.item(u"backArrow"_s));
    QTRY_COMPARE(shown.ui().navigator()->depth(), 0);
}

void TestSettingsScreensGui::settingsArrivingInAFocusedFieldAreNoEdit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("leaveBy");

    QTest::newRow("phone, back arrow") << QSize(480, 900) << u"backArrow"_s;
    QTest::newRow("desktop, enreg.") << QSize(1200, 800) << u"saveText"_s;
}

void TestSettingsScreensGui::settingsArrivingInAFocusedFieldAreNoEdit()
{
    QFETCH(QSize, size);
    QFETCH(QString, leaveBy);

    ShownScreen<OpenedScreen<ParamAppPageState>> shown;
    shown.window->resize(size);
    // The settings come once the user is in the salon's name.
    const QJsonObject settings{{"nomSalon", "Salon Pattes Douces"}, {"hreOuverture", "09:00"}};
    shown.script(Endpoint::getParam_V1, jsonArray({settings}), 200, Delivery::Held);
    shown.open(new ParamAppPageState(shown.context(), u"cle"_s));
    QVERIFY(QTest::qWaitForWindowExposed(shown.window, TestWaits::standard()));
    QQuickItem *nomSalon = nullptr;
    QTRY_VERIFY((nomSalon = shown.item(u"controllerNomSalon"_s)));
    shown.tap(nomSalon);
    QTRY_VERIFY(nomSalon->hasActiveFocus());
    QCOMPARE(shown.screen->controllerHreOuverture(), QString());

    QVERIFY(shown.releaseHeld());
    QTRY_COMPARE(nomSalon->property("text").toString(), u"Salon Pattes Douces"_s);
    QVERIFY(nomSalon->hasActiveFocus());
    QVERIFY(!shown.screen->isModified());
    // Unedited, the screen closes without asking, and "enreg." posts nothing.
    shown.tap(shown.item(leaveBy));
    QTRY_VERIFY(shown.closed);
    QCOMPARE(shown.result,
             leaveBy == u"saveText"_s ? std::optional<QString>(u"cancel"_s) : std::nullopt);
    QCOMPARE(shown.countOf(Endpoint::updateParam_V2), 0);
}

void TestSettingsScreensGui::pickerWheelsAnswerTheMouseAndTheKeys_data()
{
    WindowSizes::addRows();
}

// The export's start date picked without a drag: a notch of the mouse wheel turns a wheel by
// one day, a click on a shown value selects it, the arrow keys move the wheel clicked.
void TestSettingsScreensGui::pickerWheelsAnswerTheMouseAndTheKeys()
{
    QFETCH(QSize, size);
    ShownApp app;
    QVERIFY(app.show(WindowSizes::placed(size)));
    QQuickWindow *window = app.window;
    UiServices &ui = app.ui();
    auto *exporting = new ExportPageState(*app.backend.context, u"cle"_s, {u"1"_s}, {u"Julie"_s});
    ui.navigator()->push(ExportPageState::view, exporting);
    QQuickItem *dateDebut = nullptr;
    QTRY_VERIFY((dateDebut = visibleItem(window, u"dateDebutField"_s)));
    tap(window, dateDebut);
    QQuickItem *days = nullptr;
    QTRY_VERIFY((days = visibleItem(window, u"dayWheel"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(popupOpened(window), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!wheelTurning(window), 20000);
    QCOMPARE(days->property("currentIndex").toInt(), salonDay.day() - 1);

    const QPointF centre = days->mapToScene(QPointF(days->width() / 2, days->height() / 2));
    const auto turn = [&](int angle) {
        QWheelEvent notch(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &notch);
    };
    // Turned towards the user: the next day; away: the day before, one notch a day.
    turn(-120);
    QTRY_COMPARE(days->property("currentIndex").toInt(), 15);
    turn(120);
    turn(120);
    QTRY_COMPARE(days->property("currentIndex").toInt(), 13);

    // A click on the value shown under the middle one selects it, and the wheel takes the keys.
    QTRY_VERIFY_WITH_TIMEOUT(!wheelTurning(window), 20000);
    const double row = days->height() / days->property("visibleItemCount").toInt();
    QTest::mouseClick(window, Qt::LeftButton, {}, (centre + QPointF(0, row)).toPoint());
    QTRY_COMPARE(days->property("currentIndex").toInt(), 14);
    QVERIFY(days->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTRY_COMPARE(days->property("currentIndex").toInt(), 16);
    QTest::keyClick(window, Qt::Key_Up);
    QTRY_COMPARE(days->property("currentIndex").toInt(), 15);

    // The month's wheel, clicked above its middle: the month before.
    QQuickItem *months = visibleItem(window, u"monthWheel"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!wheelTurning(window), 20000);
    tap(window, months);
    QTRY_VERIFY(months->hasActiveFocus());
    const QPointF monthCentre =
        months->mapToScene(QPointF(months->width() / 2, months->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, (monthCentre - QPointF(0, row)).toPoint());
    QTRY_COMPARE(months->property("currentIndex").toInt(), salonDay.month() - 2);
    QTRY_VERIFY_WITH_TIMEOUT(!wheelTurning(window), 20000);
    tap(window, visibleItem(window, u"pickerConfirm"_s));
    QTRY_COMPARE(exporting->controllerDateDebut(),
                 QDate(salonDay.year(), salonDay.month() - 1, 16).toString(Qt::ISODate));
}

QTEST_MAIN(TestSettingsScreensGui)
#include "tst_settings_screens_gui.moc"
