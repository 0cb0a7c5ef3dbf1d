#include "calendarQueries.h"

namespace DevService::CalendarQueries {

namespace {

// The columns that come from the client and the animal, common to entries and reminders.
const QString peopleColumns = QStringLiteral(R"(
    c.prenomClient AS prenomClient, c.nomClient AS nomClient, a.nomAnimal AS nomAnimal,
    r.nomRaceFr AS nomFr, a.note AS note, a.codeDifficulte AS codeDifficulte,
    a.codeDegriffe AS codeDegriffe,
    CASE WHEN COALESCE(c.telCell, '') <> '' THEN c.telCell ELSE c.telMaison END AS tel,
    c.telCell AS telCell, c.telMaison AS telMaison,
    c.note AS noteClient, c.note2 AS noteClient2, c.note3 AS noteClient3, c.note4 AS noteClient4,
    c.adresseDep AS adresseDep, c.courriel AS courriel)");

} // namespace

const QString &entrySelect()
{
    static const QString select = QStringLiteral(R"(SELECT
    e.typeCase AS typeCase, e.idCaseHoraire AS idCaseHoraire, e.idClient AS idClient,
    e.idAnimal AS idAnimal, e.idStatut AS idStatut, e.dateJour AS dateJour,
    CAST(substr(e.dateJour, 1, 4) AS INTEGER) AS dateJourYear,
    CAST(substr(e.dateJour, 6, 2) AS INTEGER) AS dateJourMonth,
    CAST(substr(e.dateJour, 9, 2) AS INTEGER) AS dateJourDay,
    e.hreDebut AS hreDebut, e.hreFin AS hreFin, e.idSoins AS idSoins, s.codeSoins AS codeSoins,
    CASE WHEN e.typeCase = 1 THEN COALESCE(s.descSoins, e.descFr)
         ELSE COALESCE(k.label, e.descFr) END AS descFr,
    COALESCE(r.idEspece, s.idEspece) AS idEspece, e.proprioPresent AS proprioPresent,
    e.couleur AS couleur, e.descCouleur AS descCouleur,
    g.prenom AS prenomToiletteur, g.nom AS nomToiletteur,
    e.tarifExtra AS tarifExtra, e.soinsTempsExtra AS soinsTempsExtra,
    CASE WHEN e.typeCase = 1 THEN printf('%.2f',
        CASE WHEN s.tarifAbsolu = '1' THEN s.tarifExtra
             ELSE s.tarifExtra + COALESCE(r.tarifExtra, 0) + e.tarifExtra END)
         ELSE '' END AS tarifEstime,
    s.tarifExtra AS tarifDeBase, s.soinsTempsExtra AS tempsDeBase,
    e.idToiletteur AS idToiletteur, g.code AS codeToiletteur, s.codeDisplay AS codeDisplay,
    e.noteRDV AS noteRDV, e.prixFinal AS prixFinal, e.prixAvTx AS prixAvTx,
    e.tauxTPS AS tauxTPS, e.tauxTVQ AS tauxTVQ,
    CASE WHEN e.typeCase = 1 THEN COALESCE(s.descSoins, e.descSoins) ELSE e.descSoins END AS descSoins,
)") + peopleColumns + QStringLiteral(R"(
FROM entries e
LEFT JOIN clients c ON c.idClient = e.idClient
LEFT JOIN animals a ON a.idAnimal = e.idAnimal
LEFT JOIN breeds r ON r.idRace = a.idRace
LEFT JOIN soins s ON s.idSoins = e.idSoins
LEFT JOIN groomers g ON g.idToiletteur = e.idToiletteur
LEFT JOIN slotKinds k ON k.idTypeCase = e.typeCase
)");
    return select;
}

const QString &reminderSelect()
{
    static const QString select = QStringLiteral(R"(SELECT
    '-98' AS typeCase, '0' AS idCaseHoraire, a.idClient AS idClient, a.idAnimal AS idAnimal,
    '1' AS idStatut, a.dateRappel AS dateJour,
    CAST(substr(a.dateRappel, 1, 4) AS INTEGER) AS dateJourYear,
    CAST(substr(a.dateRappel, 6, 2) AS INTEGER) AS dateJourMonth,
    CAST(substr(a.dateRappel, 9, 2) AS INTEGER) AS dateJourDay,
    8.0 AS hreDebut, 8.5 AS hreFin, '0' AS idSoins, '' AS codeSoins,
    'Rappel de toilettage' AS descFr, r.idEspece AS idEspece, '0' AS proprioPresent,
    '#993299' AS couleur, 'mauve' AS descCouleur,
    g.prenom AS prenomToiletteur, g.nom AS nomToiletteur,
    a.tarifExtra AS tarifExtra, a.soinsTempsExtra AS soinsTempsExtra, '' AS tarifEstime,
    '' AS tarifDeBase, '' AS tempsDeBase, a.toiletteurPref AS idToiletteur,
    g.code AS codeToiletteur, '' AS codeDisplay, 'Rappel à envoyer' AS noteRDV,
    '0.00' AS prixFinal, '0.00' AS prixAvTx, '' AS tauxTPS, '' AS tauxTVQ, '' AS descSoins,
)") + peopleColumns + QStringLiteral(R"(
FROM animals a
JOIN clients c ON c.idClient = a.idClient
LEFT JOIN breeds r ON r.idRace = a.idRace
LEFT JOIN groomers g ON g.idToiletteur = a.toiletteurPref
WHERE a.rappelAEnvoyer = '1' AND a.rappelAutorise = '1' AND a.actif = '1' AND a.dateRappel <> ''
ORDER BY a.dateRappel, c.nomClient, a.nomAnimal
)");
    return select;
}

} // namespace DevService::CalendarQueries
