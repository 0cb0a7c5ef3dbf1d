import QtQuick
import QtQuick.Controls
import Kavirel

// The salon's picture covering the whole screen while the stored access key is read.
Page {
    id: page

    property WelcomePageState pageState: null
    // Whether a frame has shown the page.
    property bool drawn: false

    objectName: "welcomePage"

    Connections {
        target: page.Window.window
        enabled: !page.drawn
        function onFrameSwapped() {
            page.drawn = page.visible
        }
    }

    Image {
        objectName: "welcomeBackground"
        anchors.fill: parent
        // Asked for only once a frame has shown the page: when the stored key is read at once,
        // the login covers the page before its first frame, and decoding a picture never seen
        // would only delay the login's first frame.
        source: page.visible && page.drawn ? "qrc:/Kavirel/assets/images/backgroundKavirel.png" : ""
        fillMode: Image.PreserveAspectCrop
        // Decoded beside the start-up rather than in its way: the login may be up before it is.
        asynchronous: true
    }
}
