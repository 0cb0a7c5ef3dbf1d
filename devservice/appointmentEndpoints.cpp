#include "animalStore.h"
#include "clientStore.h"
#include "endpoints.h"
#include "formInput.h"
#include "salonStore.h"
#include "serviceAnswers.h"

namespace DevService {

namespace {

// The appointment's own values, once read and checked.
struct Appointment
{
    qint64 id = 0; // 0 for a new appointment
    QDate date;
    double start = 0;
    double end = 0;
    qint64 groomer = 0;
    qint64 soins = 0;
    QString prixFinal;
    QString prixAvTx;
    QString tauxTPS;
    QString tauxTVQ;
    QString proprioPresent;
    QString noteRDV;
};

QString settingValue(const SalonStore &store, const QString &name)
{
    return store.scalar(QStringLiteral("SELECT value FROM settings WHERE name = ?"), {name})
        .value_or(QVariant())
        .toString();
}

// A rate as sent, or the salon's own rate when none is sent.
std::optional<QString> readRate(const SalonStore &store, const ServiceRequest &request,
                                const QString &name)
{
    const QString sent = request.value(name).trimmed();
    if (sent.isEmpty())
        return settingValue(store, name);
    if (!readDecimal(sent))
        return std::nullopt;
    return sent;
}

std::optional<QString> readAppointment(const SalonStore &store, const ServiceRequest &request,
                                       Appointment &appointment)
{
    const std::optional<qint64> id = readId(request.value(QStringLiteral("idCaseHoraire")));
    if (!id)
        return QStringLiteral("idCaseHoraire invalide");
    appointment.id = *id;
    if (*id != 0 &&
        !store.exists(
            QStringLiteral("SELECT 1 FROM entries WHERE idCaseHoraire = ? AND typeCase = 1"),
            {*id}))
        return QStringLiteral("rendez-vous introuvable");
    const std::optional<QDate> date = readDate(request.value(QStringLiteral("dateJour")));
    if (!date)
        return QStringLiteral("dateJour invalide");
    appointment.date = *date;
    const std::optional<double> start = readDecimal(request.value(QStringLiteral("hreDebut")));
    const std::optional<double> end = readDecimal(request.value(QStringLiteral("hreFin")));
    // An appointment that runs past midnight ends at or before its start: its end is the
    // time of day of the next day.
    if (!start || !end || *start < 0 || *end > 24)
        return QStringLiteral("heure invalide");
    appointment.start = *start;
    appointment.end = *end;
    const std::optional<qint64> groomer = readId(request.value(QStringLiteral("idToiletteur")));
    if (!groomer ||
        !store.exists(QStringLiteral("SELECT 1 FROM groomers WHERE idToiletteur = ?"), {*groomer}))
        return QStringLiteral("toiletteur inconnu");
    appointment.groomer = *groomer;
    const std::optional<qint64> soins = readId(request.value(QStringLiteral("idSoins")));
    if (!soins || !store.exists(QStringLiteral("SELECT 1 FROM soins WHERE idSoins = ?"), {*soins}))
        return QStringLiteral("soin inconnu");
    appointment.soins = *soins;
    const std::optional<double> price =
        readDecimalOrZero(request.value(QStringLiteral("prixFinal")));
    const std::optional<double> priceBeforeTaxes =
        readDecimalOrZero(request.value(QStringLiteral("prixAvTx")));
    if (!price || !priceBeforeTaxes)
        return QStringLiteral("prix invalide");
    appointment.prixFinal = moneyText(*price);
    appointment.prixAvTx = moneyText(*priceBeforeTaxes);
    const std::optional<QString> tps = readRate(store, request, QStringLiteral("tauxTPS"));
    const std::optional<QString> tvq = readRate(store, request, QStringLiteral("tauxTVQ"));
    if (!tps || !tvq)
        return QStringLiteral("taux de taxe invalide");
    appointment.tauxTPS = *tps;
    appointment.tauxTVQ = *tvq;
    appointment.proprioPresent = flagText(request.value(QStringLiteral("proprioPresent")));
    appointment.noteRDV = request.value(QStringLiteral("noteRDV"));
    return std::nullopt;
}

ClientContact readContact(const ServiceRequest &request)
{
    return ClientContact{
        request.value(QStringLiteral("prenomClient")), request.value(QStringLiteral("nomClient")),
        request.value(QStringLiteral("telMaison")),    request.value(QStringLiteral("telCell")),
        request.value(QStringLiteral("courriel")),     request.value(QStringLiteral("adresseDep")),
        request.value(QStringLiteral("noteClient")),   request.value(QStringLiteral("noteClient2")),
        request.value(QStringLiteral("noteClient3")),  request.value(QStringLiteral("noteClient4")),
    };
}

bool soinsSuitsBreed(const SalonStore &store, qint64 soins, qint64 breed)
{
    return store.exists(
        QStringLiteral("SELECT 1 FROM soins s JOIN breeds r ON r.idEspece = s.idEspece "
                       "WHERE s.idSoins = ? AND r.idRace = ?"),
        {soins, breed});
}

bool saveEntry(SalonStore &store, const Appointment &appointment, qint64 client, qint64 animal,
               const AnimalCare &care)
{
    const QVariantList values = {appointment.groomer,
                                 client,
                                 animal,
                                 appointment.soins,
                                 dateText(appointment.date),
                                 appointment.start,
                                 appointment.end,
                                 appointment.proprioPresent,
                                 appointment.noteRDV,
                                 appointment.prixFinal,
                                 appointment.prixAvTx,
                                 appointment.tauxTPS,
                                 appointment.tauxTVQ,
                                 care.soinsTempsExtra,
                                 care.tarifExtra};
    if (appointment.id != 0) {
        return store.exec(
            QStringLiteral("UPDATE entries SET idToiletteur = ?, idClient = ?, idAnimal = ?, "
                           "idSoins = ?, dateJour = ?, hreDebut = ?, hreFin = ?, "
                           "proprioPresent = ?, noteRDV = ?, prixFinal = ?, prixAvTx = ?, "
                           "tauxTPS = ?, tauxTVQ = ?, soinsTempsExtra = ?, tarifExtra = ? "
                           "WHERE idCaseHoraire = ?"),
            values + QVariantList{appointment.id});
    }
    return store
        .insert(QStringLiteral(
                    "INSERT INTO entries (idToiletteur, idClient, idAnimal, idSoins, dateJour, "
                    "hreDebut, hreFin, proprioPresent, noteRDV, prixFinal, prixAvTx, tauxTPS, "
                    "tauxTVQ, soinsTempsExtra, tarifExtra, typeCase, idStatut, couleur, "
                    "descCouleur) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, "
                    "idStatut, couleur, descCouleur FROM statuses WHERE idStatut = '1'"),
                values)
        .has_value();
}

// Saves an appointment with its client and animal: client "0" creates the client from the
// typed texts, animal "0" creates the animal, and the others take the typed changes.
ServiceAnswer updateFicheRDV_V3(SalonStore &store, const ServiceRequest &request)
{
    Appointment appointment;
    if (const auto reason = readAppointment(store, request, appointment))
        return refusal(*reason);

    const std::optional<qint64> clientId = readId(request.value(QStringLiteral("idClient")));
    if (!clientId)
        return refusal(QStringLiteral("idClient invalide"));
    ClientContact contact = readContact(request);
    if (const auto reason = normalizePhones(contact))
        return refusal(*reason);
    if (*clientId == 0 && contact.prenom.isEmpty() && contact.nom.isEmpty())
        return refusal(QStringLiteral("le nom du nouveau client est obligatoire"));
    if (*clientId != 0 && !clientExists(store, *clientId))
        return refusal(QStringLiteral("client introuvable"));
    if (phoneTakenByOther(store, contact, *clientId))
        return doublonAnswer(QStringLiteral("téléphone déjà utilisé par un autre client"));

    const std::optional<qint64> animalId = readId(request.value(QStringLiteral("idAnimal")));
    if (!animalId)
        return refusal(QStringLiteral("idAnimal invalide"));
    if (*animalId != 0 && (*clientId == 0 || animalOwner(store, *animalId) != *clientId))
        return refusal(QStringLiteral("l'animal n'appartient pas à ce client"));
    AnimalCare care;
    if (const auto reason = readAnimalCare(store, request, care))
        return refusal(*reason);
    if (!soinsSuitsBreed(store, appointment.soins, care.idRace))
        return refusal(QStringLiteral("le soin n'est pas offert pour cette espèce"));

    StoreTransaction transaction(store);
    qint64 client = *clientId;
    if (client == 0) {
        const std::optional<qint64> created =
            insertClient(store, contact, QStringLiteral("1"), QString(), request.groomerId);
        if (!created)
            return storeFailure();
        client = *created;
    } else if (!updateClientContact(store, client, contact)) {
        return storeFailure();
    }
    qint64 animal = *animalId;
    if (animal == 0) {
        const std::optional<qint64> created =
            insertAnimal(store, client, care, appointment.groomer);
        if (!created)
            return storeFailure();
        animal = *created;
    } else if (!updateAnimalCare(store, animal, care)) {
        return storeFailure();
    }
    if (!saveEntry(store, appointment, client, animal, care) || !transaction.commit())
        return storeFailure();
    return succesAnswer();
}

} // namespace

QList<Endpoint> appointmentEndpoints()
{
    return {
        {QStringLiteral("updateFicheRDV_V3.php"), updateFicheRDV_V3},
    };
}

} // namespace DevService
