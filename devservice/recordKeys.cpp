#include "recordKeys.h"

namespace DevService::RecordKeys {

const QStringList &caseHoraire()
{
    static const QStringList keys = {
        QStringLiteral("typeCase"),
        QStringLiteral("idCaseHoraire"),
        QStringLiteral("idClient"),
        QStringLiteral("prenomClient"),
        QStringLiteral("nomClient"),
        QStringLiteral("idAnimal"),
        QStringLiteral("nomAnimal"),
        QStringLiteral("nomFr"),
        QStringLiteral("idStatut"),
        QStringLiteral("dateJour"),
        QStringLiteral("dateJourYear"),
        QStringLiteral("dateJourMonth"),
        QStringLiteral("dateJourDay"),
        QStringLiteral("hreDebut"),
        QStringLiteral("hreFin"),
        QStringLiteral("idSoins"),
        QStringLiteral("codeSoins"),
        QStringLiteral("descFr"),
        QStringLiteral("idEspece"),
        QStringLiteral("proprioPresent"),
        QStringLiteral("couleur"),
        QStringLiteral("descCouleur"),
        QStringLiteral("prenomToiletteur"),
        QStringLiteral("nomToiletteur"),
        QStringLiteral("note"),
        QStringLiteral("codeDifficulte"),
        QStringLiteral("codeDegriffe"),
        QStringLiteral("tel"),
        QStringLiteral("telCell"),
        QStringLiteral("telMaison"),
        QStringLiteral("tarifExtra"),
        QStringLiteral("soinsTempsExtra"),
        QStringLiteral("tarifEstime"),
        QStringLiteral("tarifDeBase"),
        QStringLiteral("tempsDeBase"),
        QStringLiteral("noteClient"),
        QStringLiteral("noteClient2"),
        QStringLiteral("noteClient3"),
        QStringLiteral("noteClient4"),
        QStringLiteral("idToiletteur"),
        QStringLiteral("codeToiletteur"),
        QStringLiteral("codeDisplay"),
        QStringLiteral("noteRDV"),
        QStringLiteral("prixFinal"),
        QStringLiteral("prixAvTx"),
        QStringLiteral("tauxTPS"),
        QStringLiteral("tauxTVQ"),
        QStringLiteral("adresseDep"),
        QStringLiteral("courriel"),
        QStringLiteral("descSoins"),
    };
    return keys;
}

const QStringList &client()
{
    static const QStringList keys = {
        QStringLiteral("idClient"),     QStringLiteral("prenomClient"),
        QStringLiteral("nomClient"),    QStringLiteral("telMaison"),
        QStringLiteral("telCell"),      QStringLiteral("note"),
        QStringLiteral("courriel"),     QStringLiteral("codeSMS"),
        QStringLiteral("actif"),        QStringLiteral("creePar"),
        QStringLiteral("dateCreation"), QStringLiteral("rappelAutorise"),
        QStringLiteral("adresseDep"),   QStringLiteral("note2"),
        QStringLiteral("note3"),        QStringLiteral("note4"),
        QStringLiteral("anniversaire"), QStringLiteral("animaux"),
    };
    return keys;
}

const QStringList &animal()
{
    static const QStringList keys = {
        QStringLiteral("idAnimal"),       QStringLiteral("idClient"),
        QStringLiteral("nomAnimal"),      QStringLiteral("idRace"),
        QStringLiteral("nomRace"),        QStringLiteral("idEspece"),
        QStringLiteral("nomEspece"),      QStringLiteral("soinsTempsExtra"),
        QStringLiteral("tarifExtra"),     QStringLiteral("codeDifficulte"),
        QStringLiteral("codeDegriffe"),   QStringLiteral("dateRappel"),
        QStringLiteral("rappelAutorise"), QStringLiteral("rappelAEnvoyer"),
        QStringLiteral("toiletteurPref"), QStringLiteral("note"),
        QStringLiteral("tempsEstime"),    QStringLiteral("tarifEstime"),
        QStringLiteral("actif"),
    };
    return keys;
}

const QStringList &soins()
{
    static const QStringList keys = {
        QStringLiteral("idSoins"),     QStringLiteral("codeSoins"),
        QStringLiteral("codeDisplay"), QStringLiteral("soinsTempsExtra"),
        QStringLiteral("tarifExtra"),  QStringLiteral("idEspece"),
        QStringLiteral("nomEspece"),   QStringLiteral("toiletteurs"),
        QStringLiteral("descSoins"),   QStringLiteral("descSoinsWeb"),
        QStringLiteral("nonUtilise"),  QStringLiteral("tarifAbsolu"),
        QStringLiteral("tempsAbsolu"), QStringLiteral("dispoWeb"),
        QStringLiteral("allRaces"),
    };
    return keys;
}

const QStringList &race()
{
    static const QStringList keys = {
        QStringLiteral("idRace"),     QStringLiteral("idEspece"),   QStringLiteral("nomEspece"),
        QStringLiteral("nomRaceFr"),  QStringLiteral("nomRaceEn"),  QStringLiteral("idTaille"),
        QStringLiteral("nomTaille"),  QStringLiteral("codeTaille"), QStringLiteral("tempsExtra"),
        QStringLiteral("tarifExtra"), QStringLiteral("actif"),      QStringLiteral("soins"),
    };
    return keys;
}

const QStringList &espece()
{
    static const QStringList keys = {QStringLiteral("idEspece"), QStringLiteral("nomEspece")};
    return keys;
}

const QStringList &taille()
{
    static const QStringList keys = {
        QStringLiteral("idTaille"), QStringLiteral("taille"), QStringLiteral("codeTaille"),
        QStringLiteral("idEspece"), QStringLiteral("espece"),
    };
    return keys;
}

const QStringList &statut()
{
    static const QStringList keys = {
        QStringLiteral("idStatut"),    QStringLiteral("statut"), QStringLiteral("couleur"),
        QStringLiteral("descCouleur"), QStringLiteral("ordre"),
    };
    return keys;
}

const QStringList &typeCase()
{
    static const QStringList keys = {QStringLiteral("idTypeCase"), QStringLiteral("typeCase")};
    return keys;
}

const QStringList &paramApp()
{
    static const QStringList keys = {
        QStringLiteral("heureRappel"),    QStringLiteral("noTPS"),
        QStringLiteral("tauxNegTPS"),     QStringLiteral("noTVQ"),
        QStringLiteral("tauxNegTVQ"),     QStringLiteral("nomSalon"),
        QStringLiteral("urlRdv"),         QStringLiteral("nbJourRetroAndro"),
        QStringLiteral("nbJourRetroWin"), QStringLiteral("afficherAdresse"),
        QStringLiteral("noTVH"),          QStringLiteral("msgRappel"),
        QStringLiteral("msgTermine"),     QStringLiteral("msgConfirmation"),
        QStringLiteral("msgLegende"),     QStringLiteral("tauxTVH"),
        QStringLiteral("tauxTPS"),        QStringLiteral("tauxTVQ"),
        QStringLiteral("hreOuverture"),   QStringLiteral("hreFermeture"),
        QStringLiteral("htmlReceipt"),    QStringLiteral("urlLogo"),
    };
    return keys;
}

} // namespace DevService::RecordKeys
