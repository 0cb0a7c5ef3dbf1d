import QtQuick
import QtQuick.Controls
import Kavirel

// A short message near the bottom of the screen, always whole inside the window: a long one
// wraps and, past what the window can hold, ends with an ellipsis. The drawer and the dialogs
// are popups, drawn over every item of the window: while it shows, the toast lies in their
// overlay, above them; hidden, it waits in `home`. It takes no tap: what lies beneath still gets
// them.
Label {
    id: toast

    required property Item home
    readonly property real distanceFromBottom: parent ? Math.min(64, parent.height / 10) : 0

    objectName: "toast"
    parent: text.length > 0 && Overlay.overlay ? Overlay.overlay as Item : home
    z: 1000
    visible: text.length > 0
    color: "white"
    padding: 12
    wrapMode: Text.Wrap
    elide: Text.ElideRight
    width: parent ? Math.min(implicitWidth, parent.width - 32) : 0
    height: parent ? Math.min(implicitHeight, parent.height - 2 * distanceFromBottom) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - distanceFromBottom - height : 0
    horizontalAlignment: Text.AlignHCenter
    background: Rectangle {
        color: Theme.toastBackground
        radius: 18
    }
}
