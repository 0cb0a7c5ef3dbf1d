import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

// Stands where a list could not be loaded: what happened, and a button that asks again. Its
// message and button are named after the notice ("<name>Text", "<name>Retry").
Column {
    id: notice

    property alias text: message.text

    signal retry()

    spacing: 12

    Label {
        id: message

        objectName: notice.objectName + "Text"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    RoundButton {
        objectName: notice.objectName + "Retry"
        anchors.horizontalCenter: parent.horizontalCenter
        text: MaterialIcons.refresh
        font.family: Glyphs.family
        font.pixelSize: 22
        font.capitalization: Font.MixedCase
        ToolTip.visible: hovered || pressed
        ToolTip.text: "Rafraîchir"
        onClicked: notice.retry()
    }
}
