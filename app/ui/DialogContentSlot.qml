import QtQuick
import Kavirel

// Where a dialog shows its content: the view that the content names, made afresh for each
// dialog and as wide as the slot. A view that cannot be made is reported to the dialog.
Item {
    id: slot

    property DialogRequest dialog: null
    property Item shown: null
    // Contents name their views by their path in the module, from the module's root.
    readonly property url moduleRoot: Qt.resolvedUrl("../")

    function show() {
        if (shown !== null)
            shown.destroy()
        shown = null
        if (dialog === null || dialog.content === null)
            return
        const component = Qt.createComponent(slot.moduleRoot + dialog.content.view + ".qml")
        shown = component.status === Component.Ready
              ? component.createObject(slot, {
                    "content": dialog.content,
                    "width": Qt.binding(() => slot.width)
                })
              : null
        if (shown === null)
            dialog.contentFailed(component.errorString())
    }

    objectName: "dialogContent"
    visible: shown !== null
    implicitHeight: shown ? shown.implicitHeight : 0
    onDialogChanged: show()
}
