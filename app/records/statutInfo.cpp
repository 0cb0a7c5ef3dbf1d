#include "records/statutInfo.h"

namespace {

constexpr RecordFields<StatutInfo, 5> statutFields{{
    RECORD_FIELD(StatutInfo, idStatut),
    RECORD_FIELD(StatutInfo, statut),
    RECORD_FIELD(StatutInfo, couleur),
    RECORD_FIELD(StatutInfo, descCouleur),
    RECORD_FIELD(StatutInfo, ordre),
}};

} // namespace

std::optional<StatutInfo> StatutInfo::fromJson(const QJsonObject &object)
{
    return recordJson::read(object, statutFields);
}

RecordJson StatutInfo::toJson() const
{
    return recordJson::write(*this, statutFields);
}
