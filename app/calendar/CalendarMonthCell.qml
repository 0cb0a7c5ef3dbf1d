import QtQuick
import QtQuick.Controls.Material
import Kavirel

// A day of the month grid: its date (today's in the accent colour, the neighbouring months'
// greyed), a dot per entry in the entry's colour, and how many more there are when they do not
// all fit.
Item {
    id: cell

    required property var model

    objectName: "monthCell"
    x: model.x
    y: model.y
    width: model.width
    height: model.height

    Rectangle {
        width: parent.width
        height: 1
        color: Material.dividerColor
    }

    Text {
        id: date

        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        text: cell.model.text
        color: cell.model.isToday ? Theme.onPrimary
                                  : cell.model.inPeriod ? Material.primaryTextColor
                                                        : Material.hintTextColor
        font.pixelSize: 12
        font.weight: Font.Medium

        Rectangle {
            objectName: "todayMark"
            z: -1
            anchors.centerIn: parent
            width: 22
            height: 22
            radius: 11
            visible: cell.model.isToday
            color: Theme.accent
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: date.bottom
        anchors.topMargin: 6
        spacing: 2

        Repeater {
            model: cell.model.dots

            Rectangle {
                required property color modelData

                objectName: "indicatorDot"
                width: 6
                height: 6
                radius: 3
                color: modelData
            }
        }

        Text {
            objectName: "moreEntries"
            anchors.verticalCenter: parent.verticalCenter
            visible: cell.model.moreCount > 0
            text: "+" + cell.model.moreCount
            color: Material.primaryTextColor
            font.pixelSize: 8
        }
    }

    Rectangle {
        objectName: "selectedCell"
        anchors.fill: parent
        anchors.margins: 1
        visible: cell.model.isSelected
        color: "transparent"
        radius: 4
        border.width: 2
        border.color: Theme.accent
    }
}
