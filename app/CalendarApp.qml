import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

ApplicationWindow {
    id: window

    // Sized to the screen and shown by the application shell's builder.
    title: "Kavirel"
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    onWidthChanged: UiServices.landscape = width > height
    onHeightChanged: UiServices.landscape = width > height

    PageStack {
        anchors.fill: parent
        navigator: UiServices.navigator
    }

    // The dialogs are made when a screen first opens one, then kept: the start does not wait
    // for views it does not show.
    OnDemandView {
        source: "ui/DialogHost.qml"
        request: UiServices.dialog
        requestProperty: "dialog"
    }

    OnDemandView {
        source: "ui/MultiSelectDialogView.qml"
        request: UiServices.multiSelect
        requestProperty: "dialog"
    }

    OnDemandView {
        source: "ui/GridMenuView.qml"
        request: UiServices.gridMenu
        requestProperty: "menu"
    }

    OnDemandView {
        source: "ui/PickerDialog.qml"
        request: UiServices.picker
        requestProperty: "picker"
    }

    Toast {
        home: window.contentItem
        text: UiServices.toast
    }

    Shortcut {
        // Qt Quick names the key sequences' enum "StandardKey" through a value type, which the
        // linter of Qt 6.4 does not look into: it takes the name for an unqualified one.
        sequences: [StandardKey.Back, "Esc", "Alt+Left"] // qmllint disable unqualified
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
