import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// A legend as a dialog's content: one row per entry, a coloured circle before its label.
ColumnLayout {
    property DialogContent content: null

    spacing: 6

    Repeater {
        model: content ? content.labels.length : 0

        RowLayout {
            objectName: "legendRow"
            spacing: 10

            Rectangle {
                objectName: "legendCircle"
                width: 18
                height: 18
                radius: 9
                color: content ? content.colors[index] : "transparent"
            }
            Label {
                text: content ? content.labels[index] : ""
            }
        }
    }
}
