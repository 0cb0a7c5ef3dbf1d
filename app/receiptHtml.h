#pragma once

#include "casehoraire.h"
#include "paramAppInfo.h"

#include <QString>
#include <optional>

// The receipt that the salon e-mails for an appointment: the settings' HTML template with its
// placeholders replaced, in a fixed order, by the appointment's values and its taxes. The
// template is the salon's own HTML; the values put into it are escaped so that they show as
// typed. None when the template or a value to put in is missing.
namespace ReceiptHtml {

[[nodiscard]] std::optional<QString> getHtmlReceipt(const ParamAppInfo &settings,
                                                    const CaseHoraire &record);

// "Reçu no <idCaseHoraire> - <nomSalon>".
[[nodiscard]] QString subject(const ParamAppInfo &settings, const CaseHoraire &record);

} // namespace ReceiptHtml
