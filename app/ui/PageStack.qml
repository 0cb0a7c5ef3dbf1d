import QtQuick
import Kavirel

// Shows the navigator's pages: each one full-screen, kept alive while covered. Every view is
// a Page with a `pageState` property holding its state. A view that cannot be shown is handed
// back to the navigator, which reports it and takes the page off the stack.
Item {
    id: stack

    required property Navigator navigator
    property var views: []
    // Pages name their views by their path in the module, from the module's root.
    readonly property url moduleRoot: Qt.resolvedUrl("../")

    function show(page) {
        const component = Qt.createComponent(stack.moduleRoot + page.view + ".qml")
        const view = component.status === Component.Ready
                   ? component.createObject(stack, {
                         "pageState": page.state,
                         "locale": Qt.locale(page.locale.length > 0 ? page.locale : "en_US"),
                         "width": Qt.binding(() => stack.width),
                         "height": Qt.binding(() => stack.height)
                     })
                   : null
        if (view === null) {
            const error = component.errorString()
            navigator.viewFailed(page, error.length > 0 ? error : "the view could not be created")
            return
        }
        views.push({ "page": page, "view": view })
        updateVisibility()
    }

    function hide(page) {
        const index = views.findIndex(entry => entry.page === page)
        if (index < 0)
            return
        views[index].view.destroy()
        views.splice(index, 1)
        updateVisibility()
    }

    function updateVisibility() {
        for (let i = 0; i < views.length; ++i)
            views[i].view.visible = i === views.length - 1
    }

    Component.onCompleted: {
        // Gathered first: a page whose view fails leaves the navigator while this runs.
        const pages = []
        for (let i = 0; i < navigator.depth; ++i)
            pages.push(navigator.pageAt(i))
        pages.forEach(page => show(page))
    }

    Connections {
        target: stack.navigator
        function onPushed(page) { stack.show(page) }
        function onRemoved(page) { stack.hide(page) }
    }
}
