import QtQuick
import QtQuick.Controls
import Kavirel

// A short message near the bottom of the screen, always whole inside the window: a long one
// wraps and, past what the window can hold, ends with an ellipsis.
Label {
    objectName: "toast"
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: Math.min(64, parent.height / 10)
    z: 1000
    visible: text.length > 0
    color: "white"
    padding: 12
    wrapMode: Text.Wrap
    elide: Text.ElideRight
    width: Math.min(implicitWidth, parent.width - 32)
    height: Math.min(implicitHeight, parent.height - 2 * anchors.bottomMargin)
    horizontalAlignment: Text.AlignHCenter
    background: Rectangle {
        color: Theme.toastBackground
        radius: 18
    }
}
