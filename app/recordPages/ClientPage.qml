import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The client record: the "Infos", "Animaux" and "RDV" tabs under the app bar, the add-animal
// button, and the address search over the whole page. While a save is under way the loading
// overlay covers the "Infos" tab only.
EditingPage {
    id: page

    readonly property ClientPageState client: pageState as ClientPageState

    objectName: "clientPage"
    title: client ? client.pageTitle : ""
    overlayCoversBody: false
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    headerExtension: TabBar {
        id: tabs

        objectName: "tabs"
        Layout.fillWidth: true
        Material.background: Theme.primary
        Material.accent: Theme.onPrimary
        Material.foreground: Theme.onPrimary
        Component.onCompleted: currentIndex = page.client.tabIndex
        onCurrentIndexChanged: page.client.tabIndex = currentIndex

        Repeater {
            model: ["Infos", "Animaux", "RDV"]
            TabButton {
                required property string modelData
                objectName: "tab" + modelData
                text: modelData
                font.capitalization: Font.MixedCase
            }
        }
    }

    // The state also chooses a tab: a save brings the form back.
    Connections {
        target: page.client
        function onTabIndexChanged() { tabs.currentIndex = page.client.tabIndex }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: page.client.tabIndex

        Item {
            ClientPageInfos {
                anchors.fill: parent
                client: page.client
            }
            LoadingOverlay {
                objectName: "editingLoading"
                color: Theme.editingScrim
                Material.accent: Theme.primary
                active: page.client.isLoading
            }
        }
        ClientAnimalsTab {
            lists: page.client.lists
        }
        ClientAppointmentsTab {
            lists: page.client.lists
        }
    }

    RoundButton {
        objectName: "addAnimalButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        z: 1
        width: 45
        height: 45
        visible: page.client.tabIndex !== ClientPageState.RdvTab
        text: MaterialIcons.add
        font.family: Glyphs.family
        font.pixelSize: 22
        font.capitalization: Font.MixedCase
        Material.background: Theme.primary
        Material.foreground: Theme.onPrimary
        ToolTip.text: "Nouv. Animal"
        ToolTip.visible: hovered || pressed
        onClicked: page.client.onPressFab()
    }

    // Over the whole page, app bar included.
    AddressSearchOverlay {
        parent: page
        anchors.fill: parent
        z: 10
        search: page.client ? page.client.addressSearch : null
    }

    Connections {
        target: UiServices
        function onKeyboardCloseRequested() { InputMethod.hide() }
    }
}
