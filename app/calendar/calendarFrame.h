#pragma once

#include "calendar/calendarSearchTabs.h"
#include "core/stateProperty.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct AppSettings;
class CalendarOpeners;
class UiServices;

// The frame of the main screen around its calendar and search lists: the bottom tabs and the
// one selected, what the app bar and the floating buttons show for it, the drawer, and the
// system back action, which brings the calendar tab back instead of leaving.
class CalendarFrame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen makes its frame.")

    KAVIREL_PROPERTY(int, selectedIndex, setSelectedIndex)

    Q_PROPERTY(QString shellTitle READ shellTitle CONSTANT)
    Q_PROPERTY(QStringList tabLabels READ tabLabels CONSTANT)
    Q_PROPERTY(QStringList tabIcons READ tabIcons CONSTANT)
    Q_PROPERTY(QStringList viewMenuLabels READ viewMenuLabels CONSTANT)
    Q_PROPERTY(bool showsCalendar READ showsCalendar NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool showsViewMenu READ showsViewMenu NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool showsLandscapeArrows READ showsLandscapeArrows NOTIFY frameChanged)
    Q_PROPERTY(bool showsPeriodButtons READ showsPeriodButtons NOTIFY frameChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY frameChanged)
    Q_PROPERTY(QString fabTooltip READ getFabTooltip NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString drawerTitle READ drawerTitle CONSTANT)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)
    Q_PROPERTY(QString supportPhone READ supportPhone CONSTANT)
    Q_PROPERTY(QStringList drawerLabels READ drawerLabels CONSTANT)
    Q_PROPERTY(QStringList drawerIcons READ drawerIcons CONSTANT)

public:
    // The title of the main screen's own shell.
    inline static const QString shellTitleText = QStringLiteral("Calendar Localization");

    enum Tab { Horaire, Client, Race, Soins, Rappel };
    Q_ENUM(Tab)
    enum DrawerEntry { Parametres, ExportCsv, Legende, Deconnexion };
    Q_ENUM(DrawerEntry)

    CalendarFrame(UiServices &ui, const AppSettings &settings, const CalendarSearchTabs &searchTabs,
                  CalendarOpeners &openers, QObject *parent = nullptr);

    [[nodiscard]] static QString shellTitle() { return shellTitleText; }
    [[nodiscard]] static QStringList tabLabels();
    [[nodiscard]] static QStringList tabIcons();
    [[nodiscard]] static QStringList viewMenuLabels();
    [[nodiscard]] bool showsCalendar() const;
    [[nodiscard]] bool showsViewMenu() const { return m_selectedIndex == Horaire; }
    [[nodiscard]] bool showsLandscapeArrows() const;
    [[nodiscard]] bool showsPeriodButtons() const;
    [[nodiscard]] QString searchHint() const;
    [[nodiscard]] QString searchText() const;
    Q_INVOKABLE [[nodiscard]] QString getFabTooltip() const;
    [[nodiscard]] static QString drawerTitle();
    [[nodiscard]] QString supportEmail() const;
    [[nodiscard]] QString supportPhone() const;
    [[nodiscard]] static QStringList drawerLabels();
    [[nodiscard]] static QStringList drawerIcons();
    // The search tab shown; none on the calendar tabs.
    [[nodiscard]] std::optional<CalendarSearchTabs::Tab> shownSearchTab() const;

    // A tap on a bottom tab.
    Q_INVOKABLE void onItemTapped(int index);
    // The system back action, from listenToBack() until stopListeningToBack(): always consumed.
    bool myInterceptor(bool stopDefaultButtonEvent);
    void listenToBack();
    void stopListeningToBack();

    Q_INVOKABLE void onTapSupport();
    Q_INVOKABLE void onDrawerEntryTapped(int entry);
    Q_INVOKABLE void onDrawerEntryLongPressed(int entry);

signals:
    // The orientation, the tab or the text of the search tab shown changed.
    void frameChanged();
    // The calendar tab or the reminders tab was chosen, by a tap or by the back action: its
    // entries are to be loaded and shown in its view.
    void calendarTabChosen(CalendarFrame::Tab tab);
    // "Déconnexion", which ends the main screen.
    void logoutChosen();

private:
    UiServices &m_ui;
    const AppSettings &m_settings;
    const CalendarSearchTabs &m_searchTabs;
    CalendarOpeners &m_openers;
};
