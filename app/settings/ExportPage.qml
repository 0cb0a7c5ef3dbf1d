import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The CSV export screen: an app bar whose two buttons export, then the model, groomer and
// period fields under the loading overlay. The app bar stays usable during an extraction.
Page {
    id: page

    property ExportPageState pageState: null

    objectName: "exportPage"

    header: ToolBar {
        Material.background: Theme.primary
        Material.foreground: Theme.onPrimary

        RowLayout {
            anchors.fill: parent
            spacing: 0

            ToolButton {
                objectName: "backArrow"
                // Material Icons "arrow_back".
                text: MaterialIcons.arrowBack
                font.family: Glyphs.family
                font.pixelSize: 24
                onClicked: page.pageState.onLeavePage()
            }

            Label {
                Layout.fillWidth: true
                text: "Export CSV (Excel)"
                elide: Label.ElideRight
                font.pixelSize: 20
                font.weight: Font.Medium
            }

            ToolButton {
                objectName: "exportText"
                text: "Export CSV (Excel)"
                font.pixelSize: 12
                font.capitalization: Font.MixedCase
                onClicked: page.pageState.extractToFile()
            }

            ToolButton {
                objectName: "exportIcon"
                // Material Icons "file_download".
                text: MaterialIcons.fileDownload
                font.family: Glyphs.family
                font.pixelSize: 24
                ToolTip.text: "Export CSV (Excel)"
                ToolTip.visible: hovered || pressed
                onClicked: page.pageState.extractToFile()
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: fields.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        ExtractionFields {
            id: fields

            x: 8
            y: 16
            width: parent.width - 16
            choice: page.pageState
            modelLabel: "Extraction"
            onModelChosen: model => page.pageState.onSelectExtraction(model)
        }
    }

    LoadingOverlay {
        objectName: "exportLoading"
        color: Theme.editingScrim
        Material.accent: Theme.primary
        active: page.pageState !== null && page.pageState.isLoading
    }

    PickerDialog {
        picker: page.pageState.picker
    }
}
