pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// The client's form: the inactive box, the names, the phones, the e-mail and the birthday, the
// address with its search, then the four notes between two bands.
Flickable {
    id: form

    property ClientPageState client: null

    objectName: "clientInfos"
    contentHeight: rows.implicitHeight + 24
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    component Band: Rectangle {
        property alias text: bandText.text

        Layout.fillWidth: true
        implicitHeight: 32
        color: Theme.strip

        Label {
            id: bandText

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.onPrimary
            font.weight: Font.Medium
        }
    }

    component FormField: EditorTextField {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
    }

    component FieldButton: ToolButton {
        property string tip

        font.family: Glyphs.family
        font.pixelSize: 22
        font.capitalization: Font.MixedCase
        ToolTip.text: tip
        ToolTip.visible: hovered || pressed
    }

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
                checked: form.client.isInactif
                onToggled: form.client.setInactif(checked)
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            columns: 2
            columnSpacing: 12
            rowSpacing: 8

            FormField {
                objectName: "prenom"
                label: "prénom"
                // Material Icons "person".
                leadingIcon: MaterialIcons.person
                text: form.client.controllerPrenom
                errorText: form.client.errorPrenom
                onTextEdited: text => form.client.typeText(ClientPageState.Prenom, text)
            }
            FormField {
                objectName: "nom"
                label: "nom"
                leadingIcon: MaterialIcons.person
                text: form.client.controllerNom
                errorText: form.client.errorNom
                onTextEdited: text => form.client.typeText(ClientPageState.Nom, text)
            }
            FormField {
                objectName: "telMaison"
                label: "fixe"
                // Material Icons "phone".
                leadingIcon: MaterialIcons.phone
                inputMethodHints: Qt.ImhDigitsOnly
                text: form.client.controllerTelMaison
                errorText: form.client.errorTelMaison
                onTextEdited: text => form.client.typeText(ClientPageState.TelMaison, text)
            }
            FormField {
                objectName: "telCell"
                label: "cellulaire"
                // Material Icons "smartphone".
                leadingIcon: MaterialIcons.smartphone
                inputMethodHints: Qt.ImhDigitsOnly
                text: form.client.controllerTelCell
                errorText: form.client.errorTelCell
                onTextEdited: text => form.client.typeText(ClientPageState.TelCell, text)
            }
            FormField {
                objectName: "courriel"
                label: "courriel"
                // Material Icons "mail".
                leadingIcon: MaterialIcons.mail
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                text: form.client.controllerCourriel
                onTextEdited: text => form.client.typeText(ClientPageState.Courriel, text)
            }
            FormField {
                objectName: "anniversaire"
                label: "anniversaire"
                // Material Icons "cake".
                leadingIcon: MaterialIcons.cake
                readOnly: true
                text: form.client.controllerAnniversaire
                onTapped: form.client.onTapAnniversaire()
                trailing: FieldButton {
                    objectName: "clearAnniversaire"
                    // Material Icons "cancel".
                    text: MaterialIcons.cancel
                    tip: "Effacer"
                    onClicked: form.client.onPressClearAnniversaire()
                }
            }
        }

        FormField {
            objectName: "adresse"
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            label: "adresse"
            multiline: true
            // Material Icons "home".
            leadingIcon: MaterialIcons.home
            text: form.client.controllerAdresse
            onTextEdited: text => form.client.typeText(ClientPageState.Adresse, text)
            trailing: FieldButton {
                objectName: "addressSearchButton"
                // Material Icons "place".
                text: MaterialIcons.place
                tip: "Aujourd'hui"
                onClicked: form.client.showAutocompleteAddress()
            }
        }

        Band {
            objectName: "notesBand"
            text: "  NOTES CLIENT"
        }

        Repeater {
            model: [
                { name: "note", label: "note client", hint: "note client" },
                { name: "note2", label: "note client 2", hint: "" },
                { name: "note3", label: "note client 3", hint: "" },
                { name: "note4", label: "note client 4", hint: "" }
            ]
            FormField {
                required property var modelData
                required property int index

                objectName: modelData.name
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                label: modelData.label
                placeholderText: modelData.hint
                multiline: true
                text: [form.client.controllerNote, form.client.controllerNote2,
                       form.client.controllerNote3, form.client.controllerNote4][index]
                onTextEdited: text => form.client.typeText(ClientPageState.Note + index, text)
            }
        }

        Band {
            objectName: "closingBand"
        }
    }
}
