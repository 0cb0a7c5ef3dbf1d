import QtQuick
import QtQuick.Controls
import Kavirel

// Covers what lies beneath while a request is under way, and takes every tap.
Rectangle {
    id: overlay

    property bool active: false

    anchors.fill: parent
    visible: active
    z: 100
    color: Theme.scrim

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: overlay.active
    }
}
