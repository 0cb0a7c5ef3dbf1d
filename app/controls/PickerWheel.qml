pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavirel

// One wheel of a picker, answering every pointer and key as well as a drag: a notch of the
// mouse wheel turns it by one value, a click on a shown value selects it, and the up and down
// arrows move it once it has the focus (a click or Tab gives it).
Tumbler {
    id: wheel

    // The picker whose values the wheel shows, and which of its wheels it is.
    property PickerRequest picker: null
    property int kind: PickerRequest.Day
    property int fontPixelSize: 0
    // What the mouse wheel has turned short of a notch, kept for the next turn.
    property real wheelRest: 0

    // Stands on a value at once rather than spinning to it.
    function show(index) {
        currentIndex = index
        positionViewAtIndex(index, Tumbler.Center)
    }

    function step(by) {
        if (count <= 0)
            return
        const next = currentIndex + by
        currentIndex = wrap ? ((next % count) + count) % count
                            : Math.max(0, Math.min(count - 1, next))
    }

    focusPolicy: Qt.StrongFocus
    Keys.onUpPressed: wheel.step(-1)
    Keys.onDownPressed: wheel.step(1)

    delegate: Label {
        id: value

        required property int index

        text: wheel.picker !== null ? wheel.picker.label(wheel.kind, index) : String(index)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
        font.pixelSize: wheel.fontPixelSize > 0 ? wheel.fontPixelSize : wheel.font.pixelSize

        TapHandler {
            onTapped: {
                wheel.forceActiveFocus(Qt.MouseFocusReason)
                wheel.currentIndex = value.index
            }
        }
    }

    // Above the values for the wheel's turns only: presses and drags still reach them.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: event => {
            wheel.wheelRest += event.angleDelta.y
            const notches = Math.trunc(wheel.wheelRest / 120)
            wheel.wheelRest -= notches * 120
            wheel.step(-notches)
        }
    }
}
