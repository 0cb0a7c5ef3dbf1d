#pragma once

#include "messages/smsText.h"
#include "net/webService.h"
#include "records/casehoraire.h"
#include "records/paramAppInfo.h"
#include "records/statutInfo.h"

#include <QObject>
#include <QString>
#include <functional>

class AppContext;

// What the calendar and the client record both do to an appointment without opening a screen:
// change its status (cancelling after the user confirms), ask the web service for one of the
// salon's text messages, and e-mail its receipt. Each screen passes its own key and settings
// and says what happens once the service has accepted a change. Answers reach the requester only
// while it exists.
namespace AppointmentMessages {

// What a toast names when the calendar has no settings to write a message from.
inline const QString settingsName = QStringLiteral("paramètres du salon");

// Nothing is skipped silently: these toasts name the value that kept a message from being sent.
[[nodiscard]] QString smsNotSent(const QString &missingValue);
[[nodiscard]] QString receiptNotSent(const QString &missingValue);

// Posts "updateCaseStatut.php", an action (WriteAnswers::postAction).
void updateStatutCaseHoraire(AppContext &context, const QString &license,
                             const QString &idCaseHoraire, const QString &idStatut,
                             QObject *requester, std::function<void()> accepted);

// "Suppression du RDV": "non" closes it, "SUPPRIMER" sets the status Statut::Annule and runs
// `accepted` once the service took it.
void confirmCancellation(AppContext &context, const QString &license, const QString &idCaseHoraire,
                         QObject *requester, std::function<void()> accepted);

// Asks for the kind's text message; the answer is toasted ("Message envoyé" unless it holds
// "error"), and so is a request that failed ("Message non envoyé" and why). When the message
// cannot be written nothing is sent, and a toast names the value missing.
void sendSms(AppContext &context, const QString &license, SmsText::Kind kind,
             const ParamAppInfo &settings, const CaseHoraire &record, QObject *requester);

// Starts the e-mail of the receipt to the record's address, without the blanks around it, and
// names its recipient in a toast at once; a second toast says so if the sending then fails. When
// the record has no usable address or the receipt cannot be written nothing is sent, and a toast
// names the value missing.
void envoyerRecu(AppContext &context, const ParamAppInfo &settings, const CaseHoraire &record);

} // namespace AppointmentMessages
