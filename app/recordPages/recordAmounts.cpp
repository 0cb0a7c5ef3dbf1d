#include "recordPages/recordAmounts.h"

#include "core/utils.h"

using namespace Qt::StringLiterals;

RecordAmounts::RecordAmounts(UiServices &ui, Options options, QObject *parent)
    : EditingScreen(ui, std::move(options), parent)
{
}

QString RecordAmounts::requiredError(const QString &text)
{
    return text.isEmpty() ? requiredMessage : QString();
}

void RecordAmounts::showNewAmounts()
{
    setControllerPrix(u"0.00"_s);
    setControllerMinutes(u"0"_s);
}

void RecordAmounts::showLoadedAmounts(const OptionalText &tarifExtra,
                                      const OptionalText &hoursExtra)
{
    setControllerMinutes(Utils::strHourToMinutes(hoursExtra));
    setControllerPrix(Utils::getMoneyFormat(tarifExtra));
}

void RecordAmounts::reformatPrix()
{
    setControllerPrix(Utils::getMoneyFormat(controllerPrix()));
}

void RecordAmounts::reformatMinutes()
{
    setControllerMinutes(Utils::getIntFormat(controllerMinutes()));
}

bool RecordAmounts::checkAmounts()
{
    setErrorPrix(requiredError(controllerPrix()));
    setErrorMinutes(requiredError(controllerMinutes()));
    return errorPrix().isEmpty() && errorMinutes().isEmpty();
}

QString RecordAmounts::minutesAsHours() const
{
    return Utils::strMinuteToHour(controllerMinutes());
}
