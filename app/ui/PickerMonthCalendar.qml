import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// A picker's month calendar in French: the month's name and year between the arrows that turn
// its pages, then its days; a tap on a day marks it as the one chosen.
ColumnLayout {
    id: calendar

    required property PickerRequest picker
    readonly property var french: Qt.locale("fr_CA")

    function confirm() { picker.confirmDate(picker.year, picker.month, picker.day) }

    RowLayout {
        ToolButton {
            objectName: "previousMonth"
            // Material Icons "chevron_left".
            text: MaterialIcons.chevronLeft
            font.family: Glyphs.family
            onClicked: calendar.picker.turnPage(-1)
        }
        Label {
            objectName: "calendarMonth"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: calendar.picker !== null ? calendar.picker.pageTitle : ""
            font.bold: true
        }
        ToolButton {
            objectName: "nextMonth"
            // Material Icons "chevron_right".
            text: MaterialIcons.chevronRight
            font.family: Glyphs.family
            onClicked: calendar.picker.turnPage(1)
        }
    }
    DayOfWeekRow {
        Layout.fillWidth: true
        // Qt 6.4's type descriptions give QLocale no QML type: its linter cannot type `locale`.
        locale: calendar.french // qmllint disable type
    }
    MonthGrid {
        id: grid

        Layout.fillWidth: true
        Layout.preferredWidth: 280
        locale: calendar.french // qmllint disable type
        // MonthGrid counts months from 0.
        month: calendar.picker !== null ? calendar.picker.pageMonth - 1 : 0
        year: calendar.picker !== null ? calendar.picker.pageYear : 2000
        delegate: Label {
            id: dayLabel

            required property int day
            required property int month
            required property int year
            // MonthGrid gives its days their dates through their context, which a delegate bound
            // to this file would refuse in Qt 6.4: the picker is reached unqualified.
            readonly property PickerRequest picker: calendar.picker // qmllint disable unqualified
            readonly property bool chosen: picker !== null && day === picker.day
                                           && month + 1 === picker.month && year === picker.year

            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: day
            opacity: month === grid.month ? 1 : 0.3 // qmllint disable unqualified
            color: chosen ? Theme.onPrimary : Theme.fieldText
            background: Rectangle {
                radius: height / 2
                color: Theme.primary
                visible: dayLabel.chosen
            }

            TapHandler {
                onTapped: dayLabel.picker.choose(dayLabel.year, dayLabel.month + 1, dayLabel.day)
            }
        }
    }
}
