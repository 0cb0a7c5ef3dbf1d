import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavirel

// The decorative shape at the top right and, over it, one centred column that scrolls: the
// title, the e-mail and password fields and the button, under the loading overlay.
Page {
    id: page

    property LoginPageState pageState: null

    objectName: "loginPage"

    BezierContainer {
        objectName: "bezierContainer"
        x: page.width * 0.4
        y: -page.height * 0.15
        width: page.width
        height: page.height / 2
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: form.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        // The fields keep a margin; the button spans the whole width.
        ColumnLayout {
            id: form

            width: scroller.width
            spacing: 0

            Item {
                Layout.preferredHeight: page.height * 0.2
            }

            Text {
                objectName: "loginTitle"
                Layout.fillWidth: true
                text: page.pageState ? page.pageState.title : ""
                horizontalAlignment: Text.AlignHCenter
                font.family: page.pageState ? page.pageState.titleFontFamily : Application.font.family
                font.weight: Font.Bold
                font.pixelSize: 30
                color: Theme.primary
            }

            Item {
                Layout.preferredHeight: 50
            }

            Label {
                Layout.topMargin: 10
                Layout.leftMargin: 20
                text: "courriel"
                font.bold: true
                font.pixelSize: 15
            }

            TextField {
                // The hint goes through a whole number, which takes the enum's value when the
                // view is compiled: set straight on the flags property, the name would be looked
                // up among all of the Qt namespace's enums as the page is made, about a third of
                // the page's making.
                readonly property int emailHints: Qt.ImhEmailCharactersOnly

                objectName: "courrielField"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 10
                inputMethodHints: emailHints
                validator: OneLineValidator {}
                text: page.pageState ? page.pageState.controllerCourriel : ""
                onTextEdited: page.pageState.controllerCourriel = text
            }

            Label {
                Layout.topMargin: 20
                Layout.leftMargin: 20
                text: "mot de passe"
                font.bold: true
                font.pixelSize: 15
            }

            PasswordField {
                objectName: "motDePasseField"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 10
                text: page.pageState ? page.pageState.controllerMotDePasse : ""
                onTextEdited: page.pageState.controllerMotDePasse = text
                onAccepted: page.pageState.submit()
            }

            Button {
                id: submitButton

                objectName: "connexionButton"
                Layout.fillWidth: true
                Layout.topMargin: 30
                Layout.bottomMargin: 20
                text: "Connexion"
                onClicked: page.pageState.getData_validateLicenseKey()

                contentItem: Text {
                    text: submitButton.text
                    color: Theme.onPrimary
                    font.pixelSize: 20
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }

                background: Rectangle {
                    implicitHeight: 52
                    radius: 5
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Theme.primary }
                        GradientStop { position: 1; color: Theme.rose }
                    }
                }
            }
        }
    }

    LoadingOverlay {
        objectName: "loginLoading"
        active: page.pageState !== null && page.pageState.isLoading
    }
}
