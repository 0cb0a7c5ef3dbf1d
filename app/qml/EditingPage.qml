import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The page every editing screen stands on: an app bar in the primary colour with the back
// arrow, the title, "enreg." and the save icon, then the screen's body under the loading
// overlay. The overlay covers the body only, so the app bar stays usable while a request runs.
// A screen's view sets `pageState` and `title` and declares its body as children; what it puts
// in `headerExtension` (its tab headers) shows under the title.
Page {
    id: page

    property EditingScreen pageState: null
    property alias headerExtension: extension.data
    // What a screen puts before its title (a menu button).
    property alias titleLeading: leading.data
    // A screen whose overlay covers only part of its body (one tab of it) places its own.
    property bool overlayCoversBody: true
    default property alias body: body.data

    header: ToolBar {
        Material.background: Theme.primary
        Material.foreground: Theme.onPrimary

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                ToolButton {
                    objectName: "backArrow"
                    // Material Icons "arrow_back".
                    text: MaterialIcons.arrowBack
                    font.family: Glyphs.family
                    font.pixelSize: 24
                    onClicked: page.pageState.onLeavePage()
                }

                Row {
                    id: leading
                }

                Label {
                    objectName: "editingTitle"
                    Layout.fillWidth: true
                    text: page.title
                    elide: Label.ElideRight
                    font.pixelSize: 20
                    font.weight: Font.Medium
                }

                ToolButton {
                    objectName: "saveText"
                    text: "enreg."
                    font.pixelSize: 12
                    font.capitalization: Font.MixedCase
                    onClicked: page.pageState.saveFiche()
                }

                ToolButton {
                    objectName: "saveIcon"
                    // Material Icons "save".
                    text: MaterialIcons.save
                    font.family: Glyphs.family
                    font.pixelSize: 24
                    ToolTip.text: "ENREGISTRER"
                    ToolTip.visible: hovered || pressed
                    onClicked: page.pageState.saveFiche()
                }
            }

            ColumnLayout {
                id: extension

                Layout.fillWidth: true
                spacing: 0
            }
        }
    }

    Item {
        id: body

        objectName: "editingBody"
        anchors.fill: parent
    }

    LoadingOverlay {
        objectName: "editingLoading"
        color: Theme.editingScrim
        Material.accent: Theme.primary
        active: page.overlayCoversBody && page.pageState !== null && page.pageState.isLoading
    }
}
