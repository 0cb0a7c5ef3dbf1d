#include "calendarApp.h"

#include "appContext.h"
#include "glyphs.h"
#include "loginPage.h"
#include "welcomePage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QTranslator>
#include <launchTrace.h>

namespace {

constexpr auto once =
    static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection);

// Adds "login first frame" to the launch trace once the first frame that holds the login screen
// has been shown: the frame swapped after the first scene synchronised with it.
void traceFirstLoginFrame(Navigator &navigator, QQuickWindow *window)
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
                        [] { LaunchTrace::record(QStringLiteral("login first frame")); }, once);
                },
                once);
        });
}

} // namespace

void CalendarApp::installTranslations()
{
    const QLocale french(locale);
    QLocale::setDefault(french);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : {"qtdeclarative", "qtbase"}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(french, QLatin1String(catalogue), QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

bool CalendarApp::build(AppContext &context, QQmlApplicationEngine &engine)
{
    installTranslations();
    LaunchTrace::time(QStringLiteral("translations installed"));
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Kavirel/qml/CalendarApp.qml")));
    LaunchTrace::time(QStringLiteral("shell loaded"));
    if (engine.rootObjects().isEmpty())
        return false;
    Navigator &navigator = *context.ui().navigator();
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst())) {
        traceFirstLoginFrame(navigator, window);
        // Only the calendar's views show icon glyphs: the first frame does not wait for the font.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [] { QTimer::singleShot(0, QCoreApplication::instance(), &Glyphs::loadFont); }, once);
    }
    navigator.push(WelcomePageState::view, new WelcomePageState(context), locale);
    LaunchTrace::time(QStringLiteral("welcome page shown"));
    return true;
}
