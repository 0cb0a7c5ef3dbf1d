#include "ui/startWarmUp.h"

#include <QFile>
#include <QFontDatabase>
#include <QLibrary>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

QStringList StartWarmUp::modules()
{
    // The controls (with the libraries of the controls and of their templates), the style and
    // what it is built on, then the rest.
    return {QStringLiteral("QtQuick.Controls"),
            QStringLiteral("QtQuick.Templates"),
            QStringLiteral("QtQuick.Controls.Basic"),
            QStringLiteral("QtQuick.Controls.Material"),
            QStringLiteral("QtQuick.Controls.Material.impl"),
            QStringLiteral("QtQuick.Layouts"),
            QStringLiteral("QtQuick.Window"),
            QStringLiteral("QtQml.WorkerScript")};
}

QString StartWarmUp::pluginName(const QString &qmldir)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &line : qmldir.split(QLatin1Char('\n'))) {
        QStringList words = line.split(blanks, Qt::SkipEmptyParts);
        if (words.value(0) == QLatin1String("optional"))
            words.removeFirst();
        if (words.size() >= 2 && words[0] == QLatin1String("plugin"))
            return words[1];
    }
    return {};
}

QStringList StartWarmUp::pluginPaths()
{
    const QString imports = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    QStringList paths;
    for (const QString &module : modules()) {
        const QString folder = imports + QLatin1Char('/') +
                               QString(module).replace(QLatin1Char('.'), QLatin1Char('/'));
        QFile qmldir(folder + QStringLiteral("/qmldir"));
        if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString plugin = pluginName(QString::fromUtf8(qmldir.readAll()));
        if (!plugin.isEmpty())
            paths.append(folder + QLatin1Char('/') + plugin);
    }
    return paths;
}

void StartWarmUp::start()
{
    // A library stays loaded when its QLibrary goes; the engine's own loading shares it.
    (void)QtConcurrent::run([] {
        for (const QString &path : pluginPaths())
            QLibrary(path).load();
    });
    (void)QtConcurrent::run([] { (void)QFontDatabase::families(); });
}
