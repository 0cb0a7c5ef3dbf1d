#include "recordPages/clientStatusMenu.h"

#include "ui/mainCalendarMenus.h"
#include "ui/materialIcons.h"
#include "ui/theme.h"

#include <QColor>

namespace ClientStatusMenu {

namespace Label = MainCalendarMenus::Label;

namespace {

QString icon(char32_t codePoint)
{
    return MaterialIcons::text(codePoint);
}

bool hasText(const OptionalText &text)
{
    return !text.value_or(QString()).isEmpty();
}

} // namespace

QString recuLabel()
{
    QString label = Label::envoyerRecu;
    return label.remove(u'\n').remove(QStringLiteral("  "));
}

QList<ActionMenuEntry<Action>> entries(const CaseHoraire &record)
{
    return {
        {{icon(MaterialIcons::Check), Label::confirmer, QColor(0xFF009900)}, Action::Confirmer},
        {{icon(MaterialIcons::DeleteForever), Label::annuler, QColor(0xFF2F1A2F)}, Action::Annuler},
        {{icon(MaterialIcons::SmsFailed), Label::smsConf, QColor(0xFFCC8400),
          hasText(record.telCell)},
         Action::SmsConf},
        {{icon(MaterialIcons::Voicemail), Label::msgLaisse, QColor(0xFF7E3F12)}, Action::MsgLaisse},
        {{icon(MaterialIcons::Clear), Label::noShow, QColor(0xFFD21919)}, Action::NoShow},
        {{icon(MaterialIcons::Book), Label::inscrit, Theme::primary()}, Action::Inscrit},
        {{icon(MaterialIcons::Receipt), recuLabel(), Theme::grey(), hasText(record.courriel)},
         Action::EnvoyerRecu},
    };
}

std::optional<Statut> plainStatus(Action action)
{
    switch (action) {
    case Action::Confirmer:
        return Statut::Confirme;
    case Action::MsgLaisse:
        return Statut::MsgLaisse;
    case Action::NoShow:
        return Statut::NoShow;
    case Action::Inscrit:
        return Statut::Inscrit;
    default:
        return std::nullopt;
    }
}

} // namespace ClientStatusMenu
