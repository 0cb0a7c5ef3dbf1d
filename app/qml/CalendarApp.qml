import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

ApplicationWindow {
    id: window

    // Sized to the screen and shown by the application shell's builder.
    title: "Kavirel"
    Material.primary: "#800080"
    Material.accent: "#39C9BB"

    onWidthChanged: UiServices.landscape = width > height
    onHeightChanged: UiServices.landscape = width > height

    PageStack {
        anchors.fill: parent
        navigator: UiServices.navigator
    }

    DialogHost {
        dialog: UiServices.dialog
    }

    MultiSelectDialogView {
        dialog: UiServices.multiSelect
    }

    Toast {
        text: UiServices.toast
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc", "Alt+Left"]
        onActivated: UiServices.systemBack()
    }

    Connections {
        target: UiServices
        function onKeyboardCloseRequested() {
            if (window.activeFocusItem)
                window.activeFocusItem.focus = false
        }
    }
}
