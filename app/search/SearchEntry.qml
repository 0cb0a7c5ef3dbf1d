import QtQuick
import QtQuick.Controls.Material
import Kavirel

// One entry of a search list: the avatar circle, the title and the subtitle lines, and what the
// tab puts at its end. A tap anywhere but on those end items reports `tapped`.
Item {
    id: entry

    required property int index
    required property string title
    required property string subtitle
    required property string avatarText
    required property color avatarColor
    required property bool avatarIsGlyph
    property int titlePixelSize: 16
    default property alias trailing: trailingRow.data

    signal tapped

    implicitHeight: Math.max(avatar.height, texts.implicitHeight) + 16

    TapHandler {
        onTapped: entry.tapped()
    }

    Rectangle {
        id: avatar
        objectName: "avatar"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 20
        color: entry.avatarColor

        Text {
            objectName: "avatarText"
            anchors.centerIn: parent
            text: entry.avatarText
            color: Theme.onPrimary
            textFormat: Text.PlainText
            font.pixelSize: entry.avatarIsGlyph ? 24 : 18
            font.family: entry.avatarIsGlyph ? Glyphs.family : titleText.font.family
        }
    }

    Column {
        id: texts
        anchors.left: avatar.right
        anchors.leftMargin: 16
        anchors.right: trailingRow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter

        Text {
            id: titleText
            objectName: "entryTitle"
            width: parent.width
            text: entry.title
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: entry.titlePixelSize
            color: entry.Material.primaryTextColor
        }

        Text {
            objectName: "entrySubtitle"
            width: parent.width
            text: entry.subtitle
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: entry.Material.secondaryTextColor
        }
    }

    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
    }
}
