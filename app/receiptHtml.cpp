#include "receiptHtml.h"

#include "utils.h"

#include <QList>
#include <cmath>
#include <utility>

namespace ReceiptHtml {

namespace {

struct TaxLine
{
    QString line;
    QString amount;
};

// A tax's line and amount; both empty when the salon has no number for that tax.
TaxLine taxLine(const QString &name, const QString &number, double rate, int rateDecimals,
                double total)
{
    if (number.isEmpty())
        return {};
    return {name + QStringLiteral(": ") + number + QStringLiteral(" (") +
                utils::fixedText(rate * 100, rateDecimals) + QStringLiteral("%)"),
            utils::getMoneyFormat(utils::shortestText(rate * total))};
}

} // namespace

std::optional<QString> getHtmlReceipt(const ParamAppInfo &settings, const CaseHoraire &record)
{
    const std::optional<double> tauxTPS = utils::strToDouble(record.tauxTPS);
    const std::optional<double> tauxTVQ = utils::strToDouble(record.tauxTVQ);
    const std::optional<double> prixFinal = utils::strToDouble(record.prixFinal);
    const std::optional<double> prixAvTx = utils::strToDouble(record.prixAvTx);
    if (!settings.htmlReceipt || !settings.nomSalon || !settings.urlLogo || !settings.noTPS ||
        !settings.noTVQ || !record.nomClient || !record.prenomClient || !record.dateJour ||
        !record.nomAnimal || !record.idCaseHoraire || !record.descSoins || !tauxTPS || !tauxTVQ ||
        !prixFinal || !prixAvTx)
        return std::nullopt;

    // Two negative rates mark a price entered with its taxes: the totals trade places.
    const bool taxesIncluded = *tauxTPS < 0 && *tauxTVQ < 0;
    const QString montantTotal = utils::fixedText(taxesIncluded ? *prixAvTx : *prixFinal, 2);
    const QString grandTotal = utils::fixedText(taxesIncluded ? *prixFinal : *prixAvTx, 2);
    const double total = utils::strToDouble(montantTotal).value_or(0);
    const TaxLine tps =
        taxLine(QStringLiteral("TPS"), *settings.noTPS, std::fabs(*tauxTPS), 0, total);
    const TaxLine tvq =
        taxLine(QStringLiteral("TVQ"), *settings.noTVQ, std::fabs(*tauxTVQ), 3, total);

    const QList<std::pair<const char *, QString>> values = {
        {"vNomSalon", *settings.nomSalon},
        {"vNomClient", *record.nomClient},
        {"vPrenomClient", *record.prenomClient},
        {"vDateJour", *record.dateJour},
        {"vNomAnimal", *record.nomAnimal},
        {"vUrlLogo", *settings.urlLogo},
        {"vNoFacture", *record.idCaseHoraire},
        {"vSoins", *record.descSoins},
        {"vMontantTotal", montantTotal},
        {"vGrandTotal", grandTotal},
        {"vNoTps", tps.line},
        {"vNoTvq", tvq.line},
        {"vMontantTps", tps.amount},
        {"vMontantTvq", tvq.amount},
    };
    QString html = *settings.htmlReceipt;
    for (const auto &[placeholder, value] : values)
        html.replace(QLatin1String(placeholder), value.toHtmlEscaped());
    return html;
}

QString subject(const ParamAppInfo &settings, const CaseHoraire &record)
{
    return QStringLiteral("Reçu") + QStringLiteral(" no ") +
           record.idCaseHoraire.value_or(QString()) + QStringLiteral(" - ") +
           settings.nomSalon.value_or(QString());
}

} // namespace ReceiptHtml
