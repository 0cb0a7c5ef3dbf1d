#include "ui/mainCalendarMenus.h"

#include "ui/glyphs.h"
#include "ui/materialIcons.h"
#include "ui/theme.h"

namespace MainCalendarMenus {

namespace {

QString icon(char32_t codePoint)
{
    return MaterialIcons::text(codePoint);
}

constexpr int reminderKind = -98;

} // namespace

CellMenu cellule()
{
    return {3,
            Theme::button(),
            {
                {{icon(MaterialIcons::CalendarToday), Label::nouveauRdv}, CellAction::NouveauRdv},
                {{icon(MaterialIcons::DoNotDisturb), Label::nonDispo}, CellAction::NonDispo},
                {{icon(MaterialIcons::Timer), Label::ouvertureFermeture},
                 CellAction::OuvertureFermeture},
                {{icon(MaterialIcons::WbSunny), Label::vacances}, CellAction::Vacances},
                {{icon(MaterialIcons::ThumbUp), Label::jourConge}, CellAction::JourConge},
                {{icon(MaterialIcons::CalendarToday), Label::horaire}, CellAction::Horaire},
                {{icon(MaterialIcons::NoteAdd), Label::noteDuJour}, CellAction::NoteDuJour},
            }};
}

std::optional<EntryMenu> caseHoraire(const QString &typeCase)
{
    bool whole = false;
    const int kind = typeCase.toInt(&whole);
    if (!whole || kind == 0)
        return std::nullopt;
    if (kind > 0) {
        return EntryMenu{
            4,
            Theme::button(),
            {
                {{icon(MaterialIcons::FolderOpen), Label::ouvrirRdv}, EntryAction::OuvrirRdv},
                {{icon(MaterialIcons::DeleteForever), Label::annuler}, EntryAction::Annuler},
                {{icon(MaterialIcons::Check), Label::confirmer}, EntryAction::Confirmer},
                {{icon(MaterialIcons::SmsFailed), Label::smsConf}, EntryAction::SmsConf},
                {{Glyphs::textFor(Glyphs::clientArrived), Label::clientArrive},
                 EntryAction::ClientArrive},
                {{icon(MaterialIcons::Clear), Label::noShow}, EntryAction::NoShow},
                {{icon(MaterialIcons::Book), Label::inscrit}, EntryAction::Inscrit},
                {{icon(MaterialIcons::Voicemail), Label::msgLaisse}, EntryAction::MsgLaisse},
                {{icon(MaterialIcons::Message), Label::soinsTermines}, EntryAction::SoinsTermines},
                {{icon(MaterialIcons::Phone), Label::appeler}, EntryAction::Appeler},
                {{icon(MaterialIcons::Navigation), Label::itineraire}, EntryAction::Itineraire},
                {{icon(MaterialIcons::Contacts), Label::ficheClient}, EntryAction::FicheClient},
                {{Glyphs::textFor(Glyphs::animal), Label::ficheAnimal}, EntryAction::FicheAnimal},
                {{icon(MaterialIcons::Receipt), Label::envoyerRecu}, EntryAction::EnvoyerRecu},
            }};
    }
    if (kind == reminderKind) {
        return EntryMenu{
            3,
            Theme::strip(),
            {
                {{Glyphs::textFor(Glyphs::animal), Label::ficheAnimal}, EntryAction::FicheAnimal},
                {{icon(MaterialIcons::Mail), Label::envoyerRappel}, EntryAction::EnvoyerRappel},
                {{icon(MaterialIcons::DeleteForever), Label::annulerRappel},
                 EntryAction::AnnulerRappel},
            }};
    }
    return EntryMenu{
        2,
        Theme::button(),
        {
            {{icon(MaterialIcons::FolderOpen), Label::ouvrir}, EntryAction::Ouvrir},
            {{icon(MaterialIcons::DeleteForever), Label::annuler}, EntryAction::Annuler},
        }};
}

} // namespace MainCalendarMenus
