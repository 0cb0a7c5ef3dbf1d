pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// A text field that lists its state's suggestions under it while it has focus. The state
// (an AutocompleteField) finds them, reads the text as a record and handles commits and submits;
// this view only forwards the typing, the focus, the picks and the action key.
ColumnLayout {
    id: root

    required property AutocompleteField field
    property alias label: input.label
    property alias placeholderText: input.placeholderText
    property alias inputMethodHints: input.inputMethodHints
    property alias leadingIcon: input.leadingIcon
    property alias leadingColor: input.leadingColor
    property alias textColor: input.textColor
    property alias errorText: input.errorText
    property alias trailing: input.trailing
    property real suggestionsHeight: 100
    property color suggestionColor: Theme.primary
    property color suggestionTextColor: Theme.onPrimary
    // Each suggestion's second line, when the records have one.
    property bool twoLines: true
    // False: a plain field, whose focus commits nothing and lists nothing.
    property bool searching: true

    signal edited()

    spacing: 0

    function forceInputFocus() { input.forceInputFocus() }

    EditorTextField {
        id: input

        Layout.fillWidth: true
        text: root.field.text
        onTextEdited: text => {
            root.field.edit(text)
            root.edited()
        }
        onInputFocusChanged: focused => {
            if (root.searching)
                root.field.setFocused(focused)
        }
        onAccepted: if (root.searching) root.field.submit()
    }

    ListView {
        objectName: "suggestions"
        Layout.fillWidth: true
        Layout.preferredHeight: root.field.focused && count > 0 ? root.suggestionsHeight : 0
        visible: Layout.preferredHeight > 0
        clip: true
        model: root.field.suggestions
        delegate: Rectangle {
            id: suggestion

            required property int index
            required property string title
            required property string detail

            objectName: "suggestion" + index
            width: ListView.view.width
            height: lines.implicitHeight + 12
            color: root.suggestionColor
            border.color: Qt.darker(root.suggestionColor, 1.2)

            Column {
                id: lines

                anchors.verticalCenter: parent.verticalCenter
                x: 8
                Label {
                    text: suggestion.title
                    font.bold: true
                    color: root.suggestionTextColor
                }
                Label {
                    visible: root.twoLines
                    text: suggestion.detail
                    color: root.suggestionTextColor
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: root.field.pick(suggestion.index)
            }
        }
    }

    Connections {
        target: root.field
        function onUnfocusRequested() { input.releaseInputFocus() }
        function onFocusRequested() { input.forceInputFocus() }
    }
}
