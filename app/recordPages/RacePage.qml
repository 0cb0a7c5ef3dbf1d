import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The breed record: its name, size, extra price and time, and its grooming services.
EditingPage {
    id: page

    readonly property RacePageState race: pageState

    objectName: "racePage"
    title: race.pageTitle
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

            x: 12
            y: 8
            width: form.width - 24
            spacing: 8

            RowLayout {
                Label { text: "Inactif" }
                CheckBox {
                    objectName: "inactifBox"
                    checked: race.isInactif
                    onToggled: race.setInactif(checked)
                }
            }

            RecordFormField {
                objectName: "nomRace"
                Layout.fillWidth: true
                label: "Race"
                glyph: 0xE800
                text: race.controllerNomRace
                errorText: race.errorNomRace
                onEdited: text => race.typeText(RacePageState.NomRace, text)
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                RecordFormField {
                    objectName: "taille"
                    Layout.fillWidth: true
                    Layout.preferredWidth: (parent.width - 24) * 6 / 15
                    label: "Espèce"
                    readOnly: true
                    hasMenu: true
                    menuToolTip: "Espèce"
                    menuEntries: race.listTaille
                    text: race.controllerTaille
                    errorText: race.errorTaille
                    onEntryChosen: entry => race.onSelectTaille(entry)
                }
                RecordFormField {
                    objectName: "prix"
                    Layout.fillWidth: true
                    Layout.preferredWidth: (parent.width - 24) * 4 / 15
                    label: "Prix"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: race.controllerPrix
                    errorText: race.errorPrix
                    onEdited: text => race.typeText(RacePageState.Prix, text)
                    onFocusMoved: hasFocus => race.focusChanged(RacePageState.Prix, hasFocus)
                }
                RecordFormField {
                    objectName: "minutes"
                    Layout.fillWidth: true
                    Layout.preferredWidth: (parent.width - 24) * 5 / 15
                    label: "Minutes"
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: race.controllerMinutes
                    errorText: race.errorMinutes
                    onEdited: text => race.typeText(RacePageState.Minutes, text)
                    onFocusMoved: hasFocus => race.focusChanged(RacePageState.Minutes, hasFocus)
                }
            }

            RecordFormField {
                objectName: "soins"
                Layout.fillWidth: true
                label: "Soins"
                glyph: 0xE801
                readOnly: true
                hasDropDown: true
                text: race.controllerCodesSoins
                onDropDownClicked: race.showMultiSelectSoins()
            }
        }
    }
}
