#include "messages/appointmentMessages.h"

#include "messages/receiptHtml.h"
#include "messages/utils_email.h"
#include "net/endpoints.h"
#include "ui/appContext.h"
#include "ui/theme.h"
#include "ui/writeAnswers.h"

namespace AppointmentMessages {

QString smsNotSent(const QString &missingValue)
{
    return QStringLiteral("SMS non envoyé, valeur manquante ou illisible: ") + missingValue;
}

QString receiptNotSent(const QString &missingValue)
{
    return QStringLiteral("Reçu non envoyé, valeur manquante ou illisible: ") + missingValue;
}

void updateStatutCaseHoraire(AppContext &context, const QString &license,
                             const QString &idCaseHoraire, const QString &idStatut,
                             QObject *requester, std::function<void()> accepted)
{
    WriteAnswers::postAction(
        context, Endpoint::updateCaseStatut, license,
        {{QStringLiteral("idCaseHoraire"), idCaseHoraire}, {QStringLiteral("idStatut"), idStatut}},
        requester, std::move(accepted));
}

void confirmCancellation(AppContext &context, const QString &license, const QString &idCaseHoraire,
                         QObject *requester, std::function<void()> accepted)
{
    context.ui().showConfirmDialog(
        QStringLiteral("Suppression du RDV"),
        QStringLiteral("Êtes-vous sûr(e) de vouloir supprimer ce RDV?"), Theme::blue(),
        QStringLiteral("non"), QStringLiteral("SUPPRIMER"),
        {requester, [&context, license, idCaseHoraire, requester, accepted = std::move(accepted)] {
             updateStatutCaseHoraire(context, license, idCaseHoraire, statutCode(Statut::Annule),
                                     requester, accepted);
         }});
}

void sendSms(AppContext &context, const QString &license, SmsText::Kind kind,
             const ParamAppInfo &settings, const CaseHoraire &record, QObject *requester)
{
    const SmsText::Result<FormFields> fields = SmsText::requestFields(kind, settings, record);
    if (!fields) {
        context.ui().textToast(smsNotSent(fields.error()));
        return;
    }
    context.webService().postText(
        Endpoint::insertSendSms, license, *fields, StatusRule::Only2xxWithText, requester,
        [&context](const TextResult &answer) {
            if (!answer)
                return;
            context.ui().textToast(answer->contains(QLatin1String("error"))
                                       ? *answer
                                       : QStringLiteral("Message envoyé"));
        });
}

void envoyerRecu(AppContext &context, const ParamAppInfo &settings, const CaseHoraire &record,
                 QObject *requester)
{
    if (!record.courriel) {
        context.ui().textToast(receiptNotSent(QStringLiteral("courriel")));
        return;
    }
    const std::expected<QString, QString> html = ReceiptHtml::getHtmlReceipt(settings, record);
    if (!html) {
        context.ui().textToast(receiptNotSent(html.error()));
        return;
    }
    // The sending reports nothing back: the toast names the recipient at once.
    Utils::sendEmailSmtp(context.settings(), ReceiptHtml::subject(settings, record), *html,
                         *record.courriel, settings.nomSalon.value_or(QString()), requester);
    context.ui().textToast(QStringLiteral("Reçu envoyer à ") + *record.courriel);
}

} // namespace AppointmentMessages
