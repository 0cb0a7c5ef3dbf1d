#pragma once

#include "quickItems.h"
#include "recordingPlugin.h"
#include "testBackend.h"
#include "windowClosing.h"

#include <calendar/calendarEntriesItem.h>
#include <calendar/mainCalendar.h>
#include <calendarApp.h>
#include <core/clock.h>
#include <salonService.h>
#include <start/loginPage.h>
#include <ui/uiServices.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <channelNames.h>
#include <cmath>

// The whole application in its window, against the stand-in service's salon seeded around a set
// time, from the demo user's login to the main screen's first load. The device plugins are
// recorded: the preferences remember nothing, the documents folder is a temporary one and the
// file opener opens nothing.
class MainScreenApp
{
public:
    // An entry of the calendar as it is drawn, in the window's coordinates.
    struct DrawnEntry
    {
        QRectF rect;
        CalendarCaseHoraire item;
    };

    explicit MainScreenApp(const QDateTime &now, AppSettings settings = {})
        : salon(QStringLiteral(":memory:"), now.date()), backend(std::move(settings))
    {
        Clock::setForTesting(now);
        QuickItems::holdLongPressesAsOnAPhone();
        preferences.answerWith([](const QString &method, const QVariant &) {
            return ChannelResult::success(method == QLatin1String("getString") ? QVariant()
                                                                               : QVariant(true));
        });
        appDirectory.answerWith([this](const QString &, const QVariant &) {
            return ChannelResult::success(documents.path());
        });
        QObject::connect(&ui(), &UiServices::toastChanged, &ui(), [this] {
            if (!ui().toast().isEmpty())
                toasts.append(ui().toast());
        });
    }
    ~MainScreenApp()
    {
        closeRenderedWindow(window);
        Clock::setForTesting({});
    }
    MainScreenApp(const MainScreenApp &) = delete;
    MainScreenApp &operator=(const MainScreenApp &) = delete;

    // Shows the window (where `geometry` says, when it is given) and logs the demo user in;
    // false, with the reason in failure(), when the main screen's first week does not come.
    [[nodiscard]] bool start(const QRect &geometry = {})
    {
        if (!salon.seed())
            return fail(QStringLiteral("the salon could not be seeded"));
        backend.server.setSalon(&salon);
        UiServices::setInstance(&ui());
        if (!CalendarApp::build(*backend.context, engine))
            return fail(QStringLiteral("the shell did not load"));
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        // The size the application takes on a desktop screen, whatever the test's screen.
        if (geometry.isValid())
            window->setGeometry(geometry);
        else
            window->resize(CalendarApp::windowSizeFor(QSize(1280, 1024)));
        if (!QTest::qWaitForWindowExposed(window, TestWaits::standard()))
            return fail(QStringLiteral("the window was not shown"));
        // Key shortcuts reach only the active window.
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window, TestWaits::standard()))
            return fail(QStringLiteral("the window was not activated"));
        Navigator &navigator = *ui().navigator();
        if (!TestWaits::waitFor(
                [&] {
                    return navigator.views() == QStringList{"start/WelcomePage", "start/LoginPage"};
                },
                loadTimeout))
            return fail(QStringLiteral("no login screen"));
        auto *login = qobject_cast<LoginPageState *>(navigator.top()->state());
        login->setControllerCourriel(salon.demoEmail());
        login->setControllerMotDePasse(salon.demoPassword());
        QQuickItem *connexion = nullptr;
        if (!TestWaits::waitFor(
                [&] { return (connexion = shown(QStringLiteral("connexionButton"))); }))
            return fail(QStringLiteral("no login button"));
        tap(connexion);
        return reachMainScreen();
    }

    // After a login: the main screen on the welcome screen, its first week loaded.
    [[nodiscard]] bool reachMainScreen()
    {
        Navigator &navigator = *ui().navigator();
        if (!TestWaits::waitFor(
                [&] {
                    return navigator.views() ==
                           QStringList{"start/WelcomePage", "calendar/MainCalendar"};
                },
                loadTimeout))
            return fail(QStringLiteral("the login did not reach the main screen"));
        calendar = qobject_cast<MainCalendarState *>(navigator.top()->state());
        if (!TestWaits::waitFor([&] { return loaded() && shown(QStringLiteral("timedItems")); },
                                loadTimeout))
            return fail(QStringLiteral("the main screen's week did not load"));
        if (calendar->loading()->loadFailed())
            return fail(QStringLiteral("the main screen's week failed to load"));
        return true;
    }

    [[nodiscard]] const QString &failure() const { return m_failure; }
    [[nodiscard]] UiServices &ui() { return backend.context->ui(); }
    [[nodiscard]] Navigator &navigator() { return *ui().navigator(); }

    // Whether the main screen's last load has ended with entries.
    [[nodiscard]] bool loaded() const
    {
        return calendar && !calendar->loading()->isLoading() &&
               !calendar->calendarItems().isEmpty();
    }

    // The item of that name that shows: visible, not transparent, and so are all above it
    // (a closed popup may stay visible at no opacity).
    [[nodiscard]] QQuickItem *shown(const QString &objectName) const
    {
        const QList<QQuickItem *> found = allShown(objectName);
        return found.isEmpty() ? nullptr : found.first();
    }

    [[nodiscard]] QList<QQuickItem *> allShown(const QString &objectName) const
    {
        QList<QQuickItem *> found;
        collectShown(window->contentItem(), objectName, found);
        return found;
    }

    // The shown button or menu entry with that text.
    [[nodiscard]] QQuickItem *shownWithText(const QString &objectName, const QString &text) const
    {
        for (QQuickItem *item : allShown(objectName)) {
            if (item->property("text").toString() == text)
                return item;
        }
        return nullptr;
    }

    // Taps land where the window shows its items: what has just changed (a tab's app bar) is
    // laid out first, as it is before a person can see it.
    void tap(QQuickItem *item)
    {
        laidOut();
        QuickItems::tap(window, item);
    }

    void tapAt(QPointF scenePoint)
    {
        laidOut();
        QTest::mouseClick(window, Qt::LeftButton, {}, scenePoint.toPoint());
    }

    void laidOut() const { QVERIFY(QQuickTest::qWaitForPolish(window)); }

    // A press held until the state sees the long press, then the release.
    [[nodiscard]] bool longPressAt(QPointF scenePoint)
    {
        QTest::mousePress(window, Qt::LeftButton, {}, scenePoint.toPoint());
        const bool menuShown = TestWaits::waitFor([&] { return ui().gridMenu() != nullptr; });
        QTest::mouseRelease(window, Qt::LeftButton, {}, scenePoint.toPoint());
        return menuShown;
    }

    // Whether an item has finished coming in: it has a size and nothing above it is still fading
    // or growing (transitions may end a hair short of their end values).
    [[nodiscard]] static bool settled(const QQuickItem *item)
    {
        if (!item || item->width() <= 0 || item->height() <= 0)
            return false;
        for (; item; item = item->parentItem()) {
            if (item->opacity() < 0.99 || std::abs(item->scale() - 1) > 0.01)
                return false;
        }
        return true;
    }

    // Whether a popup (menu, dialog, picker, the drawer) shows or has not finished closing. The
    // window's overlay stays visible while the main screen's drawer exists: look at the popups.
    [[nodiscard]] bool popupShown() const
    {
        return QuickItems::find(window->contentItem(), [](QQuickItem *item) {
                   return item->inherits("QQuickPopupItem") && item->isVisible();
               }) != nullptr;
    }

    // Opens the drawer from the app bar unless it is open, and taps one of its entries once it
    // has slid in.
    [[nodiscard]] bool chooseInDrawer(CalendarFrame::DrawerEntry entry)
    {
        if (allShown(QStringLiteral("drawerEntry")).isEmpty())
            tap(shown(QStringLiteral("drawerButton")));
        QList<QQuickItem *> entries;
        if (!TestWaits::waitFor([&] {
                entries = allShown(QStringLiteral("drawerEntry"));
                return entries.size() == CalendarFrame::drawerLabels().size() &&
                       settled(entries.first()) &&
                       entries.first()->mapToScene(QPointF(0, 0)).x() >= 0;
            }))
            return false;
        tap(entries.at(entry));
        return true;
    }

    // The timed entries drawn whole inside the shown part of the grid.
    [[nodiscard]] QList<DrawnEntry> drawnEntries() const
    {
        QList<DrawnEntry> found;
        QQuickItem *grid = shown(QStringLiteral("timeGrid"));
        auto *entries = qobject_cast<CalendarEntriesItem *>(shown(QStringLiteral("timedItems")));
        if (!grid || !entries || !entries->model())
            return found;
        const QRectF gridArea = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
        const QList<QRectF> rects = entries->entryRects();
        const QList<CalendarRow> &rows = entries->model()->rows();
        const QList<CalendarCaseHoraire> &items = calendar->calendarItems();
        for (qsizetype row = 0; row < rows.size() && row < rects.size(); ++row) {
            const int index = rows.at(row).itemIndex;
            const QRectF drawn = entries->mapRectToScene(rects.at(row));
            if (index >= 0 && index < items.size() && gridArea.contains(drawn))
                found.append({drawn, items.at(index)});
        }
        return found;
    }

    // Scrolls the time grid through the day until an entry that `wanted` accepts is drawn whole.
    [[nodiscard]] std::optional<DrawnEntry>
    scrollToEntry(const std::function<bool(const DrawnEntry &)> &wanted)
    {
        QQuickItem *grid = shown(QStringLiteral("timeGrid"));
        if (!grid)
            return std::nullopt;
        const double last = grid->property("contentHeight").toDouble() - grid->height();
        for (double contentY = 0; contentY <= last + grid->height() / 2;
             contentY += grid->height() / 2) {
            grid->setProperty("contentY", std::min(contentY, last));
            std::optional<DrawnEntry> found;
            // Drawn once the entries item has been polished for the new scroll.
            const bool drawn = TestWaits::waitFor(
                [&] {
                    for (const DrawnEntry &entry : drawnEntries()) {
                        if (wanted(entry))
                            found = entry;
                    }
                    return found.has_value();
                },
                200);
            if (drawn)
                return found;
        }
        return std::nullopt;
    }

    [[nodiscard]] QList<DevService::RecordedRequest> requestsTo(const QString &endpoint) const
    {
        return backend.requestsTo(endpoint);
    }

    static constexpr int loadTimeout = 20'000;

    DevService::SalonService salon;
    TestBackend backend;
    QTemporaryDir documents;
    RecordingPlugin preferences{Channels::preferences};
    RecordingPlugin appDirectory{Channels::appDirectory};
    RecordingPlugin fileOpener{Channels::fileOpener};
    // Every toast shown, in order: a toast lasts a second, which a busy machine may not see.
    QStringList toasts;
    QQuickWindow *window = nullptr;
    MainCalendarState *calendar = nullptr;
    // Last, so that the views go before the services they show.
    QQmlApplicationEngine engine;

private:
    static void collectShown(QQuickItem *item, const QString &objectName,
                             QList<QQuickItem *> &found)
    {
        if (!item->isVisible() || item->opacity() == 0)
            return;
        if (item->objectName() == objectName)
            found.append(item);
        for (QQuickItem *child : item->childItems())
            collectShown(child, objectName, found);
    }

    bool fail(const QString &reason)
    {
        m_failure = reason;
        return false;
    }

    QString m_failure;
};
