#include "editing/caseHorairePage.h"

#include "core/utils.h"
#include "net/endpoints.h"
#include "ui/appContext.h"
#include "ui/theme.h"
#include "ui/uiServices.h"

#include <QScopedValueRollback>

namespace {

const QString zero = QStringLiteral("0");

EditingScreen::Options editorOptions()
{
    EditingScreen::Options options;
    options.unchangedSave = EditingScreen::UnchangedSave::Sends;
    options.duplicateToast = CaseHorairePageState::doublonToast;
    options.errorSeparator = QStringLiteral(" hey ");
    return options;
}

// The position of the client's animal of that id; the last element stands for a new animal and
// is none of them.
std::optional<qsizetype> animalWithId(const QList<AnimalInfo> &animals, const QString &idAnimal)
{
    if (idAnimal.isEmpty() || idAnimal == zero)
        return std::nullopt;
    for (qsizetype i = 0; i + 1 < animals.size(); ++i) {
        if (animals.at(i).idAnimal.value_or(QString()) == idAnimal)
            return i;
    }
    return std::nullopt;
}

} // namespace

CaseHorairePageState::CaseHorairePageState(
    AppContext &context, const QString &idCaseHoraire, const QList<ClientInfo> &listClientInfo,
    const QStringList &listToiletteur, const QStringList &listIdToiletteur,
    const QString &selectedIdToiletteur, const QString &idToiletteurConnecte,
    const QString &licenseKey, const std::optional<QDateTime> &dateRDV,
    const ParamAppInfo &paramApp, QObject *parent)
    : EditingScreen(context.ui(), editorOptions(), parent), m_context(context),
      m_addressSearch(context.settings(), context.ui()),
      m_history(context.webService(), context.ui(), [this] { return m_idClient; })
{
    m_idClient = zero;
    m_isNouveauClient = true;
    m_clientIconColor = Theme::primary();
    m_isAnimalExistant = true;
    m_phoneSuggestionsHeight = 50;
    m_expandIcon = arrowUp;
    connect(this, &CaseHorairePageState::isAnimalExistantChanged, this,
            &CaseHorairePageState::nomAnimalReadOnlyChanged);
    connect(this, &CaseHorairePageState::isNouveauClientChanged, this,
            &CaseHorairePageState::nomAnimalReadOnlyChanged);
    setupSearchFields();

    m_idCaseHoraire = idCaseHoraire;
    setListClientInfo(listClientInfo);
    m_license = licenseKey;
    m_history.setLicenseKey(licenseKey);
    m_idToiletteurConnecte = idToiletteurConnecte;
    m_selectedIdToiletteur = selectedIdToiletteur;
    m_listIdToiletteur = listIdToiletteur;
    m_listToiletteur = listToiletteur;
    // A groomer id that is not in the list leaves the name empty.
    m_nomToiletteur =
        listToiletteur.value(Utils::findInArrayString(listIdToiletteur, selectedIdToiletteur));

    m_paramApp = paramApp;
    m_tauxTPS = paramApp.tauxTPS.value_or(QString());
    m_tauxTVQ = paramApp.tauxTVQ.value_or(QString());

    m_controllerTitreClient = titreInfoClient;
    if (isNew())
        fetchDataClientInfo();
    if (!isNew())
        m_phoneSuggestionsHeight = 0;
    if (isNew()) {
        if (dateRDV)
            m_controllerDateRDV = dateRDV->toString(dateTimeFormat);
    } else {
        fillInfoCaseHoraire();
    }
    getData_fillListRace();
    redraw();
}

void CaseHorairePageState::setListClientInfo(const QList<ClientInfo> &clients)
{
    m_listClientInfo = clients;
    m_clientFilter.setClients(clients);
    // What the client fields list now comes from the new list.
    for (AutocompleteField *field :
         {&m_controllerClient, &m_controllerTelMaison, &m_controllerTelCell})
        field->refreshSuggestions();
}

void CaseHorairePageState::markModified()
{
    if (!m_applyingAnswer)
        setIsModified(true);
}

void CaseHorairePageState::fetchDataClientInfo()
{
    m_context.webService().readRecords<ClientInfo>(
        Endpoint::searchClient, m_license, {{QStringLiteral("search"), QString()}},
        StatusRule::Only200, this, [this](const RecordsResult<ClientInfo> &clients) {
            if (clients)
                setListClientInfo(*clients);
        });
}

void CaseHorairePageState::getData_fillListRace()
{
    m_raceLoad = ListLoad::Loading;
    m_context.webService().readRecords<RaceInfo>(
        Endpoint::getRace, m_license, {}, StatusRule::Any, this,
        [this](const RecordsResult<RaceInfo> &races) {
            if (!races) {
                m_raceLoad = ListLoad::Failed;
                onListSettled();
                return;
            }
            m_raceLoad = ListLoad::Settled;
            m_listRaceInfo = *races;
            // A breed typed while the list was missing finds its suggestions now.
            m_controllerRace.refreshSuggestions();
            // The appointment's animal may have named its breed before the list arrived: its
            // services are loaded now, without recomputing what the form shows.
            const QString race = m_controllerRace.text();
            const bool soinsMissing = m_listSoinsInfo.isEmpty() || m_soinsLoad == ListLoad::Failed;
            if (soinsMissing && !race.isEmpty() && raceNamed(race))
                getData_fillListSoinsByRace(
                    getIdRaceInList(m_listRaceInfo, race).value_or(QString()),
                    m_selectedIdToiletteur);
            onListSettled();
        });
}

void CaseHorairePageState::askAgainForFailedLists()
{
    if (m_animalLoad == ListLoad::Failed)
        requestAnimals();
    // The breed list's answer asks for the services of the breed shown.
    if (m_raceLoad == ListLoad::Failed)
        getData_fillListRace();
    else if (m_soinsLoad == ListLoad::Failed)
        getData_fillListSoinsByRace(m_soinsIdRace, m_soinsIdToiletteur);
}

bool CaseHorairePageState::saveWaitsForLists()
{
    askAgainForFailedLists();
    if (!listsOnTheirWay())
        return false;
    m_saveWaitsForLists = true;
    setIsLoading(true);
    return true;
}

bool CaseHorairePageState::listsOnTheirWay() const
{
    return m_animalLoad == ListLoad::Loading || m_raceLoad == ListLoad::Loading ||
           m_soinsLoad == ListLoad::Loading;
}

void CaseHorairePageState::onListSettled()
{
    if (!m_saveWaitsForLists || listsOnTheirWay())
        return;
    m_saveWaitsForLists = false;
    setIsLoading(false);
    if (m_animalLoad == ListLoad::Failed || m_raceLoad == ListLoad::Failed ||
        m_soinsLoad == ListLoad::Failed)
        ui().textToast(UiServices::connectionFailedToast);
    else
        save();
}

void CaseHorairePageState::fillInfoCaseHoraire()
{
    m_context.webService().readRecords<CaseHoraire>(
        Endpoint::getCaseHoraireById, m_license,
        {{QStringLiteral("idCaseHoraire"), m_idCaseHoraire}}, StatusRule::Any, this,
        [this](const RecordsResult<CaseHoraire> &entries) {
            if (!entries)
                return;
            const QScopedValueRollback filling(m_applyingAnswer, true);
            if (entries->isEmpty()) {
                setIdCaseHoraire(zero);
                setPhoneSuggestionsHeight(50);
            } else {
                m_caseHoraire = entries->first();
            }
            if (!isNew()) {
                ui().closeKeyboard();
                // A record field that does not read stops the fill there.
                if (!m_caseHoraire || !fillFromCaseHoraire(*m_caseHoraire))
                    return;
            }
            setIsLoading(false);
            redraw();
        });
}

void CaseHorairePageState::getData_fillListAnimal(const QString &idClient, const QString &nomAnimal,
                                                  const QString &idAnimal)
{
    m_animalAsk = {nomAnimal, idAnimal, shownAnimalFields()};
    if (idClient.isEmpty() || idClient == zero) {
        ++m_animalRequest;
        m_animalLoad = ListLoad::Settled;
        m_listAnimalInfo.clear();
        m_chosenAnimal.reset();
        setListNomAnimal({});
        return;
    }
    requestAnimals();
}

void CaseHorairePageState::requestAnimals()
{
    const quint64 request = ++m_animalRequest;
    const QString idClient = m_idClient;
    m_animalLoad = ListLoad::Loading;
    m_context.webService().readRecords<AnimalInfo>(
        Endpoint::getAnimalFromClientV1, m_license,
        {{QStringLiteral("idClient"), idClient}, {QStringLiteral("addNew"), QStringLiteral("1")}},
        StatusRule::Any, this, [this, request, idClient](const RecordsResult<AnimalInfo> &animals) {
            // The animals of a client the form no longer shows, or of an earlier request.
            if (request != m_animalRequest || idClient != m_idClient) {
                onListSettled();
                return;
            }
            if (!animals) {
                m_animalLoad = ListLoad::Failed;
                onListSettled();
                return;
            }
            m_animalLoad = ListLoad::Settled;
            applyAnimals(*animals);
            onListSettled();
        });
}

CaseHorairePageState::AnimalFields CaseHorairePageState::shownAnimalFields() const
{
    return {m_controllerNomAnimal,  m_controllerNoteAnimal, m_controllerTarifExtra,
            m_controllerTempsExtra, m_controllerMinutes,    m_controllerPrix,
            m_controllerAvTaxes,    m_controllerRace.text()};
}

void CaseHorairePageState::applyAnimals(QList<AnimalInfo> animals)
{
    const QScopedValueRollback filling(m_applyingAnswer, true);
    const AnimalFields shown = shownAnimalFields();
    const AnimalFields &asked = m_animalAsk.asked;
    QStringList names;
    for (const AnimalInfo &animal : animals)
        names.append(animal.nomAnimal.value_or(QString()));
    // The appointment's own animal, even among animals of one name. Without its id, the later
    // of two animals of the same name is the one booked: of the name typed meanwhile, if any.
    const QString &nomAnimal =
        shown.nomAnimal != asked.nomAnimal ? shown.nomAnimal : m_animalAsk.nomAnimal;
    const qsizetype chosen = animalWithId(animals, m_animalAsk.idAnimal)
                                 .value_or(std::max<qsizetype>(names.lastIndexOf(nomAnimal), 0));
    m_listAnimalInfo = std::move(animals);
    m_chosenAnimal.reset();
    setListNomAnimal(names);
    if (names.isEmpty())
        return;
    selectAnimalAt(static_cast<int>(chosen));

    // What the user changed while the list was on its way, or failed, stays as it was shown.
    using Setter = void (CaseHorairePageState::*)(const QString &);
    const std::pair<QString AnimalFields::*, Setter> texts[] = {
        {&AnimalFields::nomAnimal, &CaseHorairePageState::setControllerNomAnimal},
        {&AnimalFields::noteAnimal, &CaseHorairePageState::setControllerNoteAnimal},
        {&AnimalFields::tarifExtra, &CaseHorairePageState::setControllerTarifExtra},
        {&AnimalFields::tempsExtra, &CaseHorairePageState::setControllerTempsExtra},
        {&AnimalFields::minutes, &CaseHorairePageState::setControllerMinutes},
        {&AnimalFields::prix, &CaseHorairePageState::setControllerPrix},
        {&AnimalFields::avTaxes, &CaseHorairePageState::setControllerAvTaxes},
    };
    const auto keepEdits = [&] {
        for (const auto &[field, setter] : texts) {
            if (shown.*field != asked.*field)
                (this->*setter)(shown.*field);
        }
    };
    keepEdits();
    if (shown.race != asked.race) {
        // The breed's commit loads its services and computes the amounts again: the amounts
        // shown stay too.
        m_controllerRace.setText(shown.race);
        keepEdits();
    }
}

void CaseHorairePageState::getData_fillListSoinsByRace(const QString &idRace,
                                                       const QString &idToiletteur)
{
    const quint64 request = ++m_soinsRequest;
    m_soinsLoad = ListLoad::Loading;
    m_soinsIdRace = idRace;
    m_soinsIdToiletteur = idToiletteur;
    m_context.webService().readRecords<SoinsInfo>(
        Endpoint::getSoinsByRaceToiletteur, m_license,
        {{QStringLiteral("idRace"), idRace}, {QStringLiteral("idToiletteur"), idToiletteur}},
        StatusRule::Any, this, [this, request](const RecordsResult<SoinsInfo> &soins) {
            // The services of a breed no longer shown, or emptied since.
            if (request != m_soinsRequest) {
                onListSettled();
                return;
            }
            if (!soins) {
                m_soinsLoad = ListLoad::Failed;
                onListSettled();
                return;
            }
            m_soinsLoad = ListLoad::Settled;
            QStringList codes;
            for (const SoinsInfo &one : *soins)
                codes.append(one.codeDisplay.value_or(QString()));
            m_listSoinsInfo = *soins;
            m_chosenSoins.reset();
            setListCodeSoins(codes);
            onListSettled();
        });
}

void CaseHorairePageState::redraw()
{
    m_history.fetchDataCaseHoraireInfo(m_idClient);
}
