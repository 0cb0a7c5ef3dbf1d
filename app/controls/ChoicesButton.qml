pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

// The drop-down button at the end of a choice field: an arrow that opens the menu of the
// field's choices under it. A choice is reported with its position, which tells apart two
// entries of one text.
ToolButton {
    id: button

    property var choices: []
    property string menuToolTip
    property color iconColour

    signal chosen(int index, string choice)

    // Material Icons "arrow_drop_down".
    text: MaterialIcons.arrowDropDown
    font.family: Glyphs.family
    font.pixelSize: 24
    Material.foreground: iconColour
    ToolTip.text: menuToolTip
    ToolTip.visible: hovered && menuToolTip.length > 0
    onClicked: menu.open()

    Menu {
        id: menu

        Repeater {
            model: button.choices
            MenuItem {
                required property int index
                required property string modelData
                objectName: button.objectName + "Entry" + index
                text: modelData
                onTriggered: button.chosen(index, modelData)
            }
        }
    }
}
