#pragma once

#include "records/casehoraire.h"
#include "records/statutInfo.h"
#include "ui/gridMenuRequest.h"

#include <QList>
#include <QString>
#include <optional>

// The status menu of an appointment in the client record's "RDV" tab: seven entries, one a
// row, each icon in its own colour. The text message needs a cell phone and the receipt an
// e-mail address: without them their entries are greyed. The labels are the calendar menu's.
namespace ClientStatusMenu {

enum class Action { Confirmer, Annuler, SmsConf, MsgLaisse, NoShow, Inscrit, EnvoyerRecu };

// The calendar's two-line "Envoyer\n   reçu" on one line: "Envoyer reçu".
[[nodiscard]] QString recuLabel();

[[nodiscard]] QList<ActionMenuEntry<Action>> entries(const CaseHoraire &record);

// The status an entry sets on its own, without asking or sending anything else.
[[nodiscard]] std::optional<Statut> plainStatus(Action action);

} // namespace ClientStatusMenu
