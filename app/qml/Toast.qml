import QtQuick
import QtQuick.Controls
import Kavirel

// A short message near the bottom of the screen, above everything else the window shows (the
// drawer and the dialogs are popups too, drawn over every item: the toast is one, on top of
// them), always whole inside the window: a long one wraps and, past what the window can hold,
// ends with an ellipsis. It takes neither the focus nor the taps around it.
Popup {
    id: toast

    property string text: ""
    readonly property real distanceFromBottom: Math.min(64, parent ? parent.height / 10 : 0)

    parent: Overlay.overlay
    z: 1000
    visible: text.length > 0
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 0
    enter: null
    exit: null
    width: parent ? Math.min(implicitWidth, parent.width - 32) : 0
    height: parent ? Math.min(implicitHeight, parent.height - 2 * distanceFromBottom) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - distanceFromBottom - height : 0

    background: Rectangle {
        color: Theme.toastBackground
        radius: 18
    }

    contentItem: Label {
        objectName: "toast"
        text: toast.text
        color: "white"
        padding: 12
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }
}
