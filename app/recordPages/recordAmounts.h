#pragma once

#include "core/optionalText.h"
#include "core/stateProperty.h"
#include "ui/editingScreen.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class UiServices;

// The extra price and time that a breed or a grooming service adds to a grooming, as their
// record screens show, check and send them: the price with two decimals, the time in whole
// minutes, though the service stores it in hours.
class RecordAmounts : public EditingScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The breed and service records' states derive from it")
    KAVIREL_READONLY_PROPERTY(QString, controllerPrix, setControllerPrix)
    KAVIREL_READONLY_PROPERTY(QString, controllerMinutes, setControllerMinutes)
    // The messages of the form's check, under their fields; empty while valid or unchecked.
    KAVIREL_READONLY_PROPERTY(QString, errorPrix, setErrorPrix)
    KAVIREL_READONLY_PROPERTY(QString, errorMinutes, setErrorMinutes)
public:
    inline static const QString requiredMessage = QStringLiteral("champ obligatoire");

protected:
    RecordAmounts(UiServices &ui, Options options, QObject *parent);

    // The message under a field that a save may not leave empty.
    [[nodiscard]] static QString requiredError(const QString &text);

    // A new record adds neither price nor time.
    void showNewAmounts();
    void showLoadedAmounts(const OptionalText &tarifExtra, const OptionalText &hoursExtra);
    // Field is the screen's own list of fields, which names both amounts.
    template <typename Field> void typeAmount(Field field, const QString &text)
    {
        if (field == Field::Prix)
            setControllerPrix(text);
        else if (field == Field::Minutes)
            setControllerMinutes(text);
    }
    // "Prix" is reformatted when it loses the focus, "Minutes" when it gains it.
    template <typename Field> void amountFocusChanged(Field field, bool hasFocus)
    {
        if (field == Field::Prix && !hasFocus)
            reformatPrix();
        else if (field == Field::Minutes && hasFocus)
            reformatMinutes();
    }
    // Shows whether either amount is missing; true when both are there.
    [[nodiscard]] bool checkAmounts();
    // The time as a save sends it.
    [[nodiscard]] QString minutesAsHours() const;

private:
    void reformatPrix();
    void reformatMinutes();
};
