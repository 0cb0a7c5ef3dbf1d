import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// The date-and-time picker of "Date du RDV": day, month, year, hour and minute wheels with
// French labels, from 1900-01-01 to 3000-12-31.
Dialog {
    id: root

    readonly property int firstYear: 1900
    readonly property int lastYear: 3000
    readonly property var months: ["janvier", "février", "mars", "avril", "mai", "juin", "juillet",
        "août", "septembre", "octobre", "novembre", "décembre"]

    signal confirmed(date picked)

    function openAt(start) {
        year.currentIndex = start.getFullYear() - firstYear
        month.currentIndex = start.getMonth()
        day.currentIndex = start.getDate() - 1
        hour.currentIndex = start.getHours()
        minute.currentIndex = start.getMinutes()
        open()
    }

    function daysInMonth() {
        return new Date(year.currentIndex + firstYear, month.currentIndex + 1, 0).getDate()
    }

    objectName: "datePicker"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    title: "Date et heure du rendez-vous"
    standardButtons: Dialog.NoButton

    footer: DialogButtonBox {
        Button {
            objectName: "pickerCancel"
            text: "Annuler"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "pickerConfirm"
            text: "Confirmer"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onAccepted: confirmed(new Date(year.currentIndex + firstYear, month.currentIndex,
                                   Math.min(day.currentIndex + 1, daysInMonth()),
                                   hour.currentIndex, minute.currentIndex))

    RowLayout {
        ColumnLayout {
            Label { text: "Jour" }
            PickerWheel {
                id: day
                model: 31
                label: index => String(index + 1).padStart(2, "0")
            }
        }
        ColumnLayout {
            Label { text: "Mois" }
            PickerWheel {
                id: month
                implicitWidth: 110
                model: root.months
                label: index => root.months[index]
            }
        }
        ColumnLayout {
            Label { text: "Année" }
            PickerWheel {
                id: year
                model: root.lastYear - root.firstYear + 1
                label: index => String(root.firstYear + index)
            }
        }
        ColumnLayout {
            Label { text: "Heure" }
            PickerWheel {
                id: hour
                model: 24
                label: index => String(index).padStart(2, "0")
            }
        }
        ColumnLayout {
            Label { text: "Minute" }
            PickerWheel {
                id: minute
                model: 60
                label: index => String(index).padStart(2, "0")
            }
        }
    }
}
