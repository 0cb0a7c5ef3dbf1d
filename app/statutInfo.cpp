#include "statutInfo.h"

constexpr RecordFields<StatutInfo, 5> statutFields{{
    RECORD_FIELD(StatutInfo, idStatut),
    RECORD_FIELD(StatutInfo, statut),
    RECORD_FIELD(StatutInfo, couleur),
    RECORD_FIELD(StatutInfo, descCouleur),
    RECORD_FIELD(StatutInfo, ordre),
}};

RECORD_JSON(StatutInfo, statutFields)
