#include "records/typeCaseInfo.h"
#include "records/recordLookup.h"

using namespace Qt::StringLiterals;

namespace {

constexpr RecordFields<TypeCaseInfo, 2> typeCaseFields{{
    RECORD_FIELD(TypeCaseInfo, idTypeCase),
    RECORD_FIELD(TypeCaseInfo, typeCase),
}};

} // namespace

std::optional<TypeCaseInfo> TypeCaseInfo::fromJson(const QJsonObject &object)
{
    return recordJson::read(object, typeCaseFields);
}

RecordJson TypeCaseInfo::toJson() const
{
    return recordJson::write(*this, typeCaseFields);
}

OptionalText getIdTypeCaseInList(const QList<TypeCaseInfo> &kinds, const QString &typeCase)
{
    return recordLookup::idOfFirst(kinds, &TypeCaseInfo::typeCase, typeCase,
                                   &TypeCaseInfo::idTypeCase, u"0"_s);
}
