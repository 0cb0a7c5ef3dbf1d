pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// The wheels of a picker side by side, each under its caption or before its unit when the
// picker gives them. The day wheel is as long as the month its neighbours show.
RowLayout {
    id: row

    required property PickerRequest picker
    // Wheels that share the whole room (the sheet) rather than keep their own width.
    required property bool fill
    required property int wheelRows
    readonly property bool narrow: picker !== null && picker.wheels.length > 3
    property int yearIndex: picker !== null ? picker.shownIndex(PickerRequest.Year) : 0
    property int monthIndex: picker !== null ? picker.shownIndex(PickerRequest.Month) : 0
    // The wheels shown, by `PickerRequest.Wheel`.
    property var shown: ({})

    // A new model would put the day wheel back on its first day: it keeps its day, or the
    // month's last when the month is shorter.
    function fitDays() {
        const days = shown[PickerRequest.Day]
        if (picker === null || days === undefined)
            return
        const count = picker.count(PickerRequest.Day, yearIndex, monthIndex)
        if (days.count === count)
            return
        const day = days.currentIndex
        days.model = count
        days.show(Math.min(day, count - 1))
    }

    function confirm() {
        const indexes = [0, 0, 0, 0, 0]
        for (const wheel in shown)
            indexes[wheel] = shown[wheel].currentIndex
        picker.confirmWheels(indexes)
    }

    spacing: 4
    onYearIndexChanged: fitDays()
    onMonthIndexChanged: fitDays()

    Repeater {
        model: row.picker !== null ? row.picker.wheels : []

        ColumnLayout {
            id: column

            required property int modelData
            readonly property bool monthNames: modelData === PickerRequest.Month
                                               && row.picker !== null && row.picker.monthNames

            Layout.fillWidth: row.fill
            Layout.fillHeight: row.fill
            spacing: 0

            Label {
                Layout.alignment: Qt.AlignHCenter
                visible: text.length > 0
                text: row.picker !== null ? row.picker.caption(column.modelData) : ""
                font.pixelSize: 12
            }
            RowLayout {
                Layout.fillWidth: row.fill
                Layout.fillHeight: row.fill

                PickerWheel {
                    id: wheel

                    // Set once the wheel stands on the picker's value: what it shows before
                    // then is not the user's.
                    property bool placed: false

                    objectName: ["dayWheel", "monthWheel", "yearWheel", "hourWheel",
                                 "minuteWheel"][column.modelData]
                    Layout.fillWidth: row.fill
                    Layout.fillHeight: row.fill
                    Layout.preferredWidth: row.fill ? -1
                                           : column.monthNames ? 120
                                           : !row.narrow ? 80
                                           : column.modelData === PickerRequest.Year ? 64 : 56
                    Layout.preferredHeight: row.fill ? -1 : 160
                    visibleItemCount: row.fill ? row.wheelRows : 5
                    wrap: !row.fill
                    fontPixelSize: row.fill ? 0 : 18
                    picker: row.picker
                    kind: column.modelData
                    onCurrentIndexChanged: {
                        if (!placed)
                            return
                        if (column.modelData === PickerRequest.Year)
                            row.yearIndex = currentIndex
                        else if (column.modelData === PickerRequest.Month)
                            row.monthIndex = currentIndex
                    }
                    Component.onCompleted: {
                        row.shown[column.modelData] = wheel
                        model = row.picker.count(column.modelData, row.yearIndex, row.monthIndex)
                        show(row.picker.shownIndex(column.modelData))
                        placed = true
                    }
                }
                Label {
                    visible: text.length > 0
                    text: row.picker !== null ? row.picker.unit(column.modelData) : ""
                }
            }
        }
    }
}
