#include "paramAppInfo.h"

std::optional<QString> ParamAppInfo::toString() const
{
    return heureRappel;
}

constexpr RecordFields<ParamAppInfo, 22> paramAppFields{{
    RECORD_FIELD(ParamAppInfo, heureRappel),    RECORD_FIELD(ParamAppInfo, noTPS),
    RECORD_FIELD(ParamAppInfo, tauxNegTPS),     RECORD_FIELD(ParamAppInfo, noTVQ),
    RECORD_FIELD(ParamAppInfo, tauxNegTVQ),     RECORD_FIELD(ParamAppInfo, nomSalon),
    RECORD_FIELD(ParamAppInfo, urlRdv),         RECORD_FIELD(ParamAppInfo, nbJourRetroAndro),
    RECORD_FIELD(ParamAppInfo, nbJourRetroWin), RECORD_FIELD(ParamAppInfo, afficherAdresse),
    RECORD_FIELD(ParamAppInfo, noTVH),          RECORD_FIELD(ParamAppInfo, msgRappel),
    RECORD_FIELD(ParamAppInfo, msgTermine),     RECORD_FIELD(ParamAppInfo, msgConfirmation),
    RECORD_FIELD(ParamAppInfo, msgLegende),     RECORD_FIELD(ParamAppInfo, tauxTVH),
    RECORD_FIELD(ParamAppInfo, tauxTPS),        RECORD_FIELD(ParamAppInfo, tauxTVQ),
    RECORD_FIELD(ParamAppInfo, hreOuverture),   RECORD_FIELD(ParamAppInfo, hreFermeture),
    RECORD_FIELD(ParamAppInfo, htmlReceipt),    RECORD_FIELD(ParamAppInfo, urlLogo),
}};

RECORD_JSON(ParamAppInfo, paramAppFields)
