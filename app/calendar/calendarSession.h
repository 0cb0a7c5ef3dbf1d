#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// What the main screen shares with the screens it opens: the key it was opened with and the
// groomer lists, once they are loaded. The screens receive this object rather than copies, so
// that they see the lists of the main screen as they stand.
class CalendarSession : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The key the main screen was opened with; the day actions and the screens opened from the
    // calendar send it.
    QString globalLicenceKey;
    // Groomer display names and ids, in the order of the web service's answer; empty until the
    // groomers are loaded.
    QStringList global_listToiletteur;
    QStringList global_listIdToiletteur;
};
