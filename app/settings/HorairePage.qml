import QtQuick
import Kavirel

// The schedule screen: the model, groomer and period fields; "enreg." and the save icon are
// there but save nothing.
EditingPage {
    id: page

    objectName: "horairePage"
    title: "Horaire"

    Flickable {
        anchors.fill: parent
        contentHeight: fields.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        ExtractionFields {
            id: fields

            x: 8
            y: 16
            width: parent.width - 16
            choice: page.pageState as ExtractionChoice
            modelLabel: "Horaire"
            onModelChosen: model => page.pageState.onSelectModele(model)
        }
    }
}
