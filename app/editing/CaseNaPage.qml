pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The unavailable-slot editor: the kind with its menu, the start and end with their pickers,
// and the note.
EditingPage {
    id: page

    readonly property CaseNaPageState slot: pageState as CaseNaPageState

    objectName: "caseNaPage"
    title: slot ? slot.pageTitle : ""
    Material.accent: Theme.primary

    Connections {
        target: UiServices
        function onKeyboardCloseRequested() { page.forceActiveFocus() }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: form

            x: 16
            y: 16
            width: parent.width - 32
            spacing: 4

            Label {
                text: "Type non-dispo"
                color: Theme.primary
            }
            RowLayout {
                Layout.fillWidth: true

                TextField {
                    objectName: "typeCaseField"
                    Layout.fillWidth: true
                    readOnly: true
                    placeholderText: "Type non-dispo"
                    text: page.slot ? page.slot.controllerTypeCase : ""
                }
                ToolButton {
                    objectName: "typeCaseMenuButton"
                    // Material Icons "arrow_drop_down".
                    text: MaterialIcons.arrowDropDown
                    font.family: Glyphs.family
                    font.pixelSize: 24
                    ToolTip.text: "Type non-dispo"
                    ToolTip.visible: hovered || pressed
                    onClicked: typeCaseMenu.open()

                    Menu {
                        id: typeCaseMenu

                        objectName: "typeCaseMenu"

                        Repeater {
                            model: page.slot ? page.slot.listTypeCase : []

                            // Plain delegates: the style's menu items leave image textures
                            // behind when the window goes (seen under LeakSanitizer).
                            ItemDelegate {
                                required property int index
                                required property string modelData

                                objectName: "typeCaseItem"
                                width: typeCaseMenu.availableWidth
                                text: modelData
                                onClicked: {
                                    typeCaseMenu.close()
                                    page.slot.selectTypeCaseAt(index)
                                }
                            }
                        }
                    }
                }
            }
            FieldMessage {
                objectName: "typeCaseError"
                text: page.slot ? page.slot.typeCaseError : ""
            }

            RowLayout {
                id: hours

                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 16

                ColumnLayout {
                    Layout.preferredWidth: (hours.width - hours.spacing) * 2 / 3
                    Layout.fillWidth: true
                    spacing: 4

                    Label {
                        text: "Heure début"
                        color: Theme.primary
                    }
                    TextField {
                        objectName: "heureDebutField"
                        Layout.fillWidth: true
                        readOnly: true
                        placeholderText: "Heure début"
                        text: page.slot ? page.slot.controllerHeureDebut : ""
                        leftPadding: calendarIcon.width + 8

                        Label {
                            id: calendarIcon

                            // Material Icons "calendar_today".
                            text: MaterialIcons.calendar
                            font.family: Glyphs.family
                            font.pixelSize: 20
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        MouseArea {
                            objectName: "heureDebutTap"
                            anchors.fill: parent
                            onClicked: page.slot.openStartPicker()
                        }
                    }
                    FieldMessage {
                        objectName: "heureDebutError"
                        text: page.slot ? page.slot.heureDebutError : ""
                    }
                }

                ColumnLayout {
                    Layout.preferredWidth: (hours.width - hours.spacing) / 3
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 4

                    Label {
                        text: "Heure fin"
                        color: Theme.primary
                    }
                    TextField {
                        objectName: "heureFinField"
                        Layout.fillWidth: true
                        readOnly: true
                        placeholderText: "Heure fin"
                        text: page.slot ? page.slot.controllerHeureFin : ""
                        color: page.slot ? page.slot.heureFinColor : Theme.fieldText

                        MouseArea {
                            objectName: "heureFinTap"
                            anchors.fill: parent
                            onClicked: page.slot.openEndPicker()
                        }
                    }
                    FieldMessage {
                        objectName: "heureFinError"
                        text: page.slot ? page.slot.heureFinError : ""
                    }
                }
            }

            Label {
                Layout.topMargin: 8
                text: "Note RDV"
                color: Theme.primary
            }
            FormTextArea {
                objectName: "noteRDVField"
                Layout.fillWidth: true
                Layout.minimumHeight: 96
                singleLine: false
                placeholderText: "Note RDV"
                text: page.slot ? page.slot.controllerNoteRDV : ""
                onTextChanged: if (page.slot) page.slot.onNoteRDVEdited(text)
            }
        }
    }

    component FieldMessage: Label {
        Layout.fillWidth: true
        visible: text.length > 0
        color: Theme.error
        font.pixelSize: 12
        wrapMode: Label.Wrap
    }
}
