import QtQuick
import QtQuick.Layouts
import Kavirel

// The model, groomer and period fields that the export and schedule screens share.
ColumnLayout {
    id: fields

    required property ExtractionChoice choice
    property string modelLabel

    signal modelChosen(string model)

    spacing: 8

    ChoiceField {
        objectName: "modelField"
        label: fields.modelLabel
        value: fields.choice.controllerExtraction
        choices: fields.choice.listExtraction
        menuToolTip: fields.modelLabel
        onChosen: (index, choice) => fields.modelChosen(choice)
    }

    ChoiceField {
        objectName: "groomerField"
        label: "Toiletteur"
        // Material Icons "contacts".
        leadingIcon: MaterialIcons.contacts
        value: fields.choice.controllerToiletteur
        choices: fields.choice.listToiletteur
        menuToolTip: "Liste des employés"
        usable: fields.choice.isRevenuService
        // By its position: two groomers may share a name.
        onChosen: index => fields.choice.selectToiletteurAt(index)
    }

    ChoiceField {
        objectName: "dateDebutField"
        label: "Date début"
        // Material Icons "calendar_today".
        leadingIcon: MaterialIcons.calendar
        value: fields.choice.controllerDateDebut
        usable: fields.choice.isRevenuService
        onTapped: fields.choice.showPickerDateDeb()
    }

    ChoiceField {
        objectName: "dateFinField"
        label: "Date fin"
        leadingIcon: MaterialIcons.calendar
        value: fields.choice.controllerDateFin
        usable: fields.choice.isRevenuService
        onTapped: fields.choice.showPickerDateFin()
    }
}
