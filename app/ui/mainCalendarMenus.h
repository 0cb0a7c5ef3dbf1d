#pragma once

#include "ui/gridMenuRequest.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The popup menus of the calendar: the empty cell's and one for each kind of entry that has one.
// Entries are told apart by their actions; the labels are only shown.
namespace MainCalendarMenus {

enum class CellAction {
    NouveauRdv,
    NonDispo,
    OuvertureFermeture,
    Vacances,
    JourConge,
    Horaire,
    NoteDuJour
};

// The actions of the entries' menus: an appointment's, a reminder's and another kind's.
enum class EntryAction {
    OuvrirRdv,
    Annuler,
    Confirmer,
    SmsConf,
    ClientArrive,
    NoShow,
    Inscrit,
    MsgLaisse,
    SoinsTermines,
    Appeler,
    Itineraire,
    FicheClient,
    FicheAnimal,
    EnvoyerRecu,
    EnvoyerRappel,
    AnnulerRappel,
    Ouvrir
};

using CellMenu = ActionMenu<CellAction>;
using EntryMenu = ActionMenu<EntryAction>;

namespace Label {
inline const QString nouveauRdv = QStringLiteral("Nouveau\n    RDV");
inline const QString nonDispo = QStringLiteral("Non dispo.");
inline const QString ouvertureFermeture = QStringLiteral("Ouverture\nfermeture");
inline const QString vacances = QStringLiteral("Vacances");
inline const QString jourConge = QStringLiteral("  Jour\nCongé");
inline const QString horaire = QStringLiteral("Horaire");
inline const QString noteDuJour = QStringLiteral("note du jour");

inline const QString ouvrirRdv = QStringLiteral("Ouvrir RDV");
inline const QString annuler = QStringLiteral("Annuler");
inline const QString confirmer = QStringLiteral("Confirmer");
inline const QString smsConf = QStringLiteral("Sms conf.");
inline const QString clientArrive = QStringLiteral("Client\narrivé");
inline const QString noShow = QStringLiteral("No show");
inline const QString inscrit = QStringLiteral("Inscrit");
inline const QString msgLaisse = QStringLiteral("Msg laissé");
inline const QString soinsTermines = QStringLiteral("  Soins\nterminés");
inline const QString appeler = QStringLiteral("Appeler");
inline const QString itineraire = QStringLiteral("Itinéraire");
inline const QString ficheClient = QStringLiteral("Fiche client");
inline const QString ficheAnimal = QStringLiteral("Fiche animal");
inline const QString envoyerRecu = QStringLiteral("Envoyer\n   reçu");

inline const QString envoyerRappel = QStringLiteral("Envoyer\nRappel");
inline const QString annulerRappel = QStringLiteral("Annuler\nRappel");

inline const QString ouvrir = QStringLiteral("Ouvrir");
} // namespace Label

[[nodiscard]] CellMenu cellule();
// The menu of an entry by its kind (`typeCase` read as a whole number): appointments (1 and
// above), reminders (-98), the other negative kinds; none for sales and expenses (0) or for a
// kind that is not a whole number.
[[nodiscard]] std::optional<EntryMenu> caseHoraire(const QString &typeCase);

} // namespace MainCalendarMenus
