pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import Kavirel

// The scrolled grid of the day and week views: the hours in the ruler, their lines, the timed
// items and the selected slot, all in the grid's coordinates (y 0 is 06:00).
Flickable {
    id: grid

    property Item calendarView: null
    readonly property CalendarViewState calendarState: calendarView ? calendarView.state : null
    readonly property real scroll: contentY

    objectName: "timeGrid"
    clip: true
    contentWidth: width
    contentHeight: calendarState ? calendarState.gridContentHeight : 0
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds

    CalendarGestureArea {
        width: grid.contentWidth
        height: grid.contentHeight
        calendarView: grid.calendarView
        calendarState: grid.calendarState
    }

    Repeater {
        model: grid.calendarState ? grid.calendarState.dayHeaders : null

        Rectangle {
            required property var model

            x: model.x
            width: 1
            height: grid.contentHeight
            color: Material.dividerColor
        }
    }

    Repeater {
        model: grid.calendarState ? grid.calendarState.rulerLabels : null

        Text {
            required property var model

            objectName: "rulerLabel"
            x: model.x
            y: model.y
            width: model.width
            height: model.height
            topPadding: 3
            horizontalAlignment: Text.AlignHCenter
            text: model.text
            color: Material.secondaryTextColor
            font.pixelSize: 10

            Rectangle {
                x: parent.width
                width: grid.width - parent.width
                height: 1
                color: Material.dividerColor
            }
        }
    }

    // It stays over the shown part of the grid and draws only the items there.
    CalendarEntriesItem {
        objectName: "timedItems"
        y: grid.contentY
        width: grid.width
        height: grid.height
        model: grid.calendarState ? grid.calendarState.timedItems : null
        textColor: Theme.onPrimary
    }

    Rectangle {
        readonly property rect slot: grid.calendarState ? grid.calendarState.selectedSlot
                                                        : Qt.rect(0, 0, 0, 0)

        objectName: "selectedSlot"
        x: slot.x
        y: slot.y
        width: slot.width
        height: slot.height
        visible: slot.width > 0
        color: "transparent"
        radius: 4
        border.width: 2
        border.color: Theme.accent
    }
}
