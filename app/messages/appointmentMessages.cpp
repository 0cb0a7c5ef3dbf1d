#include "messages/appointmentMessages.h"

#include "messages/receiptHtml.h"
#include "messages/utils_email.h"
#include "messages/utils_emailMessage.h"
#include "net/endpoints.h"
#include "ui/appContext.h"
#include "ui/theme.h"
#include "ui/writeAnswers.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace AppointmentMessages {

namespace {

// A few words on why, for the desk. The exchange's own account is not shown: the server's reply
// that it quotes may hold anything.
QString sendingFailureReason(const Utils::EmailFailure &failure)
{
    switch (failure.cause) {
    case Utils::EmailFailure::Cause::LoginRefused:
        return QStringLiteral("identifiants du compte courriel refusés");
    case Utils::EmailFailure::Cause::RecipientRefused:
        return QStringLiteral("destinataire refusé");
    case Utils::EmailFailure::Cause::Unreachable:
        return QStringLiteral("serveur de courriel injoignable");
    case Utils::EmailFailure::Cause::TimedOut:
        return QStringLiteral("le serveur de courriel ne répond pas");
    case Utils::EmailFailure::Cause::Other:
        break;
    }
    return QStringLiteral("échec de l'envoi");
}

QString receiptFailed(const QString &address, const Utils::EmailFailure &failure)
{
    return QStringLiteral("Reçu non envoyé à %1 : %2").arg(address, sendingFailureReason(failure));
}

// The answer of "insertSendSms.php" as its toast says it: a request that got no usable answer
// is said too, since the message may not have gone.
QString smsToast(const RawAnswer &answer)
{
    const QString notSent = QStringLiteral("Message non envoyé : ");
    if (!answer.transportError.isEmpty())
        return notSent + QStringLiteral("connexion impossible");
    if (answer.status < 200 || answer.status > 299)
        return notSent + QStringLiteral("erreur du service (%1)").arg(answer.status);
    const std::optional<QString> text = decodeAnswerBody(answer.body.join(), answer.contentType);
    if (!text)
        return notSent + QStringLiteral("réponse illisible");
    return text->contains(QLatin1String("error")) ? *text : QStringLiteral("Message envoyé");
}

} // namespace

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
    context.webService().readAnswer<QString>(
        Endpoint::insertSendSms, license, *fields, StatusRule::Any, requester,
        [](const RawAnswer &answer, StatusRule) { return smsToast(answer); },
        [&context](const QString &toast) { context.ui().textToast(toast); });
}

void envoyerRecu(AppContext &context, const ParamAppInfo &settings, const CaseHoraire &record)
{
    // The address as typed on the client's record, where blanks around it are easily left.
    const QString address = record.courriel.value_or(QString()).trimmed();
    if (!Utils::isPlainMailAddress(address)) {
        context.ui().textToast(receiptNotSent(QStringLiteral("courriel")));
        return;
    }
    const std::expected<QString, QString> html = ReceiptHtml::getHtmlReceipt(settings, record);
    if (!html) {
        context.ui().textToast(receiptNotSent(html.error()));
        return;
    }
    // The toast names the recipient at once; a failure, which may come a minute later, is said
    // whichever screen is open by then, but not before the recipient's toast has had its time:
    // a server nobody listens at refuses at once.
    UiServices &ui = context.ui();
    QElapsedTimer recipientShown;
    recipientShown.start();
    Utils::sendEmailSmtp(context.settings(), ReceiptHtml::subject(settings, record), *html, address,
                         settings.nomSalon.value_or(QString()), &ui,
                         [&ui, address, recipientShown](const Utils::EmailResult &failure) {
                             if (!failure)
                                 return;
                             const qint64 left =
                                 UiServices::toastMilliseconds - recipientShown.elapsed();
                             QTimer::singleShot(std::max<qint64>(left, 0), &ui,
                                                [&ui, said = receiptFailed(address, *failure)] {
                                                    ui.textToast(said);
                                                });
                         });
    ui.textToast(QStringLiteral("Reçu envoyer à ") + address);
}

} // namespace AppointmentMessages
