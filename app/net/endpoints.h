#pragma once

#include <QString>

// The web service's endpoints, all under "/webService/kavirelMobile/".
namespace Endpoint {
inline const QString validateLicenseKeyAndOptions =
    QStringLiteral("validateLicenseKeyAndOptions.php");
inline const QString getToiletteurBySession = QStringLiteral("getToiletteurBySession.php");
inline const QString getParam_V1 = QStringLiteral("getParam_V1.php");
inline const QString getStatut = QStringLiteral("getStatut.php");
inline const QString getRappel = QStringLiteral("getRappel.php");
inline const QString getCaseHoraireByToiletteurV4 =
    QStringLiteral("getCaseHoraireByToiletteurV4.php");
inline const QString updateCaseStatut = QStringLiteral("updateCaseStatut.php");
inline const QString updateAnimalRappel = QStringLiteral("updateAnimalRappel.php");
inline const QString insertOuvertureFermeture = QStringLiteral("insertOuvertureFermeture.php");
inline const QString insertJourneeConge = QStringLiteral("insertJourneeConge.php");
inline const QString updateCaseNA_V3 = QStringLiteral("updateCaseNA_V3.php");
inline const QString insertSendSms = QStringLiteral("insertSendSms.php");
inline const QString searchClient = QStringLiteral("searchClient.php");
inline const QString searchRace = QStringLiteral("searchRace.php");
inline const QString searchSoins = QStringLiteral("searchSoins.php");
inline const QString getCaseHoraireById = QStringLiteral("getCaseHoraireById.php");
inline const QString getCaseHoraireByClient = QStringLiteral("getCaseHoraireByClient.php");
inline const QString getAnimalFromClientV1 = QStringLiteral("getAnimalFromClientV1.php");
inline const QString getRace = QStringLiteral("getRace.php");
inline const QString getSoinsByRaceToiletteur = QStringLiteral("getSoinsByRaceToiletteur.php");
inline const QString updateFicheRDV_V3 = QStringLiteral("updateFicheRDV_V3.php");
inline const QString getTypeCaseNA = QStringLiteral("getTypeCaseNA.php");
inline const QString getClientById = QStringLiteral("getClientById.php");
inline const QString insertClientV1 = QStringLiteral("insertClientV1.php");
inline const QString updateClient = QStringLiteral("updateClient.php");
inline const QString getAnimalById = QStringLiteral("getAnimalById.php");
inline const QString updateAnimal_V1 = QStringLiteral("updateAnimal_V1.php");
inline const QString searchEspece = QStringLiteral("searchEspece.php");
inline const QString getSoinsById = QStringLiteral("getSoinsById.php");
inline const QString updateSoins_v1 = QStringLiteral("updateSoins_v1.php");
inline const QString getRaceById = QStringLiteral("getRaceById.php");
inline const QString getTaille = QStringLiteral("getTaille.php");
inline const QString getSoinsByIdEspece = QStringLiteral("getSoinsByIdEspece.php");
inline const QString insertRace = QStringLiteral("insertRace.php");
inline const QString updateParam_V2 = QStringLiteral("updateParam_V2.php");
inline const QString getStatsCaseHoraire = QStringLiteral("getStatsCaseHoraire.php");

inline const QString servicePath = QStringLiteral("/webService/kavirelMobile/");
} // namespace Endpoint
