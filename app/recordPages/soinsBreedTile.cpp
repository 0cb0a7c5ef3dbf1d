#include "recordPages/soinsBreedTile.h"

#include "core/utils.h"

using namespace Qt::StringLiterals;

SoinsBreedTile SoinsBreedTile::of(const RaceInfo &race, bool ticked)
{
    const QString temps = Utils::floatToTimeFormat(race.tempsExtra).replace(u':', u'h');
    return {.title = race.nomRaceFr.value_or(QString()),
            .subtitle =
                u"Temps : "_s + temps + u"\nTarif :    "_s + Utils::getMoneyFormat(race.tarifExtra),
            .badge = race.codeTaille.value_or(QString()).left(1),
            .ticked = ticked};
}
