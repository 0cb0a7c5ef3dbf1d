#include "mainScreenApp.h"
#include "screenshots.h"
#include "windowSizes.h"

#include <calendar/calendarHitTest.h>
#include <calendar/calendarViewState.h>
#include <editing/caseHorairePage.h>
#include <settings/paramAppPage.h>

#include <QImage>
#include <QPointer>

using namespace Qt::StringLiterals;

// The main screen driven as a person drives it, through presses, drags, long presses and keys
// sent to a window placed away from the screen's corner, at a phone's size and a desktop's: the
// drawer's ways of closing, the screens opened from it and the toast shown on return, the grid
// menus at the window's edges, the hours ruler, swipes across the week, and logging out and in
// again by keyboard.
class TestMainScreenInput : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QuickItems::unexpectedWarnings()); }
    void drawerClosesByATapOutsideEscapeAndASwipe_data() { WindowSizes::addRows(); }
    void drawerClosesByATapOutsideEscapeAndASwipe();
    void drawerStaysUsableAfterTheScreensItOpens_data() { WindowSizes::addRows(); }
    void drawerStaysUsableAfterTheScreensItOpens();
    void gridMenusOpenAtThePressWholeInside_data() { WindowSizes::addRows(); }
    void gridMenusOpenAtThePressWholeInside();
    void swipesAreNoTaps_data() { WindowSizes::addRows(); }
    void swipesAreNoTaps();
    void logoutAndLoginByKeyboardLeaveOneCalendar_data() { WindowSizes::addRows(); }
    void logoutAndLoginByKeyboardLeaveOneCalendar();
};

namespace {

const QDateTime now(QDate(2024, 5, 15), QTime(10, 0));

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QQuickItem *popupOf(QQuickItem *item)
{
    while (item && !item->inherits("QQuickPopupItem"))
        item = item->parentItem();
    return item;
}

// The drawer's panel once it has slid all the way in; null otherwise.
QQuickItem *openDrawer(const MainScreenApp &app)
{
    const QList<QQuickItem *> entries = app.allShown(u"drawerEntry"_s);
    QQuickItem *panel = entries.isEmpty() ? nullptr : popupOf(entries.first());
    return panel && MainScreenApp::settled(entries.first()) &&
                   qFuzzyIsNull(panel->mapToScene(QPointF(0, 0)).x())
               ? panel
               : nullptr;
}

[[nodiscard]] bool drawerClosed(const MainScreenApp &app)
{
    return app.allShown(u"drawerEntry"_s).isEmpty();
}

[[nodiscard]] QQuickItem *openDrawerFromTheAppBar(MainScreenApp &app)
{
    app.tap(app.shown(u"drawerButton"_s));
    QQuickItem *panel = nullptr;
    return TestWaits::waitFor([&] { return (panel = openDrawer(app)); }) ? panel : nullptr;
}

// A point of the window where the calendar shows an empty quarter hour of the week's day
// `column` (or `fromRight` pixels from its right edge), scanning its grid from the bottom up, on
// another slot than the selected one; none when there is no such slot in view.
std::optional<QPointF> emptySlotIn(MainScreenApp &app, int column, double fromRight = 0)
{
    QQuickItem *view = app.shown(u"calendarView"_s);
    QQuickItem *grid = app.shown(u"timeGrid"_s);
    if (!view || !grid)
        return std::nullopt;
    const CalendarViewState &state = *app.calendar->calendar();
    const double columnWidth = (view->width() - CalendarViewState::rulerWidth()) / 7;
    const double inView = fromRight > 0
                              ? view->width() - fromRight
                              : CalendarViewState::rulerWidth() + (column + 0.5) * columnWidth;
    const double x = view->mapToScene(QPointF(inView, 0)).x();
    const QRectF gridRect = sceneRect(grid);
    for (double y = gridRect.bottom() - 4; y > gridRect.top();
         y -= CalendarViewState::slotHeight()) {
        const QPointF point(std::round(x), std::round(y));
        const CalendarTapDetails details = state.hitTest(view->mapFromScene(point));
        if (details.element == Calendar::Element::TimeSlot &&
            details.date != app.calendar->selectedDate())
            return point;
    }
    return std::nullopt;
}

// A horizontal swipe over the week's empty quarter hours: from one day to the same hour a day
// and a half later, where an empty slot other than the selected one lies; none when no such
// hour is in view.
std::optional<QLineF> swipeOverEmptySlots(MainScreenApp &app)
{
    QQuickItem *view = app.shown(u"calendarView"_s);
    if (!view)
        return std::nullopt;
    const double columnWidth = (view->width() - CalendarViewState::rulerWidth()) / 7;
    for (int column = 6; column >= 2; --column) {
        const std::optional<QPointF> end = emptySlotIn(app, column);
        if (!end)
            continue;
        const QPointF start = *end - QPointF(std::round(columnWidth * 1.5), 0);
        const CalendarTapDetails details =
            app.calendar->calendar()->hitTest(view->mapFromScene(start));
        if (details.element == Calendar::Element::TimeSlot)
            return QLineF(start, *end);
    }
    return std::nullopt;
}

// Taps an empty quarter hour of a day of the week: true when the calendar took the tap, that
// is, the slot became the selected date.
[[nodiscard]] bool calendarTakesATap(MainScreenApp &app, int column)
{
    const std::optional<QPointF> point = emptySlotIn(app, column);
    if (!point)
        return false;
    QQuickItem *view = app.shown(u"calendarView"_s);
    const QDateTime slot = app.calendar->calendar()->hitTest(view->mapFromScene(*point)).date;
    app.tapAt(*point);
    return TestWaits::waitFor([&] { return app.calendar->selectedDate() == slot; });
}

// A drag with the mouse, in steps, as a finger swipes.
void drag(QQuickWindow *window, QPointF from, QPointF to)
{
    constexpr int steps = 12;
    QTest::mousePress(window, Qt::LeftButton, {}, from.toPoint());
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(window, (from + (to - from) * step / steps).toPoint());
    QTest::mouseRelease(window, Qt::LeftButton, {}, to.toPoint());
}

// The open grid menu, once it has come in: whole inside the window, with a corner on the press.
[[nodiscard]] bool menuAtThePressWholeInside(MainScreenApp &app, QPointF press, QString &why)
{
    QList<QQuickItem *> entries;
    if (!TestWaits::waitFor([&] {
            entries = app.allShown(u"gridMenuEntry"_s);
            return !entries.isEmpty() && MainScreenApp::settled(entries.first());
        })) {
        why = u"no menu came in"_s;
        return false;
    }
    const QRectF menu = sceneRect(popupOf(entries.first()));
    const QRectF window(QPointF(0, 0), app.window->size());
    why = u"menu at %1,%2 %3x%4 for a press at %5,%6 in %7x%8"_s.arg(menu.x())
              .arg(menu.y())
              .arg(menu.width())
              .arg(menu.height())
              .arg(press.x())
              .arg(press.y())
              .arg(window.width())
              .arg(window.height());
    const bool cornerOnThePress =
        std::min(std::abs(menu.left() - press.x()), std::abs(menu.right() - press.x())) <= 1.5 &&
        std::min(std::abs(menu.top() - press.y()), std::abs(menu.bottom() - press.y())) <= 1.5;
    const bool entriesInside =
        std::all_of(entries.cbegin(), entries.cend(),
                    [&](QQuickItem *entry) { return window.contains(sceneRect(entry)); });
    return window.contains(menu) && entriesInside && cornerOnThePress;
}

// A tap on the calendar beside the open menu closes the menu and does nothing else: the slot
// under it is not selected.
void closeMenuByATapBesideIt(MainScreenApp &app)
{
    const std::optional<QPointF> beside = emptySlotIn(app, 0);
    QVERIFY(beside);
    const QDateTime selected = app.calendar->selectedDate();
    app.tapAt(*beside);
    QTRY_VERIFY(!app.ui().gridMenu());
    QTRY_VERIFY(app.allShown(u"gridMenuEntry"_s).isEmpty());
    QCOMPARE(app.calendar->selectedDate(), selected);
    QVERIFY(!app.ui().dialog());
}

void typeText(QQuickWindow *window, const QString &text)
{
    for (const QChar character : text)
        QTest::keyClick(window, character.toLatin1());
}

} // namespace

void TestMainScreenInput::drawerClosesByATapOutsideEscapeAndASwipe()
{
    QFETCH(QSize, size);
    MainScreenApp app(now);
    QVERIFY2(app.start(WindowSizes::placed(size)), qPrintable(app.failure()));
    QQuickWindow *window = app.window;
    const double middle = size.height() / 2.0;

    // A drag from the window's left edge does not bring it in.
    drag(window, QPointF(1, middle), QPointF(size.width() * 0.6, middle));
    QVERIFY(drawerClosed(app));

    // A tap on the dimmed calendar beside it closes it; the calendar then takes taps again.
    QVERIFY(openDrawerFromTheAppBar(app));
    if (QGuiApplication::platformName() != u"offscreen"_s)
        QVERIFY(Screenshots::saveStill(
            window, u"main-drawer-%1x%2.png"_s.arg(size.width()).arg(size.height())));
    app.tapAt(QPointF(size.width() - 10, middle));
    QTRY_VERIFY(drawerClosed(app));
    QVERIFY(calendarTakesATap(app, 6));

    // Escape closes it and goes no further: the client tab stays.
    app.tap(app.shown(u"tabClient"_s));
    QTRY_COMPARE(app.calendar->frame()->selectedIndex(), int(CalendarFrame::Client));
    QVERIFY(openDrawerFromTheAppBar(app));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(drawerClosed(app));
    QCOMPARE(app.calendar->frame()->selectedIndex(), int(CalendarFrame::Client));
    app.tap(app.shown(u"tabHoraire"_s));
    QTRY_VERIFY(app.loaded() && app.shown(u"timedItems"_s));

    // A swipe towards the edge it came from closes it, from below its entries.
    QQuickItem *panel = openDrawerFromTheAppBar(app);
    QVERIFY(panel);
    const double belowEntries = size.height() * 0.85;
    drag(window, QPointF(sceneRect(panel).right() - 30, belowEntries), QPointF(5, belowEntries));
    QTRY_VERIFY(drawerClosed(app));
    QVERIFY(calendarTakesATap(app, 5));
}

void TestMainScreenInput::drawerStaysUsableAfterTheScreensItOpens()
{
    QFETCH(QSize, size);
    MainScreenApp app(now);
    QVERIFY2(app.start(WindowSizes::placed(size)), qPrintable(app.failure()));
    QQuickWindow *window = app.window;
    const QPointF outside(size.width() - 10, size.height() / 2.0);

    // The settings saved: back on the main screen with the drawer still open, and "sauvegardé"
    // over it.
    QVERIFY(app.chooseInDrawer(CalendarFrame::Parametres));
    QTRY_COMPARE(app.navigator().views().last(), ParamAppPageState::view);
    QQuickItem *nomSalon = nullptr;
    QTRY_VERIFY((nomSalon = app.shown(u"controllerNomSalon"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(!nomSalon->property("text").toString().isEmpty(),
                             MainScreenApp::loadTimeout);
    const QString salonName = nomSalon->property("text").toString();
    app.tap(nomSalon);
    QTRY_VERIFY(nomSalon->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_End);
    QTest::keyClick(window, '2');
    QTRY_COMPARE(nomSalon->property("text").toString(), salonName + u"2"_s);
    app.tap(app.shown(u"saveIcon"_s));
    QTRY_COMPARE_WITH_TIMEOUT(app.navigator().views().last(), u"calendar/MainCalendar"_s,
                              MainScreenApp::loadTimeout);
    QTRY_VERIFY(app.toasts.contains(u"sauvegardé"_s));
    QTRY_VERIFY(openDrawer(app));
    // A toast lasts a second, which a busy machine may miss: shown again for its look. Its
    // left part lies over the drawer at a phone's width; drawn under it, it would be white.
    const auto toastOnTop = [&] {
        if (app.ui().toast().isEmpty())
            app.ui().textToast(u"sauvegardé"_s);
        QQuickItem *toast = app.shown(u"toast"_s);
        if (!toast || !MainScreenApp::settled(toast))
            return false;
        const QRectF box = sceneRect(toast);
        const QImage picture = window->grabWindow();
        const QPointF inside(box.left() + 5, box.center().y());
        const double ratio = double(picture.width()) / window->width();
        return qGray(picture.pixel((inside * ratio).toPoint())) < 0x80 &&
               QRectF(QPointF(0, 0), window->size()).contains(box);
    };
    QTRY_VERIFY(toastOnTop());
    if (QGuiApplication::platformName() != u"offscreen"_s)
        QVERIFY(Screenshots::save(
            window, u"main-drawer-toast-%1x%2.png"_s.arg(size.width()).arg(size.height())));
    // Its dim came back with it: the window's bottom right corner, beside it, is darker than
    // once it has closed.
    const QPoint corner(size.width() - 3, size.height() - 3);
    const auto shade = [&] {
        const QImage picture = window->grabWindow();
        return qGray(picture.pixel(corner * (double(picture.width()) / window->width())));
    };
    const int dimmed = shade();
    app.tapAt(outside);
    QTRY_VERIFY(drawerClosed(app));
    QTRY_VERIFY2(shade() > dimmed + 40, qPrintable(QString::number(dimmed)));
    QVERIFY(calendarTakesATap(app, 6));

    // Back from the export screen, the drawer is open and closes as ever.
    QVERIFY(app.chooseInDrawer(CalendarFrame::ExportCsv));
    QTRY_COMPARE(app.navigator().views().last(), u"settings/ExportPage"_s);
    QQuickItem *back = nullptr;
    QTRY_VERIFY((back = app.shown(u"backArrow"_s)));
    app.tap(back);
    QTRY_COMPARE(app.navigator().views().last(), u"calendar/MainCalendar"_s);
    QTRY_VERIFY(openDrawer(app));
    app.tapAt(outside);
    QTRY_VERIFY(drawerClosed(app));
    QVERIFY(calendarTakesATap(app, 4));
}

void TestMainScreenInput::gridMenusOpenAtThePressWholeInside()
{
    QFETCH(QSize, size);
    MainScreenApp app(now);
    QVERIFY2(app.start(WindowSizes::placed(size)), qPrintable(app.failure()));
    QString why;

    // An empty quarter hour in the bottom right corner of the grid: the cell menu.
    const std::optional<QPointF> corner = emptySlotIn(app, 6, 4);
    QVERIFY(corner);
    QVERIFY(app.longPressAt(*corner));
    QCOMPARE(app.ui().gridMenu()->columns(), 3);
    QCOMPARE(app.ui().gridMenu()->anchor(), QPointF(corner->toPoint()));
    QVERIFY2(menuAtThePressWholeInside(app, corner->toPoint(), why), qPrintable(why));
    closeMenuByATapBesideIt(app);

    // An appointment at the end of the week, pressed near its right edge: its four columns.
    const std::optional<MainScreenApp::DrawnEntry> late =
        app.scrollToEntry([&](const MainScreenApp::DrawnEntry &entry) {
            return entry.item.typeCase == u"1"_s && entry.rect.right() > size.width() * 0.7;
        });
    QVERIFY(late);
    const QPointF onIt(late->rect.right() - 3, late->rect.center().y());
    QVERIFY(app.longPressAt(onIt));
    QCOMPARE(app.ui().gridMenu()->columns(), 4);
    QVERIFY2(menuAtThePressWholeInside(app, onIt.toPoint(), why), qPrintable(why));
    if (QGuiApplication::platformName() != u"offscreen"_s)
        QVERIFY(Screenshots::saveStill(
            app.window, u"main-menu-at-the-edge-%1x%2.png"_s.arg(size.width()).arg(size.height())));
    // Escape closes it, and goes no further.
    QTest::keyClick(app.window, Qt::Key_Escape);
    QTRY_VERIFY(!app.ui().gridMenu());
    QTRY_VERIFY(app.allShown(u"gridMenuEntry"_s).isEmpty());
    QCOMPARE(app.navigator().views().last(), u"calendar/MainCalendar"_s);
    QCOMPARE(app.calendar->frame()->selectedIndex(), int(CalendarFrame::Horaire));

    // Taps on the hours ruler select nothing, and two of them open nothing.
    QQuickItem *grid = app.shown(u"timeGrid"_s);
    const QPointF ruler(sceneRect(grid).left() + CalendarViewState::rulerWidth() / 2,
                        sceneRect(grid).center().y());
    const QDateTime selected = app.calendar->selectedDate();
    app.tapAt(ruler);
    QCOMPARE(app.calendar->selectedDate(), selected);
    app.tapAt(ruler);
    QCOMPARE(app.calendar->selectedDate(), selected);
    QCOMPARE(app.navigator().views().last(), u"calendar/MainCalendar"_s);
    QVERIFY(!app.ui().dialog());

    // A toast takes none of the taps: one on it reaches the calendar beneath. A toast lasts a
    // second, which a busy machine may miss: it is shown again until a tap finds it there.
    QQuickItem *view = app.shown(u"calendarView"_s);
    bool tappedThrough = false;
    for (int attempt = 0; attempt < 5 && !tappedThrough; ++attempt) {
        // Another slot first, so that the tap on the toast is a first tap.
        QVERIFY(calendarTakesATap(app, 1));
        app.ui().textToast(u"sauvegardé"_s);
        QQuickItem *toast = nullptr;
        QTRY_VERIFY((toast = app.shown(u"toast"_s)));
        const QPointF onIt = sceneRect(toast).center().toPoint();
        const QDateTime slot = app.calendar->calendar()->hitTest(view->mapFromScene(onIt)).date;
        QVERIFY(slot.isValid());
        app.tapAt(onIt);
        tappedThrough = !app.ui().toast().isEmpty();
        QCOMPARE(app.calendar->selectedDate(), slot);
    }
    QVERIFY(tappedThrough);
}

// Two swipes across the week that end on one empty slot are no taps: they open no editor and
// leave the selection where it was. Two taps there still open a new appointment at its time.
void TestMainScreenInput::swipesAreNoTaps()
{
    QFETCH(QSize, size);
    MainScreenApp app(now);
    QVERIFY2(app.start(WindowSizes::placed(size)), qPrintable(app.failure()));
    const std::optional<QLineF> swipe = swipeOverEmptySlots(app);
    QVERIFY(swipe);
    QQuickItem *view = app.shown(u"calendarView"_s);
    const QDateTime slot = app.calendar->calendar()->hitTest(view->mapFromScene(swipe->p2())).date;
    const QDateTime selected = app.calendar->selectedDate();
    const QRectF drawnSelection = app.calendar->calendar()->selectedSlot();

    for (int stroke = 0; stroke < 2; ++stroke) {
        app.laidOut();
        drag(app.window, swipe->p1(), swipe->p2());
    }
    QVERIFY(TestWaits::postedEventsHandled());
    QCOMPARE(app.navigator().views().last(), u"calendar/MainCalendar"_s);
    QCOMPARE(app.calendar->selectedDate(), selected);
    QCOMPARE(app.calendar->calendar()->selectedSlot(), drawnSelection);
    QVERIFY(!app.popupShown());

    app.tapAt(swipe->p2());
    QTRY_COMPARE(app.calendar->selectedDate(), slot);
    QCOMPARE(app.navigator().views().last(), u"calendar/MainCalendar"_s);
    app.tapAt(swipe->p2());
    QTRY_COMPARE(app.navigator().views().last(), CaseHorairePageState::view);
    auto *editor = qobject_cast<CaseHorairePageState *>(app.navigator().top()->state());
    QVERIFY(editor);
    QVERIFY(editor->isNew());
    QCOMPARE(editor->controllerDateRDV(), slot.toString(CaseHorairePageState::dateTimeFormat));
    QQuickItem *back = nullptr;
    QTRY_VERIFY((back = app.shown(u"backArrow"_s)));
    app.tap(back);
    QTRY_COMPARE(app.navigator().views().last(), u"calendar/MainCalendar"_s);
}

// Ten logouts, each followed by a login typed at the keyboard: Tab moves from the e-mail to the
// password and Shift+Tab back, Enter in the password sends it. One calendar lives at the end.
void TestMainScreenInput::logoutAndLoginByKeyboardLeaveOneCalendar()
{
    QFETCH(QSize, size);
    MainScreenApp app(now);
    QVERIFY2(app.start(WindowSizes::placed(size)), qPrintable(app.failure()));
    QQuickWindow *window = app.window;
    QList<QPointer<MainCalendarState>> calendars{app.calendar};
    const auto live = [&] {
        return std::count_if(
            calendars.cbegin(), calendars.cend(),
            [](const QPointer<MainCalendarState> &calendar) { return !calendar.isNull(); });
    };

    for (int cycle = 0; cycle < 10; ++cycle) {
        QVERIFY(app.chooseInDrawer(CalendarFrame::Deconnexion));
        QTRY_COMPARE_WITH_TIMEOUT(app.navigator().views(),
                                  (QStringList{u"start/WelcomePage"_s, u"start/LoginPage"_s}),
                                  MainScreenApp::loadTimeout);
        QTRY_COMPARE(live(), 0);

        QQuickItem *courriel = nullptr;
        QTRY_VERIFY((courriel = app.shown(u"courrielField"_s)));
        QQuickItem *motDePasse = app.shown(u"motDePasseField"_s);
        QVERIFY(motDePasse);
        app.tap(courriel);
        QTRY_VERIFY(courriel->hasActiveFocus());
        typeText(window, app.salon.demoEmail());
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(motDePasse->hasActiveFocus());
        if (cycle == 0) {
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_VERIFY(courriel->hasActiveFocus());
            QTest::keyClick(window, Qt::Key_Tab);
            QTRY_VERIFY(motDePasse->hasActiveFocus());
        }
        QCOMPARE(courriel->property("text").toString(), app.salon.demoEmail());
        typeText(window, app.salon.demoPassword());
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY2(app.reachMainScreen(), qPrintable(app.failure()));
        calendars.append(app.calendar);
    }
    QTRY_COMPARE(live(), 1);
    QVERIFY(app.calendar->loading()->periodicReloadTimer().isActive());
}

QTEST_MAIN(TestMainScreenInput)
#include "tst_main_screen_input.moc"
