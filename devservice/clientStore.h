#pragma once

#include <QString>
#include <optional>

namespace DevService {

class SalonStore;

// What the client record and the appointment editor both send about a client.
struct ClientContact
{
    QString prenom;
    QString nom;
    QString telMaison;
    QString telCell;
    QString courriel;
    QString adresseDep;
    QString note;
    QString note2;
    QString note3;
    QString note4;
};

// Trims the two phones and checks each as the app's form does; gives the reason otherwise.
[[nodiscard]] std::optional<QString> normalizePhones(ClientContact &contact);
// Whether another client already has one of the contact's phones.
[[nodiscard]] bool phoneTakenByOther(const SalonStore &store, const ClientContact &contact,
                                     qint64 clientId);
[[nodiscard]] bool clientExists(const SalonStore &store, qint64 clientId);

std::optional<qint64> insertClient(SalonStore &store, const ClientContact &contact,
                                   const QString &actif, const QString &anniversaire,
                                   qint64 createdBy);
bool updateClientContact(SalonStore &store, qint64 clientId, const ClientContact &contact);

} // namespace DevService
