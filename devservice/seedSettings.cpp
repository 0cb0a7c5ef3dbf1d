#include "seedCatalogue.h"

namespace DevService::SeedCatalogue {

namespace {

// Every placeholder of the receipt appears at least once.
const QString receiptTemplate = QStringLiteral(R"(<html>
<body style="font-family: Arial, sans-serif; color: #333333;">
<table width="100%"><tr>
<td><img src="vUrlLogo" alt="vNomSalon" style="max-height: 80px;"/></td>
<td style="text-align: right;"><h2 style="color: #800080;">vNomSalon</h2></td>
</tr></table>
<p>Reçu no <b>vNoFacture</b><br/>Date : vDateJour</p>
<p>Client : vPrenomClient vNomClient<br/>Animal : vNomAnimal</p>
<table style="border-collapse: collapse; min-width: 320px;">
<tr><td>vSoins</td><td style="text-align: right;">vMontantTotal $</td></tr>
<tr><td>vNoTps</td><td style="text-align: right;">vMontantTps</td></tr>
<tr><td>vNoTvq</td><td style="text-align: right;">vMontantTvq</td></tr>
<tr><td style="border-top: 1px solid #999999;"><b>Total</b></td>
<td style="border-top: 1px solid #999999; text-align: right;"><b>vGrandTotal $</b></td></tr>
</table>
<p>Merci de votre confiance, à la prochaine visite de vNomAnimal!</p>
</body>
</html>)");

} // namespace

const QList<std::pair<QString, QString>> &settings()
{
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("heureRappel"), QStringLiteral("18:00")},
        {QStringLiteral("noTPS"), QStringLiteral("123456789 RT0001")},
        {QStringLiteral("tauxNegTPS"), QStringLiteral("-0.05")},
        {QStringLiteral("noTVQ"), QStringLiteral("1234567890 TQ0001")},
        {QStringLiteral("tauxNegTVQ"), QStringLiteral("-0.09975")},
        {QStringLiteral("nomSalon"), QStringLiteral("Toilettage Toutou Chic")},
        {QStringLiteral("urlRdv"), QStringLiteral("https://rdv.toutouchic.example/reserver")},
        {QStringLiteral("nbJourRetroAndro"), QStringLiteral("45")},
        {QStringLiteral("nbJourRetroWin"), QStringLiteral("60")},
        {QStringLiteral("afficherAdresse"), QStringLiteral("1")},
        {QStringLiteral("noTVH"), QString()},
        {QStringLiteral("msgRappel"),
         QStringLiteral(
             "Bonjour! Il est temps de prendre rendez-vous pour le toilettage de vNomAnimal. "
             "Appelez-nous au 418 555-0142 ou réservez en ligne.")},
        {QStringLiteral("msgTermine"),
         QStringLiteral("Bonne nouvelle! vNomAnimal est tout beau et vous attend au salon.")},
        {QStringLiteral("msgConfirmation"),
         QStringLiteral("Bonjour! vNomSalon vous rappelle le rendez-vous de vNomAnimal :\nvRDV"
                        "Répondez OUI pour confirmer.")},
        {QStringLiteral("msgLegende"),
         QStringLiteral("Couleurs des rendez-vous selon leur statut")},
        {QStringLiteral("tauxTVH"), QStringLiteral("0")},
        {QStringLiteral("tauxTPS"), QStringLiteral("0.05")},
        {QStringLiteral("tauxTVQ"), QStringLiteral("0.09975")},
        {QStringLiteral("hreOuverture"), QStringLiteral("08:00")},
        {QStringLiteral("hreFermeture"), QStringLiteral("17:00")},
        {QStringLiteral("htmlReceipt"), receiptTemplate},
        {QStringLiteral("urlLogo"), QStringLiteral("https://toutouchic.example/logo.png")},
    };
    return list;
}

} // namespace DevService::SeedCatalogue
