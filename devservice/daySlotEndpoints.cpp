#include "endpoints.h"
#include "formInput.h"
#include "recordKeys.h"
#include "recordWriter.h"
#include "salonStore.h"
#include "serviceAnswers.h"

namespace DevService {

namespace {

constexpr int openingKind = -1;
constexpr int closingKind = -2;
constexpr int vacationKind = -4;
constexpr int dayOffKind = -5;
// Also the kind of a whole-day slot.
constexpr int noteOfTheDayKind = -99;
// The end of the day as the slot editor writes 23:59.
constexpr double endOfDay = 23.0 + 59.0 / 60.0;

// A stretch of one groomer's day that is not open for appointments.
struct DaySlot
{
    qint64 id = 0; // 0 for a new slot
    int kind = 0;
    qint64 groomer = 0;
    QDate date;
    double start = 0;
    double end = 0;
    QString note;
};

bool groomerExists(const SalonStore &store, qint64 groomer)
{
    return store.exists(QStringLiteral("SELECT 1 FROM groomers WHERE idToiletteur = ?"), {groomer});
}

bool isSlotKind(const SalonStore &store, int kind)
{
    return store.exists(QStringLiteral("SELECT 1 FROM slotKinds WHERE idTypeCase = ?"), {kind});
}

// Reads the date, the groomer and the two hours; gives the reason when one is unusable.
std::optional<QString> readDayAndHours(const SalonStore &store, const ServiceRequest &request,
                                       const QString &startField, const QString &endField,
                                       DaySlot &slot)
{
    const std::optional<QDate> date = readDate(request.value(QStringLiteral("dateJour")));
    if (!date)
        return QStringLiteral("dateJour invalide");
    const std::optional<qint64> groomer = readId(request.value(QStringLiteral("idToiletteur")));
    if (!groomer || !groomerExists(store, *groomer))
        return QStringLiteral("toiletteur inconnu");
    const std::optional<double> start = readDecimal(request.value(startField));
    const std::optional<double> end = readDecimal(request.value(endField));
    if (!start || !end)
        return QStringLiteral("heure invalide");
    if (*start < 0 || *end > 24 || *start >= *end)
        return QStringLiteral("heures incohérentes");
    slot.date = *date;
    slot.groomer = *groomer;
    slot.start = *start;
    slot.end = *end;
    return std::nullopt;
}

// Another live slot of the same kind that overlaps this one on the groomer's day. A day may
// hold any number of notes, and a note lies on the whole day like a whole-day slot of its kind
// without taking its place.
bool doublesAnotherSlot(const SalonStore &store, const DaySlot &slot)
{
    if (slot.kind == noteOfTheDayKind)
        return false;
    return store.exists(
        QStringLiteral(
            "SELECT 1 FROM entries WHERE idToiletteur = ? AND dateJour = ? AND typeCase = ? "
            "AND idStatut <> '99' AND idCaseHoraire <> ? AND hreDebut < ? AND ? < hreFin"),
        {slot.groomer, dateText(slot.date), slot.kind, slot.id, slot.end, slot.start});
}

bool saveSlot(SalonStore &store, const DaySlot &slot)
{
    QSqlQuery kind = store.run(
        QStringLiteral("SELECT label, couleur, descCouleur FROM slotKinds WHERE idTypeCase = ?"),
        {slot.kind});
    if (!kind.next())
        return false;
    const QVariantList values = {slot.kind,     slot.groomer,  dateText(slot.date),
                                 slot.start,    slot.end,      kind.value(1),
                                 kind.value(2), kind.value(0), slot.note};
    if (slot.id != 0) {
        return store.exec(
            QStringLiteral("UPDATE entries SET typeCase = ?, idToiletteur = ?, dateJour = ?, "
                           "hreDebut = ?, hreFin = ?, couleur = ?, descCouleur = ?, "
                           "descFr = ?, noteRDV = ? WHERE idCaseHoraire = ?"),
            values + QVariantList{slot.id});
    }
    return store
        .insert(QStringLiteral(
                    "INSERT INTO entries (typeCase, idToiletteur, dateJour, hreDebut, hreFin, "
                    "couleur, descCouleur, descFr, noteRDV, idStatut) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
                values)
        .has_value();
}

// The live slot of a kind on the groomer's day, to be moved rather than doubled.
qint64 existingSlotOfDay(const SalonStore &store, const DaySlot &slot)
{
    return store
        .scalar(QStringLiteral(
                    "SELECT idCaseHoraire FROM entries WHERE idToiletteur = ? AND dateJour = ? "
                    "AND typeCase = ? AND idStatut <> '99' ORDER BY idCaseHoraire"),
                {slot.groomer, dateText(slot.date), slot.kind})
        .value_or(QVariant(0))
        .toLongLong();
}

// Opening and closing hours of one day: the morning before opening and the evening after
// closing become slots. Hours already set for that day are moved.
ServiceAnswer insertOuvertureFermeture(SalonStore &store, const ServiceRequest &request)
{
    DaySlot day;
    if (const auto reason = readDayAndHours(store, request, QStringLiteral("hreOuverture"),
                                            QStringLiteral("hreFermeture"), day))
        return refusal(*reason);
    if (day.start <= 0 || day.end >= 24)
        return refusal(QStringLiteral("heures incohérentes"));

    DaySlot opening = day;
    opening.kind = openingKind;
    opening.start = 0;
    opening.end = day.start;
    opening.id = existingSlotOfDay(store, opening);
    DaySlot closing = day;
    closing.kind = closingKind;
    closing.start = day.end;
    closing.end = endOfDay;
    closing.id = existingSlotOfDay(store, closing);

    StoreTransaction transaction(store);
    if (!saveSlot(store, opening) || !saveSlot(store, closing) || !transaction.commit())
        return storeFailure();
    return succesAnswer();
}

ServiceAnswer insertJourneeConge(SalonStore &store, const ServiceRequest &request)
{
    DaySlot slot;
    if (const auto reason = readDayAndHours(store, request, QStringLiteral("hreOuverture"),
                                            QStringLiteral("hreFermeture"), slot))
        return refusal(*reason);
    const std::optional<int> kind =
        readWholeNumber(request.value(QStringLiteral("typeCaseHoraire")));
    if (!kind || (*kind != vacationKind && *kind != dayOffKind))
        return refusal(QStringLiteral("typeCaseHoraire invalide"));
    slot.kind = *kind;
    if (doublesAnotherSlot(store, slot))
        return doublonAnswer(QStringLiteral("journée déjà inscrite"));
    return saveSlot(store, slot) ? succesAnswer() : storeFailure();
}

// Creates ("" or "0") or changes an unavailable slot or a note of the day.
ServiceAnswer updateCaseNA_V3(SalonStore &store, const ServiceRequest &request)
{
    DaySlot slot;
    const QString idText = request.value(QStringLiteral("idCaseHoraire")).trimmed();
    if (!idText.isEmpty()) {
        const std::optional<qint64> id = readId(idText);
        if (!id)
            return refusal(QStringLiteral("idCaseHoraire invalide"));
        slot.id = *id;
    }
    if (slot.id != 0 &&
        !store.exists(QStringLiteral("SELECT 1 FROM entries WHERE idCaseHoraire = ? "
                                     "AND typeCase < 0 AND typeCase <> -98"),
                      {slot.id}))
        return refusal(QStringLiteral("plage non disponible introuvable"));
    const std::optional<int> kind =
        readWholeNumber(request.value(QStringLiteral("typeCaseHoraire")));
    if (!kind || !isSlotKind(store, *kind))
        return refusal(QStringLiteral("typeCaseHoraire invalide"));
    slot.kind = *kind;
    if (const auto reason = readDayAndHours(store, request, QStringLiteral("hreDebut"),
                                            QStringLiteral("hreFin"), slot))
        return refusal(*reason);
    slot.note = request.value(QStringLiteral("noteRDV"));
    if (doublesAnotherSlot(store, slot))
        return doublonAnswer(QStringLiteral("plage déjà inscrite"));
    return saveSlot(store, slot) ? succesAnswer() : storeFailure();
}

ServiceAnswer getTypeCaseNA(const SalonStore &store, const ServiceRequest &)
{
    return queryAnswer(
        store.run(QStringLiteral("SELECT idTypeCase, label AS typeCase FROM slotKinds "
                                 "ORDER BY ordre")),
        RecordKeys::typeCase());
}

} // namespace

QList<Endpoint> daySlotEndpoints()
{
    return {
        {QStringLiteral("insertOuvertureFermeture.php"), insertOuvertureFermeture},
        {QStringLiteral("insertJourneeConge.php"), insertJourneeConge},
        {QStringLiteral("updateCaseNA_V3.php"), updateCaseNA_V3},
        {QStringLiteral("getTypeCaseNA.php"), getTypeCaseNA},
    };
}

} // namespace DevService
