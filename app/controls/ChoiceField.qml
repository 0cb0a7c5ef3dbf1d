pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// A read-only field under its label: an icon before it, and at its end a drop-down button
// listing `choices` (when there are any). While not `usable` its text and icons turn light grey,
// the button gives way to a plain arrow and a tap does nothing.
ItemDelegate {
    id: field

    property string label
    property string value
    // A Material Icons code point, or "" for none.
    property string leadingIcon
    property var choices: []
    property string menuToolTip
    property bool usable: true

    signal chosen(int index, string choice)
    signal tapped()

    readonly property color textColour: usable ? Theme.fieldText : Theme.fieldDisabled
    readonly property color iconColour: usable ? Theme.primary : Theme.fieldDisabled

    Layout.fillWidth: true
    leftPadding: 16
    rightPadding: 4
    onClicked: if (usable) field.tapped()

    contentItem: RowLayout {
        spacing: 12

        Label {
            visible: field.leadingIcon.length > 0
            text: field.leadingIcon
            font.family: Glyphs.family
            font.pixelSize: 24
            color: field.iconColour
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                text: field.label
                font.pixelSize: 12
                color: field.usable ? Theme.primary : Theme.fieldDisabled
            }
            Label {
                objectName: field.objectName + "Text"
                Layout.fillWidth: true
                text: field.value
                font.pixelSize: 16
                color: field.textColour
                elide: Text.ElideRight
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: field.usable ? Theme.grey : Theme.fieldDisabled
            }
        }

        ChoicesButton {
            objectName: field.objectName + "Menu"
            visible: field.choices.length > 0 && field.usable
            choices: field.choices
            menuToolTip: field.menuToolTip
            iconColour: field.iconColour
            onChosen: (index, choice) => field.chosen(index, choice)
        }

        Label {
            visible: field.choices.length > 0 && !field.usable
            text: MaterialIcons.arrowDropDown
            font.family: Glyphs.family
            font.pixelSize: 24
            leftPadding: 12
            rightPadding: 12
            color: field.iconColour
        }
    }
}
