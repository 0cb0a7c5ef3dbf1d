#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppContext;

// The main screen, opened with the access key that every one of its requests carries.
class MainCalendarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pushed on the navigator with its access key")
    Q_PROPERTY(QString licenseKey READ licenseKey CONSTANT)
public:
    inline static const QString view = QStringLiteral("MainCalendar");
    // The application shell of its own that the welcome screen wraps the main screen in.
    inline static const QString calendarShellView = QStringLiteral("CalendarShell");

    MainCalendarState(AppContext &context, QString licenseKey, QObject *parent = nullptr);

    // The main screen as the login pushes it: on its own, in the salon's locale.
    static void push(AppContext &context, const QString &licenseKey);
    // The main screen inside the calendar shell, which names no locale of its own.
    static void pushInCalendarShell(AppContext &context, const QString &licenseKey);

    [[nodiscard]] const QString &licenseKey() const { return m_licenseKey; }

private:
    AppContext &m_context;
    QString m_licenseKey;
};
