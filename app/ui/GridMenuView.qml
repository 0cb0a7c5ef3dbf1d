pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

// Presents the anchored menu that a screen opened, a corner on its anchor and whole inside the
// window (the overlay covers the window, so the anchor's window coordinates are the overlay's): a
// grid of entries, each an icon above its label in white, in its columns on its background;
// or a list of rows, each an icon in its own colour beside its label, greyed entries faded.
Popup {
    id: popup

    property GridMenuRequest menu: null

    objectName: "gridMenu"
    parent: Overlay.overlay
    visible: menu !== null
    // A tap beside the menu only closes it; what lies beneath takes none of it. Being modal, it
    // keeps the window's shortcuts from the screen beneath, so it takes the keys itself: Escape
    // closes it.
    modal: true
    dim: false
    focus: true
    padding: 6
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    readonly property point place: menu ? menu.placement(Qt.size(width, height),
                                                         Qt.size(parent.width, parent.height))
                                        : Qt.point(0, 0)
    x: place.x
    y: place.y
    onClosed: if (menu) menu.dismiss()

    background: Rectangle {
        color: popup.menu ? popup.menu.background : "transparent"
        radius: 6
    }

    // Made at once rather than deferred (its entries have ids): a menu that opens as it is made
    // is placed from the size of its entries.
    contentItem: Grid { // qmllint disable deferred-property-id
        columns: popup.menu ? popup.menu.columns : 1
        spacing: 2

        Repeater {
            model: popup.menu ? popup.menu.labels : []

            AbstractButton {
                id: entry

                required property int index
                required property string modelData
                readonly property bool listed: popup.menu ? popup.menu.listLayout : false
                readonly property color textColour: listed ? Theme.onSurface : Theme.onPrimary
                readonly property var ownIconColour: popup.menu ? popup.menu.iconColours[index]
                                                                : undefined

                objectName: "gridMenuEntry"
                width: listed ? 170 : 76
                height: listed ? 48 : 58
                text: modelData
                enabled: popup.menu ? popup.menu.enabledEntries[index] : false
                opacity: enabled ? 1 : 0.38
                onClicked: popup.menu.choose(index)

                background: Rectangle {
                    color: entry.pressed ? (entry.listed ? Theme.pressedOnSurface
                                                         : Theme.pressedOnColour)
                                         : "transparent"
                    radius: 4
                }
                // Icon above its label in a grid, beside it in a list.
                contentItem: Grid {
                    columns: entry.listed ? 2 : 1
                    spacing: entry.listed ? 10 : 2
                    topPadding: entry.listed ? 0 : 4
                    leftPadding: entry.listed ? 12 : 0
                    horizontalItemAlignment: Grid.AlignHCenter
                    verticalItemAlignment: Grid.AlignVCenter

                    Label {
                        text: popup.menu ? popup.menu.icons[entry.index] : ""
                        font.family: Glyphs.family
                        font.pixelSize: entry.listed ? 24 : 22
                        color: entry.ownIconColour ? entry.ownIconColour : entry.textColour
                    }
                    Label {
                        text: entry.modelData
                        font.pixelSize: entry.listed ? 14 : 9
                        color: entry.textColour
                    }
                }
            }
        }
    }
}
