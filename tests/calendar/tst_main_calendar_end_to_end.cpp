#include "mainScreenApp.h"
#include "screenshots.h"
#include "windowSizes.h"

#include <QRegularExpression>

// The real views, from the login of the seeded salon's demo user to the main screen: the week
// of the user's entries, an appointment's menu, the day and month views, the reminders tab and
// the drawer, each saved as a picture. Under a virtual display (QT_QPA_PLATFORM=xcb xvfb-run ...)
// the pictures have the real look.
namespace {

const QDateTime now(QDate(2024, 3, 13), QTime(10, 0));

QList<QQuickItem *> itemsNamed(QQuickWindow *window, const QString &objectName)
{
    return QuickItems::findAll(window->contentItem(), [&](QQuickItem *item) {
        return item->isVisible() && item->objectName() == objectName;
    });
}

QQuickItem *itemNamed(QQuickWindow *window, const QString &objectName)
{
    const QList<QQuickItem *> found = itemsNamed(window, objectName);
    return found.isEmpty() ? nullptr : found.first();
}

// Whether an item and everything above it are fully opaque: a popup's opening has ended.
bool fullyShown(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->opacity() < 1)
            return false;
    }
    return true;
}

// Where an appointment is drawn whole inside the visible part of the grid, in the window's
// coordinates; empty when none is.
QRectF visibleAppointment(QQuickWindow *window, MainCalendarState &calendar)
{
    QQuickItem *grid = itemNamed(window, QStringLiteral("timeGrid"));
    auto *entries =
        qobject_cast<CalendarEntriesItem *>(itemNamed(window, QStringLiteral("timedItems")));
    if (!grid || !entries || !entries->model())
        return {};
    const QRectF shown = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
    const QList<QRectF> drawnRects = entries->entryRects();
    const QList<CalendarRow> &rows = entries->model()->rows();
    for (qsizetype row = 0; row < rows.size() && row < drawnRects.size(); ++row) {
        const int index = rows.at(row).itemIndex;
        if (index < 0 || index >= calendar.calendarItems().size() ||
            calendar.calendarItems().at(index).typeCase != QLatin1String("1"))
            continue;
        const QRectF drawn = entries->mapRectToScene(drawnRects.at(row));
        if (shown.contains(drawn) && drawn.height() >= 20)
            return drawn;
    }
    return {};
}

} // namespace

class TestMainCalendarEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void fromTheLoginToTheCalendarAndItsMenus();
};

void TestMainCalendarEndToEnd::fromTheLoginToTheCalendarAndItsMenus()
{
    AppSettings settings;
    settings.supportEmail = QStringLiteral("soutien@kavirel.ca");
    settings.supportPhone = QStringLiteral("1-800-555-0100");
    // The demo login.
    MainScreenApp app(now, settings);
    // A phone-like window away from the screen's corner.
    QVERIFY2(app.start(WindowSizes::placed(QSize(427, 740))), qPrintable(app.failure()));
    UiServices &ui = app.ui();
    QQuickWindow *window = app.window;
    MainCalendarState *calendar = app.calendar;
    QVERIFY(calendar);

    // The week of the user's own entries.
    QTRY_VERIFY_WITH_TIMEOUT(
        !calendar->loading()->isLoading() && !calendar->calendarItems().isEmpty(), 10000);
    QVERIFY(!calendar->loading()->loadFailed());
    QVERIFY(!calendar->groomers()->nomToiletteur().isEmpty());
    QTRY_VERIFY(itemNamed(window, QStringLiteral("timedItems")));
    QVERIFY(!itemNamed(window, QStringLiteral("calendarLoading")));
    QCOMPARE(itemNamed(window, QStringLiteral("groomerName"))->property("text").toString(),
             calendar->groomers()->nomToiletteur());
    QQuickItem *grid = itemNamed(window, QStringLiteral("timeGrid"));
    grid->setProperty("contentY", 2 * 4 * 25.0);
    QVERIFY(Screenshots::save(window, QStringLiteral("main-week.png")));

    // A long press on an appointment opens its menu of 14 entries where the finger is.
    QRectF appointment;
    QTRY_VERIFY(!(appointment = visibleAppointment(window, *calendar)).isEmpty());
    const QPoint finger = appointment.center().toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, finger);
    QTRY_VERIFY(ui.gridMenu());
    QTest::mouseRelease(window, Qt::LeftButton, {}, finger);
    QCOMPARE(ui.gridMenu()->labels().size(), 14);
    QCOMPARE(ui.gridMenu()->columns(), 4);
    QCOMPARE(ui.gridMenu()->anchor(), QPointF(finger));
    QTRY_COMPARE(itemsNamed(window, QStringLiteral("gridMenuEntry")).size(), 14);
    QTRY_VERIFY(fullyShown(itemNamed(window, QStringLiteral("gridMenuEntry"))));
    QVERIFY(Screenshots::save(window, QStringLiteral("main-appointment-menu.png")));
    QQuickItem *ouvrir = itemsNamed(window, QStringLiteral("gridMenuEntry")).first();
    QCOMPARE(ouvrir->property("text").toString(), QStringLiteral("Ouvrir RDV"));
    // A tap outside closes it without a choice.
    QuickItems::tap(window, itemNamed(window, QStringLiteral("groomerName")));
    QTRY_VERIFY(!ui.gridMenu());
    QTRY_VERIFY(itemsNamed(window, QStringLiteral("gridMenuEntry")).isEmpty());

    // The view menu: day, then month.
    for (const auto &[index, view, file] :
         {std::tuple{0, Calendar::View::Day, QStringLiteral("main-day.png")},
          std::tuple{2, Calendar::View::Month, QStringLiteral("main-month.png")}}) {
        QuickItems::tap(window, itemNamed(window, QStringLiteral("viewMenuButton")));
        QList<QQuickItem *> choices;
        QTRY_COMPARE((choices = itemsNamed(window, QStringLiteral("viewMenuItem"))).size(), 3);
        QuickItems::tap(window, choices.at(index));
        QCOMPARE(calendar->calendarView(), view);
        QTRY_VERIFY_WITH_TIMEOUT(!calendar->loading()->isLoading(), 10000);
        QTRY_VERIFY(itemsNamed(window, QStringLiteral("viewMenuItem")).isEmpty());
        if (QQuickItem *dayGrid = itemNamed(window, QStringLiteral("timeGrid")))
            dayGrid->setProperty("contentY", 2 * 4 * 25.0);
        QVERIFY(Screenshots::save(window, file));
    }

    // The reminders tab: the month view of the reminders, without the view menu.
    QuickItems::tap(window, itemNamed(window, QStringLiteral("tabRappel")));
    QCOMPARE(calendar->frame()->selectedIndex(), 4);
    QCOMPARE(calendar->calendarView(), Calendar::View::Month);
    QTRY_VERIFY_WITH_TIMEOUT(!calendar->loading()->isLoading(), 10000);
    QVERIFY(!itemNamed(window, QStringLiteral("viewMenuButton")));
    QVERIFY(!calendar->loading()->loadFailed());
    QVERIFY(Screenshots::save(window, QStringLiteral("main-reminders.png")));

    // A search tab: its field in the app bar and the list of the service's answer.
    QuickItems::tap(window, itemNamed(window, QStringLiteral("tabClient")));
    QTRY_VERIFY(itemNamed(window, QStringLiteral("searchField")));
    QVERIFY(!itemNamed(window, QStringLiteral("calendarView")));
    QTRY_VERIFY_WITH_TIMEOUT(itemNamed(window, QStringLiteral("searchList")), 10000);

    // The drawer, from the app bar's button.
    QuickItems::tap(window, itemNamed(window, QStringLiteral("tabHoraire")));
    QCOMPARE(calendar->calendarView(), Calendar::View::Month);
    QuickItems::tap(window, itemNamed(window, QStringLiteral("drawerButton")));
    QTRY_COMPARE(itemsNamed(window, QStringLiteral("drawerEntry")).size(), 4);
    QQuickItem *support = itemNamed(window, QStringLiteral("supportButton"));
    QCOMPARE(support->property("text").toString(),
             QStringLiteral("soutien@kavirel.ca\n1-800-555-0100"));
    // Open once it has slid in all the way.
    QTRY_COMPARE(support->mapToScene(QPointF(0, 0)).x(), 16.0);
    QVERIFY(Screenshots::save(window, QStringLiteral("main-drawer.png")));
}

QTEST_MAIN(TestMainCalendarEndToEnd)
#include "tst_main_calendar_end_to_end.moc"
