#pragma once

#include "records/clientInfo.h"
#include "records/raceInfo.h"
#include "records/soinsInfo.h"

#include <QColor>
#include <QString>

// What an entry of the client, breed and service search lists shows: its avatar (a circle with
// letters or a glyph of the icon font), its title and its subtitle lines.
namespace SearchEntries {

enum class SearchTab { Client, Race };

// Avatar of a client or breed entry: grey when `actif` is not "1", else the tab's own colour.
[[nodiscard]] QColor getClientAvatarColor(const OptionalText &actif, SearchTab tab);
// Avatar of a service entry: grey when `nonUtilise` is not "0", else by species.
[[nodiscard]] QColor getSoinsAvatarColor(const OptionalText &nonUtilise,
                                         const OptionalText &idEspece);
// The MyGlyphApp code point of a service's avatar: a dog for species "1", else a cat.
[[nodiscard]] char32_t soinsGlyph(const OptionalText &idEspece);

[[nodiscard]] QString avatarText(const ClientInfo &client);
[[nodiscard]] QString avatarText(const RaceInfo &race);
// In the icon font's family, see Glyphs.
[[nodiscard]] QString avatarText(const SoinsInfo &soins);

[[nodiscard]] constexpr bool avatarIsGlyph(const ClientInfo &)
{
    return false;
}
[[nodiscard]] constexpr bool avatarIsGlyph(const RaceInfo &)
{
    return false;
}
[[nodiscard]] constexpr bool avatarIsGlyph(const SoinsInfo &)
{
    return true;
}

[[nodiscard]] QColor avatarColor(const ClientInfo &client);
[[nodiscard]] QColor avatarColor(const RaceInfo &race);
[[nodiscard]] QColor avatarColor(const SoinsInfo &soins);

[[nodiscard]] QString title(const ClientInfo &client);
[[nodiscard]] QString title(const RaceInfo &race);
[[nodiscard]] QString title(const SoinsInfo &soins);

[[nodiscard]] QString subtitle(const ClientInfo &client);
[[nodiscard]] QString subtitle(const RaceInfo &race);
[[nodiscard]] QString subtitle(const SoinsInfo &soins);

// The greeting that opens a text message or an e-mail to a client.
[[nodiscard]] QString greeting(const ClientInfo &client);
// The number the phone button dials: the first ten characters of the cell number and the home
// number joined, so the cell number when it is whole; empty when they are fewer than ten.
[[nodiscard]] QString numberToDial(const ClientInfo &client);

} // namespace SearchEntries
