import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The animal record: name and breed, extra price and minutes with their totals, the note, and
// the reminder of the next appointment.
EditingPage {
    id: page

    readonly property AnimalPageState animal: pageState

    objectName: "animalPage"
    title: animal.pageTitle
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    Flickable {
        id: form

        anchors.fill: parent
        contentHeight: rows.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: rows

            y: 8
            width: form.width
            spacing: 8

            RowLayout {
                Layout.leftMargin: 12
                Label { text: "Inactif" }
                CheckBox {
                    objectName: "inactifBox"
                    checked: animal.isInactif
                    onToggled: animal.setBox(AnimalPageState.Inactif, checked)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                spacing: 12

                EditorTextField {
                    objectName: "nomAnimal"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    label: "Nom animal"
                    leadingIcon: Glyphs.text(0xE800)
                    text: animal.controllerNomAnimal
                    errorText: animal.errorNomAnimal
                    onTextEdited: text => animal.typeText(AnimalPageState.NomAnimal, text)
                }
                AutocompleteTextField {
                    objectName: "race"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    field: animal.controllerRace
                    label: "Race"
                    errorText: animal.errorRace
                    suggestionsHeight: 100
                    suggestionColor: Theme.suggestion
                    suggestionTextColor: Theme.onSuggestion
                    twoLines: false
                }
            }

            AnimalPageAmountRow {
                objectName: "tarifRow"
                label: "Tarif extra"
                // Material Icons "attach_money".
                icon: MaterialIcons.attachMoney
                text: animal.controllerTarifExtra
                errorText: animal.errorTarifExtra
                totalLabel: "Total prix"
                total: animal.controllerTotalPrix
                onEdited: text => animal.typeText(AnimalPageState.TarifExtra, text)
                onFocusMoved: focused => animal.focusChanged(AnimalPageState.TarifExtra, focused)
            }

            AnimalPageAmountRow {
                objectName: "minutesRow"
                label: "Minutes extra"
                // Material Icons "timer".
                icon: MaterialIcons.timer
                text: animal.controllerMinutesExtra
                errorText: animal.errorMinutesExtra
                totalLabel: "Total duree"
                total: animal.controllerTotalDuree
                onEdited: text => animal.typeText(AnimalPageState.MinutesExtra, text)
                onFocusMoved: focused => animal.focusChanged(AnimalPageState.MinutesExtra, focused)
            }

            EditorTextField {
                objectName: "noteAnimal"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                label: "Note animal"
                multiline: true
                text: animal.controllerNoteAnimal
                onTextEdited: text => animal.typeText(AnimalPageState.NoteAnimal, text)
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: band.implicitHeight
                color: Theme.strip

                RowLayout {
                    id: band

                    width: parent.width

                    Label {
                        Layout.fillWidth: true
                        text: "  RAPPEL PROCHAIN RDV"
                        color: Theme.onPrimary
                        font.weight: Font.Medium
                    }
                    Label {
                        text: "Rappel autorisé"
                        color: Theme.onPrimary
                    }
                    CheckBox {
                        objectName: "rappelAutoriseBox"
                        checked: animal.rappelAutorise
                        onToggled: animal.setBox(AnimalPageState.RappelAutorise, checked)
                    }
                }
            }

            RowLayout {
                Layout.leftMargin: 12
                CheckBox {
                    objectName: "rappelAEnvoyerBox"
                    checked: animal.rappelAEnvoyer
                    onToggled: animal.setBox(AnimalPageState.RappelAEnvoyer, checked)
                }
                Label { text: "Rappel à envoyer" }
            }

            EditorTextField {
                objectName: "dateRappel"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                label: "Date de rappel"
                readOnly: true
                // Material Icons "calendar_today".
                leadingIcon: MaterialIcons.calendar
                leadingColor: animal.dateRappelEnabled ? Theme.primary : Theme.grey
                textColor: animal.dateRappelEnabled ? Theme.fieldText : Theme.grey
                text: animal.controllerDateRappel
                onTapped: animal.pickDateRappel()
            }
        }
    }
}
