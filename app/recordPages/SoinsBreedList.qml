pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The breeds of the service's species: a tap ticks or unticks one. A progress ring stands in
// for the list until the species' breeds have arrived, and over it while a newer list is asked;
// when they could not be loaded, a message and a button that asks for them again.
Item {
    id: list

    required property SoinsPageState soins

    BusyIndicator {
        objectName: "breedListProgress"
        anchors.centerIn: parent
        visible: !list.soins.breedListReady && !list.soins.breedListFailed
        running: visible
        Material.accent: Theme.primary
    }

    LoadFailedNotice {
        objectName: "breedListFailure"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: list.soins.breedListFailed
        text: "Liste des races non chargée"
        onRetry: list.soins.redraw()
    }

    ListView {
        id: breeds

        objectName: "breedList"
        anchors.fill: parent
        visible: list.soins.breedListReady
        clip: true
        model: list.soins.breedTiles

        delegate: ItemDelegate {
            id: tile

            required property var modelData
            required property int index

            objectName: "breedTile"
            width: ListView.view.width
            highlighted: modelData.ticked
            onClicked: list.soins.toggleBreed(index)

            contentItem: RowLayout {
                spacing: 16

                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: tile.modelData.ticked ? Theme.accent : Theme.primary

                    Label {
                        anchors.centerIn: parent
                        // Material Icons "check" on a ticked breed, else the size's letter.
                        text: tile.modelData.ticked ? MaterialIcons.check : tile.modelData.badge
                        font.family: tile.modelData.ticked ? Glyphs.family : Application.font.family
                        font.pixelSize: tile.modelData.ticked ? 24 : 18
                        color: Theme.onPrimary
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
                        font.pixelSize: 13
                        opacity: 0.7
                    }
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            visible: list.soins.breedListPending

            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
                Material.accent: Theme.primary
            }
        }
    }
}
