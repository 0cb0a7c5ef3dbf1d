import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// Presents the picker a screen opened: a sheet from the bottom of the screen with its actions
// at the top, or a dialog with its title and its actions at the bottom; either holds wheels,
// the dialog may hold a month calendar instead. The dates and their limits stay in the picker.
Dialog {
    id: dialog

    property PickerRequest picker: null
    readonly property bool sheet: picker !== null && picker.look === PickerRequest.Sheet
    // The sheet's height, its actions' row and one row of its wheels.
    readonly property real sheetHeight: 210
    readonly property real sheetActionsHeight: 44
    readonly property real sheetRowHeight: 36
    readonly property int sheetWheelRows: Math.max(
        1, Math.floor((sheetHeight - sheetActionsHeight) / sheetRowHeight))

    function present() {
        if (picker === null) {
            close()
            return
        }
        content.sourceComponent = picker.look === PickerRequest.MonthCalendar ? monthCalendar
                                                                             : wheels
        open()
    }

    objectName: "pickerDialog"
    parent: Overlay.overlay
    x: sheet ? 0 : Math.round((parent.width - width) / 2)
    y: sheet ? parent.height - height : Math.round((parent.height - height) / 2)
    width: sheet ? parent.width : implicitWidth
    height: sheet ? sheetHeight : implicitHeight
    padding: sheet ? 0 : 24
    topPadding: sheet ? 0 : 20
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: picker !== null && !sheet ? picker.title : ""
    Material.accent: Theme.primary
    Material.elevation: sheet ? 0 : 24

    // Opened and closed as the picker comes and goes: a binding on `visible` would be broken
    // by the dialog closing itself.
    onPickerChanged: present()
    Component.onCompleted: present()

    onAccepted: {
        const shownWheels = content.item as PickerWheels
        if (shownWheels !== null)
            shownWheels.confirm()
        else
            (content.item as PickerMonthCalendar).confirm()
    }
    onRejected: if (picker !== null) picker.cancel()
    // Closed by a tap outside: the same as cancelling. A picker that took the place of the one
    // closing has already reopened the dialog.
    onClosed: {
        if (picker !== null && !visible)
            picker.cancel()
        if (!visible)
            content.sourceComponent = null
    }

    footer: DialogButtonBox {
        visible: !dialog.sheet

        Button {
            objectName: dialog.sheet ? "" : "pickerCancel"
            text: dialog.picker !== null ? dialog.picker.cancelText : ""
            flat: true
            onClicked: dialog.reject()
        }
        Button {
            objectName: dialog.sheet ? "" : "pickerConfirm"
            text: dialog.picker !== null ? dialog.picker.confirmText : ""
            flat: true
            onClicked: dialog.accept()
        }
    }

    ColumnLayout {
        anchors.fill: dialog.sheet ? parent : undefined
        spacing: 0

        RowLayout {
            visible: dialog.sheet
            Layout.fillWidth: true
            Layout.preferredHeight: dialog.sheetActionsHeight

            Button {
                objectName: dialog.sheet ? "pickerCancel" : ""
                flat: true
                text: dialog.picker !== null ? dialog.picker.cancelText : ""
                font.capitalization: Font.MixedCase
                onClicked: dialog.reject()
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: dialog.sheet ? "pickerConfirm" : ""
                flat: true
                text: dialog.picker !== null ? dialog.picker.confirmText : ""
                font.capitalization: Font.MixedCase
                Material.foreground: Theme.blue
                onClicked: dialog.accept()
            }
        }

        Loader {
            id: content

            Layout.fillWidth: dialog.sheet
            Layout.fillHeight: dialog.sheet
        }
    }

    // The loader makes these in its own context, where Qt 6.4 refuses components bound to
    // their file: they reach the dialog's properties unqualified.
    Component {
        id: wheels

        PickerWheels {
            picker: dialog.picker // qmllint disable unqualified
            fill: dialog.sheet // qmllint disable unqualified
            wheelRows: dialog.sheetWheelRows // qmllint disable unqualified
        }
    }

    Component {
        id: monthCalendar

        PickerMonthCalendar {
            picker: dialog.picker // qmllint disable unqualified
        }
    }
}
