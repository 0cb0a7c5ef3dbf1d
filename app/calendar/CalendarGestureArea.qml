import QtQuick
import Kavirel

// Hands a pointer going down and its moves (in the window's coordinates, which anchor the menus
// and measure a swipe), a tap and a press-and-hold (in the calendar's own coordinates) to the
// calendar's state, which tells a tap from a swipe; inside a scrolled area the calendar still
// scrolls.
MouseArea {
    id: area

    property Item calendarView: null
    property CalendarViewState calendarState: null

    enabled: calendarState !== null && calendarView !== null
    onPressed: mouse => area.calendarState.pointerDown(area.mapToItem(null, mouse.x, mouse.y))
    onPositionChanged: mouse => area.calendarState.pointerMoved(area.mapToItem(null, mouse.x,
                                                                                mouse.y))
    onClicked: mouse => area.calendarState.tap(area.mapToItem(area.calendarView, mouse.x, mouse.y))
    onPressAndHold: mouse => area.calendarState.longPress(area.mapToItem(area.calendarView,
                                                                          mouse.x, mouse.y))
}
