#include "records/casehoraire.h"
#include "core/hexColor.h"
#include "core/utils.h"
#include "records/recordText.h"

using namespace Qt::StringLiterals;

namespace {

constexpr RecordFields<CaseHoraire, 50> fields{{
    RECORD_FIELD(CaseHoraire, typeCase),
    RECORD_FIELD(CaseHoraire, idCaseHoraire),
    RECORD_FIELD(CaseHoraire, idClient),
    RECORD_FIELD(CaseHoraire, prenomClient),
    RECORD_FIELD(CaseHoraire, nomClient),
    RECORD_FIELD(CaseHoraire, idAnimal),
    RECORD_FIELD(CaseHoraire, nomAnimal),
    RECORD_FIELD(CaseHoraire, nomFr),
    RECORD_FIELD(CaseHoraire, idStatut),
    RECORD_FIELD(CaseHoraire, dateJour),
    RECORD_FIELD(CaseHoraire, dateJourYear),
    RECORD_FIELD(CaseHoraire, dateJourMonth),
    RECORD_FIELD(CaseHoraire, dateJourDay),
    RECORD_FIELD(CaseHoraire, hreDebut),
    RECORD_FIELD(CaseHoraire, hreFin),
    RECORD_FIELD(CaseHoraire, idSoins),
    RECORD_FIELD(CaseHoraire, codeSoins),
    RECORD_FIELD(CaseHoraire, descFr),
    RECORD_FIELD(CaseHoraire, idEspece),
    RECORD_FIELD(CaseHoraire, proprioPresent),
    RECORD_FIELD(CaseHoraire, couleur),
    RECORD_FIELD(CaseHoraire, descCouleur),
    RECORD_FIELD(CaseHoraire, prenomToiletteur),
    RECORD_FIELD(CaseHoraire, nomToiletteur),
    RECORD_FIELD(CaseHoraire, note),
    RECORD_FIELD(CaseHoraire, codeDifficulte),
    RECORD_FIELD(CaseHoraire, codeDegriffe),
    RECORD_FIELD(CaseHoraire, tel),
    RECORD_FIELD(CaseHoraire, telCell),
    RECORD_FIELD(CaseHoraire, telMaison),
    RECORD_FIELD(CaseHoraire, tarifExtra),
    RECORD_FIELD(CaseHoraire, soinsTempsExtra),
    RECORD_FIELD(CaseHoraire, tarifEstime),
    RECORD_FIELD(CaseHoraire, tarifDeBase),
    RECORD_FIELD(CaseHoraire, tempsDeBase),
    RECORD_FIELD(CaseHoraire, noteClient),
    RECORD_FIELD(CaseHoraire, noteClient2),
    RECORD_FIELD(CaseHoraire, noteClient3),
    RECORD_FIELD(CaseHoraire, noteClient4),
    RECORD_FIELD(CaseHoraire, idToiletteur),
    RECORD_FIELD(CaseHoraire, codeToiletteur),
    RECORD_FIELD(CaseHoraire, codeDisplay),
    RECORD_FIELD(CaseHoraire, noteRDV),
    RECORD_FIELD(CaseHoraire, prixFinal),
    RECORD_FIELD(CaseHoraire, prixAvTx),
    RECORD_FIELD(CaseHoraire, tauxTPS),
    RECORD_FIELD(CaseHoraire, tauxTVQ),
    RECORD_FIELD(CaseHoraire, adresseDep),
    RECORD_FIELD(CaseHoraire, courriel),
    RECORD_FIELD(CaseHoraire, descSoins),
}};

[[nodiscard]] bool isKind(const OptionalText &typeCase, QLatin1StringView code)
{
    return typeCase && *typeCase == code;
}

// A money entry is an expense when its final price is negative; any other price, unreadable
// ones included, makes it a sale.
[[nodiscard]] bool isExpense(const OptionalText &prixFinal)
{
    const std::optional<double> price = Utils::strToDouble(prixFinal);
    return price && *price < 0;
}

} // namespace

RECORD_JSON(CaseHoraire, fields)

std::optional<QColor> CaseHoraire::getColor() const
{
    if (isKind(typeCase, "0"_L1))
        return HexColor::fromText(isExpense(prixFinal) ? u"#92ca2c"_s : u"#ca2c92"_s);
    if (isKind(typeCase, "-99"_L1))
        return HexColor::fromText(u"#f7de4a"_s);
    if (!couleur)
        return std::nullopt;
    return HexColor::fromText(*couleur);
}

std::optional<QString> CaseHoraire::toString() const
{
    return RecordText::join(nomAnimal, u" ("_s, nomClient, u")"_s);
}
