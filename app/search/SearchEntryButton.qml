import QtQuick
import Kavirel

// A round icon button at the end of a search entry. Built from plain items rather than a
// control, so that a long list makes its entries quickly while it scrolls.
Rectangle {
    id: button

    property alias glyph: icon.text
    property alias glyphColor: icon.color

    signal clicked

    width: 40
    height: 40
    radius: 20
    color: "transparent"

    Text {
        id: icon
        anchors.centerIn: parent
        font.family: Glyphs.family
        font.pixelSize: 22
        textFormat: Text.PlainText
    }

    // Takes the press for itself, so that the entry under it does not open its record.
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: button.clicked()
    }
}
