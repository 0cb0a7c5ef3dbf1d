#pragma once

#include "core/optionalText.h"
#include "records/recordJson.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// One entry of a groomer's calendar: an appointment, a sale or expense, an opening or closing
// hour, a vacation, a day off, another unavailable slot, a grooming reminder or a note of the day.
struct CaseHoraire
{
    OptionalText typeCase;
    OptionalText idCaseHoraire;
    OptionalText idClient;
    OptionalText prenomClient;
    OptionalText nomClient;
    OptionalText idAnimal;
    OptionalText nomAnimal;
    OptionalText nomFr;
    OptionalText idStatut;
    OptionalText dateJour;
    OptionalText dateJourYear;
    OptionalText dateJourMonth;
    OptionalText dateJourDay;
    OptionalText hreDebut;
    OptionalText hreFin;
    OptionalText idSoins;
    OptionalText codeSoins;
    OptionalText descFr;
    OptionalText idEspece;
    OptionalText proprioPresent;
    OptionalText couleur;
    OptionalText descCouleur;
    OptionalText prenomToiletteur;
    OptionalText nomToiletteur;
    OptionalText note;
    OptionalText codeDifficulte;
    OptionalText codeDegriffe;
    OptionalText tel;
    OptionalText telCell;
    OptionalText telMaison;
    OptionalText tarifExtra;
    OptionalText soinsTempsExtra;
    OptionalText tarifEstime;
    OptionalText tarifDeBase;
    OptionalText tempsDeBase;
    OptionalText noteClient;
    OptionalText noteClient2;
    OptionalText noteClient3;
    OptionalText noteClient4;
    OptionalText idToiletteur;
    OptionalText codeToiletteur;
    OptionalText codeDisplay;
    OptionalText noteRDV;
    OptionalText prixFinal;
    OptionalText prixAvTx;
    OptionalText tauxTPS;
    OptionalText tauxTVQ;
    OptionalText adresseDep;
    OptionalText courriel;
    OptionalText descSoins;

    [[nodiscard]] static std::optional<CaseHoraire> fromJson(const QJsonObject &object);
    [[nodiscard]] RecordJson toJson() const;

    // Empty when the colour it takes from couleur is absent or not hexadecimal.
    [[nodiscard]] std::optional<QColor> getColor() const;

    // When the entry starts and ends, read from its date and hours; empty when one is unreadable.
    struct Span
    {
        QDateTime from;
        QDateTime to;
    };
    [[nodiscard]] std::optional<Span> span() const;

    // The display texts are empty when a field they need is absent or unreadable. A caller that
    // has already read the entry's span passes it on rather than have it read again.
    [[nodiscard]] std::optional<QString> toStringShort() const;
    [[nodiscard]] std::optional<QString> toStringShort(const Span &span) const;
    [[nodiscard]] std::optional<QString> toStringLong() const;
    [[nodiscard]] std::optional<QString> toStringLong(const Span &span) const;
    [[nodiscard]] std::optional<QString> toStringSingleLine() const;
    [[nodiscard]] std::optional<QString> toStringSingleLine(const Span &span) const;
    [[nodiscard]] std::optional<QString> toString() const;

    friend bool operator==(const CaseHoraire &, const CaseHoraire &) = default;
};
