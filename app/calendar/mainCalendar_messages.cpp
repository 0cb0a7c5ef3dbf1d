#include "mainCalendar.h"

#include "appContext.h"
#include "endpoints.h"
#include "receiptHtml.h"
#include "utils_email.h"

void MainCalendarState::sendSms(SmsText::Kind kind, const CaseHoraire &record)
{
    if (!m_paramApp)
        return;
    const std::optional<FormFields> fields = SmsText::requestFields(kind, *m_paramApp, record);
    if (!fields)
        return;
    m_context.webService().postText(Endpoint::insertSendSms, m_licenseKey, *fields, StatusRule::Any,
                                    this, [this](const TextResult &answer) {
                                        if (!answer)
                                            return;
                                        m_context.ui().textToast(
                                            answer->contains(QLatin1String("error"))
                                                ? *answer
                                                : QStringLiteral("Message envoyé"));
                                    });
}

void MainCalendarState::envoyerRecu(const CaseHoraire &record)
{
    if (!m_paramApp || !record.courriel)
        return;
    const std::optional<QString> html = ReceiptHtml::getHtmlReceipt(*m_paramApp, record);
    if (!html)
        return;
    // The sending reports nothing back: the toast names the recipient at once.
    utils::sendEmailSmtp(m_context.settings(), ReceiptHtml::subject(*m_paramApp, record), *html,
                         *record.courriel, m_paramApp->nomSalon.value_or(QString()), this);
    m_context.ui().textToast(QStringLiteral("Reçu envoyer à ") + *record.courriel);
}

void MainCalendarState::sendConfirmationSms()
{
    sendSms(SmsText::Kind::Confirmation, menuRecord());
}

void MainCalendarState::sendCareFinishedSms()
{
    sendSms(SmsText::Kind::SoinsTermines, menuRecord());
}

void MainCalendarState::sendReminderSms()
{
    sendSms(SmsText::Kind::Rappel, menuRecord());
}

void MainCalendarState::sendReceipt()
{
    envoyerRecu(menuRecord());
}
