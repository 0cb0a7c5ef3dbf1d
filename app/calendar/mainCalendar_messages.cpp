#include "calendar/mainCalendar.h"

#include "messages/appointmentMessages.h"
#include "ui/appContext.h"

void MainCalendarState::sendSms(SmsText::Kind kind, const CaseHoraire &record)
{
    const std::optional<ParamAppInfo> &paramApp = m_loading.paramApp();
    if (!paramApp) {
        m_context.ui().textToast(
            AppointmentMessages::smsNotSent(AppointmentMessages::settingsName));
        return;
    }
    AppointmentMessages::sendSms(m_context, licenseKey(), kind, *paramApp, record, this);
}

void MainCalendarState::envoyerRecu(const CaseHoraire &record)
{
    const std::optional<ParamAppInfo> &paramApp = m_loading.paramApp();
    if (!paramApp) {
        m_context.ui().textToast(
            AppointmentMessages::receiptNotSent(AppointmentMessages::settingsName));
        return;
    }
    AppointmentMessages::envoyerRecu(m_context, *paramApp, record);
}
