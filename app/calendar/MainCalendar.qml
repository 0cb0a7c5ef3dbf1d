import QtQuick
import QtQuick.Controls
import Kavirel

// The main screen, opened with its access key; the calendar, its tabs and the drawer live here.
Page {
    id: page

    property MainCalendarState pageState: null

    objectName: "mainCalendar"
}
