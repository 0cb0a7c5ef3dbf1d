#pragma once

#include "core/optionalText.h"
#include "records/recordJson.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// A client, as the web service sends it.
struct ClientInfo
{
    OptionalText idClient;
    OptionalText prenomClient;
    OptionalText nomClient;
    OptionalText telMaison;
    OptionalText telCell;
    OptionalText note;
    OptionalText courriel;
    OptionalText codeSMS;
    OptionalText actif;
    OptionalText creePar;
    OptionalText dateCreation;
    OptionalText rappelAutorise;
    OptionalText adresseDep;
    OptionalText note2;
    OptionalText note3;
    OptionalText note4;
    OptionalText anniversaire;
    OptionalText animaux;

    [[nodiscard]] static std::optional<ClientInfo> fromJson(const QJsonObject &object);
    [[nodiscard]] RecordJson toJson() const;
    [[nodiscard]] std::optional<QString> toString() const;

    friend bool operator==(const ClientInfo &, const ClientInfo &) = default;
};
