import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

// Presents the anchored grid menu that a screen opened: its entries, each an icon above its
// label in white, in its columns on its background, placed at its anchor and kept on screen.
Popup {
    id: popup

    property GridMenuRequest menu: null

    objectName: "gridMenu"
    parent: Overlay.overlay
    visible: menu !== null
    modal: false
    padding: 6
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    x: menu ? Math.max(0, Math.min(menu.anchor.x - width / 2, parent.width - width)) : 0
    y: menu ? Math.max(0, Math.min(menu.anchor.y, parent.height - height)) : 0
    onClosed: if (menu) menu.dismiss()

    background: Rectangle {
        color: popup.menu ? popup.menu.background : "transparent"
        radius: 6
    }

    contentItem: Grid {
        columns: popup.menu ? popup.menu.columns : 1
        spacing: 2

        Repeater {
            model: popup.menu ? popup.menu.labels : []

            AbstractButton {
                id: entry

                required property int index
                required property string modelData

                objectName: "gridMenuEntry"
                width: 76
                height: 58
                text: modelData
                onClicked: popup.menu.choose(index)

                background: Rectangle {
                    color: entry.pressed ? Theme.pressedOnColour : "transparent"
                    radius: 4
                }
                contentItem: Column {
                    spacing: 2
                    topPadding: 4

                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: popup.menu ? popup.menu.icons[entry.index] : ""
                        font.family: Glyphs.family
                        font.pixelSize: 22
                        color: Theme.onPrimary
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: entry.modelData
                        font.pixelSize: 9
                        color: Theme.onPrimary
                    }
                }
            }
        }
    }
}
