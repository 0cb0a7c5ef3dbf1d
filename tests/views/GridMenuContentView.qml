import QtQuick
import QtQuick.Controls
import Kavirel

// A grid menu as a dialog's content: entries in columns; a tap picks one.
Grid {
    property DialogContent content: null

    columns: content ? content.columns : 1
    spacing: 8

    Repeater {
        model: content ? content.labels : []

        Button {
            required property int index
            required property string modelData
            objectName: "gridEntry"
            text: modelData
            flat: true
            onClicked: content.pick(index)
        }
    }
}
