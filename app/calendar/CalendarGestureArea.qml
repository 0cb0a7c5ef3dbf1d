import QtQuick
import Kavirel

// Hands a pointer going down, a tap and a press-and-hold to the calendar's state, in the
// calendar's own coordinates; inside a scrolled area the calendar still scrolls.
MouseArea {
    id: area

    property Item calendarView: null
    property CalendarViewState calendarState: null

    enabled: calendarState !== null && calendarView !== null
    onPressed: mouse => area.calendarState.pointerDown(area.mapToGlobal(mouse.x, mouse.y))
    onClicked: mouse => area.calendarState.tap(area.mapToItem(area.calendarView, mouse.x, mouse.y))
    onPressAndHold: mouse => area.calendarState.longPress(area.mapToItem(area.calendarView,
                                                                          mouse.x, mouse.y))
}
