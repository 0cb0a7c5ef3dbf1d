pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// The address search over the whole screen: a search field with the hint "Search" and the
// service's predictions under it. The state queries the service and hands the pick on.
Rectangle {
    id: root

    property AddressSearch search: null

    objectName: "addressOverlay"
    visible: search !== null && search.active
    color: Theme.onPrimary

    onVisibleChanged: if (visible) field.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8

            ToolButton {
                objectName: "addressDismiss"
                // Material Icons "arrow_back".
                text: MaterialIcons.arrowBack
                font.family: Glyphs.family
                font.pixelSize: 24
                onClicked: root.search.dismiss()
            }
            TextField {
                id: field

                objectName: "addressField"
                Layout.fillWidth: true
                placeholderText: "Search"
                validator: OneLineValidator {}
                text: root.search ? root.search.text : ""
                onTextEdited: root.search.edit(text)
            }
        }

        ListView {
            objectName: "predictions"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.search ? root.search.predictions : []
            delegate: ItemDelegate {
                required property int index
                required property string modelData

                width: ListView.view.width
                text: modelData
                onClicked: root.search.pick(index)
            }
        }
    }

    Keys.onEscapePressed: root.search.dismiss()
}
