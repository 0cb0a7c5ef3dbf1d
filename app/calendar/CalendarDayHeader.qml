import QtQuick
import Kavirel

// The name of a day above its column, with its date in the day and week views; today's date
// stands out in the accent colour.
Item {
    id: header

    required property var model

    objectName: "dayHeader"
    x: model.x
    y: model.y
    width: model.width
    height: model.height

    Column {
        anchors.centerIn: parent
        spacing: 2

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: header.model.detail
            color: Theme.accent
            font.pixelSize: 10
            font.weight: Font.Medium
        }

        Text {
            objectName: "dayHeaderDate"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text !== ""
            text: header.model.text
            color: header.model.isToday ? Theme.onPrimary : Theme.accent
            font.pixelSize: 16
            font.weight: Font.Medium
            font.letterSpacing: 2

            Rectangle {
                objectName: "todayMark"
                z: -1
                anchors.centerIn: parent
                // The letter spacing also follows the last figure.
                anchors.horizontalCenterOffset: 1
                width: 28
                height: 28
                radius: 14
                visible: header.model.isToday
                color: Theme.accent
            }
        }
    }
}
