import QtQuick
import QtQuick.Controls
import Kavirel

// Covers what lies beneath while a request is under way and takes every tap and every key:
// it holds the keyboard focus while active, so that nothing under it (a focused button's
// Space, a field's typing, Tab to the next control) reaches the form, and gives the focus
// back afterwards. Escape and keys held with Ctrl, Alt or Meta still reach the window's
// shortcuts, such as the system back action; plain typing keys do not, so that a Backspace
// meant for a field never becomes "back" on desktops that bind it so.
Rectangle {
    id: overlay

    property bool active: false
    property Item focusBefore: null

    anchors.fill: parent
    visible: active
    z: 100
    color: Theme.scrim
    activeFocusOnTab: false

    function holdFocus() {
        focusBefore = Window.activeFocusItem
        forceActiveFocus()
    }

    onActiveChanged: {
        if (active) {
            holdFocus()
        } else if (focusBefore !== null) {
            focusBefore.forceActiveFocus()
            focusBefore = null
        }
    }
    Component.onCompleted: if (active) holdFocus()

    Keys.onShortcutOverride: event => event.accepted = event.key !== Qt.Key_Escape
                             && (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) === 0
    Keys.onPressed: event => event.accepted = true
    Keys.onReleased: event => event.accepted = true

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: overlay.active
    }
}
