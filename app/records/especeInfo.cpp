#include "records/especeInfo.h"
#include "records/recordLookup.h"

using namespace Qt::StringLiterals;

namespace {

constexpr RecordFields<EspeceInfo, 2> especeFields{{
    RECORD_FIELD(EspeceInfo, idEspece),
    RECORD_FIELD(EspeceInfo, nomEspece),
}};

} // namespace

std::optional<EspeceInfo> EspeceInfo::fromJson(const QJsonObject &object)
{
    return recordJson::read(object, especeFields);
}

RecordJson EspeceInfo::toJson() const
{
    return recordJson::write(*this, especeFields);
}

std::optional<QString> EspeceInfo::toString() const
{
    return nomEspece;
}

OptionalText getIdEspeceInList(const QList<EspeceInfo> &species, const QString &nomEspece)
{
    return recordLookup::idOfFirst(species, &EspeceInfo::nomEspece, nomEspece,
                                   &EspeceInfo::idEspece, u"0"_s);
}
