#include "calendar/mainCalendar.h"

#include "messages/appointmentMessages.h"
#include "ui/appContext.h"

void MainCalendarState::sendSms(SmsText::Kind kind, const CaseHoraire &record)
{
    if (!m_paramApp) {
        m_context.ui().textToast(
            AppointmentMessages::smsNotSent(AppointmentMessages::settingsName));
        return;
    }
    AppointmentMessages::sendSms(m_context, m_licenseKey, kind, *m_paramApp, record, this);
}

void MainCalendarState::envoyerRecu(const CaseHoraire &record)
{
    if (!m_paramApp) {
        m_context.ui().textToast(
            AppointmentMessages::receiptNotSent(AppointmentMessages::settingsName));
        return;
    }
    AppointmentMessages::envoyerRecu(m_context, *m_paramApp, record, this);
}
