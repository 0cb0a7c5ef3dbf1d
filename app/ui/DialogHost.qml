pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// Presents the topmost dialog that a screen opened, in the Material look or the iOS look: its
// title (with the styled alert's icon), its message, the view of its content, its buttons.
Dialog {
    id: host

    property DialogRequest dialog: null
    readonly property bool rich: dialog !== null && dialog.kind === DialogRequest.RichAlert

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent.width - 48, 420)
    modal: true
    visible: dialog !== null
    closePolicy: dialog !== null && dialog.closesOnOutsideTap ? Popup.CloseOnPressOutside : Popup.NoAutoClose
    title: dialog ? dialog.title : ""
    onClosed: if (dialog) dialog.dismiss()

    Overlay.modal: Rectangle {
        color: host.rich ? Theme.richAlertScrim : Theme.scrim
    }

    enter: Transition {
        enabled: host.rich
        NumberAnimation { property: "y"; from: -host.height; duration: 200 }
    }
    // Gone at once: a dialog opened by the action of the one closing must not inherit its
    // half-faded look.
    exit: Transition {}

    background: Rectangle {
        radius: host.rich || (host.dialog && host.dialog.iosLook) ? (host.rich ? 0 : 14) : 4
        color: "white"
        border.color: host.rich ? Theme.grey : "transparent"
        border.width: host.rich ? 1 : 0
    }

    header: ColumnLayout {
        spacing: 8
        visible: host.rich || host.title.length > 0

        Label {
            objectName: "alertIcon"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            visible: host.rich && host.dialog.hasAlertIcon
            text: host.dialog ? host.dialog.alertIcon : ""
            font.family: Glyphs.family
            font.pixelSize: 56
            color: {
                switch (host.dialog ? host.dialog.alertKind : DialogRequest.Information) {
                case DialogRequest.Success: return Material.color(Material.Green)
                case DialogRequest.Warning: return Material.color(Material.Orange)
                case DialogRequest.Error: return Material.color(Material.Red)
                default: return Material.color(Material.Blue)
                }
            }
        }

        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            text: host.title
            padding: 20
            topPadding: host.rich && host.dialog.hasAlertIcon ? 0 : 20
            bottomPadding: 0
            horizontalAlignment: host.dialog && (host.dialog.iosLook || host.rich) ? Text.AlignHCenter : Text.AlignLeft
            font.pixelSize: host.rich ? 22 : 20
            font.weight: host.rich ? Font.Medium : Font.Bold
            color: "black"
            wrapMode: Text.Wrap
        }
    }

    contentItem: ColumnLayout {
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: host.dialog ? host.dialog.message : ""
            visible: text.length > 0
            wrapMode: Text.Wrap
            font.bold: host.rich
            horizontalAlignment: host.dialog && (host.dialog.iosLook || host.rich) ? Text.AlignHCenter : Text.AlignLeft
        }

        DialogContentSlot {
            Layout.fillWidth: true
            dialog: host.dialog
        }
    }

    footer: Flow {
        layoutDirection: host.dialog && host.dialog.iosLook ? Qt.LeftToRight : Qt.RightToLeft
        spacing: 8
        padding: 12

        Repeater {
            model: host.dialog ? host.dialog.buttons.length : 0

            Button {
                // Material: raised buttons filled with their colour; iOS: plain alert actions
                // in their colour; the styled alert: white text on the theme's primary colour.
                required property int index
                readonly property bool ios: host.dialog !== null && host.dialog.iosLook
                readonly property int buttonIndex: ios || !host.dialog ? index
                                                                  : host.dialog.buttons.length - 1 - index
                text: host.dialog ? host.dialog.buttons[buttonIndex] : ""
                flat: ios
                width: host.rich ? 120 : implicitWidth
                height: host.rich ? 40 : implicitHeight
                font.capitalization: Font.MixedCase
                font.pixelSize: host.rich ? 20 : 14
                Material.background: host.rich ? Material.primary
                                   : ios || !host.dialog ? undefined
                                   : host.dialog.buttonColors[buttonIndex]
                Material.foreground: host.rich ? "white"
                                   : !host.dialog ? undefined
                                   : ios ? host.dialog.buttonColors[buttonIndex]
                                   : host.dialog.buttonTextColors[buttonIndex]
                onClicked: host.dialog.choose(buttonIndex)
            }
        }
    }
}
