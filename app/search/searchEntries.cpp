#include "search/searchEntries.h"

#include "core/utils.h"
#include "ui/glyphs.h"
#include "ui/theme.h"

using namespace Qt::StringLiterals;

namespace SearchEntries {

namespace {

// The first character of a text, a surrogate pair kept whole.
QString firstCharacter(const OptionalText &text)
{
    if (!text || text->isEmpty())
        return {};
    return text->left(text->front().isHighSurrogate() ? 2 : 1);
}

QString phoneText(const OptionalText &phone)
{
    return Utils::phoneFormat(phone.value_or(QString()), u"."_s);
}

// The extra time and price of a breed or a service.
QString extraTimeAndPrice(const OptionalText &tempsExtra, const OptionalText &tarifExtra)
{
    return u"Temps"_s + u" : "_s + Utils::floatToTimeFormat(tempsExtra).replace(u':', u'h') +
           u'\n' + u"Tarif"_s + u" :    "_s + Utils::getMoneyFormat(tarifExtra);
}

} // namespace

QColor getClientAvatarColor(const OptionalText &actif, SearchTab tab)
{
    if (actif != u"1"_s)
        return Theme::grey();
    return tab == SearchTab::Client ? Theme::strip() : Theme::button();
}

QColor getSoinsAvatarColor(const OptionalText &nonUtilise, const OptionalText &idEspece)
{
    if (nonUtilise != u"0"_s)
        return Theme::grey();
    return idEspece == u"1"_s ? Theme::dogTeal() : Theme::accent();
}

char32_t soinsGlyph(const OptionalText &idEspece)
{
    return idEspece == u"1"_s ? Glyphs::dog : Glyphs::cat;
}

QString avatarText(const ClientInfo &client)
{
    return firstCharacter(client.prenomClient).toUpper() +
           firstCharacter(client.nomClient).toUpper();
}

QString avatarText(const RaceInfo &race)
{
    return firstCharacter(race.codeTaille);
}

QString avatarText(const SoinsInfo &soins)
{
    return Glyphs::textFor(soinsGlyph(soins.idEspece));
}

QColor avatarColor(const ClientInfo &client)
{
    return getClientAvatarColor(client.actif, SearchTab::Client);
}

QColor avatarColor(const RaceInfo &race)
{
    return getClientAvatarColor(race.actif, SearchTab::Race);
}

QColor avatarColor(const SoinsInfo &soins)
{
    return getSoinsAvatarColor(soins.nonUtilise, soins.idEspece);
}

QString title(const ClientInfo &client)
{
    return client.nomClient.value_or(QString()) + u", "_s + client.prenomClient.value_or(QString());
}

QString title(const RaceInfo &race)
{
    return race.nomRaceFr.value_or(QString());
}

QString title(const SoinsInfo &soins)
{
    return soins.descSoins.value_or(QString()) + u"  ["_s + soins.codeSoins.value_or(QString()) +
           u']';
}

QString subtitle(const ClientInfo &client)
{
    return u"C :"_s + phoneText(client.telCell) + u'\n' + u"M :"_s + phoneText(client.telMaison) +
           u'\n' + client.animaux.value_or(QString());
}

QString subtitle(const RaceInfo &race)
{
    return extraTimeAndPrice(race.tempsExtra, race.tarifExtra);
}

QString subtitle(const SoinsInfo &soins)
{
    return extraTimeAndPrice(soins.soinsTempsExtra, soins.tarifExtra);
}

QString greeting(const ClientInfo &client)
{
    return u"Bonjour"_s + u' ' + client.prenomClient.value_or(QString()) + u",\n"_s;
}

QString numberToDial(const ClientInfo &client)
{
    const QString joined =
        client.telCell.value_or(QString()) + client.telMaison.value_or(QString());
    return joined.size() < 10 ? QString() : joined.left(10);
}

} // namespace SearchEntries
