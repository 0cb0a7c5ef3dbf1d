pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavirel

// A drop-down button opening a menu of texts, each entry 48 high; reports the chosen one.
ToolButton {
    id: root

    property string tip: ""
    property var entries: []

    signal chosen(int index, string entry)

    // Material Icons "arrow_drop_down".
    text: MaterialIcons.arrowDropDown
    font.family: Glyphs.family
    font.pixelSize: 24
    ToolTip.text: tip
    ToolTip.visible: hovered || pressed
    onClicked: menu.open()

    Menu {
        id: menu

        Repeater {
            model: root.entries
            MenuItem {
                required property int index
                required property string modelData
                objectName: "entry" + index
                height: 48
                text: modelData
                onTriggered: root.chosen(index, modelData)
            }
        }
    }
}
