pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The salon settings: a scrolling column of the 13 fields. The ten typed ones grow with their
// text; a tap on one of the three hours opens the time picker.
EditingPage {
    id: page

    readonly property var fields: [
        { field: ParamAppPageState.NomSalon, label: "nomSalon", name: "controllerNomSalon" },
        { field: ParamAppPageState.UrlRdv, label: "URL de la page de RDV en ligne",
          name: "controllerUrlRdv" },
        { field: ParamAppPageState.AfficherAdresse, label: "Afficher adresse",
          hint: "afficher adresse", name: "controllerAfficherAdresse" },
        { field: ParamAppPageState.HeureRappel, label: "Heure d'envoi des confirmations",
          name: "controllerHeureRappel", hour: true },
        { field: ParamAppPageState.HreOuverture, label: "Heure d'ouverture",
          name: "controllerHreOuverture", hour: true },
        { field: ParamAppPageState.HreFermeture, label: "Heure de fermeture",
          name: "controllerHreFermeture", hour: true },
        { field: ParamAppPageState.MsgConfirmation, label: "SMS de confirmation des RDV",
          name: "controllerMsgConfirmation", multiLine: true },
        { field: ParamAppPageState.MsgRappel, label: "SMS de rappel", name: "controllerMsgRappel",
          multiLine: true },
        { field: ParamAppPageState.MsgTermine, label: "SMS soins terminés",
          name: "controllerMsgTermine", multiLine: true },
        { field: ParamAppPageState.NoTPS, label: "Numéro de TPS", name: "controllerNoTPS" },
        { field: ParamAppPageState.NoTVQ, label: "Numéro de TVQ", name: "controllerNoTVQ" },
        { field: ParamAppPageState.TauxTPS, label: "Taux TPS ex.: 0.05", name: "controllerTauxTPS",
          number: true, error: "erreurTauxTPS" },
        { field: ParamAppPageState.TauxTVQ, label: "Taux TVQ ex.: 0.09975",
          name: "controllerTauxTVQ", number: true, error: "erreurTauxTVQ" }
    ]

    objectName: "paramAppPage"
    title: "Paramètres"

    Flickable {
        id: scroller

        objectName: "settingsScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column

            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 12

            Repeater {
                model: page.fields

                ColumnLayout {
                    id: entry

                    required property var modelData
                    readonly property string error: modelData.error === undefined
                                                    ? "" : page.pageState[modelData.error]

                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        text: entry.modelData.label
                        font.pixelSize: 12
                        color: Theme.primary
                    }

                    FormTextArea {
                        objectName: entry.modelData.name
                        Layout.fillWidth: true
                        text: page.pageState[entry.modelData.name]
                        placeholderText: entry.modelData.hint === undefined ? ""
                                                                            : entry.modelData.hint
                        readOnly: entry.modelData.hour === true
                        inputMethodHints: entry.modelData.number === true
                                          ? Qt.ImhFormattedNumbersOnly
                                          : entry.modelData.multiLine === true
                                            ? Qt.ImhMultiLine : Qt.ImhNone
                        // Only the message fields take a line break.
                        singleLine: entry.modelData.multiLine !== true
                        onEdited: text => page.pageState.typeText(entry.modelData.field, text)

                        TapHandler {
                            enabled: entry.modelData.hour === true
                            onTapped: page.pageState.tapHeure(entry.modelData.field)
                        }
                    }

                    Label {
                        objectName: entry.modelData.name + "Error"
                        Layout.fillWidth: true
                        visible: entry.error.length > 0
                        text: entry.error
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: Theme.error
                    }
                }
            }
        }
    }
}
