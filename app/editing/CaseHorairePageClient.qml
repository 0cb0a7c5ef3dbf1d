pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// The client block of the "Infos" tab: the title strip with the client search of a new
// appointment, the phones (searches for a new appointment), the names, the note and the folding
// address block.
ColumnLayout {
    id: root

    required property CaseHorairePageState editor
    readonly property var errors: editor.errors

    function focusPrenom() { prenom.forceInputFocus() }

    spacing: 4

    TitleStrip {
        objectName: "clientStrip"
        text: root.editor.controllerTitreClient

        AutocompleteTextField {
            objectName: "clientSearch"
            visible: root.editor.isNew
            Layout.preferredWidth: 200
            field: root.editor.controllerClient
            placeholderText: ""
            textColor: Theme.onPrimary
            // Material Icons "search".
            leadingIcon: MaterialIcons.search
            leadingColor: Theme.onPrimary
            suggestionsHeight: 100
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8

        Repeater {
            model: [
                { name: "telMaison", label: "fixe", icon: MaterialIcons.phone, field: root.editor.controllerTelMaison },
                { name: "telCell", label: "cellulaire", icon: MaterialIcons.smartphone, field: root.editor.controllerTelCell }
            ]
            AutocompleteTextField {
                required property var modelData
                objectName: modelData.name
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                field: modelData.field
                label: modelData.label
                inputMethodHints: Qt.ImhDigitsOnly
                leadingIcon: modelData.icon
                leadingColor: root.editor.clientIconColor
                errorText: root.errors[modelData.name] ?? ""
                suggestionsHeight: root.editor.phoneSuggestionsHeight
                suggestionColor: Theme.suggestion
                suggestionTextColor: Theme.onSuggestion
                trailing: ToolButton {
                    objectName: "clear"
                    visible: root.editor.isNew
                    // Material Icons "clear".
                    text: MaterialIcons.clear
                    font.family: Glyphs.family
                    onClicked: root.editor.clearClientFields(true)
                }
                // An existing appointment keeps its client: its phones are plain fields.
                searching: root.editor.isNew
                onEdited: if (!searching) root.editor.markModified()
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8

        EditorTextField {
            id: prenom

            objectName: "prenom"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "prénom"
            // Material Icons "person".
            leadingIcon: MaterialIcons.person
            leadingColor: root.editor.clientIconColor
            inputMethodHints: Qt.ImhNoPredictiveText
            errorText: root.errors.prenom ?? ""
            text: root.editor.controllerPrenom
            onTextEdited: text => { root.editor.controllerPrenom = text; root.editor.markModified() }
        }
        EditorTextField {
            objectName: "nom"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "nom"
            leadingIcon: MaterialIcons.person
            leadingColor: root.editor.clientIconColor
            errorText: root.errors.nom ?? ""
            text: root.editor.controllerNom
            onTextEdited: text => { root.editor.controllerNom = text; root.editor.markModified() }
        }
    }

    EditorTextField {
        objectName: "note"
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        label: "note client"
        multiline: true
        text: root.editor.controllerNote
        onTextEdited: text => { root.editor.controllerNote = text; root.editor.markModified() }
    }

    ToolButton {
        objectName: "foldButton"
        Layout.alignment: Qt.AlignHCenter
        text: root.editor.expandIcon
        font.family: Glyphs.family
        font.pixelSize: 24
        onClicked: root.editor.toggleAddress()
    }

    Item {
        objectName: "addressBlock"
        Layout.fillWidth: true
        Layout.preferredHeight: root.editor.animatedHeight
        clip: true

        Behavior on Layout.preferredHeight {
            NumberAnimation {
                duration: 90
                onRunningChanged: if (!running) root.editor.onAddressAnimationEnded()
            }
        }

        ColumnLayout {
            visible: root.editor.isAdresseVisible
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 8
            anchors.rightMargin: 8

            EditorTextField {
                objectName: "adresse"
                Layout.fillWidth: true
                label: "adresse"
                multiline: true
                // Material Icons "home".
                leadingIcon: MaterialIcons.home
                text: root.editor.controllerAdresse
                onTextEdited: text => { root.editor.controllerAdresse = text; root.editor.markModified() }
                trailing: ToolButton {
                    objectName: "addressSearchButton"
                    // Material Icons "place".
                    text: MaterialIcons.place
                    font.family: Glyphs.family
                    ToolTip.text: "Aujourd'hui"
                    ToolTip.visible: hovered || pressed
                    onClicked: root.editor.showAutocompleteAddress()
                }
            }
            EditorTextField {
                objectName: "courriel"
                Layout.fillWidth: true
                label: "courriel"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                // Material Icons "mail".
                leadingIcon: MaterialIcons.mail
                text: root.editor.controllerCourriel
                onTextEdited: text => { root.editor.controllerCourriel = text; root.editor.markModified() }
            }
        }
    }
}
