import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The breed record: its name, size, extra price and time, and its grooming services.
EditingPage {
    id: page

    readonly property RacePageState race: page.pageState as RacePageState

    objectName: "racePage"
    title: page.race.pageTitle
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
                    checked: page.race.isInactif
                    onToggled: page.race.setInactif(checked)
                }
            }

            RecordFormField {
                objectName: "nomRace"
                Layout.fillWidth: true
                label: "Race"
                glyph: 0xE800
                text: page.race.controllerNomRace
                errorText: page.race.errorNomRace
                onEdited: text => page.race.typeText(RacePageState.NomRace, text)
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
                    menuEntries: page.race.listTaille
                    text: page.race.controllerTaille
                    errorText: page.race.errorTaille
                    onEntryChosen: entry => page.race.onSelectTaille(entry)
                }
                RecordFormField {
                    objectName: "prix"
                    Layout.fillWidth: true
                    Layout.preferredWidth: (parent.width - 24) * 4 / 15
                    label: "Prix"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: page.race.controllerPrix
                    errorText: page.race.errorPrix
                    onEdited: text => page.race.typeText(RacePageState.Prix, text)
                    onFocusMoved: hasFocus => page.race.focusChanged(RacePageState.Prix, hasFocus)
                }
                RecordFormField {
                    objectName: "minutes"
                    Layout.fillWidth: true
                    Layout.preferredWidth: (parent.width - 24) * 5 / 15
                    label: "Minutes"
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: page.race.controllerMinutes
                    errorText: page.race.errorMinutes
                    onEdited: text => page.race.typeText(RacePageState.Minutes, text)
                    onFocusMoved: hasFocus => page.race.focusChanged(RacePageState.Minutes, hasFocus)
                }
            }

            RecordFormField {
                objectName: "soins"
                Layout.fillWidth: true
                label: "Soins"
                glyph: 0xE801
                readOnly: true
                hasDropDown: true
                text: page.race.controllerCodesSoins
                onDropDownClicked: page.race.showMultiSelectSoins()
            }
        }
    }
}
