#pragma once

#include "records/casehoraire.h"
#include "records/paramAppInfo.h"

#include <QString>
#include <expected>

// The receipt that the salon e-mails for an appointment: the settings' HTML template with its
// placeholders filled by the appointment's values and its taxes. The template is the salon's own
// HTML; the values put into it are escaped, single quotes included, so that they show as typed
// whatever quotes the template puts around them, and the logo's address is put in only when it
// is a web address (https: or http:).
namespace ReceiptHtml {

// The filled receipt, or the name of the value that is missing or unreadable, as the toast that
// explains why nothing was sent names it.
[[nodiscard]] std::expected<QString, QString> getHtmlReceipt(const ParamAppInfo &settings,
                                                             const CaseHoraire &record);

// "Reçu no <idCaseHoraire> - <nomSalon>".
[[nodiscard]] QString subject(const ParamAppInfo &settings, const CaseHoraire &record);

} // namespace ReceiptHtml
