#include "quickItems.h"
#include "recordingPlugin.h"
#include "testBackend.h"

#include <calendarApp.h>
#include <net/endpoints.h>
#include <start/loginPage.h>
#include <ui/uiServices.h>

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QRegularExpression>
#include <QTest>
#include <channelNames.h>

// The loading overlay holds the keyboard as well as the pointer, shown on the login screen,
// whose overlay every screen reuses: nothing typed under it reaches the form, and a focused
// "Connexion" cannot send a second login.
namespace {

using DevService::ScriptedAnswer;

ScriptedAnswer slowRefusal()
{
    ScriptedAnswer answer;
    answer.body = "error";
    answer.held = true;
    return answer;
}

} // namespace

class TestLoadingOverlay : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void keysUnderTheOverlayDoNothing_data();
    void keysUnderTheOverlayDoNothing();
};

void TestLoadingOverlay::keysUnderTheOverlayDoNothing_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("Space on Connexion")
        << QStringLiteral("connexionButton") << QList<int>{Qt::Key_Space};
    QTest::newRow("Return and Enter on Connexion")
        << QStringLiteral("connexionButton") << QList<int>{Qt::Key_Return, Qt::Key_Enter};
    QTest::newRow("Tab back to the field, then typing")
        << QStringLiteral("connexionButton") << QList<int>{Qt::Key_Backtab, Qt::Key_X};
    QTest::newRow("typing and erasing in the e-mail field")
        << QStringLiteral("courrielField") << QList<int>{Qt::Key_Z, Qt::Key_Z, Qt::Key_Backspace};
    QTest::newRow("Tab to Connexion, then Space")
        << QStringLiteral("motDePasseField") << QList<int>{Qt::Key_Tab, Qt::Key_Space};
}

void TestLoadingOverlay::keysUnderTheOverlayDoNothing()
{
    QFETCH(QString, focused);
    QFETCH(QList<int>, keys);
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
    QVERIFY(QTest::qWaitForWindowExposed(window, TestWaits::standard()));
    QTRY_COMPARE(ui.navigator()->views(), (QStringList{"start/WelcomePage", "start/LoginPage"}));
    const QPointer<LoginPageState> login =
        qobject_cast<LoginPageState *>(ui.navigator()->top()->state());
    login->setControllerCourriel(QStringLiteral("marie@salon.ca"));
    login->setControllerMotDePasse(QStringLiteral("secret"));

    // The login starts while a control of the form has the keyboard.
    backend.server.script(Endpoint::validateLicenseKeyAndOptions, slowRefusal());
    QQuickItem *item = QuickItems::named(window, focused);
    item->forceActiveFocus();
    QVERIFY(item->hasActiveFocus());
    login->getData_validateLicenseKey();
    QQuickItem *overlay = QuickItems::named(window, QStringLiteral("loginLoading"));
    QTRY_VERIFY(overlay->isVisible());

    for (const int key : keys)
        QTest::keyClick(window, static_cast<Qt::Key>(key));

    // Still the login screen: no key, Backspace included, went back either.
    QCOMPARE(ui.navigator()->views(), (QStringList{"start/WelcomePage", "start/LoginPage"}));
    QVERIFY(login->isLoading());
    QVERIFY(releaseHeldAnswers(backend.server));
    QTRY_VERIFY_WITH_TIMEOUT(!login->isLoading(), 10000);
    QCOMPARE(backend.server.requests().size(), 1);
    QCOMPARE(login->controllerCourriel(), QStringLiteral("marie@salon.ca"));
    QCOMPARE(ui.navigator()->views(), (QStringList{"start/WelcomePage", "start/LoginPage"}));
    QCOMPARE(login->controllerMotDePasse(), QStringLiteral("secret"));
    QCOMPARE(
        QuickItems::named(window, QStringLiteral("courrielField"))->property("text").toString(),
        QStringLiteral("marie@salon.ca"));
    QTRY_COMPARE(ui.openDialogCount(), 1);
    QVERIFY(!overlay->isVisible());
    // Nor under the alert that follows.
    for (const int key : keys)
        QTest::keyClick(window, static_cast<Qt::Key>(key));
    QCOMPARE(backend.server.requests().size(), 1);
    QCOMPARE(login->controllerCourriel(), QStringLiteral("marie@salon.ca"));
    QCOMPARE(ui.navigator()->views(), (QStringList{"start/WelcomePage", "start/LoginPage"}));
}

QTEST_MAIN(TestLoadingOverlay)
#include "tst_loading_overlay.moc"
