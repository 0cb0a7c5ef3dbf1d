#include "endpointFields.h"

#include "serviceAnswers.h"

#include <QSet>

namespace DevService {

namespace {

QStringList names(const char *spaceSeparated)
{
    return QString::fromLatin1(spaceSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const QString license = QStringLiteral("license");

} // namespace

const QList<EndpointFields> &endpointFields()
{
    using enum AnswerForm;
    const auto entry = [](const char *endpoint, AnswerForm form, const char *fields) {
        return EndpointFields{QString::fromLatin1(endpoint), form, names(fields)};
    };
    const char *clientForm =
        "idClient actif prenom nom telMaison telCell courriel anniversaire adresseDep "
        "noteClient noteClient2 noteClient3 noteClient4";
    static const QList<EndpointFields> table = {
        entry("validateLicenseKeyAndOptions.php", FieldAnswer, "username password"),
        entry("getToiletteurBySession.php", FieldAnswer, "idToiletteur typeCompte"),
        entry("getParam_V1.php", RecordList, ""),
        entry("getStatut.php", RecordList, ""),
        entry("getRappel.php", RecordList, ""),
        entry("getCaseHoraireByToiletteurV4.php", RecordList, "idToiletteur dateDebut"),
        entry("updateCaseStatut.php", ActionAnswer, "idCaseHoraire idStatut"),
        entry("updateAnimalRappel.php", ActionAnswer, "idAnimal rappelAEnvoyer deltaDate"),
        entry("insertOuvertureFermeture.php", SaveAnswer,
              "dateJour hreOuverture hreFermeture idToiletteur"),
        entry("insertJourneeConge.php", SaveAnswer,
              "dateJour hreOuverture hreFermeture idToiletteur typeCaseHoraire"),
        entry("updateCaseNA_V3.php", SaveAnswer,
              "idCaseHoraire dateJour hreDebut hreFin typeCaseHoraire idToiletteur noteRDV"),
        entry("insertSendSms.php", ActionAnswer,
              "idCaseHoraire telCell message messageId type sentStatus"),
        entry("searchClient.php", RecordList, "search"),
        entry("searchRace.php", RecordList, "search"),
        entry("searchSoins.php", RecordList, "search"),
        entry("getCaseHoraireById.php", RecordList, "idCaseHoraire"),
        entry("getCaseHoraireByClient.php", RecordList, "idClient"),
        entry("getAnimalFromClientV1.php", RecordList, "idClient addNew"),
        entry("getRace.php", RecordList, ""),
        entry("getSoinsByRaceToiletteur.php", RecordList, "idRace idToiletteur"),
        entry(
            "updateFicheRDV_V3.php", SaveAnswer,
            "idCaseHoraire dateJour hreDebut hreFin idAnimal idRace nomAnimal noteAnimal "
            "codeDifficulte "
            "codeDeg soinsTempsExtra tarifExtra idClient prenomClient nomClient telMaison telCell "
            "noteClient noteClient2 noteClient3 noteClient4 courriel adresseDep idToiletteur "
            "noteRDV "
            "prixFinal prixAvTx tauxTPS tauxTVQ proprioPresent idSoins"),
        entry("getTypeCaseNA.php", RecordList, ""),
        entry("getClientById.php", RecordList, "idClient"),
        entry("insertClientV1.php", SaveAnswer, clientForm),
        entry("updateClient.php", SaveAnswer, clientForm),
        entry("getAnimalById.php", RecordList, "idAnimal"),
        entry("updateAnimal_V1.php", SaveAnswer,
              "idAnimal actif idClient nomAnimal idRace tarifExtra soinsTempsExtra noteAnimal "
              "rappelAutorise rappelAEnvoyer dateRappel codeDegriffe codeDifficulte"),
        entry("searchEspece.php", RecordList, "search"),
        entry("getSoinsById.php", RecordList, "idSoins"),
        entry("updateSoins_v1.php", SaveAnswer,
              "idSoins descSoins codeSoins idEspece tarifExtra soinsTempsExtra inactif tempsAbsolu "
              "tarifAbsolu allRaces dispoWeb raceIds"),
        entry("getRaceById.php", RecordList, "idRace"),
        entry("getTaille.php", RecordList, ""),
        entry("getSoinsByIdEspece.php", RecordList, "idEspece"),
        entry("insertRace.php", SaveAnswer,
              "idRace actif nomRace nomRaceEn tarifExtra soinsTempsExtra idTaille idEspece soins"),
        entry("updateParam_V2.php", SaveAnswer,
              "afficherAdresse heureRappel heureOuverture heureFermeture msgConfirmation msgRappel "
              "msgTermine noTPS noTVQ tauxTPS tauxTVQ nomSalon urlRdv"),
        entry("getStatsCaseHoraire.php", RecordList, "dateDebut dateFin idToiletteur"),
    };
    return table;
}

const EndpointFields *findEndpointFields(const QString &endpoint)
{
    for (const EndpointFields &entry : endpointFields()) {
        if (entry.endpoint == endpoint)
            return &entry;
    }
    return nullptr;
}

std::optional<QString> formFault(const QStringList &expected, const FormFields &posted)
{
    const QStringList wanted = QStringList{license} + expected;
    QStringList faults;
    QStringList sent;
    QSet<QString> seen;
    for (const auto &[name, value] : posted) {
        Q_UNUSED(value)
        if (!wanted.contains(name))
            faults.append(QStringLiteral("unknown field ") + name);
        else if (seen.contains(name))
            faults.append(QStringLiteral("repeated field ") + name);
        else
            sent.append(name);
        seen.insert(name);
    }
    for (const QString &name : wanted) {
        if (!seen.contains(name))
            faults.append(QStringLiteral("missing field ") + name);
    }
    if (faults.isEmpty()) {
        for (qsizetype i = 0; i < sent.size(); ++i) {
            if (sent.at(i) != wanted.at(i)) {
                faults.append(QStringLiteral("misplaced field %1 where %2 belongs")
                                  .arg(sent.at(i), wanted.at(i)));
                break;
            }
        }
    }
    if (faults.isEmpty())
        return std::nullopt;
    return faults.join(QStringLiteral("; "));
}

ServiceAnswer formFaultAnswer(AnswerForm form, const QString &fault)
{
    // A record list has no error form of its own: a text that is not JSON fails every reader,
    // and those that take status 200 alone fail on the status before reading it.
    return textAnswer(QStringLiteral("error: ") + fault,
                      form == AnswerForm::RecordList ? 400 : 200);
}

} // namespace DevService
