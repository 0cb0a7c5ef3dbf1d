import QtQuick
import Kavirel

// An entry where the layout puts it: the timed items of the grid, the all-day items and the
// agenda lines. A pixel left free at its right and bottom parts it from its neighbours.
Rectangle {
    id: entry

    required property var model

    x: model.x
    y: model.y
    width: Math.max(0, model.width - 1)
    height: Math.max(0, model.height - 1)
    radius: 4
    color: model.color

    Text {
        anchors.fill: parent
        anchors.margins: 3
        // The agenda's lines lead with their hours.
        text: entry.model.detail === "" ? entry.model.text
                                        : entry.model.detail + "\n" + entry.model.text
        color: Theme.onPrimary
        // 10.5 logical pixels, which only a point size can express (72 points per 96 pixels).
        font.pointSize: 7.875
        font.weight: Font.Medium
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }
}
