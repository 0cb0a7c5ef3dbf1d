#include "tailleInfo.h"

namespace {

constexpr RecordFields<TailleInfo, 5> fields{{
    RECORD_FIELD(TailleInfo, idTaille),
    RECORD_FIELD(TailleInfo, taille),
    RECORD_FIELD(TailleInfo, codeTaille),
    RECORD_FIELD(TailleInfo, idEspece),
    RECORD_FIELD(TailleInfo, espece),
}};

} // namespace

std::optional<TailleInfo> TailleInfo::fromJson(const QJsonObject &object)
{
    return recordJson::read(object, fields);
}

RecordJson TailleInfo::toJson() const
{
    return recordJson::write(*this, fields);
}
