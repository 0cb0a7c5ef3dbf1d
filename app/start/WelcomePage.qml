import QtQuick
import QtQuick.Controls
import Kavirel

// The salon's picture covering the whole screen while the stored access key is read.
Page {
    id: page

    property WelcomePageState pageState: null

    objectName: "welcomePage"

    Image {
        objectName: "welcomeBackground"
        anchors.fill: parent
        // Asked for only while the page shows: when the stored key is read at once, the login
        // covers the page before the picture could be seen, and its decoding would only delay
        // the login's first frame.
        source: page.visible ? "qrc:/Kavirel/assets/images/backgroundKavirel.png" : ""
        fillMode: Image.PreserveAspectCrop
        // Decoded beside the start-up rather than in its way: the login may be up before it is.
        asynchronous: true
    }
}
