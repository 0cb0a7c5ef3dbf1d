#pragma once

#include "calendar/calendarKinds.h"
#include "calendar/calendarLoad.h"
#include "core/stateProperty.h"
#include "net/webService.h"
#include "records/paramAppInfo.h"
#include "records/statutInfo.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct AppSettings;

// What an entry load asks for, read from the main screen as each load leaves.
struct CalendarLoadTarget
{
    QDateTime selectedDate;
    QString idToiletteur;
    // The reminders rather than the groomer's entries.
    bool reminders = false;
};

// The main screen's loads: the key re-check, the salon's settings and the statuses, the entry
// loads over the loaded window and their periodic repeat, and whether a load is on its way or
// has failed (the overlay and the refresh button show it).
class CalendarLoading : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen makes its loading.")

    KAVIREL_PROPERTY(bool, isLoading, setIsLoading)
    KAVIREL_PROPERTY(bool, loadFailed, setLoadFailed)
    KAVIREL_PROPERTY(std::optional<ParamAppInfo>, paramApp, setParamApp)
    KAVIREL_PROPERTY(QList<StatutInfo>, listStatutInfo, setListStatutInfo)
    // The start of the loaded window.
    KAVIREL_PROPERTY(QDateTime, dateDebut, setDateDebut)

    Q_PROPERTY(QColor refreshColor READ refreshColor NOTIFY loadFailedChanged)
    Q_PROPERTY(QString refreshIcon READ refreshIcon NOTIFY loadFailedChanged)

public:
    using TargetReader = std::function<CalendarLoadTarget()>;

    static constexpr int periodicReloadSeconds = 300;
    // The loaded window starts this many days before the moment the screen is made.
    static constexpr int windowDays = 45;

    // Loading from the start: the overlay covers the calendar until the first entry load ends.
    CalendarLoading(WebService &webService, const AppSettings &settings, QString licenseKey,
                    TargetReader target, QObject *parent = nullptr);

    // The key its requests carry: the opening one until the re-check gives the session's. C++
    // only, never a property that QML could read.
    [[nodiscard]] const QString &licenseKey() const { return m_licenseKey; }
    [[nodiscard]] const QTimer &periodicReloadTimer() const { return m_periodicReload; }
    [[nodiscard]] QColor refreshColor() const;
    [[nodiscard]] QString refreshIcon() const;

    void getData_validateLicenseKey();
    void getParamApp();
    void getStatut();
    void getData_fillCaseHoraire(const QString &startDate, const QString &groomerId);
    // The entry load from the earlier of the selected date and the loaded window's start.
    void reload();
    // What the periodic timer runs every 300 seconds: the load from the window's start.
    void periodicReload();
    // A selected date before the window widens it back from that date, and loads; one inside
    // the initial window brings the window back to it.
    void applyLoadedWindow();
    // The view whose items the loads build, also for the answers already on their way.
    void setItemsView(Calendar::View view);
    // Nothing can be loaded: the overlay lifts and the refresh button turns red, still usable.
    void showLoadFailed();
    // No more periodic reloads: the session has ended.
    void stop();

signals:
    // The service refused the key: the user is to log in again.
    void keyRefused();
    // The re-check gave the user's groomer and account type, and the key that licenseKey() now
    // returns.
    void keyAccepted(const QString &idToiletteurConnecte, const QString &typeCompte);
    // An entry load's items, for the view they are shown in; the overlay lifts just after.
    void entriesLoaded(const CalendarCaseHoraireDataSource &items);

private:
    void keyRecheckAnswered(const TextResult &answer);
    void entriesAnswered(const CalendarLoadResult &load);
    [[nodiscard]] static QDateTime windowStartBefore(const QDateTime &moment);

    WebService &m_webService;
    const AppSettings &m_settings;
    QString m_licenseKey;
    TargetReader m_target;
    QTimer m_periodicReload;
    // Read by the thread that builds an answer's items as it starts: a view changed while an
    // answer travels is the one its items are made for.
    std::shared_ptr<std::atomic<Calendar::View>> m_itemsView;
};
