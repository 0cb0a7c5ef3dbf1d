import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavirel

// The slot editor's pickers: the start's date and time, or the end's hour and minute. It opens
// on the values the state gives and hands the chosen ones back; the state writes the field.
Dialog {
    id: picker

    property CaseNaPageState slot: null
    readonly property bool withDate: slot !== null && slot.shownPicker === CaseNaPageState.Start

    objectName: "caseNaPicker"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: withDate ? "Date et heure de début" : "Heure de fin"
    visible: slot !== null && slot.shownPicker !== CaseNaPageState.None

    // The wheels stand on the values at once rather than spinning to them.
    onAboutToShow: {
        year.show(slot.pickerYear - slot.pickerMinimumYear)
        month.show(slot.pickerMonth - 1)
        day.show(slot.pickerDay - 1)
        hour.show(slot.pickerHour)
        minute.show(slot.pickerMinute)
    }
    // Closed by a tap outside or the Escape key: the same as "Annuler".
    onClosed: if (slot) slot.cancelPicker()

    RowLayout {
        spacing: 4

        Wheel {
            id: year

            objectName: "pickerYear"
            label: "Année"
            visible: picker.withDate
            model: picker.slot ? picker.slot.pickerMaximumYear - picker.slot.pickerMinimumYear + 1 : 0
            first: picker.slot ? picker.slot.pickerMinimumYear : 0
            digits: 4
        }
        Wheel {
            id: month

            objectName: "pickerMonth"
            label: "Mois"
            visible: picker.withDate
            model: 12
            first: 1
        }
        Wheel {
            id: day

            objectName: "pickerDay"
            label: "Jour"
            visible: picker.withDate
            model: picker.slot ? picker.slot.daysInMonth(year.currentIndex + year.first,
                                                        month.currentIndex + 1) : 31
            first: 1
        }
        Wheel {
            id: hour

            objectName: "pickerHour"
            label: "Heure"
            model: 24
        }
        Wheel {
            id: minute

            objectName: "pickerMinute"
            label: "Minute"
            model: 60
        }
    }

    footer: RowLayout {
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "pickerCancel"
            text: "Annuler"
            flat: true
            onClicked: picker.slot.cancelPicker()
        }
        Button {
            objectName: "pickerConfirm"
            text: "Confirmer"
            flat: true
            onClicked: picker.slot.confirmPicker(year.currentIndex + year.first,
                                                 month.currentIndex + 1, day.currentIndex + 1,
                                                 hour.currentIndex, minute.currentIndex)
        }
    }

    component Wheel: ColumnLayout {
        property alias label: caption.text
        property alias model: tumbler.model
        property alias currentIndex: tumbler.currentIndex
        property int first: 0
        property int digits: 2

        function show(index) {
            tumbler.currentIndex = index
            tumbler.positionViewAtIndex(index, Tumbler.Center)
        }

        spacing: 0

        Label {
            id: caption

            Layout.alignment: Qt.AlignHCenter
            font.pixelSize: 12
        }
        PickerWheel {
            id: tumbler

            Layout.preferredWidth: parent.digits * 14 + 12
            Layout.preferredHeight: 160
            visibleItemCount: 5
            label: index => String(index + tumbler.parent.first).padStart(tumbler.parent.digits, "0")
        }
    }
}
