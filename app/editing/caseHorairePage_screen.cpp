#include "editing/caseHorairePage.h"

#include "core/utils.h"
#include "ui/uiServices.h"

// The screen's own gestures: the address block, the date-and-time picker, the end-time toast,
// the address search.

void CaseHorairePageState::toggleAddress()
{
    if (m_isAdresseVisible) {
        setExpandIcon(arrowUp);
        setAnimatedHeight(0);
        setIsAdresseVisible(false);
        setIsExpanded(false);
    } else {
        setExpandIcon(arrowDown);
        setAnimatedHeight(ui().isLandscape() ? addressHeightLandscape : addressHeightPortrait);
        setIsExpanded(true);
    }
    redraw();
}

void CaseHorairePageState::onAddressAnimationEnded()
{
    if (m_isExpanded)
        setIsAdresseVisible(!m_isAdresseVisible);
}

QDateTime CaseHorairePageState::pickerStart() const
{
    const QDateTime start = QDateTime::fromString(
        (m_controllerDateRDV + QStringLiteral("2000-01-01 12:00")).left(16), dateTimeFormat);
    return start.isValid() ? start : QDateTime(QDate(2000, 1, 1), QTime(12, 0));
}

void CaseHorairePageState::showDatePicker()
{
    const QDateTime start = pickerStart();
    PickerRequest::Options options;
    options.mode = PickerRequest::Mode::DateTime;
    options.title = QStringLiteral("Date et heure du rendez-vous");
    options.confirmText = QStringLiteral("Confirmer");
    options.wheelText = PickerRequest::WheelText::Captions;
    ui().openPicker(
        options, start.date(), start.time(),
        {this, [this](const QDate &date, const QTime &time) { onDatePicked(date, time); }});
}

void CaseHorairePageState::onDatePicked(const QDate &date, const QTime &time)
{
    setControllerDateRDV(Utils::dateTimeText({date, time}));
    markModified();
    redraw();
}

void CaseHorairePageState::showEndTime()
{
    if (const std::optional<Utils::WallClock> end = endOfAppointment())
        ui().textToast(end->time.toString(QStringLiteral("HH:mm")));
}

void CaseHorairePageState::showAutocompleteAddress()
{
    m_addressSearch.open([this](const QString &description) { onAddressPicked(description); });
}

void CaseHorairePageState::onAddressPicked(const QString &description)
{
    markModified();
    setControllerAdresse(description);
}
