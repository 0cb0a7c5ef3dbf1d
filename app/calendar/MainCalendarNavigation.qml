pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The bottom navigation: the five tabs, each with its icon and label, the one shown in the
// accent colour.
Pane {
    id: navigation

    property MainCalendarState calendarState: null
    readonly property bool ready: calendarState !== null

    padding: 0
    Material.elevation: 8

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: navigation.ready ? navigation.calendarState.frame.tabLabels : []

            AbstractButton {
                id: tab

                required property int index
                required property string modelData
                readonly property color tint: navigation.calendarState.frame.selectedIndex === index
                                              ? Theme.accent : Material.secondaryTextColor

                objectName: "tab" + modelData
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                text: modelData
                onClicked: navigation.calendarState.frame.onItemTapped(index)

                contentItem: Column {
                    spacing: 2
                    topPadding: 6

                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: navigation.calendarState.frame.tabIcons[tab.index]
                        font.family: Glyphs.family
                        font.pixelSize: 24
                        color: tab.tint
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tab.modelData
                        font.pixelSize: 12
                        color: tab.tint
                    }
                }
            }
        }
    }
}
