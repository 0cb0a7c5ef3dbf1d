import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// Presents a state's picker: hour and minute wheels, day, month and year wheels, or a month
// calendar, always with French labels, "Annuler" and "OK".
Dialog {
    id: dialog

    required property Picker picker
    readonly property var french: Qt.locale("fr_CA")

    objectName: "pickerDialog"
    anchors.centerIn: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: picker === null ? "" : picker.title
    Material.accent: Theme.primary

    // Opened and closed by the picker's state: a binding on `visible` would be broken by the
    // dialog closing itself.
    Connections {
        target: dialog.picker
        function onIsOpenChanged() {
            if (dialog.picker.isOpen)
                dialog.open()
            else
                dialog.close()
        }
    }

    onRejected: picker.cancel()
    onAccepted: content.item.confirm()

    footer: DialogButtonBox {
        Button {
            objectName: "pickerCancel"
            text: "Annuler"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "pickerConfirm"
            text: "OK"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    Loader {
        id: content

        active: dialog.visible
        sourceComponent: dialog.picker === null ? null
            : dialog.picker.kind === Picker.TimeWheels ? timeWheels
            : dialog.picker.kind === Picker.DateWheels ? dateWheels
            : monthCalendar
    }

    component Wheel: PickerWheel {
        Layout.preferredWidth: 80
        Layout.preferredHeight: 160
        visibleItemCount: 5
        fontPixelSize: 18
    }

    Component {
        id: timeWheels

        RowLayout {
            function confirm() { dialog.picker.confirmTime(hours.currentIndex, minutes.currentIndex) }

            Wheel {
                id: hours
                objectName: "hourWheel"
                model: 24
                label: index => String(index).padStart(2, "0")
                currentIndex: dialog.picker.hour
            }
            Label { text: "h" }
            Wheel {
                id: minutes
                objectName: "minuteWheel"
                model: 60
                label: index => String(index).padStart(2, "0")
                currentIndex: dialog.picker.minute
            }
            Label { text: "min" }
        }
    }

    Component {
        id: dateWheels

        RowLayout {
            id: wheels

            readonly property int firstYear: dialog.picker.minimumYear

            function confirm() {
                dialog.picker.confirmDate(firstYear + years.currentIndex, months.currentIndex + 1,
                                          days.currentIndex + 1)
            }

            Wheel {
                id: days
                objectName: "dayWheel"
                model: 31
                label: index => String(index + 1).padStart(2, "0")
                currentIndex: dialog.picker.day - 1
            }
            Wheel {
                id: months
                objectName: "monthWheel"
                Layout.preferredWidth: 120
                model: 12
                label: index => dialog.french.standaloneMonthName(index, Locale.LongFormat)
                currentIndex: dialog.picker.month - 1
            }
            Wheel {
                id: years
                objectName: "yearWheel"
                model: dialog.picker.maximumYear - wheels.firstYear + 1
                label: index => String(wheels.firstYear + index)
                currentIndex: dialog.picker.year - wheels.firstYear
            }
        }
    }

    Component {
        id: monthCalendar

        ColumnLayout {
            id: calendar

            property int chosenYear: dialog.picker.year
            property int chosenMonth: dialog.picker.month - 1
            property int chosenDay: dialog.picker.day
            property int month: chosenMonth
            property int year: chosenYear

            function confirm() { dialog.picker.confirmDate(chosenYear, chosenMonth + 1, chosenDay) }
            function shift(months) {
                const first = new Date(year, month + months, 1)
                month = first.getMonth()
                year = first.getFullYear()
            }

            RowLayout {
                ToolButton {
                    objectName: "previousMonth"
                    // Material Icons "chevron_left".
                    text: MaterialIcons.chevronLeft
                    font.family: Glyphs.family
                    onClicked: calendar.shift(-1)
                }
                Label {
                    objectName: "calendarMonth"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: dialog.french.standaloneMonthName(calendar.month) + " " + calendar.year
                    font.bold: true
                }
                ToolButton {
                    objectName: "nextMonth"
                    // Material Icons "chevron_right".
                    text: MaterialIcons.chevronRight
                    font.family: Glyphs.family
                    onClicked: calendar.shift(1)
                }
            }
            DayOfWeekRow {
                Layout.fillWidth: true
                locale: dialog.french
            }
            MonthGrid {
                id: grid

                Layout.fillWidth: true
                Layout.preferredWidth: 280
                locale: dialog.french
                month: calendar.month
                year: calendar.year
                delegate: Label {
                    required property int day
                    required property int month
                    required property int year
                    readonly property bool chosen: day === calendar.chosenDay
                                                   && month === calendar.chosenMonth
                                                   && year === calendar.chosenYear

                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: day
                    opacity: month === grid.month ? 1 : 0.3
                    color: chosen ? Theme.onPrimary : Theme.fieldText
                    background: Rectangle {
                        radius: height / 2
                        color: Theme.primary
                        visible: parent.chosen
                    }

                    TapHandler {
                        onTapped: {
                            calendar.chosenYear = parent.year
                            calendar.chosenMonth = parent.month
                            calendar.chosenDay = parent.day
                        }
                    }
                }
            }
        }
    }
}
