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

QList<GridMenuEntry> entries(const CaseHoraire &record)
{
    return {
        {icon(MaterialIcons::Check), Label::confirmer, QColor(0xFF009900)},
        {icon(MaterialIcons::DeleteForever), Label::annuler, QColor(0xFF2F1A2F)},
        {icon(MaterialIcons::SmsFailed), Label::smsConf, QColor(0xFFCC8400),
         hasText(record.telCell)},
        {icon(MaterialIcons::Voicemail), Label::msgLaisse, QColor(0xFF7E3F12)},
        {icon(MaterialIcons::Clear), Label::noShow, QColor(0xFFD21919)},
        {icon(MaterialIcons::Book), Label::inscrit, Theme::primary()},
        {icon(MaterialIcons::Receipt), recuLabel(), Theme::grey(), hasText(record.courriel)},
    };
}

std::optional<Statut> plainStatus(const QString &label)
{
    if (label == Label::confirmer)
        return Statut::Confirme;
    if (label == Label::msgLaisse)
        return Statut::MsgLaisse;
    if (label == Label::noShow)
        return Statut::NoShow;
    if (label == Label::inscrit)
        return Statut::Inscrit;
    return std::nullopt;
}

} // namespace ClientStatusMenu
