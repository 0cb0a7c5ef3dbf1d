pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The app bar of the tab shown: the groomer bar on the calendar tabs (the groomer menu, the
// period arrows in landscape, the jump to a date, the view menu on "Horaire"), a search field on
// the others. The drawer's button leads on every tab.
ToolBar {
    id: bar

    property MainCalendarState calendarState: null
    readonly property bool ready: calendarState !== null

    signal menuRequested

    Material.background: Theme.primary
    Material.foreground: Theme.onPrimary

    component IconButton: ToolButton {
        property string tip

        font.family: Glyphs.family
        font.pixelSize: 24
        font.capitalization: Font.MixedCase
        ToolTip.visible: tip.length > 0 && (hovered || pressed)
        ToolTip.text: tip
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        IconButton {
            objectName: "drawerButton"
            text: MaterialIcons.menu
            onClicked: bar.menuRequested()
        }

        // Groomer bar.
        IconButton {
            objectName: "groomerMenuButton"
            visible: bar.ready && bar.calendarState.frame.showsCalendar
            text: MaterialIcons.account
            tip: "Liste des employés"
            onClicked: groomerMenu.open()

            Menu {
                id: groomerMenu

                objectName: "groomerMenu"
                y: parent.height

                Repeater {
                    model: bar.ready ? bar.calendarState.groomers.listToiletteur : []

                    MenuItem {
                        required property int index
                        required property string modelData

                        text: modelData
                        onTriggered: bar.calendarState.groomers.selectToiletteurAt(index)
                    }
                }
            }
        }
        Label {
            objectName: "groomerName"
            visible: bar.ready && bar.calendarState.frame.showsCalendar
            Layout.fillWidth: true
            text: bar.ready ? bar.calendarState.groomers.nomToiletteur : ""
            elide: Text.ElideRight
            font.pixelSize: 18
            font.weight: Font.Medium
        }
        IconButton {
            objectName: "previousPeriodButton"
            visible: bar.ready && bar.calendarState.frame.showsCalendar
                     && bar.calendarState.frame.showsLandscapeArrows
            text: MaterialIcons.navigateBefore
            tip: "Semaine précédente"
            onClicked: bar.calendarState.backward()
        }
        IconButton {
            objectName: "jumpToDateButton"
            visible: bar.ready && bar.calendarState.frame.showsCalendar
            text: MaterialIcons.calendar
            tip: "Sauter à la date"
            onClicked: bar.calendarState.showJumpToDatePicker()
        }
        IconButton {
            objectName: "nextPeriodButton"
            visible: bar.ready && bar.calendarState.frame.showsCalendar
                     && bar.calendarState.frame.showsLandscapeArrows
            text: MaterialIcons.navigateNext
            tip: "Semaine suivante"
            onClicked: bar.calendarState.forward()
        }
        IconButton {
            objectName: "viewMenuButton"
            visible: bar.ready && bar.calendarState.frame.showsViewMenu
            text: MaterialIcons.moreVert
            onClicked: viewMenu.open()

            Menu {
                id: viewMenu

                objectName: "viewMenu"
                y: parent.height

                Repeater {
                    model: bar.ready ? bar.calendarState.frame.viewMenuLabels : []

                    MenuItem {
                        required property int index
                        required property string modelData

                        objectName: "viewMenuItem"
                        text: modelData
                        onTriggered: bar.calendarState.chooseCalendarView(index)
                    }
                }
            }
        }

        // Search bar.
        Label {
            visible: bar.ready && !bar.calendarState.frame.showsCalendar
            text: MaterialIcons.search
            font.family: Glyphs.family
            font.pixelSize: 24
            color: Theme.onPrimary
        }
        TextField {
            id: searchField

            objectName: "searchField"
            visible: bar.ready && !bar.calendarState.frame.showsCalendar
            Layout.fillWidth: true
            placeholderText: bar.ready ? bar.calendarState.frame.searchHint : ""
            placeholderTextColor: Theme.hintOnPrimary
            color: Theme.onPrimary
            Material.accent: Theme.onPrimary
            background: null
            inputMethodHints: Qt.ImhNone
            validator: OneLineValidator {}
            text: bar.ready ? bar.calendarState.frame.searchText : ""
            onTextEdited: bar.calendarState.setSearchText(text)
        }
        IconButton {
            objectName: "clearSearchButton"
            visible: bar.ready && !bar.calendarState.frame.showsCalendar && searchField.text.length > 0
            text: MaterialIcons.cancel
            tip: "Effacer"
            onClicked: bar.calendarState.clearSearch()
        }
    }
}
