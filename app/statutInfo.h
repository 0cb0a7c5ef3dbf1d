#pragma once

#include "optionalText.h"
#include "recordJson.h"

#include <QJsonObject>
#include <QLatin1StringView>
#include <optional>

// An appointment status with its colour, as the web service sends it.
struct StatutInfo
{
    OptionalText idStatut;
    OptionalText statut;
    OptionalText couleur;
    OptionalText descCouleur;
    OptionalText ordre;

    [[nodiscard]] static std::optional<StatutInfo> fromJson(const QJsonObject &object);
    [[nodiscard]] RecordJson toJson() const;

    friend bool operator==(const StatutInfo &, const StatutInfo &) = default;
};

// The statuses the app sets or recognises itself, named after the menu entries that set them.
// The web service gives each one its name and colour; the app only knows its code.
enum class Statut { Inscrit, SmsConf, Confirme, NoShow, MsgLaisse, ClientArrive, SoinsTermines, Annule };

// The status's code as the web service sends and takes it (`idStatut`).
[[nodiscard]] constexpr QLatin1StringView statutCode(Statut statut)
{
    using namespace Qt::StringLiterals;
    switch (statut) {
    case Statut::Inscrit:
        return "1"_L1;
    case Statut::SmsConf:
        return "2"_L1;
    case Statut::Confirme:
        return "3"_L1;
    case Statut::NoShow:
        return "4"_L1;
    case Statut::MsgLaisse:
        return "5"_L1;
    case Statut::ClientArrive:
        return "7"_L1;
    case Statut::SoinsTermines:
        return "8"_L1;
    case Statut::Annule:
        return "99"_L1;
    }
    return {};
}

[[nodiscard]] inline bool hasStatut(const OptionalText &idStatut, Statut statut)
{
    return idStatut && *idStatut == statutCode(statut);
}
