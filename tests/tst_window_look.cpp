#include "quickItems.h"
#include "recordingPlugin.h"
#include "screenshots.h"
#include "testBackend.h"
#include "windowClosing.h"

#include <calendarApp.h>
#include <net/endpoints.h>
#include <start/loginPage.h>
#include <ui/uiServices.h>

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <channelNames.h>
#include <cmath>

// The real window on a 1280x800 screen (a virtual X display): it fits the screen, carries the
// salon's icon, keeps its toasts inside, and its buttons read as buttons. The screens met on
// the way are saved as pictures in the build folder.
namespace {

using DevService::ScriptedAnswer;

using TestAnswers::answer;

double luminance(const QColor &color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double contrast(const QColor &one, const QColor &other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// A dialog whose entrance (fade, scale or slide) has finished.
bool dialogSettled(QQuickWindow *window)
{
    return QuickItems::find(window->contentItem(), [](QQuickItem *item) {
               return item->inherits("QQuickPopupItem") && item->isVisible() &&
                      qFuzzyCompare(item->opacity(), 1.0) && qFuzzyCompare(item->scale(), 1.0) &&
                      item->y() >= 0;
           }) != nullptr;
}

} // namespace

class TestWindowLook : public QObject
{
    Q_OBJECT

private slots:
    void windowSizeFitsTheScreen_data();
    void windowSizeFitsTheScreen();
    void loginToastAndAlertOnA1280x800Screen();
};

void TestWindowLook::windowSizeFitsTheScreen_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("1280x800") << QSize(1280, 800) << QSize(427, 740);
    QTest::newRow("1280x800 with a panel") << QSize(1280, 768) << QSize(408, 708);
    QTest::newRow("full HD") << QSize(1920, 1080) << QSize(450, 780);
    QTest::newRow("narrow and short") << QSize(300, 400) << QSize(196, 340);
    QTest::newRow("narrower than a phone") << QSize(200, 1080) << QSize(200, 780);
}

void TestWindowLook::windowSizeFitsTheScreen()
{
    QFETCH(QSize, available);
    QFETCH(QSize, expected);
    QCOMPARE(CalendarApp::windowSizeFor(available), expected);
}

void TestWindowLook::loginToastAndAlertOnA1280x800Screen()
{
    TestBackend backend;
    RecordingPlugin preferences(Channels::preferences);
    preferences.answerWith([](const QString &method, const QVariant &) {
        return ChannelResult::success(method == QLatin1String("getString") ? QVariant() : true);
    });
    UiServices &ui = backend.context->ui();
    UiServices::setInstance(&ui);
    QQmlApplicationEngine engine;
    QVERIFY(CalendarApp::build(*backend.context, engine));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    const auto closeWindow = qScopeGuard([window] { closeRenderedWindow(window); });
    QVERIFY(QTest::qWaitForWindowExposed(window, TestWaits::standard()));

    // The whole window, its frame included, lies on the screen, and it carries the icon.
    const QRect screen = window->screen()->availableGeometry();
    QCOMPARE(window->screen()->size(), QSize(1280, 800));
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("window %1x%2 at %3,%4")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())));
    QTRY_VERIFY(!window->icon().isNull());
    QVERIFY(!window->icon().availableSizes().isEmpty());

    QTRY_COMPARE(ui.navigator()->views(), (QStringList{"start/WelcomePage", "start/LoginPage"}));
    const QPointer<LoginPageState> login =
        qobject_cast<LoginPageState *>(ui.navigator()->top()->state());
    login->setControllerCourriel(QStringLiteral("marie@salon.ca"));
    login->setControllerMotDePasse(QStringLiteral("secret"));
    QQuickItem *connexion = QuickItems::named(window, QStringLiteral("connexionButton"));
    QTRY_VERIFY(connexion->isVisible());
    QCOMPARE(connexion->width(), window->contentItem()->width());

    // An answer that cannot be read: the failed-login toast, whole inside the window.
    backend.server.script(Endpoint::validateLicenseKeyAndOptions, answer("valide~1"));
    QuickItems::tap(window, connexion);
    // The toast is a popup: its text joins the window's items when it shows.
    QQuickItem *toast = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (toast = QuickItems::named(window, QStringLiteral("toast"))) && toast->isVisible(), 10000);
    QCOMPARE(toast->property("text").toString(), LoginPageState::failureToast);
    QVERIFY(QRectF(QPointF(0, 0), window->size()).contains(sceneRect(toast)));
    QVERIFY(Screenshots::save(window, QStringLiteral("login-failed-toast.png")));

    // A refused login: the alert, whose "Fermer" reads well on its own fill.
    QTRY_VERIFY(!QuickItems::named(window, QStringLiteral("toast")) ||
                !QuickItems::named(window, QStringLiteral("toast"))->isVisible());
    backend.server.script(Endpoint::validateLicenseKeyAndOptions, answer("error"));
    QuickItems::tap(window, connexion);
    QQuickItem *fermer = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((fermer = QuickItems::visibleButton(window, QStringLiteral("Fermer"))),
                             10000);
    auto *fill = fermer->property("background").value<QQuickItem *>();
    auto *label = fermer->property("contentItem").value<QQuickItem *>();
    const QColor fillColor = fill->property("color").value<QColor>();
    const QColor textColor = label->property("color").value<QColor>();
    QVERIFY2(contrast(fillColor, textColor) >= 4.5,
             qPrintable(fillColor.name() + QStringLiteral(" under ") + textColor.name()));
    QVERIFY(fermer->isEnabled());
    QTRY_VERIFY(dialogSettled(window));
    QVERIFY(Screenshots::save(window, QStringLiteral("login-alert.png")));
    QuickItems::tap(window, fermer);
    QTRY_COMPARE(ui.openDialogCount(), 0);

    // The styled alert, with its information icon.
    ui.showSimpleAlertRich(QStringLiteral("long pressed licence"), QString(), QStringLiteral("OK"),
                           DialogRequest::AlertKind::Information);
    QQuickItem *ok = nullptr;
    QTRY_VERIFY((ok = QuickItems::visibleButton(window, QStringLiteral("OK"))));
    QCOMPARE(ok->property("contentItem").value<QQuickItem *>()->property("color").value<QColor>(),
             QColor(Qt::white));
    QVERIFY(contrast(
                ok->property("background").value<QQuickItem *>()->property("color").value<QColor>(),
                Qt::white) >= 4.5);
    QTRY_VERIFY(dialogSettled(window));
    QVERIFY(Screenshots::save(window, QStringLiteral("rich-alert.png")));
    QuickItems::tap(window, ok);
    QTRY_COMPARE(ui.openDialogCount(), 0);

    // A toast far longer than the window can hold still ends inside it.
    ui.textToast(QStringLiteral("Erreur de sauvegarde ") + QString(4000, QLatin1Char('x')));
    QTRY_VERIFY((toast = QuickItems::named(window, QStringLiteral("toast"))) && toast->isVisible());
    QVERIFY(QRectF(QPointF(0, 0), window->size()).contains(sceneRect(toast)));
}

QTEST_MAIN(TestWindowLook)
#include "tst_window_look.moc"
