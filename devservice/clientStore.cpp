#include "clientStore.h"

#include "formInput.h"
#include "salonStore.h"

#include <QVariantList>

namespace DevService {

namespace {

QVariantList contactValues(const ClientContact &contact)
{
    return {contact.prenom,     contact.nom,  contact.telMaison, contact.telCell, contact.courriel,
            contact.adresseDep, contact.note, contact.note2,     contact.note3,   contact.note4};
}

} // namespace

std::optional<QString> normalizePhones(ClientContact &contact)
{
    const std::optional<QString> home = readPhone(contact.telMaison);
    const std::optional<QString> cell = readPhone(contact.telCell);
    if (!home || !cell)
        return QStringLiteral("un numéro de téléphone doit contenir 10 chiffres");
    contact.telMaison = *home;
    contact.telCell = *cell;
    return std::nullopt;
}

bool phoneTakenByOther(const SalonStore &store, const ClientContact &contact, qint64 clientId)
{
    for (const QString &phone : {contact.telMaison, contact.telCell}) {
        if (phone.isEmpty())
            continue;
        if (store.exists(QStringLiteral("SELECT 1 FROM clients WHERE idClient <> ? "
                                        "AND (telMaison = ? OR telCell = ?)"),
                         {clientId, phone, phone}))
            return true;
    }
    return false;
}

bool clientExists(const SalonStore &store, qint64 clientId)
{
    return store.exists(QStringLiteral("SELECT 1 FROM clients WHERE idClient = ?"), {clientId});
}

std::optional<qint64> insertClient(SalonStore &store, const ClientContact &contact,
                                   const QString &actif, const QString &anniversaire,
                                   qint64 createdBy)
{
    return store.insert(
        QStringLiteral(
            "INSERT INTO clients (prenomClient, nomClient, telMaison, telCell, courriel, "
            "adresseDep, note, note2, note3, note4, actif, anniversaire, creePar, "
            "dateCreation, codeSMS, rappelAutorise) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', '1')"),
        contactValues(contact) +
            QVariantList{actif, anniversaire, QString::number(createdBy), dateText(store.today())});
}

bool updateClientContact(SalonStore &store, qint64 clientId, const ClientContact &contact)
{
    return store.exec(
        QStringLiteral("UPDATE clients SET prenomClient = ?, nomClient = ?, telMaison = ?, "
                       "telCell = ?, courriel = ?, adresseDep = ?, note = ?, note2 = ?, "
                       "note3 = ?, note4 = ? WHERE idClient = ?"),
        contactValues(contact) + QVariantList{clientId});
}

} // namespace DevService
