#include "clientStore.h"
#include "endpoints.h"
#include "formInput.h"
#include "recordKeys.h"
#include "recordWriter.h"
#include "salonStore.h"
#include "serviceAnswers.h"
#include "textFolding.h"

#include <QJsonObject>

namespace DevService {

namespace {

const QString clientSelect = QStringLiteral(R"(SELECT
    c.idClient, c.prenomClient, c.nomClient, c.telMaison, c.telCell, c.note, c.courriel, c.codeSMS,
    c.actif, c.creePar, c.dateCreation, c.rappelAutorise, c.adresseDep, c.note2, c.note3, c.note4,
    c.anniversaire,
    (SELECT group_concat(a.nomAnimal, ', ') FROM animals a
      WHERE a.idClient = c.idClient AND a.actif = '1') AS animaux
FROM clients c
)");

// Every client whose names, animals or phones hold the search text; an empty text lists them all.
ServiceAnswer searchClient(const SalonStore &store, const ServiceRequest &request)
{
    const QString search = request.value(QStringLiteral("search"));
    return filteredAnswer(
        store.run(clientSelect + QStringLiteral("ORDER BY c.nomClient COLLATE NOCASE, "
                                                "c.prenomClient COLLATE NOCASE, c.idClient")),
        RecordKeys::client(), [&](const QJsonObject &client) {
            const QString first = recordText(client, "prenomClient");
            const QString last = recordText(client, "nomClient");
            return matchesSearch(search,
                                 {first, last, first + QLatin1Char(' ') + last,
                                  last + QLatin1Char(' ') + first, recordText(client, "animaux")},
                                 {recordText(client, "telMaison"), recordText(client, "telCell")});
        });
}

ServiceAnswer getClientById(const SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> id = readId(request.value(QStringLiteral("idClient")));
    if (!id)
        return recordListAnswer({});
    return queryAnswer(store.run(clientSelect + QStringLiteral("WHERE c.idClient = ?"), {*id}),
                       RecordKeys::client());
}

// The client record's form, checked as a whole; gives the reason of a refusal.
std::optional<QString> readClientForm(const ServiceRequest &request, ClientContact &contact)
{
    contact.prenom = request.value(QStringLiteral("prenom"));
    contact.nom = request.value(QStringLiteral("nom"));
    contact.telMaison = request.value(QStringLiteral("telMaison"));
    contact.telCell = request.value(QStringLiteral("telCell"));
    contact.courriel = request.value(QStringLiteral("courriel"));
    contact.adresseDep = request.value(QStringLiteral("adresseDep"));
    contact.note = request.value(QStringLiteral("noteClient"));
    contact.note2 = request.value(QStringLiteral("noteClient2"));
    contact.note3 = request.value(QStringLiteral("noteClient3"));
    contact.note4 = request.value(QStringLiteral("noteClient4"));
    // The app checks the names and the phones as typed: a field of blanks counts as filled.
    if (contact.prenom.isEmpty() && contact.nom.isEmpty())
        return QStringLiteral("le nom du client est obligatoire");
    if (contact.telMaison.isEmpty() && contact.telCell.isEmpty())
        return QStringLiteral("au moins un numéro doit être spécifié");
    if (const auto reason = normalizePhones(contact))
        return reason;
    const QString birthday = request.value(QStringLiteral("anniversaire"));
    if (!birthday.trimmed().isEmpty() && !readDate(birthday))
        return QStringLiteral("anniversaire invalide");
    return std::nullopt;
}

ServiceAnswer insertClientV1(SalonStore &store, const ServiceRequest &request)
{
    const QString id = request.value(QStringLiteral("idClient")).trimmed();
    if (!id.isEmpty() && id != QLatin1String("0"))
        return refusal(QStringLiteral("un nouveau client n'a pas encore d'id"));
    ClientContact contact;
    if (const auto reason = readClientForm(request, contact))
        return refusal(*reason);
    if (phoneTakenByOther(store, contact, 0))
        return doublonAnswer(QStringLiteral("téléphone déjà utilisé par un autre client"));
    const auto created =
        insertClient(store, contact, flagText(request.value(QStringLiteral("actif"))),
                     request.value(QStringLiteral("anniversaire")).trimmed(), request.groomerId);
    return created ? succesAnswer() : storeFailure();
}

ServiceAnswer updateClient(SalonStore &store, const ServiceRequest &request)
{
    const std::optional<qint64> id = readId(request.value(QStringLiteral("idClient")));
    if (!id || !clientExists(store, *id))
        return refusal(QStringLiteral("client introuvable"));
    ClientContact contact;
    if (const auto reason = readClientForm(request, contact))
        return refusal(*reason);
    if (phoneTakenByOther(store, contact, *id))
        return doublonAnswer(QStringLiteral("téléphone déjà utilisé par un autre client"));
    StoreTransaction transaction(store);
    if (!updateClientContact(store, *id, contact) ||
        !store.exec(
            QStringLiteral("UPDATE clients SET actif = ?, anniversaire = ? WHERE idClient = ?"),
            {flagText(request.value(QStringLiteral("actif"))),
             request.value(QStringLiteral("anniversaire")).trimmed(), *id}) ||
        !transaction.commit())
        return storeFailure();
    return succesAnswer();
}

} // namespace

QList<Endpoint> clientEndpoints()
{
    return {
        {QStringLiteral("searchClient.php"), searchClient},
        {QStringLiteral("getClientById.php"), getClientById},
        {QStringLiteral("insertClientV1.php"), insertClientV1},
        {QStringLiteral("updateClient.php"), updateClient},
    };
}

} // namespace DevService
