#include <calendarApp.h>
#include <ui/appContext.h>
#include <ui/uiServices.h>

#include <QDirIterator>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

namespace {

// A usable address, so that the app has no setting to complain about; loading the views sends
// no request.
AppSettings settingsOnLoopback()
{
    AppSettings settings;
    settings.serviceBaseAddress = QUrl(QStringLiteral("http://127.0.0.1:9"));
    return settings;
}

} // namespace

// Every view of the module must compile, and the application shell must come up without a
// single QML warning.
class TestQmlStartup : public QObject
{
    Q_OBJECT

private slots:
    void everyQmlFileOfTheModuleLoads_data();
    void everyQmlFileOfTheModuleLoads();
    void applicationShellComesUpCleanly();
};

void TestQmlStartup::everyQmlFileOfTheModuleLoads_data()
{
    QTest::addColumn<QString>("file");
    QDirIterator files(QStringLiteral(":/Kavirel"), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        const QString file = files.next();
        QTest::newRow(qPrintable(file)) << file;
        ++count;
    }
    QVERIFY2(count > 0, "the module's QML files were not found in the resources");
}

void TestQmlStartup::everyQmlFileOfTheModuleLoads()
{
    QFETCH(QString, file);
    AppContext context(settingsOnLoopback());
    UiServices::setInstance(&context.ui());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + file));
    QVERIFY2(!component.isError(), qPrintable(component.errorString()));
    QCOMPARE(component.status(), QQmlComponent::Ready);
}

void TestQmlStartup::applicationShellComesUpCleanly()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    AppContext context(settingsOnLoopback());
    UiServices::setInstance(&context.ui());
    QQmlApplicationEngine engine;
    QVERIFY(CalendarApp::build(context, engine));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QVERIFY(window);
    QCOMPARE(window->title(), QStringLiteral("Kavirel"));
    QVERIFY(QTest::qWaitForWindowExposed(window, TestWaits::standard()));
    QCOMPARE(QLocale().name(), QStringLiteral("fr_CA"));
}

QTEST_MAIN(TestQmlStartup)
#include "tst_qml_startup.moc"
