#pragma once

#include "casehoraire.h"
#include "paramAppInfo.h"
#include "webService.h"

#include <QString>
#include <optional>

// The text messages that the web service sends to clients on the salon's behalf: each kind
// takes its text from the salon settings, fills its placeholders from the record and travels as
// the fields of "insertSendSms.php". The calendar and the client screen send the same requests.
namespace SmsText {

enum class Kind { Confirmation, SoinsTermines, Rappel };

// "Le " + the day as "mardi 5 mars" + "\n" + "HH:mm" + "\n"; none when the record's day or start
// hour cannot be read.
[[nodiscard]] std::optional<QString> rdvText(const CaseHoraire &record);

// The kind's settings text with its placeholders replaced; none when the text or a value to put
// in is missing.
[[nodiscard]] std::optional<QString> message(Kind kind, const ParamAppInfo &settings,
                                             const CaseHoraire &record);

// The request's fields after "license", in order; none when the message cannot be written.
[[nodiscard]] std::optional<FormFields> requestFields(Kind kind, const ParamAppInfo &settings,
                                                      const CaseHoraire &record);

} // namespace SmsText
