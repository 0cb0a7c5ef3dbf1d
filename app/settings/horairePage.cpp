#include "settings/horairePage.h"

namespace {

ExtractionChoice::DatePickers horaireDatePickers()
{
    return {PickerRequest::Look::MonthCalendar, QDate(2000, 1, 1), QDate(2101, 1, 1), true};
}

} // namespace

HorairePageState::HorairePageState(UiServices &ui, const QString &licenseKey,
                                   const QStringList &listIdToiletteur,
                                   const QStringList &listToiletteur, const QString &nomToiletteur,
                                   const QDateTime &dateRDV, QObject *parent)
    : ExtractionChoice(ui, licenseKey, horaireDatePickers(), parent)
{
    setListIdToiletteur(listIdToiletteur);
    setListToiletteur(listToiletteur);
    setControllerExtraction(horaire);
    setControllerToiletteur(nomToiletteur);
    const QString day = dateRDV.toString(Qt::ISODate).left(10);
    setControllerDateDebut(day);
    setControllerDateFin(day);
}
