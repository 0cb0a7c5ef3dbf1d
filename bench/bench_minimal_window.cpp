// The yardstick for bench_startup: a minimal Qt Quick window that records its first frame in
// the launch trace, as the application records its login screen's.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <launchTrace.h>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { width: 480; height: 900; visible: true; color: \"white\"\n"
                    "    Text { anchors.centerIn: parent; text: \"Kavirel\" } }");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] { LaunchTrace::record(QStringLiteral("first frame")); },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    return QGuiApplication::exec();
}
