import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// One field of an editing form: its label above, an icon before the text, the text (one line or
// several), something at its end (buttons), and the check's message under it. The label is the
// hint too unless another is given.
ColumnLayout {
    id: root

    property string label: ""
    property alias placeholderText: textInput.placeholderText
    property alias text: textInput.text
    property alias inputMethodHints: textInput.inputMethodHints
    property alias readOnly: textInput.readOnly
    property alias textColor: textInput.color
    property alias font: textInput.font
    property string leadingIcon: ""
    property color leadingColor: Theme.primary
    property string errorText: ""
    property bool multiline: false
    property alias trailing: trailingRow.data
    // A button before the text, in place of the icon.
    property alias leading: leadingRow.data

    signal textEdited(string text)
    signal inputFocusChanged(bool focused)
    signal accepted()
    signal tapped()

    function forceInputFocus() { textInput.forceActiveFocus() }
    function releaseInputFocus() { textInput.focus = false }

    spacing: 0

    Label {
        visible: root.label.length > 0
        text: root.label
        font.pixelSize: 12
        color: textInput.activeFocus ? Theme.primary : Theme.computedText
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 4

        Row {
            id: leadingRow
        }

        Label {
            visible: root.leadingIcon.length > 0
            text: root.leadingIcon
            font.family: Glyphs.family
            font.pixelSize: 22
            color: root.leadingColor
        }

        FormTextArea {
            id: textInput

            objectName: "input"
            Layout.fillWidth: true
            placeholderText: root.label
            singleLine: !root.multiline
            wrapMode: root.multiline ? TextEdit.Wrap : TextEdit.NoWrap
            // A tap on a read-only field opens what fills it; the focus it would take there
            // would keep Escape from the sheet or dialog that opens.
            activeFocusOnPress: !readOnly
            onEdited: text => root.textEdited(text)
            onSubmitted: root.accepted()
            onActiveFocusChanged: root.inputFocusChanged(activeFocus)
            TapHandler {
                enabled: textInput.readOnly
                onTapped: root.tapped()
            }
        }

        Row {
            id: trailingRow
        }
    }

    // Wrapped inside the field's own width: beside another field, a long message never runs
    // under its neighbour.
    Label {
        objectName: "error"
        Layout.fillWidth: true
        visible: root.errorText.length > 0
        text: root.errorText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Theme.error
    }
}
