import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// The client's three further notes.
Flickable {
    id: root

    required property CaseHorairePageState editor

    contentHeight: column.implicitHeight
    clip: true
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column

        width: root.width
        spacing: 8

        TitleStrip {
            text: "NOTES CLIENT"
        }

        EditorTextField {
            objectName: "note2"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            label: "note client 2"
            placeholderText: ""
            multiline: true
            text: root.editor.controllerNote2
            onTextEdited: text => { root.editor.controllerNote2 = text; root.editor.markModified() }
        }
        EditorTextField {
            objectName: "note3"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            label: "note client 3"
            placeholderText: ""
            multiline: true
            text: root.editor.controllerNote3
            onTextEdited: text => { root.editor.controllerNote3 = text; root.editor.markModified() }
        }
        EditorTextField {
            objectName: "note4"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            label: "note client 4"
            placeholderText: ""
            multiline: true
            text: root.editor.controllerNote4
            onTextEdited: text => { root.editor.controllerNote4 = text; root.editor.markModified() }
        }

        TitleStrip {
            text: "  "
        }
    }
}
