import QtQuick
import Kavirel

// Hands a pointer going down (in the window's coordinates, which anchor the menus), a tap and a
// press-and-hold (in the calendar's own coordinates) to the calendar's state; inside a scrolled
// area the calendar still scrolls.
MouseArea {
    id: area

    property Item calendarView: null
    property CalendarViewState calendarState: null

    enabled: calendarState !== null && calendarView !== null
    onPressed: mouse => area.calendarState.pointerDown(area.mapToItem(null, mouse.x, mouse.y))
    onClicked: mouse => area.calendarState.tap(area.mapToItem(area.calendarView, mouse.x, mouse.y))
    onPressAndHold: mouse => area.calendarState.longPress(area.mapToItem(area.calendarView,
                                                                          mouse.x, mouse.y))
}
