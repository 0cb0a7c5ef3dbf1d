#include "records/especeInfo.h"
#include "records/recordLookup.h"

using namespace Qt::StringLiterals;

std::optional<QString> EspeceInfo::toString() const
{
    return nomEspece;
}

OptionalText getIdEspeceInList(const QList<EspeceInfo> &species, const QString &nomEspece)
{
    return RecordLookup::idOfFirst(species, &EspeceInfo::nomEspece, nomEspece,
                                   &EspeceInfo::idEspece, u"0"_s);
}

constexpr RecordFields<EspeceInfo, 2> especeFields{{
    RECORD_FIELD(EspeceInfo, idEspece),
    RECORD_FIELD(EspeceInfo, nomEspece),
}};

RECORD_JSON(EspeceInfo, especeFields)
