import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

// The floating buttons, stacked at the bottom right: refresh (red with the no-wifi icon after a
// failed load), add, and on "Horaire" in landscape the buttons that move the calendar by a period.
Column {
    id: fabs

    property MainCalendarState calendarState: null
    readonly property bool ready: calendarState !== null

    spacing: 10

    component Fab: RoundButton {
        property string tip
        property color fill

        width: 45
        height: 45
        font.family: Glyphs.family
        font.pixelSize: 22
        font.capitalization: Font.MixedCase
        Material.background: fill
        Material.foreground: Theme.onPrimary
        ToolTip.visible: tip.length > 0 && (hovered || pressed)
        ToolTip.text: tip
    }

    Fab {
        objectName: "refreshButton"
        anchors.right: parent.right
        text: fabs.ready ? fabs.calendarState.loading.refreshIcon : ""
        fill: fabs.ready ? fabs.calendarState.loading.refreshColor : Theme.button
        tip: "Rafraîchir"
        onClicked: fabs.calendarState.onPressFabRefresh()
    }

    Fab {
        objectName: "addButton"
        anchors.right: parent.right
        text: MaterialIcons.add
        fill: Theme.button
        tip: fabs.ready ? fabs.calendarState.frame.fabTooltip : ""
        onClicked: fabs.calendarState.onPressFab()
    }

    Row {
        anchors.right: parent.right
        visible: fabs.ready && fabs.calendarState.frame.showsPeriodButtons

        Item { width: 40; height: 40 }
        Fab {
            objectName: "previousButton"
            width: 40
            height: 40
            text: MaterialIcons.arrowBack
            fill: Theme.accent
            tip: "Préc."
            onClicked: fabs.calendarState.backward()
        }
        Item { width: 40; height: 40 }
        Fab {
            objectName: "nextButton"
            width: 40
            height: 40
            text: MaterialIcons.arrowForward
            fill: Theme.accent
            tip: "Suiv."
            onClicked: fabs.calendarState.forward()
        }
    }
}
