#include "calendarQueries.h"
#include "endpoints.h"
#include "formInput.h"
#include "recordKeys.h"
#include "recordWriter.h"
#include "salonStore.h"
#include "serviceAnswers.h"

#include <QDateTime>

namespace DevService {

namespace {

const QString entryOrder = QStringLiteral(" ORDER BY e.dateJour, e.hreDebut, e.idCaseHoraire");

ServiceAnswer noRecords()
{
    return recordListAnswer({});
}

// Every entry of one groomer from a date onward, cancelled ones included: the calendar
// gathers those into its cancellation items.
ServiceAnswer getCaseHoraireByToiletteurV4(const SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> groomer = readId(request.value(QStringLiteral("idToiletteur")));
    const std::optional<QDate> from = readDate(request.value(QStringLiteral("dateDebut")));
    if (!from)
        return refusal(QStringLiteral("dateDebut invalide"));
    if (!groomer)
        return noRecords();
    return queryAnswer(
        store.run(CalendarQueries::entrySelect() +
                      QStringLiteral("WHERE e.idToiletteur = ? AND e.dateJour >= ?") + entryOrder,
                  {*groomer, dateText(*from)}),
        RecordKeys::caseHoraire());
}

ServiceAnswer getRappel(const SalonStore &store, const ServiceRequest &)
{
    return queryAnswer(store.run(CalendarQueries::reminderSelect()), RecordKeys::caseHoraire());
}

ServiceAnswer getCaseHoraireById(const SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> id = readId(request.value(QStringLiteral("idCaseHoraire")));
    if (!id)
        return noRecords();
    return queryAnswer(
        store.run(CalendarQueries::entrySelect() + QStringLiteral("WHERE e.idCaseHoraire = ?"),
                  {*id}),
        RecordKeys::caseHoraire());
}

// The client's appointments, the latest first.
ServiceAnswer getCaseHoraireByClient(const SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> client = readId(request.value(QStringLiteral("idClient")));
    if (!client || *client == 0)
        return noRecords();
    return queryAnswer(store.run(CalendarQueries::entrySelect() +
                                     QStringLiteral("WHERE e.idClient = ? AND e.typeCase = 1 "
                                                    "ORDER BY e.dateJour DESC, e.hreDebut DESC"),
                                 {*client}),
                       RecordKeys::caseHoraire());
}

// The entry takes the colour of its new status, which is how the calendar shows it.
ServiceAnswer updateCaseStatut(SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> id = readId(request.value(QStringLiteral("idCaseHoraire")));
    if (!id ||
        !store.exists(QStringLiteral("SELECT 1 FROM entries WHERE idCaseHoraire = ?"), {*id}))
        return refusal(QStringLiteral("rendez-vous introuvable"));
    const QString status = request.value(QStringLiteral("idStatut")).trimmed();
    QSqlQuery colour = store.run(
        QStringLiteral("SELECT couleur, descCouleur FROM statuses WHERE idStatut = ?"), {status});
    if (!colour.next())
        return refusal(QStringLiteral("statut inconnu"));
    if (!store.exec(QStringLiteral("UPDATE entries SET idStatut = ?, couleur = ?, descCouleur = ? "
                                   "WHERE idCaseHoraire = ?"),
                    {status, colour.value(0), colour.value(1), *id}))
        return storeFailure();
    return succesAnswer();
}

// Marks the reminder of an animal as sent or cancelled and moves its date by deltaDate days.
ServiceAnswer updateAnimalRappel(SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> animal = readId(request.value(QStringLiteral("idAnimal")));
    const std::optional<int> delta = readWholeNumber(request.value(QStringLiteral("deltaDate")));
    if (!delta)
        return refusal(QStringLiteral("deltaDate invalide"));
    QSqlQuery current = store.run(
        QStringLiteral("SELECT dateRappel FROM animals WHERE idAnimal = ?"), {animal.value_or(-1)});
    if (!animal || !current.next())
        return refusal(QStringLiteral("animal introuvable"));
    const std::optional<QDate> date = readDate(current.value(0).toString());
    const QString newDate = date ? dateText(date->addDays(*delta)) : current.value(0).toString();
    const QString toSend = flagText(request.value(QStringLiteral("rappelAEnvoyer")));
    if (!store.exec(QStringLiteral(
                        "UPDATE animals SET rappelAEnvoyer = ?, dateRappel = ? WHERE idAnimal = ?"),
                    {toSend, newDate, *animal}))
        return storeFailure();
    return succesAnswer();
}

// The salon's SMS gateway is not part of this stand-in: requests are kept, not sent.
ServiceAnswer insertSendSms(SalonStore &store, const ServiceRequest &request)
{
    const QString type = request.value(QStringLiteral("type"));
    if (type != QLatin1String("1") && type != QLatin1String("6") && type != QLatin1String("7"))
        return refusal(QStringLiteral("type de message inconnu"));
    const std::optional<qint64> entry = readId(request.value(QStringLiteral("idCaseHoraire")));
    if (!entry)
        return refusal(QStringLiteral("idCaseHoraire invalide"));
    if (*entry != 0 &&
        !store.exists(QStringLiteral("SELECT 1 FROM entries WHERE idCaseHoraire = ?"), {*entry}))
        return refusal(QStringLiteral("rendez-vous introuvable"));
    const std::optional<QString> phone = readPhone(request.value(QStringLiteral("telCell")));
    if (!phone || phone->isEmpty())
        return refusal(QStringLiteral("numéro de cellulaire invalide"));
    const QString message = request.value(QStringLiteral("message"));
    if (message.trimmed().isEmpty())
        return refusal(QStringLiteral("message vide"));
    if (!store.exec(
            QStringLiteral("INSERT INTO smsRequests (idCaseHoraire, telCell, message, messageId, "
                           "type, sentStatus, requestedOn) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {*entry, *phone, message, request.value(QStringLiteral("messageId")), type,
             request.value(QStringLiteral("sentStatus")),
             QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}))
        return storeFailure();
    return succesAnswer();
}

} // namespace

QList<Endpoint> calendarEndpoints()
{
    return {
        {QStringLiteral("getCaseHoraireByToiletteurV4.php"), getCaseHoraireByToiletteurV4},
        {QStringLiteral("getRappel.php"), getRappel},
        {QStringLiteral("getCaseHoraireById.php"), getCaseHoraireById},
        {QStringLiteral("getCaseHoraireByClient.php"), getCaseHoraireByClient},
        {QStringLiteral("updateCaseStatut.php"), updateCaseStatut},
        {QStringLiteral("updateAnimalRappel.php"), updateAnimalRappel},
        {QStringLiteral("insertSendSms.php"), insertSendSms},
    };
}

} // namespace DevService
