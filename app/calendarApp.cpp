#include "calendarApp.h"

#include "appContext.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QTranslator>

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
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Kavirel/qml/CalendarApp.qml")));
    if (engine.rootObjects().isEmpty())
        return false;
    Q_UNUSED(context);
    return true;
}
