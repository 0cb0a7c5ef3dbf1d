// The yardsticks for bench_startup, started the same way as the application and recording
// their first frame in the launch trace as the application records its login screen's:
//   bench_minimal_window            a bare Qt Quick window with one text
//   bench_minimal_window material   the Material style in the salon's colours, with a page
//                                   holding two text fields and a button, as the login does
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <launchTrace.h>

namespace {

const char *const bareWindow = R"(
import QtQuick
Window { width: 480; height: 900; visible: true; color: "white"
    Text { anchors.centerIn: parent; text: "Kavirel" } }
)";

const char *const materialWindow = R"(
import QtQuick
import QtQuick.Controls.Material
ApplicationWindow { width: 480; height: 900; visible: true
    Material.primary: "#800080"; Material.accent: "#39C9BB"
    Page { anchors.fill: parent
        Column { anchors.centerIn: parent; width: parent.width - 40; spacing: 10
            TextField { width: parent.width }
            TextField { width: parent.width; echoMode: TextInput.Password }
            Button { width: parent.width; text: "Connexion" } } } }
)";

} // namespace

int main(int argc, char *argv[])
{
    LaunchTrace::time(QStringLiteral("main"));
    QGuiApplication application(argc, argv);
    LaunchTrace::time(QStringLiteral("application created"));
    const bool material = argc > 1 && QByteArray(argv[1]) == "material";
    QQmlApplicationEngine engine;
    engine.loadData(material ? materialWindow : bareWindow);
    if (engine.rootObjects().isEmpty())
        return 1;
    LaunchTrace::time(QStringLiteral("window loaded"));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] { LaunchTrace::record(QStringLiteral("first frame")); },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    return QGuiApplication::exec();
}
