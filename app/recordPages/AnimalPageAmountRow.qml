import QtQuick
import QtQuick.Layouts
import Kavirel

// An amount the user edits ("Tarif extra", "Minutes extra") beside the total it gives, which
// the user only reads.
RowLayout {
    id: row

    property string label: ""
    property string icon: ""
    property string text: ""
    property string errorText: ""
    property string totalLabel: ""
    property string total: ""

    signal edited(string text)
    signal focusMoved(bool focused)

    Layout.fillWidth: true
    Layout.leftMargin: 12
    Layout.rightMargin: 12
    spacing: 12

    EditorTextField {
        objectName: row.objectName + "Amount"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        label: row.label
        leadingIcon: row.icon
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        text: row.text
        errorText: row.errorText
        onTextEdited: text => row.edited(text)
        onInputFocusChanged: focused => row.focusMoved(focused)
    }
    EditorTextField {
        objectName: row.objectName + "Total"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        label: row.totalLabel
        readOnly: true
        font.italic: true
        text: row.total
    }
}
