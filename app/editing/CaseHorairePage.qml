pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The appointment editor: the groomer menu in the app bar, then the "Infos", "Notes" and "RDV"
// tabs, with the address search over the whole page. While a save is under way the loading
// overlay covers the "Infos" tab only.
EditingPage {
    id: page

    readonly property CaseHorairePageState editor: pageState as CaseHorairePageState

    title: editor ? editor.nomToiletteur : ""
    overlayCoversBody: false
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    titleLeading: ToolButton {
        objectName: "groomerButton"
        // Material Icons "account_circle".
        text: MaterialIcons.account
        font.family: Glyphs.family
        font.pixelSize: 24
        ToolTip.text: "Liste des employés"
        ToolTip.visible: hovered || pressed
        onClicked: groomerMenu.open()

        Menu {
            id: groomerMenu

            Repeater {
                model: page.editor ? page.editor.listToiletteur : []
                MenuItem {
                    required property int index
                    required property string modelData
                    objectName: "groomer" + index
                    text: modelData
                    onTriggered: page.editor.selectToiletteurAt(index)
                }
            }
        }
    }

    headerExtension: TabBar {
        id: tabs

        objectName: "tabs"
        Layout.fillWidth: true
        Material.background: Theme.primary
        Material.accent: Theme.onPrimary
        Material.foreground: Theme.onPrimary

        Repeater {
            model: ["Infos", "Notes", "RDV"]
            TabButton {
                required property string modelData
                objectName: "tab" + modelData
                text: modelData
                font.capitalization: Font.MixedCase
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex

        Item {
            objectName: "infosTab"

            CaseHorairePageInfos {
                anchors.fill: parent
                editor: page.editor
            }
            LoadingOverlay {
                objectName: "editingLoading"
                color: Theme.editingScrim
                Material.accent: Theme.primary
                active: page.editor !== null && page.editor.isLoading
            }
        }
        CaseHorairePageNotes {
            editor: page.editor
        }
        CaseHorairePageHistory {
            editor: page.editor
        }
    }

    // Over the whole page, app bar included.
    AddressSearchOverlay {
        parent: page
        anchors.fill: parent
        z: 10
        search: page.editor ? page.editor.addressSearch : null
    }

    Connections {
        target: UiServices
        function onKeyboardCloseRequested() { InputMethod.hide() }
    }
}
