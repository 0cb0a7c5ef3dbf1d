/*
 * Computes an appointment's duration, price and taxes, checks the form and sends it to the web
 * service. The service shown is the starting point: its time and rate either stand alone or are
 * added to those of the animal and breed, and the price then feeds the tax calculation. Leaving a
 * field tidies its text and recomputes what depends on it. Saving waits for the lists, validates,
 * derives the end time and record ids, and sends everything in one request. Fields hold texts, so
 * each calculation reads them again and stops without a result when one is not a number.
 */
#include "editing/caseHorairePage.h"

#include "core/utils.h"
#include "net/endpoints.h"
#include "ui/appContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// These three texts are compared with what Utils::validateTel returns, so they must match its
// wording exactly; otherwise validateForm would let a bad number through.
const QString tenDigits = QStringLiteral("doit contenir 10 chiffres.");
const QString invalides = QStringLiteral("a des caractères invalides");
const QString estVide = QStringLiteral("est vide");

// Used for rates whose minus sign only marks that prices include the taxes: -5 is passed on as 5.
QString withoutMinus(QString text)
{
    return text.remove(QLatin1Char('-'));
}

// Decimal hours of a time of day, written with two decimals (9:30 gives 9.50).
QString twoDecimalHours(const QTime &time)
{
    return Utils::getMoneyFormat(Utils::shortestText(Utils::timeFloatFormat(time)));
}

// A duration or an extra time lasts less than a day; an amount stays below a million.
constexpr qint64 lastMinuteOfDay = 24 * 60 - 1;
constexpr double largestAmount = 999999.99;

// "Minutes" as a whole number: none when it is not written as one. A whole number too large to
// be held is out of every range, never wrapped around.
std::optional<qint64> readWholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    // One leading sign is set aside so that only digits remain to be checked. A lone sign, an
    // empty text or 12.5 gives none.
    const QStringView digits = trimmed.startsWith(u'-') || trimmed.startsWith(u'+')
                                   ? QStringView(trimmed).mid(1)
                                   : QStringView(trimmed);
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // Only digits are left here, so a failed conversion means overflow. The extreme of the same
    // sign then fails the range check and is reported, where none would pass unnoticed.
    if (!ok)
        return trimmed.startsWith(u'-') ? std::numeric_limits<qint64>::min()
                                        : std::numeric_limits<qint64>::max();
    return value;
}

// Accepts 0 to 1439, both included. It takes a double so that the extra time, which may have a
// fraction, follows the same rule as whole minutes.
bool isWithinADay(double minutes)
{
    return minutes >= 0 && minutes <= lastMinuteOfDay;
}

} // namespace

// Codes and services are parallel lists, so a position in one is used in the other. A choice
// counts only while its code is still the text shown; after the text changes, the code is searched
// instead.
std::optional<SoinsInfo> CaseHorairePageState::shownSoins() const
{
    // The entry chosen, among services of one code; else the first of the code shown.
    if (m_chosenSoins && *m_chosenSoins < m_listSoinsInfo.size() &&
        m_listCodeSoins.value(*m_chosenSoins) == m_controllerSoins)
        return m_listSoinsInfo.at(*m_chosenSoins);
    const int position = Utils::findInArrayString(m_listCodeSoins, m_controllerSoins);
    if (position < 0 || position >= m_listSoinsInfo.size())
        return std::nullopt;
    return m_listSoinsInfo.at(position);
}

// None when the breed text leads to no id or record; the calculations then add nothing for the
// breed.
std::optional<RaceInfo> CaseHorairePageState::shownRace() const
{
    return findInRaceInfoList(m_listRaceInfo,
                              getIdRaceInList(m_listRaceInfo, m_controllerRace.text()));
}

// Sets the minutes from the service shown. True without a service means there was nothing to
// compute, so callers go on to the price; false means a time could not be read and the minutes are
// unchanged.
bool CaseHorairePageState::calculDuree()
{
    const std::optional<SoinsInfo> soins = shownSoins();
    if (!soins)
        return true;
    const std::optional<double> service = Utils::strToDouble(soins->soinsTempsExtra);
    if (!service)
        return false;
    double hours = *service;
    // With "0" the service's time is added to the others; with another value it is the whole
    // duration.
    if (soins->tempsAbsolu == QLatin1String("0")) {
        const std::optional<double> animal = Utils::strToDouble(m_controllerTempsExtra);
        if (!animal)
            return false;
        // Without any breed loaded, nothing is added for the breed.
        const std::optional<RaceInfo> race = shownRace();
        const std::optional<double> breed =
            race ? Utils::strToDouble(race->tempsExtra) : std::optional(0.0);
        if (!breed)
            return false;
        // The animal's extra time is in minutes, the other two in hours: 15 minutes, 0.25 and 1.5
        // make 2 hours, so 120 is shown.
        hours = *animal / 60 + *breed + *service;
    }
    setControllerMinutes(Utils::fixedText(std::round(hours * 60), 0));
    return true;
}

// Works like calculDuree, but tarifAbsolu decides here, so a service can have a fixed price and a
// duration that adds up, or the reverse.
bool CaseHorairePageState::calculPrix()
{
    const std::optional<SoinsInfo> soins = shownSoins();
    if (!soins)
        return true;
    const std::optional<double> service = Utils::strToDouble(soins->tarifExtra);
    if (!service)
        return false;
    double price = *service;
    if (soins->tarifAbsolu == QLatin1String("0")) {
        const std::optional<double> animal = Utils::strToDouble(m_controllerTarifExtra);
        if (!animal)
            return false;
        const std::optional<RaceInfo> race = shownRace();
        const std::optional<double> breed =
            race ? Utils::strToDouble(race->tarifExtra) : std::optional(0.0);
        if (!breed)
            return false;
        // For example, 5 for the animal, 10 for the breed and 40 for the service give 55.
        price = *animal + *breed + *service;
    }
    // The price must be in its field before calculTaxes, which reads it from there.
    setControllerPrix(Utils::getMoneyFormat(Utils::shortestText(price)));
    return calculTaxes();
}

// The meaning of m_controllerAvTaxes depends on the rates: the amount before taxes when both are
// negative, otherwise the amount after taxes. On failure it keeps its previous value.
bool CaseHorairePageState::calculTaxes()
{
    const std::optional<double> tps = Utils::strToDouble(m_tauxTPS);
    const std::optional<double> tvq = Utils::strToDouble(m_tauxTVQ);
    if (!tps || !tvq)
        return false;
    // Both rates below zero: the salon's prices include the taxes.
    const std::optional<double> amount =
        *tps < 0 && *tvq < 0 ? Utils::calculateAvantTaxes(m_controllerPrix, withoutMinus(m_tauxTPS),
                                                          withoutMinus(m_tauxTVQ))
                             : Utils::calculateApresTaxes(m_controllerPrix, m_tauxTPS, m_tauxTVQ);
    if (!amount)
        return false;
    setControllerAvTaxes(Utils::fixedText(*amount, 2));
    return true;
}

// Acts only when the field is left, so the text is not reformatted while it is being typed.
void CaseHorairePageState::onPrixFocusChanged(bool hasFocus)
{
    if (hasFocus)
        return;
    setControllerPrix(Utils::getMoneyFormat(m_controllerPrix));
    calculTaxes();
}

void CaseHorairePageState::onTarifExtraFocusChanged(bool hasFocus)
{
    if (hasFocus)
        return;
    setControllerTarifExtra(Utils::getMoneyFormat(m_controllerTarifExtra));
    // Recomputes the whole price, so with a service shown, a price typed by hand is replaced.
    calculPrix();
}

void CaseHorairePageState::onTempsExtraFocusChanged(bool hasFocus)
{
    if (hasFocus)
        return;
    setControllerTempsExtra(Utils::getIntFormat(m_controllerTempsExtra));
    // Replaces a duration typed by hand when a service is shown. The price does not depend on
    // extra time, so it is not recomputed.
    calculDuree();
}

void CaseHorairePageState::onDureeFocusChanged(bool hasFocus)
{
    if (hasFocus)
        return;
    // The typed duration stands: it is only formatted, not computed again from the service.
    setControllerMinutes(Utils::getIntFormat(m_controllerMinutes));
}

// Collects all errors before returning, so the user sees every field to correct at once.
bool CaseHorairePageState::validateForm()
{
    QVariantMap errors;
    const QString fixe = Utils::validateTel(m_controllerTelMaison.text());
    const QString cellulaire = Utils::validateTel(m_controllerTelCell.text());
    const auto checkPhone = [&](const QString &field, const QString &verdict) {
        // One number is enough: if both are empty, both fields show the error, but an empty one
        // beside a valid one shows none.
        if (fixe == estVide && cellulaire == estVide)
            errors.insert(field, auMoinsUnNumero);
        else if (verdict == tenDigits || verdict == invalides)
            errors.insert(field, verdict);
    };
    checkPhone(QStringLiteral("telMaison"), fixe);
    checkPhone(QStringLiteral("telCell"), cellulaire);
    const std::pair<QString, const QString *> required[] = {
        {QStringLiteral("prenom"), &m_controllerPrenom},
        {QStringLiteral("nom"), &m_controllerNom},
        {QStringLiteral("nomAnimal"), &m_controllerNomAnimal},
        {QStringLiteral("tarifExtra"), &m_controllerTarifExtra},
        {QStringLiteral("tempsExtra"), &m_controllerTempsExtra},
        {QStringLiteral("soins"), &m_controllerSoins},
        {QStringLiteral("prix"), &m_controllerPrix},
        {QStringLiteral("minutes"), &m_controllerMinutes},
    };
    for (const auto &[field, text] : required) {
        if (text->isEmpty())
            errors.insert(field, champObligatoire);
    }
    // Filled in is not enough for the breed: the text must name exactly one breed of the list.
    if (!raceNamed(m_controllerRace.text()))
        errors.insert(QStringLiteral("race"), champObligatoire);
    // Runs last because it adds a message only to fields that have none yet.
    checkNumbers(errors);
    setErrors(errors);
    return errors.isEmpty();
}

// Numbers beyond what an appointment can hold are refused under their field: they would end the
// appointment on another day, or reach the service as texts it cannot store. A text that is not
// a number is left to the other rules.
void CaseHorairePageState::checkNumbers(QVariantMap &errors) const
{
    const auto refuse = [&errors](const QString &field, const QString &message) {
        if (!errors.contains(field))
            errors.insert(field, message);
    };
    // 1439 passes and 1440 is refused. A full day would end at the hour it began, and
    // fillFromCaseHoraire would read it back as 0 minutes.
    if (const std::optional<qint64> minutes = readWholeNumber(m_controllerMinutes);
        minutes && !isWithinADay(static_cast<double>(*minutes)))
        refuse(QStringLiteral("minutes"), minutesHorsLimites);
    if (const std::optional<double> extra = Utils::strToDouble(m_controllerTempsExtra);
        extra && !isWithinADay(*extra))
        refuse(QStringLiteral("tempsExtra"), minutesHorsLimites);
    const std::pair<QString, const QString *> amounts[] = {
        {QStringLiteral("tarifExtra"), &m_controllerTarifExtra},
        {QStringLiteral("prix"), &m_controllerPrix},
    };
    for (const auto &[field, text] : amounts) {
        // The absolute value is compared, so negative amounts are accepted down to the same limit.
        if (const std::optional<double> amount = Utils::strToDouble(*text);
            amount && std::fabs(*amount) > largestAmount)
            refuse(field, montantHorsLimites);
    }
}

// A start of 23:30 with 60 minutes ends at 0:30 the next day. None when the start or the minutes
// cannot be read or the duration is out of range.
std::optional<Utils::WallClock> CaseHorairePageState::endOfAppointment() const
{
    const std::optional<Utils::WallClock> start = Utils::readDateTimeText(m_controllerDateRDV);
    const std::optional<qint64> minutes = readWholeNumber(m_controllerMinutes);
    if (!start || !minutes || !isWithinADay(static_cast<double>(*minutes)))
        return std::nullopt;
    // On the wall clock, as the hours travel: a clock change in between moves no end.
    return Utils::wallClockAfter(start->date,
                                 start->time.hour() * 60 + start->time.minute() + *minutes);
}

// Gives "0" for an animal without a record. The chosen entry comes first, since two animals may
// share a name and only the position tells them apart.
QString CaseHorairePageState::idAnimalToSave() const
{
    if (m_chosenAnimal && *m_chosenAnimal < m_listAnimalInfo.size()) {
        const bool newAnimal = *m_chosenAnimal + 1 == m_listNomAnimal.size();
        const AnimalInfo &chosen = m_listAnimalInfo.at(*m_chosenAnimal);
        if (newAnimal)
            return QStringLiteral("0");
        // If the name was edited after the choice, the chosen id no longer applies and the name is
        // looked up below.
        if (chosen.nomAnimal.value_or(QString()) == m_controllerNomAnimal)
            return chosen.idAnimal.value_or(QString());
    }
    return m_listNomAnimal.contains(m_controllerNomAnimal)
               ? getIdAnimalInList(m_listAnimalInfo, m_controllerNomAnimal).value_or(QString())
               : QStringLiteral("0");
}

void CaseHorairePageState::save()
{
    // While a save is already waiting for the lists, another call does nothing. Validation comes
    // after this because the breed check, and the service read below, need the lists loaded.
    if (m_saveWaitsForLists || saveWaitsForLists())
        return;
    if (!validateForm())
        return;
    const std::optional<Utils::WallClock> start = Utils::readDateTimeText(m_controllerDateRDV);
    if (!start)
        return;
    // The form may be valid and still give no end, for instance with minutes written as 12.5;
    // nothing is sent then.
    const std::optional<Utils::WallClock> end = endOfAppointment();
    if (!end)
        return;
    const std::optional<SoinsInfo> soins = shownSoins();
    if (!soins)
        return;
    const std::optional<double> extra = Utils::strToDouble(m_controllerTempsExtra);
    if (!extra)
        return;
    const QString idAnimal = idAnimalToSave();
    const QString idRace =
        getIdRaceInList(m_listRaceInfo, m_controllerRace.text()).value_or(QString());

    // Only the start's date travels: an end hour smaller than the start hour stands for the next
    // day, as fillFromCaseHoraire reads it. Extra time returns from minutes to hours, 15 becoming
    // 0.25. The service goes by id, because its code may not be unique.
    sendSave(m_context.webService(), Endpoint::updateFicheRDV_V3, m_license,
             {
                 {QStringLiteral("idCaseHoraire"), m_idCaseHoraire},
                 {QStringLiteral("dateJour"), start->date.toString(QStringLiteral("yyyy-MM-dd"))},
                 {QStringLiteral("hreDebut"), twoDecimalHours(start->time)},
                 {QStringLiteral("hreFin"), twoDecimalHours(end->time)},
                 {QStringLiteral("idAnimal"), idAnimal},
                 {QStringLiteral("idRace"), idRace},
                 {QStringLiteral("nomAnimal"), m_controllerNomAnimal},
                 {QStringLiteral("noteAnimal"), m_controllerNoteAnimal},
                 {QStringLiteral("codeDifficulte"), QString()},
                 {QStringLiteral("codeDeg"), QString()},
                 {QStringLiteral("soinsTempsExtra"), Utils::shortestText(*extra / 60)},
                 {QStringLiteral("tarifExtra"), m_controllerTarifExtra},
                 {QStringLiteral("idClient"), m_idClient},
                 {QStringLiteral("prenomClient"), m_controllerPrenom},
                 {QStringLiteral("nomClient"), m_controllerNom},
                 {QStringLiteral("telMaison"), m_controllerTelMaison.text()},
                 {QStringLiteral("telCell"), m_controllerTelCell.text()},
                 {QStringLiteral("noteClient"), m_controllerNote},
                 {QStringLiteral("noteClient2"), m_controllerNote2},
                 {QStringLiteral("noteClient3"), m_controllerNote3},
                 {QStringLiteral("noteClient4"), m_controllerNote4},
                 {QStringLiteral("courriel"), m_controllerCourriel},
                 {QStringLiteral("adresseDep"), m_controllerAdresse},
                 {QStringLiteral("idToiletteur"), m_selectedIdToiletteur},
                 {QStringLiteral("noteRDV"), m_controllerNoteRDV},
                 {QStringLiteral("prixFinal"), m_controllerPrix},
                 {QStringLiteral("prixAvTx"), m_controllerAvTaxes},
                 {QStringLiteral("tauxTPS"), m_tauxTPS},
                 {QStringLiteral("tauxTVQ"), m_tauxTVQ},
                 {QStringLiteral("proprioPresent"), QStringLiteral("0")},
                 {QStringLiteral("idSoins"), soins->idSoins.value_or(QString())},
             });
}
