import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The "Infos" tab: the client block, then the animal and the appointment.
Flickable {
    id: root

    required property CaseHorairePageState editor
    readonly property var errors: editor.errors

    contentHeight: column.implicitHeight
    clip: true
    ScrollBar.vertical: ScrollBar {}

    Connections {
        target: root.editor
        function onFocusRequested(field) {
            if (field === "prenom")
                client.focusPrenom()
            else if (field === "nomAnimal")
                nomAnimal.forceInputFocus()
            else if (field === "race")
                race.forceInputFocus()
        }
    }

    ColumnLayout {
        id: column

        width: root.width
        spacing: 4

        CaseHorairePageClient {
            id: client

            Layout.fillWidth: true
            editor: root.editor
        }

        TitleStrip {
            text: " INFO ANIMAL"
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8

            EditorTextField {
                id: nomAnimal

                objectName: "nomAnimal"
                Layout.fillWidth: true
                Layout.preferredWidth: 4
                label: "Nom animal"
                readOnly: root.editor.nomAnimalReadOnly
                errorText: root.errors.nomAnimal ?? ""
                text: root.editor.controllerNomAnimal
                onTextEdited: text => { root.editor.controllerNomAnimal = text; root.editor.markModified() }
                trailing: MenuButton {
                    objectName: "animalMenu"
                    tip: "pour"
                    entries: root.editor.listNomAnimal
                    onClicked: root.editor.askAgainForFailedLists()
                    onChosen: (index, entry) => root.editor.selectAnimalAt(index)
                }
            }
            EditorTextField {
                objectName: "tarifExtra"
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                label: "prix sup"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                errorText: root.errors.tarifExtra ?? ""
                text: root.editor.controllerTarifExtra
                onTextEdited: text => { root.editor.controllerTarifExtra = text; root.editor.markModified() }
                onInputFocusChanged: focused => root.editor.onTarifExtraFocusChanged(focused)
            }
            EditorTextField {
                objectName: "tempsExtra"
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                label: "min. sup"
                inputMethodHints: Qt.ImhDigitsOnly
                errorText: root.errors.tempsExtra ?? ""
                text: root.editor.controllerTempsExtra
                onTextEdited: text => { root.editor.controllerTempsExtra = text; root.editor.markModified() }
                onInputFocusChanged: focused => root.editor.onTempsExtraFocusChanged(focused)
            }
        }

        AutocompleteTextField {
            id: race

            objectName: "race"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            field: root.editor.controllerRace
            label: "Race"
            leadingIcon: Glyphs.text(0xE800)
            leadingColor: Theme.primary
            errorText: root.errors.race ?? ""
            suggestionsHeight: 65
            suggestionColor: Theme.suggestion
            suggestionTextColor: Theme.onSuggestion
            twoLines: false
        }

        EditorTextField {
            objectName: "noteAnimal"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            label: "noteAnimal"
            placeholderText: "note animal"
            multiline: true
            text: root.editor.controllerNoteAnimal
            onTextEdited: text => { root.editor.controllerNoteAnimal = text; root.editor.markModified() }
        }

        TitleStrip {
            text: " INFO RDV"
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8

            EditorTextField {
                objectName: "soins"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Soins"
                readOnly: true
                errorText: root.errors.soins ?? ""
                text: root.editor.controllerSoins
                trailing: MenuButton {
                    objectName: "soinsMenu"
                    tip: "Liste des soins"
                    entries: root.editor.listCodeSoins
                    onClicked: root.editor.askAgainForFailedLists()
                    onChosen: (index, entry) => root.editor.selectSoinsAt(index)
                }
            }
            EditorTextField {
                objectName: "prix"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Prix"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                errorText: root.errors.prix ?? ""
                text: root.editor.controllerPrix
                onTextEdited: text => { root.editor.controllerPrix = text; root.editor.markModified() }
                onInputFocusChanged: focused => root.editor.onPrixFocusChanged(focused)
            }
            EditorTextField {
                objectName: "avTaxes"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Av Taxes"
                readOnly: true
                textColor: Theme.computedText
                font.italic: true
                text: root.editor.controllerAvTaxes
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8

            EditorTextField {
                objectName: "dateRDV"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                label: "Date du RDV"
                readOnly: true
                // Material Icons "event".
                leadingIcon: MaterialIcons.event
                text: root.editor.controllerDateRDV
                onTapped: root.editor.showDatePicker()
            }
            EditorTextField {
                objectName: "minutes"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Minutes"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                errorText: root.errors.minutes ?? ""
                text: root.editor.controllerMinutes
                onTextEdited: text => { root.editor.controllerMinutes = text; root.editor.markModified() }
                onInputFocusChanged: focused => root.editor.onDureeFocusChanged(focused)
                leading: ToolButton {
                    objectName: "endTimeButton"
                    // Material Icons "timer".
                    text: MaterialIcons.timer
                    font.family: Glyphs.family
                    Material.foreground: Theme.primary
                    onClicked: root.editor.showEndTime()
                }
            }
        }

        EditorTextField {
            objectName: "noteRDV"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            label: "Note RDV"
            multiline: true
            text: root.editor.controllerNoteRDV
            onTextEdited: text => { root.editor.controllerNoteRDV = text; root.editor.markModified() }
        }

        TitleStrip {
            text: "  "
        }
    }
}
