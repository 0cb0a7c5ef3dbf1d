#include "calendarQueries.h"
#include "endpoints.h"
#include "formInput.h"
#include "recordKeys.h"
#include "recordWriter.h"
#include "salonStore.h"
#include "serviceAnswers.h"

#include <QHash>
#include <QJsonObject>

namespace DevService {

namespace {

// The groomer id that stands for every groomer in the revenue extraction.
const QString allGroomers = QStringLiteral("1000");

ServiceAnswer getParam_V1(const SalonStore &store, const ServiceRequest &)
{
    QSqlQuery query = store.run(QStringLiteral("SELECT name, value FROM settings"));
    if (!query.isActive())
        return storeFailure();
    QHash<QString, QString> values;
    while (query.next())
        values.insert(query.value(0).toString(), query.value(1).toString());
    QJsonObject settings;
    for (const QString &key : RecordKeys::paramApp())
        settings.insert(key, values.value(key));
    return recordListAnswer({settings});
}

// Form field and the setting it writes; the opening hours travel under other names.
const std::pair<const char *, const char *> editableSettings[] = {
    {"afficherAdresse", "afficherAdresse"},
    {"heureRappel", "heureRappel"},
    {"heureOuverture", "hreOuverture"},
    {"heureFermeture", "hreFermeture"},
    {"msgConfirmation", "msgConfirmation"},
    {"msgRappel", "msgRappel"},
    {"msgTermine", "msgTermine"},
    {"noTPS", "noTPS"},
    {"noTVQ", "noTVQ"},
    {"tauxTPS", "tauxTPS"},
    {"tauxTVQ", "tauxTVQ"},
    {"nomSalon", "nomSalon"},
    {"urlRdv", "urlRdv"},
};

std::optional<QString> checkSettings(const ServiceRequest &request)
{
    for (const char *hour : {"heureRappel", "heureOuverture", "heureFermeture"}) {
        if (!isClockTextOrEmpty(request.value(QLatin1String(hour))))
            return QStringLiteral("%1 doit s'écrire HH:mm").arg(QLatin1String(hour));
    }
    const QString opening = request.value(QStringLiteral("heureOuverture"));
    const QString closing = request.value(QStringLiteral("heureFermeture"));
    if (!opening.isEmpty() && !closing.isEmpty() && opening >= closing)
        return QStringLiteral("l'heure d'ouverture doit précéder l'heure de fermeture");
    for (const char *rate : {"tauxTPS", "tauxTVQ"}) {
        if (!readDecimal(request.value(QLatin1String(rate))))
            return QStringLiteral("%1 doit être un nombre décimal").arg(QLatin1String(rate));
    }
    return std::nullopt;
}

ServiceAnswer updateParam_V2(SalonStore &store, const ServiceRequest &request)
{
    if (const auto reason = checkSettings(request))
        return refusal(*reason);
    StoreTransaction transaction(store);
    for (const auto &[field, setting] : editableSettings) {
        if (!store.exec(
                QStringLiteral("INSERT OR REPLACE INTO settings (name, value) VALUES (?, ?)"),
                {QString::fromLatin1(setting), request.value(QLatin1String(field))}))
            return storeFailure();
    }
    return transaction.commit() ? succesAnswer() : storeFailure();
}

ServiceAnswer getStatut(const SalonStore &store, const ServiceRequest &)
{
    return queryAnswer(
        store.run(QStringLiteral("SELECT idStatut, statut, couleur, descCouleur, ordre "
                                 "FROM statuses ORDER BY ordre")),
        RecordKeys::statut());
}

// The appointments and the sales and expenses of a period, for one groomer or all of them
// ("1000"); cancelled appointments and no-shows bring in nothing.
ServiceAnswer getStatsCaseHoraire(const SalonStore &store, const ServiceRequest &request)
{
    const std::optional<QDate> from = readDate(request.value(QStringLiteral("dateDebut")));
    const std::optional<QDate> to = readDate(request.value(QStringLiteral("dateFin")));
    if (!from || !to)
        return refusal(QStringLiteral("période invalide"));
    const QString groomerText = request.value(QStringLiteral("idToiletteur")).trimmed();
    const bool everyGroomer = groomerText == allGroomers;
    const std::optional<qint64> groomer = readId(groomerText);
    if (!everyGroomer && !groomer)
        return refusal(QStringLiteral("idToiletteur invalide"));
    return queryAnswer(
        store.run(CalendarQueries::entrySelect() +
                      QStringLiteral("WHERE e.typeCase IN (0, 1) AND e.idStatut NOT IN ('99', '4') "
                                     "AND e.dateJour BETWEEN ? AND ? AND (? OR e.idToiletteur = ?) "
                                     "ORDER BY e.dateJour, e.idToiletteur, e.hreDebut"),
                  {dateText(*from), dateText(*to), everyGroomer ? 1 : 0, groomer.value_or(0)}),
        RecordKeys::caseHoraire());
}

} // namespace

QList<Endpoint> settingsEndpoints()
{
    return {
        {QStringLiteral("getParam_V1.php"), getParam_V1},
        {QStringLiteral("updateParam_V2.php"), updateParam_V2},
        {QStringLiteral("getStatut.php"), getStatut},
        {QStringLiteral("getStatsCaseHoraire.php"), getStatsCaseHoraire},
    };
}

} // namespace DevService
