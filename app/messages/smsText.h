#pragma once

#include "net/webService.h"
#include "records/casehoraire.h"
#include "records/paramAppInfo.h"

#include <QString>
#include <expected>

// The text messages that the web service sends to clients on the salon's behalf: each kind
// takes its text from the salon settings, fills its placeholders from the record and travels as
// the fields of "insertSendSms.php". The calendar and the client screen send the same requests.
namespace SmsText {

enum class Kind { Confirmation, SoinsTermines, Rappel };

// What was written, or the name of the value that is missing or unreadable, as the toast that
// explains why nothing was sent names it.
template <class Written> using Result = std::expected<Written, QString>;

// "Le " + the day as "mardi 5 mars" + "\n" + "HH:mm" + "\n".
[[nodiscard]] Result<QString> rdvText(const CaseHoraire &record);

// The kind's settings text with its placeholders replaced.
[[nodiscard]] Result<QString> message(Kind kind, const ParamAppInfo &settings,
                                      const CaseHoraire &record);

// The request's fields after "license", in order.
[[nodiscard]] Result<FormFields> requestFields(Kind kind, const ParamAppInfo &settings,
                                               const CaseHoraire &record);

} // namespace SmsText
