#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Launches the real Kavirel executable and reads the launch trace that the platform writes.
class TestHostLaunch : public QObject
{
    Q_OBJECT

private slots:
    void registersTheNinePluginsInOrderBeforeTheEngineStarts();
    void mainReturnsZeroWhenTheLoopReturns();
    void missingAppLibraryEndsTheProgram();

private:
    QString launch(QProcess &process, const QString &appLibrary = {});
    QTemporaryDir m_folder;
};

QString TestHostLaunch::launch(QProcess &process, const QString &appLibrary)
{
    const QString tracePath =
        m_folder.filePath(QStringLiteral("trace-%1.txt").arg(QDateTime::currentMSecsSinceEpoch()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KAVIREL_LAUNCH_TRACE"), tracePath);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KAVIREL_SERVICE_BASE_ADDRESS"),
                       QStringLiteral("http://127.0.0.1:9"));
    if (!appLibrary.isEmpty())
        environment.insert(QStringLiteral("KAVIREL_APP_LIBRARY"), appLibrary);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KAVIREL_EXECUTABLE), {});
    return tracePath;
}

namespace {
QStringList readTrace(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

void TestHostLaunch::registersTheNinePluginsInOrderBeforeTheEngineStarts()
{
    QProcess process;
    const QString trace = launch(process);
    QVERIFY(process.waitForStarted(TestWaits::scaled(30000)));
    QTRY_VERIFY_WITH_TIMEOUT(readTrace(trace).contains(QStringLiteral("app running")), 20000);
    process.kill();
    process.waitForFinished(TestWaits::scaled(30000));

    const QStringList expected{
        QStringLiteral("register EmailComposerPlugin"),
        QStringLiteral("register GeocoderPlugin"),
        QStringLiteral("register MapViewPlugin"),
        QStringLiteral("register DeviceLocationPlugin"),
        QStringLiteral("register FileOpenerPlugin"),
        QStringLiteral("register AppDirectoryPlugin"),
        QStringLiteral("register ShareSheetPlugin"),
        QStringLiteral("register PreferencesPlugin"),
        QStringLiteral("register UrlLauncherPlugin"),
        QStringLiteral("launch options: none"),
        QStringLiteral("engine start"),
        QStringLiteral("app running"),
    };
    // The app may add later steps (a screen's first frame); the launch ends at "app running".
    QCOMPARE(readTrace(trace).mid(0, expected.size()), expected);
}

void TestHostLaunch::mainReturnsZeroWhenTheLoopReturns()
{
    QProcess process;
    const QString trace = launch(process, QStringLiteral(QUITTING_APP_LIBRARY));
    QVERIFY(process.waitForFinished(TestWaits::scaled(20000)));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // A sanitizer's report (a leak at exit, say) changes the exit code: show it.
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    QVERIFY(readTrace(trace).contains(QStringLiteral("app running")));
}

void TestHostLaunch::missingAppLibraryEndsTheProgram()
{
    QProcess process;
    launch(process, m_folder.filePath(QStringLiteral("libNoSuchApp.so")));
    QVERIFY(process.waitForFinished(TestWaits::scaled(20000)));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QByteArray errors = process.readAllStandardError();
    // main returns 0 whatever the loop returned; a sanitizer's report would change that.
    QVERIFY2(process.exitCode() == 0, errors.constData());
    QVERIFY(errors.contains("cannot start the App library"));
}

QTEST_GUILESS_MAIN(TestHostLaunch)
#include "tst_host_launch.moc"
