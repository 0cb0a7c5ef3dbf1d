#include "records/tailleInfo.h"

namespace {

constexpr RecordFields<TailleInfo, 5> tailleFields{{
    RECORD_FIELD(TailleInfo, idTaille),
    RECORD_FIELD(TailleInfo, taille),
    RECORD_FIELD(TailleInfo, codeTaille),
    RECORD_FIELD(TailleInfo, idEspece),
    RECORD_FIELD(TailleInfo, espece),
}};

} // namespace

std::optional<TailleInfo> TailleInfo::fromJson(const QJsonObject &object)
{
    return recordJson::read(object, tailleFields);
}

RecordJson TailleInfo::toJson() const
{
    return recordJson::write(*this, tailleFields);
}
