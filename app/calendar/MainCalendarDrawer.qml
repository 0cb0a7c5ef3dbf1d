pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The side drawer, opened only from the app bar's button (it cannot be dragged in from the
// window's edge): the header with the salon's picture, the version and the support contact (a tap
// dials it), then the four entries. Choosing an entry leaves the drawer open; a tap outside it,
// Escape and a swipe close it.
Drawer {
    id: drawer

    property MainCalendarState calendarState: null
    readonly property bool ready: calendarState !== null
    // Whether the drawer's page is the one shown. Popups draw over every page: while a screen
    // opened from an entry covers the page, the drawer is put away at once, and it is open again
    // when the page shows.
    property bool pageShown: true
    property bool reopenWhenShown: false

    function withoutTransition(transitionName, action) {
        const transition = drawer[transitionName]
        drawer[transitionName] = null
        action()
        drawer[transitionName] = transition
    }

    onPageShownChanged: {
        if (!pageShown) {
            reopenWhenShown = drawer.visible
            if (drawer.visible)
                withoutTransition("exit", () => drawer.close())
        } else if (reopenWhenShown) {
            reopenWhenShown = false
            // Opened without its transition, nothing moves it: it is set open by hand, from
            // closed, so that its dim, which follows the position, comes with it.
            drawer.position = 0
            withoutTransition("enter", () => drawer.open())
            drawer.position = 1
        }
    }

    objectName: "mainCalendarDrawer"
    width: Math.min(parent ? parent.width * 0.8 : 300, 320)
    height: parent ? parent.height : 0
    dragMargin: 0
    // Escape reaches the drawer while it holds the focus.
    focus: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 180
            color: Theme.primary

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 4

                Image {
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 64
                    source: "qrc:/Kavirel/assets/images/icon.png"
                    fillMode: Image.PreserveAspectFit
                }
                Label {
                    text: drawer.ready ? drawer.calendarState.frame.drawerTitle : ""
                    color: Theme.onPrimary
                    font.pixelSize: 16
                    font.weight: Font.Medium
                }
                Button {
                    objectName: "supportButton"
                    flat: true
                    padding: 0
                    font.capitalization: Font.MixedCase
                    Material.foreground: Theme.onPrimary
                    text: drawer.ready ? drawer.calendarState.frame.supportEmail + "\n"
                                         + drawer.calendarState.frame.supportPhone : ""
                    onClicked: drawer.calendarState.frame.onTapSupport()
                }
            }
        }

        Repeater {
            model: drawer.ready ? drawer.calendarState.frame.drawerLabels : []

            ItemDelegate {
                id: entry

                required property int index
                required property string modelData

                objectName: "drawerEntry"
                Layout.fillWidth: true
                text: modelData
                onClicked: drawer.calendarState.frame.onDrawerEntryTapped(index)
                onPressAndHold: drawer.calendarState.frame.onDrawerEntryLongPressed(index)
                contentItem: RowLayout {
                    spacing: 24

                    Label {
                        text: drawer.calendarState.frame.drawerIcons[entry.index]
                        font.family: Glyphs.family
                        font.pixelSize: 24
                        color: Material.secondaryTextColor
                    }
                    Label {
                        Layout.fillWidth: true
                        text: entry.modelData
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
