#include "calendarApp.h"

#include "calendar/mainCalendar.h"
#include "net/transfersLibrary.h"
#include "recordPages/animalPage.h"
#include "recordPages/clientPage.h"
#include "start/loginPage.h"
#include "start/welcomePage.h"
#include "ui/appContext.h"
#include "ui/glyphs.h"
#include "ui/shellLocale.h"

#include <QCoreApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <launchTrace.h>

namespace {

constexpr auto once =
    static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection);

// Adds "login first frame" to the launch trace once the first frame that holds the login screen
// has been shown: the frame swapped after the first scene synchronised with it. Only the
// calendar's views show icon glyphs, and the font is registered when a view first asks for its
// family; once the login is up, it is registered while the user types, and the transfers
// library loads for the first request.
void afterFirstLoginFrame(Navigator &navigator, QQuickWindow *window)
{
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch =
        QObject::connect(&navigator, &Navigator::pushed, window, [watch, window](PageEntry *page) {
            if (page->view() != LoginPageState::view)
                return;
            LaunchTrace::time(QStringLiteral("login page shown"));
            QObject::disconnect(*watch);
            QObject::connect(
                window, &QQuickWindow::beforeSynchronizing, window,
                [window] {
                    QObject::connect(
                        window, &QQuickWindow::frameSwapped, window,
                        [] {
                            LaunchTrace::record(QStringLiteral("login first frame"));
                            QTimer::singleShot(0, QCoreApplication::instance(), &Glyphs::loadFont);
                            TransfersLibrary::loadInBackground();
                        },
                        once);
                },
                once);
        });
}

} // namespace

void registerScreens(ScreenFactories &screens)
{
    screens.add(Screens::welcomePage, ScreenFactories::Factory<>([](AppContext &context) {
                    return ScreenFactories::Screen{WelcomePageState::view,
                                                   new WelcomePageState(context),
                                                   CalendarApp::locale};
                }));
    screens.add(Screens::loginPage,
                ScreenFactories::Factory<bool>([](AppContext &context, bool skipIfLoggedIn) {
                    return ScreenFactories::Screen{
                        LoginPageState::view,
                        new LoginPageState(context, CalendarApp::title, skipIfLoggedIn),
                        CalendarApp::locale};
                }));
    screens.add(Screens::mainCalendar,
                ScreenFactories::Factory<const QString &>(
                    [](AppContext &context, const QString &licenseKey) {
                        return ScreenFactories::Screen{MainCalendarState::view,
                                                       new MainCalendarState(context, licenseKey),
                                                       CalendarApp::locale};
                    }));
    // The calendar shell names no locale, but everything it shows is the main screen, whose own
    // shell is French: the page is shown, and its toolkit texts given, in French.
    screens.add(Screens::calendarShell,
                ScreenFactories::Factory<const QString &>(
                    [](AppContext &context, const QString &licenseKey) {
                        return ScreenFactories::Screen{MainCalendarState::calendarShellView,
                                                       new MainCalendarState(context, licenseKey),
                                                       CalendarApp::locale};
                    }));
    screens.add(Screens::animalPage,
                ScreenFactories::Factory<const QString &, const QString &, const QString &>(
                    [](AppContext &context, const QString &idAnimal, const QString &idClient,
                       const QString &licenseKey) {
                        return ScreenFactories::Screen{
                            AnimalPageState::view,
                            new AnimalPageState(context, idAnimal, idClient, licenseKey),
                            {}};
                    }));
    screens.add(Screens::clientPage,
                ScreenFactories::Factory<const QString &, const QString &, const QStringList &,
                                         const QStringList &, const ParamAppInfo &>(
                    [](AppContext &context, const QString &idClient, const QString &licenseKey,
                       const QStringList &listIdToiletteur, const QStringList &listToiletteur,
                       const ParamAppInfo &paramApp) {
                        return ScreenFactories::Screen{
                            ClientPageState::view,
                            new ClientPageState(context, idClient, licenseKey, listIdToiletteur,
                                                listToiletteur, paramApp),
                            {}};
                    }));
}

QSize CalendarApp::windowSizeFor(const QSize &available)
{
    // A phone's proportions, at most 450 by 780, leaving room for a title bar and a panel.
    constexpr int tallest = 780;
    constexpr int widest = 450;
    constexpr int frameRoom = 60;
    const int height = std::clamp(available.height() - frameRoom, 1, tallest);
    const int width =
        std::clamp((height * widest + tallest / 2) / tallest, 1, std::max(1, available.width()));
    return {width, height};
}

bool CalendarApp::build(AppContext &context, QQmlApplicationEngine &engine)
{
    Navigator &navigator = *context.ui().navigator();
    new ShellLocale(navigator, locale, &engine, &engine);
    LaunchTrace::time(QStringLiteral("translations installed"));
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Kavirel/CalendarApp.qml")));
    LaunchTrace::time(QStringLiteral("shell loaded"));
    if (engine.rootObjects().isEmpty())
        return false;
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst())) {
        window->setIcon(QIcon(QStringLiteral(":/Kavirel/assets/images/icon.png")));
        window->resize(windowSizeFor(window->screen()->availableSize()));
        afterFirstLoginFrame(navigator, window);
        window->show();
    }
    auto *welcome = new WelcomePageState(context);
    navigator.push(WelcomePageState::view, welcome, locale);
    LaunchTrace::time(QStringLiteral("welcome page shown"));
    // While the secret store is still being asked, the login view (and the controls it is the
    // first to use) compiles, so that its page is created at once when the answer comes. The
    // engine keeps the compiled type for the page stack's own lookup of the same file.
    QTimer::singleShot(0, welcome, [welcome, &engine] {
        if (!welcome->prefs())
            new QQmlComponent(&engine, QUrl(QStringLiteral("qrc:/Kavirel/start/LoginPage.qml")),
                              &engine);
    });
    return true;
}
