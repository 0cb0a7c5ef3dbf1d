#pragma once

#include "benchRun.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <memory>

extern void qml_register_types_Kavirel();

// The application of a benchmark that times the frames of the application's views: offscreen
// unless the environment names another platform, and drawn by the software renderer so that
// frames cost alike on any machine, with the application's QML types registered.
class BenchGuiApplication : public QGuiApplication
{
public:
    BenchGuiApplication(int &argc, char **argv)
        : QGuiApplication(drawnOffscreenInSoftware(argc), argv)
    {
        qml_register_types_Kavirel();
    }

private:
    // Runs before the application is made, which fixes the platform and the renderer.
    static int &drawnOffscreenInSoftware(int &argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return argc;
    }
};

// One of the application's views, made from its QML file with the given initial properties and
// shown filling a window of the given size.
class BenchView
{
public:
    BenchView(const QString &qmlFile, const QVariantMap &initialProperties, QSize size)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kavirel/") + qmlFile));
        item.reset(
            qobject_cast<QQuickItem *>(component.createWithInitialProperties(initialProperties)));
        if (!item)
            cannotMeasure(QStringLiteral("the view %1 did not open: %2")
                              .arg(qmlFile, component.errorString()));
        window.resize(size);
        item->setParentItem(window.contentItem());
        item->setSize(window.size());
        window.show();
    }

    // Lays out and draws whatever changed.
    void frame() { window.grabWindow(); }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> item;
};
