pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import Kavirel

// The month view: six weeks of day cells, then the scrolled agenda of the selected day.
Item {
    id: month

    property Item calendarView: null
    readonly property CalendarViewState calendarState: calendarView ? calendarView.state : null
    readonly property real agendaScroll: agenda.contentY

    Repeater {
        model: month.calendarState ? month.calendarState.monthCells : null

        CalendarMonthCell {}
    }

    Flickable {
        id: agenda

        objectName: "agendaList"
        y: month.calendarState ? month.calendarState.agendaTop : 0
        width: month.width
        height: Math.max(0, month.height - y)
        clip: true
        contentWidth: width
        contentHeight: month.calendarState ? month.calendarState.agendaContentHeight : 0
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Rectangle {
            width: agenda.width
            height: 1
            color: Material.dividerColor
        }

        CalendarGestureArea {
            width: agenda.width
            height: Math.max(agenda.height, agenda.contentHeight)
            calendarView: month.calendarView
            calendarState: month.calendarState
        }

        CalendarEntriesItem {
            objectName: "agendaRows"
            y: agenda.contentY
            width: agenda.width
            height: agenda.height
            model: month.calendarState ? month.calendarState.agenda : null
            textColor: Theme.onPrimary
        }
    }
}
