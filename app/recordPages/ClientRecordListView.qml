import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

// One list of the client record: a centred ring until its first load succeeds (or again after
// one failed), then its tiles; while a reload is under way the old tiles stay under a clear
// cover that takes every tap and shows a ring.
Item {
    id: frame

    required property ClientRecordListModel listModel
    property alias delegate: list.delegate

    BusyIndicator {
        objectName: "listRing"
        anchors.centerIn: parent
        visible: !frame.listModel.hasData
        running: visible
    }

    ListView {
        id: list
        objectName: "recordList"
        anchors.fill: parent
        clip: true
        visible: frame.listModel.hasData
        model: frame.listModel
    }

    MouseArea {
        objectName: "reloadCover"
        anchors.fill: parent
        visible: frame.listModel.hasData && frame.listModel.pending
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel => wheel.accepted = true

        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
            Material.accent: Theme.primary
        }
    }
}
