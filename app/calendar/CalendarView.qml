import QtQuick
import QtQuick.Controls.Material
import Kavirel

// The calendar: the title of the shown period, the day names and dates, then the time grid of
// the day and week views or the month grid with the agenda of the selected day. Every position
// comes from the state's layout; this view only draws it and hands the pointer's gestures back.
// Its lines and plain texts follow the Material style; the salon's colours come from the theme.
Item {
    id: view

    property CalendarViewState state: null

    objectName: "calendarView"
    clip: true

    Binding {
        target: view.state
        property: "width"
        value: view.width
    }
    Binding {
        target: view.state
        property: "height"
        value: view.height
    }
    // One scroll position at a time: the grid's in the day and week views, the agenda's in the
    // month view.
    Binding {
        target: view.state
        property: "scrollY"
        value: view.state && view.state.isMonth ? monthGrid.agendaScroll : timeGrid.scroll
    }

    // Below the rest, so that a pointer on the headers, the all-day area or the month grid
    // reaches it; the scrolled areas have their own.
    CalendarGestureArea {
        anchors.fill: parent
        calendarView: view
        calendarState: view.state
    }

    Text {
        objectName: "periodTitle"
        width: view.width
        height: view.state ? view.state.headerHeight : 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: view.state ? view.state.controller.title : ""
        color: Theme.primary
        font.pixelSize: 14
        font.italic: true
        font.weight: Font.Medium
        font.letterSpacing: 4
        elide: Text.ElideRight
    }

    Repeater {
        model: view.state ? view.state.dayHeaders : null

        CalendarDayHeader {}
    }

    Rectangle {
        y: view.state ? view.state.allDayTop - 1 : 0
        width: view.width
        height: 1
        color: Material.dividerColor
    }

    CalendarEntriesItem {
        objectName: "allDayItems"
        y: view.state ? view.state.allDayTop : 0
        width: view.width
        height: view.state ? view.state.allDayHeight : 0
        model: view.state ? view.state.allDayItems : null
        textColor: Theme.onPrimary
    }

    CalendarTimeGrid {
        id: timeGrid

        y: view.state ? view.state.gridTop : 0
        width: view.width
        height: Math.max(0, view.height - y)
        visible: view.state !== null && !view.state.isMonth
        calendarView: view
    }

    CalendarMonthGrid {
        id: monthGrid

        anchors.fill: parent
        visible: view.state !== null && view.state.isMonth
        calendarView: view
    }
}
