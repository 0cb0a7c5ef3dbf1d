#include "editing/caseHorairePage.h"

#include "core/utils.h"
#include "net/endpoints.h"
#include "ui/appContext.h"
#include "ui/theme.h"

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
    m_context.webService().readRecords<RaceInfo>(
        Endpoint::getRace, m_license, {}, StatusRule::Any, this,
        [this](const RecordsResult<RaceInfo> &races) {
            if (!races)
                return;
            m_listRaceInfo = *races;
            // The appointment's animal may have named its breed before the list arrived: its
            // services are loaded now, without recomputing what the form shows.
            const QString race = m_controllerRace.text();
            if (m_listSoinsInfo.isEmpty() && !race.isEmpty() && raceNamed(race))
                getData_fillListSoinsByRace(
                    getIdRaceInList(m_listRaceInfo, race).value_or(QString()),
                    m_selectedIdToiletteur);
        });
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

void CaseHorairePageState::getData_fillListAnimal(const QString &idClient, const QString &nomAnimal)
{
    const quint64 request = ++m_animalRequest;
    if (idClient.isEmpty() || idClient == zero) {
        m_listAnimalInfo.clear();
        m_chosenAnimal.reset();
        setListNomAnimal({});
        return;
    }
    m_context.webService().readRecords<AnimalInfo>(
        Endpoint::getAnimalFromClientV1, m_license,
        {{QStringLiteral("idClient"), idClient}, {QStringLiteral("addNew"), QStringLiteral("1")}},
        StatusRule::Any, this,
        [this, request, idClient, nomAnimal](const RecordsResult<AnimalInfo> &animals) {
            // The animals of a client the form no longer shows, or of an earlier request.
            if (request != m_animalRequest || idClient != m_idClient)
                return;
            if (animals)
                applyAnimals(*animals, nomAnimal);
        });
}

void CaseHorairePageState::applyAnimals(QList<AnimalInfo> animals, const QString &nomAnimal)
{
    const QScopedValueRollback filling(m_applyingAnswer, true);
    QStringList names;
    for (const AnimalInfo &animal : animals)
        names.append(animal.nomAnimal.value_or(QString()));
    m_listAnimalInfo = std::move(animals);
    m_chosenAnimal.reset();
    setListNomAnimal(names);
    // Two animals of the same name: the later one is the one booked.
    const qsizetype chosen = std::max<qsizetype>(names.lastIndexOf(nomAnimal), 0);
    if (!names.isEmpty())
        selectAnimalAt(static_cast<int>(chosen));
}

void CaseHorairePageState::getData_fillListSoinsByRace(const QString &idRace,
                                                       const QString &idToiletteur)
{
    const quint64 request = ++m_soinsRequest;
    m_context.webService().readRecords<SoinsInfo>(
        Endpoint::getSoinsByRaceToiletteur, m_license,
        {{QStringLiteral("idRace"), idRace}, {QStringLiteral("idToiletteur"), idToiletteur}},
        StatusRule::Any, this, [this, request](const RecordsResult<SoinsInfo> &soins) {
            // The services of a breed no longer shown, or emptied since.
            if (!soins || request != m_soinsRequest)
                return;
            QStringList codes;
            for (const SoinsInfo &one : *soins)
                codes.append(one.codeDisplay.value_or(QString()));
            m_listSoinsInfo = *soins;
            setListCodeSoins(codes);
        });
}

void CaseHorairePageState::redraw()
{
    m_history.fetchDataCaseHoraireInfo(m_idClient);
}
