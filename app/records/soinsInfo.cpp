#include "records/soinsInfo.h"
#include "records/recordText.h"

using namespace Qt::StringLiterals;

std::optional<QString> SoinsInfo::toString() const
{
    return RecordText::join(codeDisplay, u" "_s, descSoins);
}

constexpr RecordFields<SoinsInfo, 15> soinsFields{{
    RECORD_FIELD(SoinsInfo, idSoins),
    RECORD_FIELD(SoinsInfo, codeSoins),
    RECORD_FIELD(SoinsInfo, codeDisplay),
    RECORD_FIELD(SoinsInfo, soinsTempsExtra),
    RECORD_FIELD(SoinsInfo, tarifExtra),
    RECORD_FIELD(SoinsInfo, idEspece),
    RECORD_FIELD(SoinsInfo, nomEspece),
    RECORD_FIELD(SoinsInfo, toiletteurs),
    RECORD_FIELD(SoinsInfo, descSoins),
    RECORD_FIELD(SoinsInfo, descSoinsWeb),
    RECORD_FIELD(SoinsInfo, nonUtilise),
    RECORD_FIELD(SoinsInfo, tarifAbsolu),
    RECORD_FIELD(SoinsInfo, tempsAbsolu),
    RECORD_FIELD(SoinsInfo, dispoWeb),
    RECORD_FIELD(SoinsInfo, allRaces),
}};

RECORD_JSON(SoinsInfo, soinsFields)
