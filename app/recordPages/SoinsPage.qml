import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The grooming-service record: the form, then, while the service is not for every breed, the
// breeds of its species to tick.
EditingPage {
    id: page

    readonly property SoinsPageState soins: page.pageState as SoinsPageState

    objectName: "soinsPage"
    title: page.soins.pageTitle
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    Flickable {
        id: form

        width: parent.width
        height: page.soins.allRaces ? parent.height
                               : Math.min(rows.implicitHeight, parent.height * 0.6)
        contentHeight: rows.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: rows

            width: form.width
            spacing: 4

            RowLayout {
                Layout.leftMargin: 12
                Label { text: "Inactif" }
                CheckBox {
                    objectName: "inactifBox"
                    checked: page.soins.isInactif
                    onToggled: page.soins.setBox(SoinsPageState.Inactif, checked)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                spacing: 12

                RecordFormField {
                    objectName: "descSoins"
                    Layout.fillWidth: true
                    Layout.preferredWidth: (parent.width - 12) * 3 / 4
                    label: "Desc. soin"
                    glyph: 0xE801
                    text: page.soins.controllerDescSoins
                    errorText: page.soins.errorDescSoins
                    onEdited: text => page.soins.typeText(SoinsPageState.DescSoins, text)
                }
                RecordFormField {
                    objectName: "codeSoins"
                    Layout.fillWidth: true
                    Layout.preferredWidth: (parent.width - 12) * 1 / 4
                    label: "Code"
                    inputMethodHints: Qt.ImhUppercaseOnly
                    text: page.soins.controllerCodeSoins
                    errorText: page.soins.errorCodeSoins
                    onEdited: text => page.soins.typeText(SoinsPageState.CodeSoins, text)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                spacing: 12

                RecordFormField {
                    objectName: "espece"
                    Layout.fillWidth: true
                    Layout.preferredWidth: (parent.width - 24) * 6 / 14
                    label: "Espèce"
                    readOnly: true
                    hasMenu: true
                    menuToolTip: "Espèce"
                    menuEntries: page.soins.listEspece
                    text: page.soins.controllerEspece
                    errorText: page.soins.errorEspece
                    onEntryChosen: entry => page.soins.onSelectEspece(entry)
                }
                RecordFormField {
                    objectName: "prix"
                    Layout.fillWidth: true
                    Layout.preferredWidth: (parent.width - 24) * 4 / 14
                    label: "Prix"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: page.soins.controllerPrix
                    errorText: page.soins.errorPrix
                    onEdited: text => page.soins.typeText(SoinsPageState.Prix, text)
                    onFocusMoved: hasFocus => page.soins.focusChanged(SoinsPageState.Prix, hasFocus)
                }
                RecordFormField {
                    objectName: "minutes"
                    Layout.fillWidth: true
                    Layout.preferredWidth: (parent.width - 24) * 4 / 14
                    label: "Minutes"
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: page.soins.controllerMinutes
                    errorText: page.soins.errorMinutes
                    onEdited: text => page.soins.typeText(SoinsPageState.Minutes, text)
                    onFocusMoved: hasFocus => page.soins.focusChanged(SoinsPageState.Minutes, hasFocus)
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 8
                implicitHeight: 24
                color: Theme.strip
            }

            GridLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                columns: 2

                CheckBox {
                    objectName: "tarifAbsoluBox"
                    Layout.fillWidth: true
                    text: "Tarif absolu"
                    checked: page.soins.tarifAbsolu
                    onToggled: page.soins.setBox(SoinsPageState.TarifAbsolu, checked)
                }
                CheckBox {
                    objectName: "tempsAbsoluBox"
                    Layout.fillWidth: true
                    text: "Temps absolu"
                    checked: page.soins.tempsAbsolu
                    onToggled: page.soins.setBox(SoinsPageState.TempsAbsolu, checked)
                }
                CheckBox {
                    objectName: "allRacesBox"
                    Layout.fillWidth: true
                    text: "Pour toutes races"
                    checked: page.soins.allRaces
                    onToggled: page.soins.setBox(SoinsPageState.AllRaces, checked)
                }
                CheckBox {
                    objectName: "dispoWebBox"
                    Layout.fillWidth: true
                    text: "Dispo. RDV web"
                    checked: page.soins.dispoWeb
                    onToggled: page.soins.setBox(SoinsPageState.DispoWeb, checked)
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 32
                color: Theme.strip

                Label {
                    objectName: "selectionRaces"
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12
                    text: page.soins.controllerSelectionRaces
                    color: Theme.onPrimary
                    font.weight: Font.Medium
                }
            }
        }
    }

    // Beside the body rather than in it: the loading overlay covers the form only, and the
    // breeds stay usable while a save is under way.
    SoinsBreedList {
        parent: page.contentItem
        z: 101
        y: form.height
        width: parent.width
        height: parent.height - y
        visible: !page.soins.allRaces
        soins: page.soins
    }
}
