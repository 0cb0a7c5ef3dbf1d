/*
 * Fills the appointment form from a client, phone number, animal, breed, service or groomer that
 * the user picks or types, or from an appointment already stored. The search fields hand back
 * positions in the loaded lists, and the commit handlers check each position against its list
 * before turning it into form texts. Choosing a client requests its animals, choosing an animal
 * sets the breed text, and a confirmed breed requests its services. Duration is then worked out
 * before price, and an unreadable duration stops the price. Clearing the animal or service fields
 * also advances a request number, so that a late answer does not fill them again.
 */
#include "editing/caseHorairePage.h"

#include "core/utils.h"
#include "ui/theme.h"
#include "ui/uiServices.h"

#include <cmath>

namespace {

// Serves both as the id of a client who has no record yet and as the reset value of the minute
// fields.
const QString zeroText = QStringLiteral("0");
const QString fermer = QStringLiteral("fermer");

// The one record whose folded name equals the folded text; none when none or several do.
template <class Record>
std::optional<qsizetype> onlyRecordNamed(const QList<Record> &records, OptionalText Record::*name,
                                         const QString &text)
{
    // The searched text is folded once, and each name is folded the same way, so both sides of the
    // comparison follow one rule.
    const QString folded = foldRecordText(text);
    std::optional<qsizetype> found;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (foldRecordText(records.at(i).*name) != folded)
            continue;
        // A second match ends the search: if two clients are called Roy, the name cannot tell
        // which is meant, so neither is taken.
        if (found)
            return std::nullopt;
        found = i;
    }
    return found;
}

// Decimal hours as whole minutes, halves away from zero; none when the text does not read.
std::optional<QString> hoursAsMinutes(const OptionalText &hours)
{
    // For example, 0.25 gives 15, while 0.125 gives 7.5 and so 8.
    const std::optional<double> value = Utils::strToDouble(hours);
    if (!value)
        return std::nullopt;
    return Utils::fixedText(std::round(*value * 60), 0);
}

} // namespace

// The client field gets its source first because the phone fields copy displayText and
// recordWithKey from it. The client lambdas read the list when they are called, so a list loaded
// later is searched without setting the sources again.
void CaseHorairePageState::setupSearchFields()
{
    m_controllerClient.setSource({
        .suggest =
            [this](const QString &text) {
                return clientSuggestions(
                    getFilteredListClientInfo(text, false, AutocompleteField::maxSuggestions));
            },
        .recordOf = [this](const QString &text) { return clientNamed(text); },
        .displayText =
            [this](qsizetype client) {
                // The position must belong to the current client list, as at() requires.
                const ClientInfo &info = m_listClientInfo.at(client);
                return info.prenomClient.value_or(QString()) + QLatin1Char(' ') +
                       info.nomClient.value_or(QString());
            },
        .commit =
            [this](std::optional<qsizetype> client) {
                // The list may have become shorter since the position was found, hence the size
                // check. Without a client the form stays as it is.
                if (client && *client < m_listClientInfo.size())
                    fillClientFieldsByClientInfo(m_listClientInfo.at(*client));
            },
        .submit = [this] { onClientSubmit(); },
        .recordWithKey = [this](const QString &idClient) { return clientWithId(idClient); },
    });
    // Both phone fields suggest clients by number alone. They differ on submit: an unknown home
    // number can start a new client, an unknown cell number cannot. The pointer is captured by
    // value because the loop variable does not outlive the loop.
    for (AutocompleteField *phone : {&m_controllerTelMaison, &m_controllerTelCell}) {
        phone->setSource({
            .suggest =
                [this](const QString &text) {
                    return clientSuggestions(
                        getFilteredListClientInfo(text, true, AutocompleteField::maxSuggestions));
                },
            .recordOf = [this](const QString &text) { return clientNamed(text); },
            .displayText = m_controllerClient.source().displayText,
            .commit = [this,
                       phone](std::optional<qsizetype> client) { onPhoneCommit(*phone, client); },
            .submit = phone == &m_controllerTelMaison
                          ? std::function<void()>([this] { onTelMaisonSubmit(); })
                          : std::function<void()>([this] { onTelCellSubmit(); }),
            .recordWithKey = m_controllerClient.source().recordWithKey,
        });
    }
    m_controllerRace.setSource(AutocompleteField::namesOf(
        m_listRaceInfo, &RaceInfo::nomRaceFr,
        [this](const QString &text) {
            // Typing a breed needs the list: one that failed is asked for again.
            if (m_raceLoad == ListLoad::Failed)
                getData_fillListRace();
            return getFilteredListRaceInfo(text);
        },
        [this](const QString &text) { return raceNamed(text); },
        [this](std::optional<qsizetype> race) { onRaceCommit(race); }, [this] { onRaceSubmit(); }));
}

// Compares nomClient alone, without the first name that displayText puts in front. A name shared
// by several clients gives none.
std::optional<qsizetype> CaseHorairePageState::clientNamed(const QString &text) const
{
    return onlyRecordNamed(m_listClientInfo, &ClientInfo::nomClient, text);
}

// A suggested client is known by its id: the complete client list may replace the one the
// suggestion was found in, with other clients at its positions.
std::optional<qsizetype> CaseHorairePageState::clientWithId(const QString &idClient) const
{
    for (qsizetype i = 0; i < m_listClientInfo.size(); ++i) {
        if (m_listClientInfo.at(i).idClient.value_or(QString()) == idClient)
            return i;
    }
    return std::nullopt;
}

// validateForm accepts a breed only if this finds it, so part of a name, or a name two breeds
// share, does not pass.
std::optional<qsizetype> CaseHorairePageState::raceNamed(const QString &text) const
{
    return onlyRecordNamed(m_listRaceInfo, &RaceInfo::nomRaceFr, text);
}

// Positions in found must come from the current client list. Each suggestion carries the client's
// id as well as its position, which lets clientWithId find the client again after the list is
// replaced.
QList<AutocompleteSuggestion>
CaseHorairePageState::clientSuggestions(const QList<qsizetype> &found) const
{
    QList<AutocompleteSuggestion> suggestions;
    suggestions.reserve(std::min<qsizetype>(found.size(), AutocompleteField::maxSuggestions));
    for (qsizetype client : found) {
        if (suggestions.size() == AutocompleteField::maxSuggestions)
            break;
        const ClientInfo &info = m_listClientInfo.at(client);
        suggestions.append({client,
                            info.prenomClient.value_or(QString()) + QLatin1Char(' ') +
                                info.nomClient.value_or(QString()),
                            QStringLiteral("M:") + info.telMaison.value_or(QString()) +
                                QStringLiteral("  C:") + info.telCell.value_or(QString()),
                            info.idClient.value_or(QString())});
    }
    return suggestions;
}

QList<qsizetype> CaseHorairePageState::getFilteredListClientInfo(const QString &query,
                                                                 bool phoneOnly,
                                                                 qsizetype limit) const
{
    // On an existing appointment a phone number finds nobody. Callers that treat an empty result
    // as an unknown number must therefore check isNew() first.
    if (phoneOnly && !isNew())
        return {};
    return m_clientFilter.matches(
        query, phoneOnly ? ClientFilter::Fields::PhonesOnly : ClientFilter::Fields::All, limit);
}

QList<qsizetype> CaseHorairePageState::getFilteredListRaceInfo(const QString &query) const
{
    // Without this, an emptied breed field could match the whole list, and onRaceCommit and
    // onRaceSubmit would put the first breed into it.
    if (query.isEmpty())
        return {};
    return recordsNamedWith(m_listRaceInfo, &RaceInfo::nomRaceFr, query);
}

// Makes the form show a known client, replacing what was typed in the client fields, then asks for
// that client's animals.
void CaseHorairePageState::fillClientFieldsByClientInfo(const ClientInfo &client)
{
    markModified();
    setIsNouveauClient(false);
    setClientIconColor(Theme::accent());
    setControllerTitreClient(titreClientTrouve);
    m_controllerClient.setTextQuietly(QString());
    // Must come before getData_fillListAnimal below, which is given m_idClient.
    setIdClient(client.idClient.value_or(QString()));
    m_controllerTelMaison.setTextQuietly(client.telMaison.value_or(QString()));
    m_controllerTelCell.setTextQuietly(client.telCell.value_or(QString()));
    setControllerPrenom(client.prenomClient.value_or(QString()));
    setControllerNom(client.nomClient.value_or(QString()));
    setControllerAdresse(client.adresseDep.value_or(QString()));
    setControllerCourriel(client.courriel.value_or(QString()));
    setControllerNote(client.note.value_or(QString()));
    setControllerNote2(client.note2.value_or(QString()));
    setControllerNote3(client.note3.value_or(QString()));
    setControllerNote4(client.note4.value_or(QString()));
    getData_fillListAnimal(m_idClient, m_controllerNomAnimal);
    redraw();
}

// Goes back to a client without a record. With emptyTexts false the typed names, numbers and notes
// stay, so that a number just entered as a new client's is not lost; the id and the animal fields
// are reset either way.
void CaseHorairePageState::clearClientFields(bool emptyTexts)
{
    markModified();
    if (emptyTexts) {
        m_controllerClient.setTextQuietly(QString());
        m_controllerTelMaison.setTextQuietly(QString());
        m_controllerTelCell.setTextQuietly(QString());
        for (auto setter :
             {&CaseHorairePageState::setControllerPrenom, &CaseHorairePageState::setControllerNom,
              &CaseHorairePageState::setControllerAdresse,
              &CaseHorairePageState::setControllerCourriel,
              &CaseHorairePageState::setControllerNote, &CaseHorairePageState::setControllerNote2,
              &CaseHorairePageState::setControllerNote3, &CaseHorairePageState::setControllerNote4})
            (this->*setter)(QString());
        setIsNouveauClient(true);
    }
    // save() sends this id as idClient, so keeping the former one would attach the typed texts to
    // the previous client.
    setIdClient(zeroText);
    setClientIconColor(Theme::primary());
    setControllerTitreClient(titreNouveauClient);
    clearAnimalFields();
    redraw();
}

void CaseHorairePageState::clearAnimalFields()
{
    // An animal list still on its way, or failed, is for the client just cleared.
    ++m_animalRequest;
    m_animalLoad = ListLoad::Settled;
    // A choice is a position in the list emptied next; kept, it would point to another animal once
    // a new list arrives.
    m_chosenAnimal.reset();
    m_listAnimalInfo.clear();
    setListNomAnimal({});
    setControllerNomAnimal(QString());
    setControllerNoteAnimal(QString());
    setControllerTarifExtra(QStringLiteral("0.00"));
    setControllerTempsExtra(zeroText);
    m_controllerRace.setText(QString());
}

// Resets the service together with the duration and price that were derived from it, so no amount
// remains from a service no longer shown.
void CaseHorairePageState::clearSoinsFields()
{
    // A service list still on its way, or failed, is for the breed just emptied.
    ++m_soinsRequest;
    m_soinsLoad = ListLoad::Settled;
    m_chosenSoins.reset();
    m_listSoinsInfo.clear();
    setListCodeSoins({});
    setControllerMinutes(zeroText);
    setControllerPrix(QStringLiteral("0.00"));
    setControllerAvTaxes(QStringLiteral("0.00"));
    setControllerSoins(QString());
}

// Takes the first client found when several match. When nobody matches, all client texts are
// emptied for a new client.
void CaseHorairePageState::onClientSubmit()
{
    const QList<qsizetype> found = getFilteredListClientInfo(m_controllerClient.text(), false);
    if (found.isEmpty())
        clearClientFields(true);
    else
        fillClientFieldsByClientInfo(m_listClientInfo.at(found.first()));
}

// Keeps the number just typed, resets the rest of the client's state and moves on to the first
// name.
void CaseHorairePageState::takeNewClientTypedIn()
{
    clearClientFields(false);
    emit focusRequested(QStringLiteral("prenom"));
}

// A client picked from the suggestions wins. Otherwise the number decides by itself, but only when
// the answer is beyond doubt.
void CaseHorairePageState::onPhoneCommit(AutocompleteField &field, std::optional<qsizetype> client)
{
    markModified();
    if (client && *client < m_listClientInfo.size()) {
        fillClientFieldsByClientInfo(m_listClientInfo.at(*client));
        return;
    }
    // The phone search finds nothing on an existing appointment, so without this return a
    // ten-character number would pass for unknown and clear the client.
    if (!isNew()) {
        redraw();
        return;
    }
    const QString text = field.text();
    const QList<qsizetype> found = getFilteredListClientInfo(text, true);
    // Exactly ten characters count as a complete number. One match fills the form and no match
    // starts a new client; with two matches, such as a couple sharing a number, the choice is left
    // to the user.
    if (text.size() == 10 && found.size() == 1)
        fillClientFieldsByClientInfo(m_listClientInfo.at(found.first()));
    else if (text.size() == 10 && found.isEmpty())
        takeNewClientTypedIn();
    else
        redraw();
}

// Unlike onPhoneCommit, submitting takes the first match even for a partial number or among
// several clients. Only a ten-character text without a match starts a new client.
void CaseHorairePageState::onTelMaisonSubmit()
{
    markModified();
    if (!isNew())
        return;
    const QString text = m_controllerTelMaison.text();
    const QList<qsizetype> found = getFilteredListClientInfo(text, true);
    if (!found.isEmpty())
        fillClientFieldsByClientInfo(m_listClientInfo.at(found.first()));
    else if (text.size() == 10)
        takeNewClientTypedIn();
}

// Needs no isNew() check: on an existing appointment the search is empty, and an empty result
// changes no client field here.
void CaseHorairePageState::onTelCellSubmit()
{
    markModified();
    const QList<qsizetype> found = getFilteredListClientInfo(m_controllerTelCell.text(), true);
    if (!found.isEmpty())
        fillClientFieldsByClientInfo(m_listClientInfo.at(found.first()));
}

// Settles the breed in steps: an empty breed or a missing animal name clears the services, a text
// that is not one known breed is completed or refused, and a known breed loads its services.
void CaseHorairePageState::onRaceCommit(std::optional<qsizetype> race)
{
    // A breed to name needs the list; its answer loads the services of the breed named.
    if (m_raceLoad == ListLoad::Failed)
        getData_fillListRace();
    if (!m_listRaceInfo.isEmpty())
        markModified();
    if (m_controllerRace.text().isEmpty())
        clearSoinsFields();
    if (m_controllerNomAnimal.isEmpty()) {
        clearSoinsFields();
        redraw();
        return;
    }
    // No single breed was named, or its position is beyond the current list, so the text is
    // searched again for partial matches.
    if (!race || *race >= m_listRaceInfo.size()) {
        const QString text = m_controllerRace.text();
        const QList<qsizetype> candidates = getFilteredListRaceInfo(text);
        if (candidates.isEmpty()) {
            // The alert needs a loaded list: before that, a correct breed would be reported as
            // nonexistent.
            if (!text.isEmpty() && !m_listRaceInfo.isEmpty()) {
                ui().showSimpleAlert(QString(), raceInexistante, fermer);
                emit focusRequested(QStringLiteral("race"));
            }
        } else {
            // The first match replaces the typed text and the alert tells the user so; this call
            // itself requests no services.
            m_controllerRace.setText(
                m_listRaceInfo.at(candidates.first()).nomRaceFr.value_or(QString()));
            ui().showSimpleAlert(QString(), raceOnChanged, fermer);
        }
        redraw();
        return;
    }
    // Puts the breed's name as the list spells it into the field before the id is looked up from
    // that text.
    m_controllerRace.setTextQuietly(m_listRaceInfo.at(*race).nomRaceFr.value_or(QString()));
    const QString idRace =
        getIdRaceInList(m_listRaceInfo, m_controllerRace.text()).value_or(QString());
    getData_fillListSoinsByRace(idRace, m_selectedIdToiletteur);
    // calculDuree gives false only when a time cannot be read; the price is then left as it was.
    if (calculDuree())
        calculPrix();
    redraw();
}

// Completes a partial name with the first match. An empty field is left alone without an alert.
void CaseHorairePageState::onRaceSubmit()
{
    const QString text = m_controllerRace.text();
    const QList<qsizetype> candidates = getFilteredListRaceInfo(text);
    if (candidates.isEmpty()) {
        if (!text.isEmpty()) {
            ui().showSimpleAlert(QString(), raceInexistante, fermer);
            emit focusRequested(QStringLiteral("race"));
        }
        return;
    }
    m_controllerRace.setText(m_listRaceInfo.at(candidates.first()).nomRaceFr.value_or(QString()));
}

void CaseHorairePageState::selectToiletteurAt(int position)
{
    if (position < 0 || position >= m_listToiletteur.size())
        return;
    // Names and ids are parallel lists; value() gives an empty id where the id list is shorter,
    // instead of failing as at() would.
    const QString idToiletteur = m_listIdToiletteur.value(position);
    // Choosing the same groomer again does not count as a change.
    if (idToiletteur != m_selectedIdToiletteur)
        markModified();
    setNomToiletteur(m_listToiletteur.at(position));
    setSelectedIdToiletteur(idToiletteur);
    redraw();
}

void CaseHorairePageState::selectAnimalAt(int position)
{
    if (position < 0 || position >= m_listNomAnimal.size())
        return;
    markModified();
    m_chosenAnimal = position;
    const QString entry = m_listNomAnimal.at(position);
    // The last entry stands for a new animal: with three entries, position 2 empties the fields
    // and asks for a name, while 0 and 1 are known animals.
    if (position + 1 == m_listNomAnimal.size()) {
        setControllerNomAnimal(QString());
        setIsAnimalExistant(false);
        setControllerTarifExtra(QStringLiteral("0.00"));
        setControllerTempsExtra(zeroText);
        setControllerNoteAnimal(QString());
        m_controllerRace.setText(QString());
        emit focusRequested(QStringLiteral("nomAnimal"));
    } else {
        setControllerNomAnimal(entry);
        setIsAnimalExistant(true);
    }
    // The record's values go in after the branch above, so they replace its defaults if the last
    // entry has a record too. The breed is set before calculDuree, which adds the breed's time.
    if (position < m_listAnimalInfo.size()) {
        const AnimalInfo &animal = m_listAnimalInfo.at(position);
        setControllerNoteAnimal(animal.note.value_or(QString()));
        m_controllerRace.setText(animal.nomRace.value_or(QString()));
        setControllerTarifExtra(Utils::getMoneyFormat(animal.tarifExtra));
        const std::optional<QString> minutes = hoursAsMinutes(animal.soinsTempsExtra);
        // Extra time that cannot be read keeps the previous minutes and leaves duration and price
        // uncomputed.
        if (!minutes) {
            redraw();
            return;
        }
        setControllerTempsExtra(*minutes);
        if (calculDuree())
            calculPrix();
    }
    redraw();
}

void CaseHorairePageState::selectSoinsAt(int position)
{
    if (position < 0 || position >= m_listCodeSoins.size())
        return;
    markModified();
    // The position is kept besides the code because several services may share one code;
    // shownSoins uses it to tell them apart.
    m_chosenSoins = position;
    setControllerSoins(m_listCodeSoins.at(position));
    if (calculDuree())
        calculPrix();
    redraw();
}

// Returns false as soon as a time, the date or the extra time cannot be used. Fields set before
// that point keep their new values, so false means a partly filled form.
bool CaseHorairePageState::fillFromCaseHoraire(const CaseHoraire &entry)
{
    m_controllerTelCell.setTextQuietly(entry.telCell.value_or(QString()));
    m_controllerTelMaison.setTextQuietly(entry.telMaison.value_or(QString()));
    setControllerAdresse(entry.adresseDep.value_or(QString()));
    setControllerNom(entry.nomClient.value_or(QString()));
    setControllerPrenom(entry.prenomClient.value_or(QString()));
    setControllerNote(entry.noteClient.value_or(QString()));
    setControllerNote2(entry.noteClient2.value_or(QString()));
    setControllerNote3(entry.noteClient3.value_or(QString()));
    setControllerNote4(entry.noteClient4.value_or(QString()));
    setIdClient(entry.idClient.value_or(QString()));
    const std::optional<qint64> start = Utils::strHeureToMinute(entry.hreDebut);
    const std::optional<qint64> end = Utils::strHeureToMinute(entry.hreFin);
    if (!start || !end)
        return false;
    // An end earlier than the start is on the next day: 23:30 to 0:30 lasts 60 minutes.
    setControllerMinutes(
        QString::number(*end >= *start ? *end - *start : *end + Utils::minutesPerDay - *start));
    // The appended text supplies a default day: an empty dateJour gives 2000-01-01, while a date
    // of ten or more characters keeps its own first ten.
    const QDate day = QDate::fromString(
        (entry.dateJour.value_or(QString()) + QStringLiteral("2000-01-01 12:00")).left(10),
        Qt::ISODate);
    // The start is read on the wall clock, as the calendar draws it: on the days the clocks
    // change, 9.5 is still 09:30.
    const std::optional<Utils::WallClock> shown = Utils::wallClockAfter(day, *start);
    if (!shown)
        return false;
    setControllerDateRDV(Utils::dateTimeText(*shown));
    setControllerCourriel(entry.courriel.value_or(QString()));
    setControllerPrix(Utils::getMoneyFormat(entry.prixFinal));
    setControllerAvTaxes(Utils::getMoneyFormat(entry.prixAvTx));
    setControllerSoins(entry.codeDisplay.value_or(QString()));
    setControllerNoteRDV(entry.noteRDV.value_or(QString()));
    setControllerNomAnimal(entry.nomAnimal.value_or(QString()));
    setControllerTarifExtra(Utils::getMoneyFormat(entry.tarifExtra));
    const std::optional<QString> extra = hoursAsMinutes(entry.soinsTempsExtra);
    if (!extra)
        return false;
    setControllerTempsExtra(*extra);
    // Comes last, since it needs the client id and animal name set above. The animal's id goes
    // along because a name alone may fit two animals.
    getData_fillListAnimal(m_idClient, m_controllerNomAnimal, entry.idAnimal.value_or(QString()));
    return true;
}
