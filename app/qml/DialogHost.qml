import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// Presents the topmost dialog that a screen opened, in the Material look or the iOS look.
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

    background: Rectangle {
        radius: host.rich || (host.dialog && host.dialog.iosLook) ? (host.rich ? 0 : 14) : 4
        color: "white"
        border.color: host.rich ? Theme.grey : "transparent"
        border.width: host.rich ? 1 : 0
    }

    header: Label {
        visible: text.length > 0
        text: host.title
        padding: 20
        bottomPadding: 0
        horizontalAlignment: host.dialog && (host.dialog.iosLook || host.rich) ? Text.AlignHCenter : Text.AlignLeft
        font.pixelSize: host.rich ? 22 : 20
        font.weight: host.rich ? Font.Medium : Font.Bold
        color: "black"
        wrapMode: Text.Wrap
    }

    contentItem: Label {
        text: host.dialog ? host.dialog.message : ""
        visible: text.length > 0
        wrapMode: Text.Wrap
        font.bold: host.rich
        horizontalAlignment: host.dialog && host.dialog.iosLook ? Text.AlignHCenter : Text.AlignLeft
    }

    footer: Flow {
        layoutDirection: host.dialog && host.dialog.iosLook ? Qt.LeftToRight : Qt.RightToLeft
        spacing: 8
        padding: 12

        Repeater {
            model: host.dialog ? host.dialog.buttons.length : 0

            Button {
                // Material: raised buttons; iOS: plain alert actions.
                readonly property int buttonIndex: host.dialog && host.dialog.iosLook ? index
                                                   : host.dialog.buttons.length - 1 - index
                text: host.dialog.buttons[buttonIndex]
                flat: host.dialog.iosLook
                highlighted: host.rich
                width: host.rich ? 120 : implicitWidth
                height: host.rich ? 40 : implicitHeight
                font.capitalization: Font.MixedCase
                font.pixelSize: host.rich ? 20 : 14
                Material.foreground: host.rich ? "white" : host.dialog.buttonColors[buttonIndex]
                onClicked: host.dialog.choose(buttonIndex)
            }
        }
    }
}
