pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The "RDV" tab: the client's appointments, or a button that asks for them again.
Item {
    id: root

    required property CaseHorairePageState editor

    RoundButton {
        objectName: "historyRetry"
        anchors.centerIn: parent
        visible: !root.editor.history.shown
        // Material Icons "note".
        text: MaterialIcons.note
        font.family: Glyphs.family
        font.pixelSize: 28
        onClicked: root.editor.redraw()
    }

    ListView {
        objectName: "historyList"
        anchors.fill: parent
        visible: root.editor.history.shown
        clip: true
        model: root.editor.history.tiles
        delegate: ItemDelegate {
            id: tile

            required property int index
            required property var modelData

            width: ListView.view.width
            onClicked: root.editor.history.showHistoryEntry(index)

            contentItem: RowLayout {
                spacing: 12

                Rectangle {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 20
                    color: tile.modelData.colour

                    Label {
                        anchors.centerIn: parent
                        text: tile.modelData.badge
                        color: Theme.onPrimary
                        font.pixelSize: 18
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        Layout.fillWidth: true
                        text: tile.modelData.title
                        font.pixelSize: 16
                        elide: Label.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: tile.modelData.subtitle
                        color: Theme.computedText
                        wrapMode: Label.Wrap
                    }
                }

                Label {
                    text: tile.modelData.price
                }
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: root.editor.history.shown && root.editor.history.pending
        running: visible
        Material.accent: Theme.primary
    }
}
