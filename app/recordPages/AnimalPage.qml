import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The animal record: name and breed, extra price and minutes with their totals, the note, and
// the reminder of the next appointment.
EditingPage {
    id: page

    readonly property AnimalPageState animal: page.pageState as AnimalPageState

    objectName: "animalPage"
    title: page.animal.pageTitle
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
                    checked: page.animal.isInactif
                    onToggled: page.animal.setBox(AnimalPageState.Inactif, checked)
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
                    text: page.animal.controllerNomAnimal
                    errorText: page.animal.errorNomAnimal
                    onTextEdited: text => page.animal.typeText(AnimalPageState.NomAnimal, text)
                }
                AutocompleteTextField {
                    objectName: "race"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    field: page.animal.controllerRace
                    label: "Race"
                    errorText: page.animal.errorRace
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
                text: page.animal.controllerTarifExtra
                errorText: page.animal.errorTarifExtra
                totalLabel: "Total prix"
                total: page.animal.controllerTotalPrix
                onEdited: text => page.animal.typeText(AnimalPageState.TarifExtra, text)
                onFocusMoved: focused => page.animal.focusChanged(AnimalPageState.TarifExtra, focused)
            }

            AnimalPageAmountRow {
                objectName: "minutesRow"
                label: "Minutes extra"
                // Material Icons "timer".
                icon: MaterialIcons.timer
                text: page.animal.controllerMinutesExtra
                errorText: page.animal.errorMinutesExtra
                totalLabel: "Total duree"
                total: page.animal.controllerTotalDuree
                onEdited: text => page.animal.typeText(AnimalPageState.MinutesExtra, text)
                onFocusMoved: focused => page.animal.focusChanged(AnimalPageState.MinutesExtra, focused)
            }

            EditorTextField {
                objectName: "noteAnimal"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                label: "Note animal"
                multiline: true
                text: page.animal.controllerNoteAnimal
                onTextEdited: text => page.animal.typeText(AnimalPageState.NoteAnimal, text)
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
                        checked: page.animal.rappelAutorise
                        onToggled: page.animal.setBox(AnimalPageState.RappelAutorise, checked)
                    }
                }
            }

            RowLayout {
                Layout.leftMargin: 12
                CheckBox {
                    objectName: "rappelAEnvoyerBox"
                    checked: page.animal.rappelAEnvoyer
                    onToggled: page.animal.setBox(AnimalPageState.RappelAEnvoyer, checked)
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
                leadingColor: page.animal.dateRappelEnabled ? Theme.primary : Theme.grey
                textColor: page.animal.dateRappelEnabled ? Theme.fieldText : Theme.grey
                text: page.animal.controllerDateRappel
                onTapped: page.animal.pickDateRappel()
            }
        }
    }
}
