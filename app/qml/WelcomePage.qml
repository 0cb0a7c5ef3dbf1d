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
        source: "qrc:/Kavirel/assets/images/backgroundKavirel.png"
        fillMode: Image.PreserveAspectCrop
        // Decoded beside the start-up rather than in its way: the login may be up before it is.
        asynchronous: true
    }
}
