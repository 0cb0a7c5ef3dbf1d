#pragma once

#include "core/stateProperty.h"
#include "ui/editingScreen.h"
#include "ui/pickerRequest.h"

#include <QDate>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What the export screen and the schedule screen share: the model menu and its rule, the
// groomer choice and the two dates with their pickers. Neither screen saves anything or asks
// before leaving; both close at once on the system back action.
class ExtractionChoice : public EditingScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The export and schedule screens' states derive from it")
    KAVIREL_READONLY_PROPERTY(QStringList, listExtraction, setListExtraction)
    KAVIREL_READONLY_PROPERTY(QStringList, listToiletteur, setListToiletteur)
    KAVIREL_READONLY_PROPERTY(QStringList, listIdToiletteur, setListIdToiletteur)
    KAVIREL_READONLY_PROPERTY(QString, controllerExtraction, setControllerExtraction)
    KAVIREL_READONLY_PROPERTY(QString, controllerToiletteur, setControllerToiletteur)
    // The id of the groomer entry chosen: of two groomers with one name, the one picked. The
    // schedule screen, given only the calendar's groomer name, has none until an entry is chosen.
    KAVIREL_READONLY_PROPERTY(QString, selectedIdToiletteur, setSelectedIdToiletteur)
    KAVIREL_READONLY_PROPERTY(QString, controllerDateDebut, setControllerDateDebut)
    KAVIREL_READONLY_PROPERTY(QString, controllerDateFin, setControllerDateFin)
    // The revenue model is chosen: the groomer and the two dates can be used.
    KAVIREL_READONLY_PROPERTY(bool, isRevenuService, setIsRevenuService)
public:
    inline static const QString revenuService = QStringLiteral("Revenu-Service");
    inline static const QString listeClients = QStringLiteral("Liste clients");
    inline static const QString dateDebutTitle = QStringLiteral("Date début");
    inline static const QString dateFinTitle = QStringLiteral("Date fin");

    // How a screen's date pickers look, which dates they allow and whether the two dates are
    // kept in order.
    struct DatePickers
    {
        PickerRequest::Look look;
        QDate minimum;
        QDate maximum;
        bool keepOrder;
    };

    ExtractionChoice(UiServices &ui, const QString &licenseKey, DatePickers datePickers,
                     QObject *parent = nullptr);

    [[nodiscard]] const QString &globalLicenceKey() const { return m_globalLicenceKey; }

    void fillListExtraction();
    // The groomer menu's entry at a position: its name is shown and its id kept.
    Q_INVOKABLE void selectToiletteurAt(int position);
    Q_INVOKABLE void onSelectExtraction(const QString &name);
    // A tap on "Date début" or "Date fin": nothing unless the revenue model is chosen.
    Q_INVOKABLE void showPickerDateDeb();
    Q_INVOKABLE void showPickerDateFin();

private:
    enum class End { Start, Finish };
    void showDatePicker(End end);

    QString m_globalLicenceKey;
    DatePickers m_datePickers;
};
