import QtQuick
import QtQuick.Controls
import Kavirel

// A short message near the bottom of the screen.
Label {
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 64
    z: 1000
    visible: text.length > 0
    color: "white"
    padding: 12
    wrapMode: Text.Wrap
    width: Math.min(implicitWidth, parent.width - 32)
    horizontalAlignment: Text.AlignHCenter
    background: Rectangle {
        color: Theme.toastBackground
        radius: 18
    }
}
