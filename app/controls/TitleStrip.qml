import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// A full-width title strip of a form, white text on the strip colour.
Rectangle {
    property alias text: label.text
    default property alias content: row.data

    Layout.fillWidth: true
    implicitHeight: Math.max(36, row.implicitHeight + 8)
    color: Theme.strip

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8

        Label {
            id: label

            objectName: "stripText"
            Layout.fillWidth: true
            color: Theme.onPrimary
            font.bold: true
        }
    }
}
