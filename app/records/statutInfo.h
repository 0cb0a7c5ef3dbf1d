#pragma once

#include "core/optionalText.h"
#include "records/recordJson.h"

#include <QJsonObject>
#include <QLatin1StringView>
#include <array>
#include <cstddef>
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
enum class Statut {
    Inscrit,
    SmsConf,
    Confirme,
    NoShow,
    MsgLaisse,
    ClientArrive,
    SoinsTermines,
    Annule
};

// The status's code as the web service sends and takes it (`idStatut`).
[[nodiscard]] constexpr QLatin1StringView statutCode(Statut statut)
{
    using namespace Qt::StringLiterals;
    // In the order of Statut.
    constexpr std::array codes{"1"_L1, "2"_L1, "3"_L1, "4"_L1, "5"_L1, "7"_L1, "8"_L1, "99"_L1};
    return codes[std::size_t(statut)];
}

[[nodiscard]] inline bool hasStatut(const OptionalText &idStatut, Statut statut)
{
    return idStatut && *idStatut == statutCode(statut);
}
