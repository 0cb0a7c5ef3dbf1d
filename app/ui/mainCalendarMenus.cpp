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

Menu cellule()
{
    return {3,
            Theme::button(),
            {
                {icon(MaterialIcons::CalendarToday), Label::nouveauRdv},
                {icon(MaterialIcons::DoNotDisturb), Label::nonDispo},
                {icon(MaterialIcons::Timer), Label::ouvertureFermeture},
                {icon(MaterialIcons::WbSunny), Label::vacances},
                {icon(MaterialIcons::ThumbUp), Label::jourConge},
                {icon(MaterialIcons::CalendarToday), Label::horaire},
                {icon(MaterialIcons::NoteAdd), Label::noteDuJour},
            }};
}

std::optional<Menu> caseHoraire(const QString &typeCase)
{
    bool whole = false;
    const int kind = typeCase.toInt(&whole);
    if (!whole || kind == 0)
        return std::nullopt;
    if (kind > 0) {
        return Menu{4,
                    Theme::button(),
                    {
                        {icon(MaterialIcons::FolderOpen), Label::ouvrirRdv},
                        {icon(MaterialIcons::DeleteForever), Label::annuler},
                        {icon(MaterialIcons::Check), Label::confirmer},
                        {icon(MaterialIcons::SmsFailed), Label::smsConf},
                        {Glyphs::textFor(Glyphs::clientArrived), Label::clientArrive},
                        {icon(MaterialIcons::Clear), Label::noShow},
                        {icon(MaterialIcons::Book), Label::inscrit},
                        {icon(MaterialIcons::Voicemail), Label::msgLaisse},
                        {icon(MaterialIcons::Message), Label::soinsTermines},
                        {icon(MaterialIcons::Phone), Label::appeler},
                        {icon(MaterialIcons::Navigation), Label::itineraire},
                        {icon(MaterialIcons::Contacts), Label::ficheClient},
                        {Glyphs::textFor(Glyphs::animal), Label::ficheAnimal},
                        {icon(MaterialIcons::Receipt), Label::envoyerRecu},
                    }};
    }
    if (kind == reminderKind) {
        return Menu{3,
                    Theme::strip(),
                    {
                        {Glyphs::textFor(Glyphs::animal), Label::ficheAnimal},
                        {icon(MaterialIcons::Mail), Label::envoyerRappel},
                        {icon(MaterialIcons::DeleteForever), Label::annulerRappel},
                    }};
    }
    return Menu{2,
                Theme::button(),
                {
                    {icon(MaterialIcons::FolderOpen), Label::ouvrir},
                    {icon(MaterialIcons::DeleteForever), Label::annuler},
                }};
}

} // namespace MainCalendarMenus
