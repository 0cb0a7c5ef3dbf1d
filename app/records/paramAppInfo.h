#pragma once

#include "core/optionalText.h"
#include "records/recordJson.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// The salon's settings, as the web service sends it.
struct ParamAppInfo
{
    OptionalText heureRappel;
    OptionalText noTPS;
    OptionalText tauxNegTPS;
    OptionalText noTVQ;
    OptionalText tauxNegTVQ;
    OptionalText nomSalon;
    OptionalText urlRdv;
    OptionalText nbJourRetroAndro;
    OptionalText nbJourRetroWin;
    OptionalText afficherAdresse;
    OptionalText noTVH;
    OptionalText msgRappel;
    OptionalText msgTermine;
    OptionalText msgConfirmation;
    OptionalText msgLegende;
    OptionalText tauxTVH;
    OptionalText tauxTPS;
    OptionalText tauxTVQ;
    OptionalText hreOuverture;
    OptionalText hreFermeture;
    OptionalText htmlReceipt;
    OptionalText urlLogo;

    [[nodiscard]] static std::optional<ParamAppInfo> fromJson(const QJsonObject &object);
    [[nodiscard]] RecordJson toJson() const;
    [[nodiscard]] std::optional<QString> toString() const;

    friend bool operator==(const ParamAppInfo &, const ParamAppInfo &) = default;
};
