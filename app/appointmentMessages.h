#pragma once

#include "casehoraire.h"
#include "paramAppInfo.h"
#include "smsText.h"
#include "webService.h"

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

inline const QString cancelledStatus = QStringLiteral("99");

// An action answer: one that contains "error" is shown whole as a toast, any other runs
// `accepted`. A request that failed shows nothing and runs nothing.
void actionAnswered(AppContext &context, const TextResult &answer,
                    const std::function<void()> &accepted);

// Posts "updateCaseStatut.php".
void updateStatutCaseHoraire(AppContext &context, const QString &license,
                             const QString &idCaseHoraire, const QString &idStatut,
                             QObject *requester, std::function<void()> accepted);

// "Suppression du RDV": "non" closes it, "SUPPRIMER" sets the status "99" and runs `accepted`
// once the service took it.
void confirmCancellation(AppContext &context, const QString &license, const QString &idCaseHoraire,
                         QObject *requester, std::function<void()> accepted);

// Asks for the kind's text message; the answer is toasted ("Message envoyé" unless it holds
// "error"). Nothing is sent when the message cannot be written.
void sendSms(AppContext &context, const QString &license, SmsText::Kind kind,
             const ParamAppInfo &settings, const CaseHoraire &record, QObject *requester);

// Starts the e-mail of the receipt and names its recipient in a toast at once; nothing when
// the record has no address or the receipt cannot be written.
void envoyerRecu(AppContext &context, const ParamAppInfo &settings, const CaseHoraire &record,
                 QObject *requester);

} // namespace AppointmentMessages
