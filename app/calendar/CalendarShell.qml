import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

// The application shell that the welcome screen wraps the main screen in: the salon's theme,
// no locale of its own; the main screen keeps the salon's locale.
Page {
    id: shell

    property MainCalendarState pageState: null

    objectName: "calendarShell"
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    MainCalendar {
        anchors.fill: parent
        pageState: shell.pageState
        // Qt 6.4's type descriptions give QLocale no QML type: its linter cannot type `locale`.
        locale: Qt.locale("fr_CA") // qmllint disable type
    }
}
