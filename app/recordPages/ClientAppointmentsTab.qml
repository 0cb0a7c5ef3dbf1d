pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

// The client's appointments: the service's code in a circle of the appointment's colour, the
// service above the animal, the day and hour above the note, then the price and the status
// menu's button. A tap elsewhere opens the appointment in its editor.
ClientRecordListView {
    id: tab

    required property ClientRecordLists lists

    objectName: "clientAppointmentsTab"
    listModel: lists.appointments
    delegate: SearchEntry {
        id: tile

        required property string avatarLetter
        required property color avatarColour
        required property string price

        width: ListView.view.width
        avatarText: avatarLetter
        avatarColor: avatarColour
        avatarIsGlyph: false
        titlePixelSize: 14
        onTapped: tab.lists.openAppointment(index)

        Text {
            objectName: "appointmentPrice"
            anchors.verticalCenter: parent.verticalCenter
            text: tile.price
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: tile.Material.primaryTextColor
        }
        ToolButton {
            id: menuButton
            objectName: "statusMenuButton"
            anchors.verticalCenter: parent.verticalCenter
            text: MaterialIcons.moreVert
            font.family: Glyphs.family
            font.pixelSize: 24
            ToolTip.text: "Afficher menu"
            ToolTip.visible: hovered
            onClicked: {
                const anchor = menuButton.mapToItem(null, menuButton.width / 2, menuButton.height)
                tab.lists.openStatusMenu(tile.index, Qt.point(anchor.x, anchor.y))
            }
        }
    }
}
