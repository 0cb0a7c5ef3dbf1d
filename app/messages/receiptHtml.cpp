#include "messages/receiptHtml.h"

#include "core/utils.h"
#include "messages/placeholders.h"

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
                Utils::fixedText(rate * 100, rateDecimals) + QStringLiteral("%)"),
            Utils::getMoneyFormat(Utils::shortestText(rate * total))};
}

// Safe inside an element and inside an attribute quoted either way.
QString escaped(const QString &value)
{
    return value.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// Any other address (javascript:, data:, a file) could run or read something where the receipt
// is opened; one with a blank or a control character before its scheme is read by browsers as
// the scheme that follows, so it is refused too.
QString webAddressOnly(const QString &address)
{
    const bool web = address.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ||
                     address.startsWith(QLatin1String("http:"), Qt::CaseInsensitive);
    return web ? address : QString();
}

// A value the receipt needs, by the name the toast gives it when it is missing.
struct Required
{
    bool present;
    const char *name;
};

} // namespace

std::expected<QString, QString> getHtmlReceipt(const ParamAppInfo &settings,
                                               const CaseHoraire &record)
{
    const std::optional<double> tauxTPS = Utils::strToDouble(record.tauxTPS);
    const std::optional<double> tauxTVQ = Utils::strToDouble(record.tauxTVQ);
    const std::optional<double> prixFinal = Utils::strToDouble(record.prixFinal);
    const std::optional<double> prixAvTx = Utils::strToDouble(record.prixAvTx);
    for (const Required &value : {
             Required{settings.htmlReceipt.has_value(), "modèle du reçu"},
             Required{settings.nomSalon.has_value(), "nom du salon"},
             Required{settings.urlLogo.has_value(), "adresse du logo"},
             Required{settings.noTPS.has_value(), "Numéro de TPS"},
             Required{settings.noTVQ.has_value(), "Numéro de TVQ"},
             Required{record.nomClient.has_value(), "nom du client"},
             Required{record.prenomClient.has_value(), "prénom du client"},
             Required{record.dateJour.has_value(), "date du RDV"},
             Required{record.nomAnimal.has_value(), "nom de l'animal"},
             Required{record.idCaseHoraire.has_value(), "numéro du RDV"},
             Required{record.descSoins.has_value(), "soins"},
             Required{tauxTPS.has_value(), "taux TPS"},
             Required{tauxTVQ.has_value(), "taux TVQ"},
             Required{prixFinal.has_value(), "prix"},
             Required{prixAvTx.has_value(), "prix Av Taxes"},
         }) {
        if (!value.present)
            return std::unexpected(QString::fromUtf8(value.name));
    }

    // Two negative rates mark a price entered with its taxes: the totals trade places.
    const bool taxesIncluded = *tauxTPS < 0 && *tauxTVQ < 0;
    const QString montantTotal = Utils::fixedText(taxesIncluded ? *prixAvTx : *prixFinal, 2);
    const QString grandTotal = Utils::fixedText(taxesIncluded ? *prixFinal : *prixAvTx, 2);
    const double total = Utils::strToDouble(montantTotal).value_or(0);
    const TaxLine tps =
        taxLine(QStringLiteral("TPS"), *settings.noTPS, std::fabs(*tauxTPS), 0, total);
    const TaxLine tvq =
        taxLine(QStringLiteral("TVQ"), *settings.noTVQ, std::fabs(*tauxTVQ), 3, total);

    PlaceholderValues values = {
        {QStringLiteral("vNomSalon"), *settings.nomSalon},
        {QStringLiteral("vNomClient"), *record.nomClient},
        {QStringLiteral("vPrenomClient"), *record.prenomClient},
        {QStringLiteral("vDateJour"), *record.dateJour},
        {QStringLiteral("vNomAnimal"), *record.nomAnimal},
        {QStringLiteral("vUrlLogo"), webAddressOnly(*settings.urlLogo)},
        {QStringLiteral("vNoFacture"), *record.idCaseHoraire},
        {QStringLiteral("vSoins"), *record.descSoins},
        {QStringLiteral("vMontantTotal"), montantTotal},
        {QStringLiteral("vGrandTotal"), grandTotal},
        {QStringLiteral("vNoTps"), tps.line},
        {QStringLiteral("vNoTvq"), tvq.line},
        {QStringLiteral("vMontantTps"), tps.amount},
        {QStringLiteral("vMontantTvq"), tvq.amount},
    };
    for (auto &[name, value] : values)
        value = escaped(value);
    return fillPlaceholders(*settings.htmlReceipt, values);
}

QString subject(const ParamAppInfo &settings, const CaseHoraire &record)
{
    return QStringLiteral("Reçu") + QStringLiteral(" no ") +
           record.idCaseHoraire.value_or(QString()) + QStringLiteral(" - ") +
           settings.nomSalon.value_or(QString());
}

} // namespace ReceiptHtml
