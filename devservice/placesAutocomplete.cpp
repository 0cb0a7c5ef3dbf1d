#include "placesAutocomplete.h"

#include "textFolding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace DevService::PlacesAutocomplete {

namespace {

constexpr qsizetype maxPredictions = 5;

ServiceAnswer json(const QJsonObject &object)
{
    return {200, QJsonDocument(object).toJson(QJsonDocument::Compact),
            "application/json; charset=UTF-8"};
}

ServiceAnswer refusal(const QString &status, const QString &message)
{
    return json({{QStringLiteral("error_message"), message},
                 {QStringLiteral("predictions"), QJsonArray()},
                 {QStringLiteral("status"), status}});
}

struct FoldedAddress
{
    QString whole;
    QString withoutNumber;
};

const QList<FoldedAddress> &foldedAddresses()
{
    static const QList<FoldedAddress> folded = [] {
        QList<FoldedAddress> list;
        for (const QString &address : addresses()) {
            const QString whole = foldForSearch(address);
            list.append({whole, whole.mid(whole.indexOf(QLatin1Char(' ')) + 1)});
        }
        return list;
    }();
    return folded;
}

} // namespace

const QStringList &addresses()
{
    static const QStringList list = [] {
        const QStringList streets = {
            QStringLiteral("Rue Saint-Jean"),       QStringLiteral("Boulevard René-Lévesque"),
            QStringLiteral("Chemin Sainte-Foy"),    QStringLiteral("Avenue Cartier"),
            QStringLiteral("Rue de l'Église"),      QStringLiteral("Boulevard Laurier"),
            QStringLiteral("Rue Saint-Denis"),      QStringLiteral("Avenue du Mont-Royal"),
            QStringLiteral("Rue Sherbrooke"),       QStringLiteral("Boulevard de la Côte-Vertu"),
            QStringLiteral("Rue Principale"),       QStringLiteral("Chemin du Lac-Écho"),
            QStringLiteral("Rue des Érables"),      QStringLiteral("Avenue Bégin"),
            QStringLiteral("Rue Notre-Dame"),       QStringLiteral("Boulevard Talbot"),
            QStringLiteral("Rue King Ouest"),       QStringLiteral("Rue Racine"),
            QStringLiteral("Boulevard des Forges"), QStringLiteral("Rue Élisabeth"),
        };
        const QStringList cities = {
            QStringLiteral("Québec"),         QStringLiteral("Montréal"),
            QStringLiteral("Lévis"),          QStringLiteral("Sherbrooke"),
            QStringLiteral("Trois-Rivières"), QStringLiteral("Saguenay"),
            QStringLiteral("Gatineau"),       QStringLiteral("Rimouski"),
            QStringLiteral("Longueuil"),      QStringLiteral("Saint-Jérôme"),
        };
        const int numbers[] = {12, 145, 380, 1025, 2250};
        QStringList made;
        for (qsizetype s = 0; s < streets.size(); ++s) {
            for (qsizetype c = 0; c < cities.size(); ++c) {
                // Two numbers of each street in each city: 400 addresses.
                for (int n = 0; n < 2; ++n) {
                    const int number = numbers[(s + c + n * 2) % 5] + static_cast<int>(c);
                    made.append(QStringLiteral("%1 %2, %3, QC, Canada")
                                    .arg(number)
                                    .arg(streets.at(s), cities.at(c)));
                }
            }
        }
        return made;
    }();
    return list;
}

ServiceAnswer answer(const QUrlQuery &query, const QString &acceptedKey)
{
    const QString key = query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded);
    if (key.isEmpty() || key != acceptedKey)
        return refusal(QStringLiteral("REQUEST_DENIED"),
                       QStringLiteral("The provided API key is invalid."));
    const QString input = query.queryItemValue(QStringLiteral("input"), QUrl::FullyDecoded);
    if (input.trimmed().isEmpty())
        return refusal(QStringLiteral("INVALID_REQUEST"),
                       QStringLiteral("Missing the input parameter."));

    const QString folded = foldForSearch(input.trimmed());
    QJsonArray predictions;
    for (qsizetype i = 0; i < addresses().size() && predictions.size() < maxPredictions; ++i) {
        const FoldedAddress &address = foldedAddresses().at(i);
        if (!address.whole.startsWith(folded) && !address.withoutNumber.startsWith(folded))
            continue;
        predictions.append(QJsonObject{
            {QStringLiteral("description"), addresses().at(i)},
            {QStringLiteral("place_id"), QStringLiteral("kavirel-place-%1").arg(i)},
        });
    }
    return json({{QStringLiteral("predictions"), predictions},
                 {QStringLiteral("status"),
                  predictions.isEmpty() ? QStringLiteral("ZERO_RESULTS") : QStringLiteral("OK")}});
}

} // namespace DevService::PlacesAutocomplete
