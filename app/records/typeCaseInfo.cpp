#include "records/typeCaseInfo.h"
#include "records/recordLookup.h"

using namespace Qt::StringLiterals;

OptionalText getIdTypeCaseInList(const QList<TypeCaseInfo> &kinds, const QString &typeCase)
{
    return RecordLookup::idOfFirst(kinds, &TypeCaseInfo::typeCase, typeCase,
                                   &TypeCaseInfo::idTypeCase, u"0"_s);
}

constexpr RecordFields<TypeCaseInfo, 2> typeCaseFields{{
    RECORD_FIELD(TypeCaseInfo, idTypeCase),
    RECORD_FIELD(TypeCaseInfo, typeCase),
}};

RECORD_JSON(TypeCaseInfo, typeCaseFields)
