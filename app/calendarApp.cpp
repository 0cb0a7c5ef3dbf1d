#include "calendarApp.h"

#include "calendar/mainCalendar.h"
#include "editing/caseHorairePage.h"
#include "editing/caseNaPage.h"
#include "net/transfersLibrary.h"
#include "recordPages/animalPage.h"
#include "recordPages/clientPage.h"
#include "recordPages/racePage.h"
#include "recordPages/soinsPage.h"
#include "settings/exportPage.h"
#include "settings/horairePage.h"
#include "settings/paramAppPage.h"
#include "start/loginPage.h"
#include "start/welcomePage.h"
#include "ui/appContext.h"
#include "ui/glyphs.h"
#include "ui/shellLocale.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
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

using Screen = ScreenFactories::Screen;

void registerEditors(ScreenFactories &screens)
{
    screens.add<Screens::AppointmentEditor>(
        [](AppContext &context, const Screens::AppointmentEditor &request) {
            return Screen{
                CaseHorairePageState::view,
                new CaseHorairePageState(context, request.idCaseHoraire, request.listClientInfo,
                                         request.listToiletteur, request.listIdToiletteur,
                                         request.selectedIdToiletteur, request.idToiletteurConnecte,
                                         request.licenseKey, request.date, request.paramApp),
                QString()};
        });
    screens.add<Screens::UnavailableSlotEditor>([](AppContext &context,
                                                   const Screens::UnavailableSlotEditor &request) {
        return Screen{CaseNaPageState::view,
                      new CaseNaPageState(context, request.idCaseHoraire, request.listToiletteur,
                                          request.listIdToiletteur, request.selectedIdToiletteur,
                                          request.idToiletteurConnecte, request.licenseKey,
                                          request.date),
                      QString()};
    });
    screens.add<Screens::HorairePage>([](AppContext &context, const Screens::HorairePage &request) {
        return Screen{HorairePageState::view,
                      new HorairePageState(context.ui(), request.licenseKey,
                                           request.listIdToiletteur, request.listToiletteur,
                                           request.nomToiletteur, request.date),
                      CalendarApp::locale};
    });
}

void registerRecords(ScreenFactories &screens)
{
    screens.add<Screens::ClientPage>([](AppContext &context, const Screens::ClientPage &request) {
        return Screen{ClientPageState::view,
                      new ClientPageState(context, request.idClient, request.licenseKey,
                                          request.listIdToiletteur, request.listToiletteur,
                                          request.paramApp),
                      QString()};
    });
    screens.add<Screens::AnimalPage>([](AppContext &context, const Screens::AnimalPage &request) {
        return Screen{
            AnimalPageState::view,
            new AnimalPageState(context, request.idAnimal, request.idClient, request.licenseKey),
            QString()};
    });
    screens.add<Screens::RacePage>([](AppContext &context, const Screens::RacePage &request) {
        return Screen{RacePageState::view,
                      new RacePageState(context, request.idRace, request.licenseKey), QString()};
    });
    screens.add<Screens::SoinsPage>([](AppContext &context, const Screens::SoinsPage &request) {
        return Screen{SoinsPageState::view,
                      new SoinsPageState(context, request.idSoins, request.licenseKey,
                                         request.codeSoins, request.nomEspece),
                      QString()};
    });
}

void registerSettings(ScreenFactories &screens)
{
    screens.add<Screens::ParamAppPage>(
        [](AppContext &context, const Screens::ParamAppPage &request) {
            return Screen{ParamAppPageState::view,
                          new ParamAppPageState(context, request.licenseKey), QString()};
        });
    screens.add<Screens::ExportPage>([](AppContext &context, const Screens::ExportPage &request) {
        return Screen{ExportPageState::view,
                      new ExportPageState(context, request.licenseKey, request.listIdToiletteur,
                                          request.listToiletteur),
                      QString()};
    });
}

void registerStart(ScreenFactories &screens)
{
    screens.add<Screens::WelcomePage>([](AppContext &context, const Screens::WelcomePage &) {
        return Screen{WelcomePageState::view, new WelcomePageState(context), CalendarApp::locale};
    });
    screens.add<Screens::LoginPage>([](AppContext &context, const Screens::LoginPage &request) {
        return Screen{LoginPageState::view,
                      new LoginPageState(context, CalendarApp::title, request.skipIfLoggedIn),
                      CalendarApp::locale};
    });
    // The calendar shell names no locale, but everything it shows is the main screen, whose own
    // shell is French: the page is shown, and its toolkit texts given, in French.
    screens.add<Screens::MainCalendar>(
        [](AppContext &context, const Screens::MainCalendar &request) {
            const bool inShell = request.shell == Screens::MainCalendar::Shell::CalendarShell;
            return Screen{inShell ? MainCalendarState::calendarShellView : MainCalendarState::view,
                          new MainCalendarState(context, request.licenseKey), CalendarApp::locale};
        });
}

// The window shows as well without its icon, whose picture (512 px) takes longer to decode than
// the rest of the first frame's work: it is decoded on a worker once the first frame is up.
void setIconAfterFirstFrame(QQuickWindow *window)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] {
            QtConcurrent::run([] {
                return QImage(QStringLiteral(":/Kavirel/assets/images/icon.png"));
            }).then(window, [window](const QImage &icon) {
                window->setIcon(QIcon(QPixmap::fromImage(icon)));
            });
        },
        Qt::SingleShotConnection);
}

QUrl moduleFile(const char *view)
{
    return QUrl(QStringLiteral("qrc:/Kavirel/%1.qml").arg(QLatin1String(view)));
}

// The shell and the welcome view are compiled first; the login view then compiles on the
// engine's loading thread while this one makes the shell's window and the welcome page, so
// that the login page is made at once when the secret store answers that no key is stored.
// The engine keeps each compiled type for the page stack's own lookup of the same file.
void compileStartViews(QQmlEngine &engine)
{
    for (const char *view : {"CalendarApp", "start/WelcomePage"})
        new QQmlComponent(&engine, moduleFile(view), &engine);
    new QQmlComponent(&engine, moduleFile("start/LoginPage"), QQmlComponent::Asynchronous, &engine);
}

} // namespace

void registerScreens(ScreenFactories &screens)
{
    registerEditors(screens);
    registerRecords(screens);
    registerSettings(screens);
    registerStart(screens);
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
    compileStartViews(engine);
    engine.load(moduleFile("CalendarApp"));
    LaunchTrace::time(QStringLiteral("shell loaded"));
    if (engine.rootObjects().isEmpty())
        return false;
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst())) {
        setIconAfterFirstFrame(window);
        window->resize(windowSizeFor(window->screen()->availableSize()));
        afterFirstLoginFrame(navigator, window);
        window->show();
    }
    context.screens().open(Screens::WelcomePage{});
    LaunchTrace::time(QStringLiteral("welcome page shown"));
    return true;
}
