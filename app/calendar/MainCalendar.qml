import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

// The main screen: the app bar of the tab shown, the calendar (tabs "Horaire" and "Rappel") or a
// search list (the other tabs), the floating buttons, the drawer and the bottom navigation. Its
// own shell: the salon's locale from the navigator, no theme of its own.
Page {
    id: page

    property MainCalendarState pageState: null

    objectName: "mainCalendar"
    title: pageState ? pageState.frame.shellTitle : ""

    header: MainCalendarAppBar {
        calendarState: page.pageState
        onMenuRequested: drawer.open()
    }

    footer: MainCalendarNavigation {
        calendarState: page.pageState
    }

    Item {
        id: body

        anchors.fill: parent

        // The search tabs do not keep the calendar: coming back builds it anew. Qt 6.4's Loader
        // makes its item in a context of its own, which components bound to this file refuse;
        // unbound, they reach the page by its id, which that version's linter calls unqualified.
        Loader {
            objectName: "calendarArea"
            anchors.fill: parent
            active: page.pageState !== null && page.pageState.frame.showsCalendar
            sourceComponent: CalendarView {
                state: page.pageState.calendar // qmllint disable unqualified
            }
        }

        LoadingOverlay {
            objectName: "calendarLoading"
            active: page.pageState !== null && page.pageState.frame.showsCalendar
                    && page.pageState.loading.isLoading
        }

        // The list of the search tab shown.
        Loader {
            objectName: "searchArea"
            anchors.fill: parent
            active: page.pageState !== null && !page.pageState.frame.showsCalendar
            sourceComponent: page.pageState
                             && page.pageState.frame.selectedIndex === CalendarFrame.Client
                             ? clientList : recordList
        }

        Component {
            id: clientList

            ClientSearchList {
                tab: page.pageState.searchTabs.clientSearch // qmllint disable unqualified
            }
        }

        Component {
            id: recordList

            SearchList {
                tab: page.pageState.frame.selectedIndex === CalendarFrame.Race // qmllint disable unqualified
                     ? page.pageState.searchTabs.raceSearch : page.pageState.searchTabs.soinsSearch
            }
        }
    }

    MainCalendarFabs {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        z: 200
        calendarState: page.pageState
    }

    MainCalendarDrawer {
        id: drawer

        calendarState: page.pageState
        pageShown: page.visible
    }
}
