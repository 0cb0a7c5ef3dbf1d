#pragma once

#include "calendar/calendarFrame.h"
#include "calendar/calendarGroomers.h"
#include "calendar/calendarHitTest.h"
#include "calendar/calendarKinds.h"
#include "calendar/calendarLoading.h"
#include "calendar/calendarMenuActions.h"
#include "calendar/calendarOpeners.h"
#include "calendar/calendarSearchTabs.h"
#include "calendar/calendarSession.h"
#include "calendar/calendarViewState.h"
#include "calendar/casehoraire_calendar.h"
#include "core/optionalText.h"
#include "core/stateProperty.h"
#include "messages/smsText.h"
#include "net/webService.h"
#include "records/casehoraire.h"
#include "records/paramAppInfo.h"
#include "records/statutInfo.h"
#include "ui/mainCalendarMenus.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class AppContext;

// The main screen that follows login: the groomer calendar with its tabs, its drawer and its
// menus. Opened with the access key that its requests carry until the key re-check gives the
// one to use from then on.
class MainCalendarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pushed on the navigator with its access key")

    KAVIREL_PROPERTY(QList<CalendarCaseHoraire>, calendarItems, setCalendarItems)
    KAVIREL_PROPERTY(QDateTime, selectedDate, setSelectedDate)
    KAVIREL_PROPERTY(CalendarTapDetails, lastTapDetails, setLastTapDetails)
    KAVIREL_PROPERTY(Calendar::View, calendarView, setCalendarView)
    KAVIREL_PROPERTY(Calendar::View, savedCalendarView, setSavedCalendarView)
    KAVIREL_PROPERTY(std::optional<QPointF>, tapPosition, setTapPosition)
    // Invalid until a cell menu has been opened.
    KAVIREL_PROPERTY(QDateTime, menuDate, setMenuDate)
    KAVIREL_PROPERTY(OptionalText, menuIdCaseHoraire, setMenuIdCaseHoraire)
    KAVIREL_PROPERTY(std::optional<CaseHoraire>, menuCaseHoraire, setMenuCaseHoraire)

    Q_PROPERTY(QString fabKey READ fabKey CONSTANT)
    Q_PROPERTY(CalendarViewState *calendar READ calendar CONSTANT)
    Q_PROPERTY(CalendarController *calendarController READ calendarController CONSTANT)
    Q_PROPERTY(CalendarSearchTabs *searchTabs READ searchTabs CONSTANT)

    Q_PROPERTY(CalendarGroomers *groomers READ groomers CONSTANT)
    Q_PROPERTY(CalendarFrame *frame READ frame CONSTANT)
    Q_PROPERTY(CalendarLoading *loading READ loading CONSTANT)

public:
    inline static const QString view = QStringLiteral("calendar/MainCalendar");
    // The application shell of its own that the welcome screen wraps the main screen in.
    inline static const QString calendarShellView = QStringLiteral("calendar/CalendarShell");

    // Without openers of its own, the screen opens and starts things through the application's.
    MainCalendarState(AppContext &context, QString licenseKey,
                      std::unique_ptr<CalendarOpeners> openers = {}, QObject *parent = nullptr);

    // The access key its requests carry: C++ only, never a property that QML could read.
    [[nodiscard]] const QString &licenseKey() const { return m_loading.licenseKey(); }
    [[nodiscard]] const QString &fabKey() const { return m_fabKey; }
    [[nodiscard]] CalendarViewState *calendar() { return &m_calendar; }
    [[nodiscard]] CalendarController *calendarController() { return m_calendar.controller(); }
    // What the screens opened from the calendar receive.
    [[nodiscard]] CalendarSession *session() { return &m_session; }
    // The search tabs 1 to 3.
    [[nodiscard]] CalendarSearchTabs *searchTabs() { return &m_searchTabs; }
    // What its taps, menus, tabs and drawer open or start.
    [[nodiscard]] CalendarOpeners &openers() { return *m_openers; }

    // The key re-check, the settings, the statuses and the entry loads.
    [[nodiscard]] CalendarLoading *loading() { return &m_loading; }
    [[nodiscard]] const CalendarLoading *loading() const { return &m_loading; }

    // The groomers whose calendar it shows.
    [[nodiscard]] CalendarGroomers *groomers() { return &m_groomers; }
    // The tabs, the app bar, the floating buttons and the drawer.
    [[nodiscard]] CalendarFrame *frame() { return &m_frame; }

    Q_INVOKABLE void onPressFab();
    Q_INVOKABLE void onPressFabRefresh();
    // A choice of the view menu, by its position: day, week, month.
    Q_INVOKABLE void chooseCalendarView(int index);
    void onCalendarViewChanged();
    // The calendar one view back or forward: a day, a week or a month.
    Q_INVOKABLE void backward();
    Q_INVOKABLE void forward();
    // The current search tab's field: a change of its text, and its clear button.
    Q_INVOKABLE void setSearchText(const QString &text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void showJumpToDatePicker();
    // Covers the main screen with a new welcome screen, then ends it and takes it off the
    // navigator with every page beneath.
    void logout();
    void dispose();

    // Gestures and menus.
    Q_INVOKABLE void onTapPosition(QPointF windowPosition);
    void onTapCalendar(const CalendarTapDetails &details);
    void onLongPressCalendar(const CalendarTapDetails &details);
    void showMenuCellule(const QDateTime &date);
    void showMenuCaseHoraire(const CalendarCaseHoraire &item);
    void onClickMenuCellule(MainCalendarMenus::CellAction action);
    void onClickMenuCaseHoraire(MainCalendarMenus::EntryAction action);

    // Actions on the web service's entries: each posts one request, and the calendar reloads
    // once the service accepts it.
    void updateStatutCaseHoraire(const QString &idCaseHoraire, const QString &idStatut);
    // Hours are "HH:mm" texts; an empty one is the salon's usual opening or closing hour.
    void addOuvertureFermeture(const QDateTime &date, const QString &hreOuverture,
                               const QString &hreFermeture);
    // `kind` is the vacation's "-4" or the day off's "-5".
    void addJourConge(const QDateTime &date, const QString &hreOuverture,
                      const QString &hreFermeture, const QString &kind);
    void addNoteJour(const QDateTime &date);
    void openLegendePage();
    void sendSms(SmsText::Kind kind, const CaseHoraire &record);
    void envoyerRecu(const CaseHoraire &record);
    // The search tab shown asks the service again with its own text; nothing on the others.
    void refreshShownSearchTab();

private:
    void initState();
    void keyAccepted(const QString &idToiletteurConnecte, const QString &typeCompte);
    void keyRefused();
    void showCalendarTab(CalendarFrame::Tab tab);
    void showItems(const CalendarCaseHoraireDataSource &items);
    [[nodiscard]] CalendarLoadTarget loadTarget() const;
    [[nodiscard]] const CaseHoraire &menuRecord() const;
    void postDayEntry(const QString &endpoint, const QString &license, const FormFields &fields,
                      bool isNote);
    void connectSearchTabs();

    AppContext &m_context;
    QString m_fabKey;
    CalendarViewState m_calendar;
    CalendarSession m_session;
    std::unique_ptr<CalendarOpeners> m_openers;
    CalendarLoading m_loading;
    CalendarMenuActions m_menuActions;
    CalendarGroomers m_groomers;
    CalendarSearchTabs m_searchTabs;
    CalendarFrame m_frame;
};
