pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavirel

// A list of check boxes; "OK" returns the checked values, "CANCEL" nothing.
Dialog {
    id: host

    property MultiSelectDialog dialog: null

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent.width - 48, 420)
    height: Math.min(parent.height - 96, 600)
    modal: true
    visible: dialog !== null
    title: ""
    onClosed: if (dialog) dialog.onCancelTap()

    contentItem: ListView {
        clip: true
        model: host.dialog ? host.dialog.items : []

        delegate: CheckBox {
            required property var modelData
            required property int index
            width: ListView.view.width
            text: modelData.label
            checked: host.dialog !== null && host.dialog.isChecked(index)
            onToggled: host.dialog.onItemCheckedChange(index, checked)
        }
    }

    footer: DialogButtonBox {
        Button {
            text: "CANCEL"
            flat: true
            onClicked: host.dialog.onCancelTap()
        }
        Button {
            text: "OK"
            flat: true
            onClicked: host.dialog.onSubmitTap()
        }
    }
}
