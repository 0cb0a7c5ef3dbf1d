pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQml.Models
import Kavirel

// A labelled text field of a record form: its label above and as its hint, an optional glyph
// in front, an optional button at its end (a menu of entries, or an action), and the form
// check's message under it. It shows the state's text and reports what the user does.
ColumnLayout {
    id: field

    property string label: ""
    property string text: ""
    property string errorText: ""
    // A MyGlyphApp code point shown in front; 0: none.
    property int glyph: 0
    property bool readOnly: false
    property int inputMethodHints: Qt.ImhNone
    // The entries of the menu at the field's end; the menu button shows when hasMenu is set.
    property var menuEntries: []
    property bool hasMenu: false
    property string menuToolTip: ""
    // A drop-down button at the field's end that runs `dropDownClicked`.
    property bool hasDropDown: false
    readonly property alias input: input

    signal edited(string text)
    signal focusMoved(bool hasFocus)
    signal entryChosen(string entry)
    signal dropDownClicked()

    spacing: 0

    Label {
        text: field.label
        font.pixelSize: 12
        color: field.errorText.length > 0 ? Material.color(Material.Red) : Theme.primary
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 4

        Label {
            visible: field.glyph !== 0
            text: Glyphs.text(field.glyph)
            font.family: Glyphs.family
            font.pixelSize: 24
            color: Theme.primary
        }

        TextField {
            id: input

            objectName: field.objectName + "Input"
            Layout.fillWidth: true
            text: field.text
            placeholderText: field.label
            readOnly: field.readOnly
            inputMethodHints: field.inputMethodHints
            validator: OneLineValidator {}
            onTextEdited: field.edited(text)
            // A text longer than the field shows its beginning while the user is elsewhere.
            onTextChanged: if (!activeFocus) cursorPosition = 0
            onActiveFocusChanged: field.focusMoved(activeFocus)
        }

        ToolButton {
            objectName: field.objectName + "Menu"
            visible: field.hasMenu || field.hasDropDown
            // Material Icons "expand_more" and "arrow_drop_down".
            text: field.hasMenu ? MaterialIcons.expandMore : MaterialIcons.arrowDropDown
            font.family: Glyphs.family
            font.pixelSize: 24
            ToolTip.text: field.menuToolTip
            ToolTip.visible: field.menuToolTip.length > 0 && (hovered || pressed)
            onClicked: field.hasMenu ? menu.popup(this, 0, height) : field.dropDownClicked()

            Menu {
                id: menu

                objectName: field.objectName + "Entries"

                Instantiator {
                    model: field.menuEntries
                    onObjectAdded: (index, object) => menu.insertItem(index, object)
                    onObjectRemoved: (index, object) => menu.removeItem(object)

                    MenuItem {
                        required property string modelData
                        text: modelData
                        onTriggered: field.entryChosen(modelData)
                    }
                }
            }
        }
    }

    Label {
        objectName: field.objectName + "Error"
        // Its line is kept while the field is valid, so that a message never moves the form.
        text: field.errorText
        font.pixelSize: 12
        color: Material.color(Material.Red)
    }
}
