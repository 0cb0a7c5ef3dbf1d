#include "settings/exportCsv.h"

#include "core/utils.h"
#include "records/casehoraire.h"
#include "records/clientInfo.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr QChar separator = u';';
constexpr QChar lineEnd = u'\n';

// A spreadsheet runs a cell that begins with one of these as a formula ("=1+1" shows 2,
// "=HYPERLINK(...)" a live link); a name typed in an online booking can be one.
bool opensAFormula(QStringView value)
{
    if (value.isEmpty())
        return false;
    const QChar first = value.front();
    const bool formulaStart = first == u'=' || first == u'+' || first == u'-' || first == u'@' ||
                              first == u'\t' || first == u'\r';
    return formulaStart && !Utils::strToDouble(value.toString());
}

void appendValue(QString &csv, QStringView value)
{
    // Such a value is kept as text by a leading apostrophe, inside quotes; numbers stay numbers.
    const bool defused = opensAFormula(value);
    const bool needsQuotes = defused || std::ranges::any_of(value, [](QChar c) {
                                 return c == separator || c == u'"' || c == u'\n' || c == u'\r';
                             });
    if (!needsQuotes) {
        csv.append(value);
        return;
    }
    csv.append(u'"');
    if (defused)
        csv.append(u'\'');
    for (const QChar c : value) {
        if (c == u'"')
            csv.append(u'"');
        csv.append(c);
    }
    csv.append(u'"');
}

QStringView csvFieldOf(const OptionalText &text)
{
    return text ? QStringView(*text) : QStringView();
}

void appendName(QString &csv, const OptionalText &first, const OptionalText &last)
{
    appendValue(csv, first.value_or(QString()) + u' ' + last.value_or(QString()));
}

double amountOf(const OptionalText &text)
{
    return Utils::strToDouble(text).value_or(0);
}

QString money(double value)
{
    return Utils::fixedText(value, 2);
}

// A tax amount counts as what its money text says, cents and all.
double roundedToCents(double value)
{
    return Utils::strToDouble(money(value)).value_or(0);
}

struct Totals
{
    double base = 0;
    double tvq = 0;
    double tps = 0;
    double total = 0;
};

void appendRevenueLine(QString &csv, const CaseHoraire &entry, Totals &totals)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tps = Utils::strToDouble(entry.tauxTPS).value_or(nan);
    const double tvq = Utils::strToDouble(entry.tauxTVQ).value_or(nan);
    const double prixFinal = amountOf(entry.prixFinal);
    const double prixAvTx = amountOf(entry.prixAvTx);
    // A negative TPS rate marks a price that includes the taxes; an unreadable one does not.
    const bool taxesIncluded = tps < 0;
    const double base = taxesIncluded ? prixAvTx : prixFinal;
    const double total = taxesIncluded ? prixFinal : prixAvTx;
    const double sign = taxesIncluded ? -1 : 1;
    const double tvqAmount = roundedToCents(tvq * base * sign);
    const double tpsAmount = roundedToCents(tps * base * sign);
    totals.base += base;
    totals.tvq += tvqAmount;
    totals.tps += tpsAmount;
    totals.total += total;

    appendName(csv, entry.prenomToiletteur, entry.nomToiletteur);
    csv.append(separator);
    appendValue(csv, csvFieldOf(entry.dateJour));
    csv.append(separator);
    appendName(csv, entry.prenomClient, entry.nomClient);
    csv.append(separator);
    appendValue(csv, csvFieldOf(entry.nomAnimal));
    csv.append(separator);
    appendValue(csv, csvFieldOf(entry.descSoins));
    for (const double amount : {base, tvqAmount, tpsAmount, total}) {
        csv.append(separator);
        csv.append(money(amount));
    }
    csv.append(lineEnd);
}

} // namespace

namespace ExportCsv {

QString revenueText(const QList<CaseHoraire> &entries)
{
    QString csv;
    csv.reserve(100 * (entries.size() + 2));
    csv.append(u"TOILETTEUR;DATE;CLIENT;ANIMAL;SERVICE;PRIX;TVQ;TPS;MONTANT\n"_s);
    Totals totals;
    for (const CaseHoraire &entry : entries)
        appendRevenueLine(csv, entry, totals);
    csv.append(u";;;;TOTAL:"_s);
    for (const double sum : {totals.base, totals.tvq, totals.tps, totals.total}) {
        csv.append(separator);
        csv.append(money(sum));
    }
    return csv;
}

QString clientText(const QList<ClientInfo> &clients)
{
    static const QString header = [] {
        QString line;
        for (const char *label :
             {"nom", "prénom", "actif", "Animaux", "fixe", "cellulaire", "courriel", "adresse",
              "anniversaire", "note client", "note client 2", "note client 3", "note client 4"}) {
            const QString text = QString::fromUtf8(label);
            line += (text == u"actif"_s ? text : text.toUpper()) + separator;
        }
        return line + lineEnd;
    }();
    QString csv = header;
    const QString dash = u"-"_s;
    for (const ClientInfo &client : clients) {
        const QString telMaison = Utils::phoneFormat(client.telMaison.value_or(QString()), dash);
        const QString telCell = Utils::phoneFormat(client.telCell.value_or(QString()), dash);
        for (const QStringView value :
             {csvFieldOf(client.nomClient), csvFieldOf(client.prenomClient),
              csvFieldOf(client.actif), csvFieldOf(client.animaux), QStringView(telMaison),
              QStringView(telCell), csvFieldOf(client.courriel), csvFieldOf(client.adresseDep),
              csvFieldOf(client.anniversaire), csvFieldOf(client.note), csvFieldOf(client.note2),
              csvFieldOf(client.note3), csvFieldOf(client.note4)}) {
            appendValue(csv, value);
            csv.append(separator);
        }
        csv.append(lineEnd);
    }
    return csv;
}

} // namespace ExportCsv
