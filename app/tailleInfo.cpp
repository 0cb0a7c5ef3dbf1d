#include "tailleInfo.h"

constexpr RecordFields<TailleInfo, 5> tailleFields{{
    RECORD_FIELD(TailleInfo, idTaille),
    RECORD_FIELD(TailleInfo, taille),
    RECORD_FIELD(TailleInfo, codeTaille),
    RECORD_FIELD(TailleInfo, idEspece),
    RECORD_FIELD(TailleInfo, espece),
}};

RECORD_JSON(TailleInfo, tailleFields)
