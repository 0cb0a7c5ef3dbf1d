pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

// The client tab's body: the search list whose entries end with the phone button and the menu
// of calls, text messages, e-mails and directions.
SearchList {
    id: root

    readonly property ClientSearch clientTab: tab as ClientSearch

    entry: SearchEntry {
        id: client
        width: ListView.view.width
        onTapped: root.tab.choose(client.index)

        SearchEntryButton {
            objectName: "phoneButton"
            // Material Icons "phone".
            glyph: MaterialIcons.phone
            glyphColor: Theme.onPrimary
            color: Theme.green
            onClicked: root.clientTab.call(client.index)
        }

        SearchEntryButton {
            id: menuButton
            objectName: "menuButton"
            // Material Icons "more_vert".
            glyph: MaterialIcons.moreVert
            glyphColor: client.Material.foreground
            onClicked: clientMenu.openFor(client.index, menuButton)
        }
    }

    // One menu for every entry, built for the entry whose button opened it.
    Menu {
        id: clientMenu
        objectName: "clientMenu"

        property int row: -1
        property var items: []

        function openFor(row, button) {
            clientMenu.row = row;
            clientMenu.items = root.clientTab.menuItems(row);
            clientMenu.popup(button, 0, button.height);
        }

        Repeater {
            model: clientMenu.items

            MenuItem {
                required property var modelData
                objectName: "menuItem_" + modelData.value
                text: modelData.label
                enabled: modelData.enabled
                // Never checkable, never a submenu: their pictures are not loaded at all.
                indicator: null
                arrow: null
                onTriggered: root.tab.chooseMenuItem(clientMenu.row, modelData.value)
            }
        }
    }

    Connections {
        target: root.tab ? root.tab.model : null

        // The row the menu acts on belongs to the list it was opened over.
        function onModelReset() {
            clientMenu.close();
        }
    }
}
