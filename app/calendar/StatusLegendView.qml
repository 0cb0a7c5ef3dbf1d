pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// The statuses' legend inside its dialog: a filled circle in the status's colour taking one share
// of the row, the status's name taking six.
ColumnLayout {
    id: legend

    property StatusLegend content: null

    spacing: 8

    Repeater {
        model: legend.content ? legend.content.labels.length : 0

        RowLayout {
            id: row

            required property int index

            objectName: "legendRow"
            Layout.fillWidth: true
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 20

                Rectangle {
                    objectName: "legendCircle"
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    radius: 10
                    color: legend.content.colors[row.index]
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.preferredWidth: 6
                text: legend.content.labels[row.index]
                font.pixelSize: 14
            }
        }
    }
}
