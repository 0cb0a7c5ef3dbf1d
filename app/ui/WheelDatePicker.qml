import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// Presents the wheel date picker that a screen opened: a sheet from the bottom of the screen
// with its cancel and confirm actions at the top, then the day, month and year wheels.
Popup {
    id: sheet

    property DatePickerRequest picker: null

    objectName: "wheelDatePicker"
    parent: Overlay.overlay
    visible: picker !== null
    modal: true
    padding: 0
    width: parent ? parent.width : 0
    height: picker ? picker.sheetHeight : 0
    y: parent ? parent.height - height : 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    onClosed: if (picker) picker.cancel()

    background: Rectangle {
        color: "white"
    }

    component Wheel: PickerWheel {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visibleItemCount: sheet.picker ? Math.max(1, Math.floor((sheet.height
                                         - sheet.picker.titleHeight) / sheet.picker.rowHeight))
                                       : 1
        wrap: false
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: sheet.picker ? sheet.picker.titleHeight : 44

            Button {
                objectName: "datePickerCancel"
                flat: true
                text: sheet.picker ? sheet.picker.cancelText : ""
                font.capitalization: Font.MixedCase
                onClicked: sheet.picker.cancel()
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "datePickerConfirm"
                flat: true
                text: sheet.picker ? sheet.picker.confirmText : ""
                font.capitalization: Font.MixedCase
                Material.foreground: Theme.blue
                onClicked: sheet.picker.confirm(years.currentIndex, months.currentIndex,
                                                days.currentIndex)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Wheel {
                id: days

                model: sheet.picker ? sheet.picker.dayCount(years.currentIndex,
                                                            months.currentIndex) : 0
                label: index => String(index + 1)
            }
            Wheel {
                id: months

                model: sheet.picker ? sheet.picker.months : []
                label: index => sheet.picker ? sheet.picker.months[index] : ""
            }
            Wheel {
                id: years

                model: sheet.picker ? sheet.picker.years : []
                label: index => sheet.picker ? sheet.picker.years[index] : ""
            }
        }
    }

    onPickerChanged: {
        if (!picker)
            return
        years.currentIndex = picker.initialYearIndex
        months.currentIndex = picker.initialMonthIndex
        days.currentIndex = picker.initialDayIndex
    }
}
