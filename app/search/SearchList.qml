import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavirel

// The body of a search tab over its state: the ring alone until a list comes, the list (an
// empty band at its end keeps the floating buttons off the last entry), the list under a modal
// layer with a ring while a newer request is on its way, and after a failure its message with a
// button that asks again. The breed and service tabs use it as it is; the client tab gives its
// own entry.
Item {
    id: root

    property SearchTabState tab: null
    property Component entry: defaultEntry

    readonly property int display: tab ? tab.display : SearchTabState.Ring

    ListView {
        id: list
        objectName: "searchList"
        anchors.fill: parent
        visible: root.display === SearchTabState.List
                 || root.display === SearchTabState.RingOverList
        model: root.tab ? root.tab.model : null
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        delegate: root.entry
        footer: Item {
            objectName: "floatingButtonsBand"
            width: ListView.view ? ListView.view.width : 0
            height: 71
        }
        ScrollIndicator.vertical: ScrollIndicator {}
    }

    Component {
        id: defaultEntry

        SearchEntry {
            id: plainEntry
            width: ListView.view.width
            // Qt 6.4's ListView makes its footer in a context of its own, which components bound
            // to this file refuse; unbound, this entry reaches the list by its id, which that
            // version's linter calls unqualified.
            onTapped: root.tab.choose(plainEntry.index) // qmllint disable unqualified
        }
    }

    BusyIndicator {
        objectName: "searchRing"
        anchors.centerIn: parent
        visible: root.display === SearchTabState.Ring
        running: visible
    }

    LoadFailedNotice {
        objectName: "searchFailure"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: root.display === SearchTabState.Failed
        text: root.tab ? root.tab.failureText : ""
        onRetry: root.tab.refresh()
    }

    // Holds every tap and wheel turn while the list waits for a newer answer.
    MouseArea {
        objectName: "searchWaitLayer"
        anchors.fill: parent
        visible: root.display === SearchTabState.RingOverList
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel => wheel.accepted = true

        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
            Material.accent: Theme.primary
        }
    }
}
