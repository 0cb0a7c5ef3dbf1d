#include "recordPages/soinsPage.h"

#include "net/endpoints.h"
#include "records/recordText.h"
#include "records/soinsInfo.h"
#include "ui/appContext.h"
#include "ui/uiServices.h"

using namespace Qt::StringLiterals;

SoinsPageState::SoinsPageState(AppContext &context, QString idSoins, QString licenseKey,
                               QString codeSoins, QString nomEspece, QObject *parent)
    : RecordAmounts(context.ui(), {.duplicateToast = duplicateToast, .errorSeparator = u" "_s},
                    parent),
      m_context(context), m_globalLicenceKey(std::move(licenseKey)), m_idSoins(std::move(idSoins)),
      m_codeSoins(std::move(codeSoins)), m_raceListEspece(std::move(nomEspece))
{
    fillListEspeceInfo();
    fetchDataRaceInfo();
    if (m_idSoins == u"0"_s) {
        setPageTitle(newTitle);
        showNewAmounts();
        setAllRaces(true);
        setDispoWeb(true);
    } else {
        setPageTitle(editTitle);
        fillSoinsInfo(m_idSoins);
    }
}

void SoinsPageState::fillSoinsInfo(const QString &id)
{
    m_context.webService().readRecords<SoinsInfo>(Endpoint::getSoinsById, m_globalLicenceKey,
                                                  {{u"idSoins"_s, id}}, StatusRule::Only200, this,
                                                  [this](const RecordsResult<SoinsInfo> &records) {
                                                      if (records)
                                                          soinsLoaded(*records);
                                                  });
}

void SoinsPageState::soinsLoaded(const QList<SoinsInfo> &records)
{
    // No service in the answer changes nothing: saving it as a new one would make a duplicate.
    if (records.isEmpty())
        return;
    const SoinsInfo &soins = records.first();
    setControllerDescSoins(soins.descSoins.value_or(QString()));
    setControllerCodeSoins(soins.codeSoins.value_or(QString()));
    showLoadedAmounts(soins.tarifExtra, soins.soinsTempsExtra);
    setControllerEspece(soins.nomEspece.value_or(QString()));
    setIsInactif(RecordText::isTicked(soins.nonUtilise));
    setTempsAbsolu(RecordText::isTicked(soins.tempsAbsolu));
    setTarifAbsolu(RecordText::isTicked(soins.tarifAbsolu));
    setAllRaces(RecordText::isTicked(soins.allRaces));
    setDispoWeb(RecordText::isTicked(soins.dispoWeb));
    setControllerSelectionRaces(allRaces() ? QString() : selectionRaces);
    fetchDataRaceInfo();
}

void SoinsPageState::fillListEspeceInfo()
{
    m_context.webService().readRecords<EspeceInfo>(
        Endpoint::searchEspece, m_globalLicenceKey, {{u"search"_s, QString()}}, StatusRule::Only200,
        this, [this](const RecordsResult<EspeceInfo> &records) {
            if (!records)
                return;
            m_listEspeceInfo = *records;
            QStringList names;
            for (const EspeceInfo &espece : m_listEspeceInfo)
                names.append(espece.nomEspece.value_or(QString()));
            setListEspece(names);
            if (controllerEspece().isEmpty() && !names.isEmpty()) {
                setControllerEspece(names.first());
                fetchDataRaceInfo();
            }
        });
}

bool SoinsPageState::storedListIsShown() const
{
    return m_storedListEspece == controllerEspece();
}

bool SoinsPageState::shownSpeciesListPending() const
{
    return m_pendingEspeces.contains(controllerEspece());
}

void SoinsPageState::fetchDataRaceInfo()
{
    if (!m_listRaceInfo.isEmpty() && storedListIsShown()) {
        updateBreedTiles();
        return;
    }
    const QString espece = controllerEspece();
    m_raceListEspece = espece;
    m_pendingEspeces.append(espece);
    setBreedListPending(true);
    updateBreedTiles();
    m_context.webService().readRecords<RaceInfo>(
        Endpoint::searchRace, m_globalLicenceKey, {{u"search"_s, espece}}, StatusRule::Only200,
        this, [this, espece](const RecordsResult<RaceInfo> &races) {
            m_pendingEspeces.removeOne(espece);
            setBreedListPending(!m_pendingEspeces.isEmpty());
            if (races)
                racesAnswered(espece, *races);
            updateBreedTiles();
            resumeWaitingSave();
        });
}

void SoinsPageState::racesAnswered(const QString &espece, const QList<RaceInfo> &races)
{
    // A list asked for a species that is no longer shown would be ticked and saved as breeds
    // of the species shown: only the shown species' list is kept, with its species.
    if (espece != controllerEspece())
        return;
    m_storedListEspece = espece;
    m_listRaceInfo = races;
    m_listIdRace.clear();
    m_listRaceSelected.clear();
    const QString code = u"["_s + m_codeSoins + u"]"_s;
    for (const RaceInfo &race : m_listRaceInfo) {
        m_listIdRace.append(race.idRace.value_or(QString()));
        m_listRaceSelected.append(race.soins.value_or(QString()).contains(code));
    }
}

void SoinsPageState::updateBreedTiles()
{
    const bool shown = storedListIsShown();
    QList<SoinsBreedTile> tiles;
    if (shown) {
        for (qsizetype row = 0; row < m_listRaceInfo.size(); ++row)
            tiles.append(SoinsBreedTile::of(m_listRaceInfo[row], m_listRaceSelected[row]));
    }
    setBreedTiles(tiles);
    setBreedListReady(shown);
    setBreedListFailed(!shown && !shownSpeciesListPending());
}

QString SoinsPageState::raceIds() const
{
    QString ids;
    // Ticks of a list that belongs to another species than the one saved are not sent.
    if (storedListIsShown()) {
        for (qsizetype row = 0; row < m_listIdRace.size(); ++row) {
            if (m_listRaceSelected[row])
                ids += m_listIdRace[row] + u',';
        }
    }
    return ids + raceIdsEnd;
}

void SoinsPageState::typeText(Field field, const QString &text)
{
    if (field == Field::DescSoins)
        setControllerDescSoins(text);
    else if (field == Field::CodeSoins)
        setControllerCodeSoins(text);
    else
        typeAmount(field, text);
    setIsModified(true);
}

void SoinsPageState::focusChanged(Field field, bool hasFocus)
{
    amountFocusChanged(field, hasFocus);
}

void SoinsPageState::setBox(Box box, bool ticked)
{
    switch (box) {
    case Box::Inactif:
        setIsInactif(ticked);
        break;
    case Box::TempsAbsolu:
        setTempsAbsolu(ticked);
        break;
    case Box::TarifAbsolu:
        setTarifAbsolu(ticked);
        break;
    case Box::AllRaces:
        setAllRaces(ticked);
        setControllerSelectionRaces(ticked ? QString() : selectionRaces);
        break;
    case Box::DispoWeb:
        setDispoWeb(ticked);
        break;
    }
    setIsModified(true);
    fetchDataRaceInfo();
}

void SoinsPageState::onSelectEspece(const QString &nomEspece)
{
    setIsModified(true);
    setControllerEspece(nomEspece);
    fetchDataRaceInfo();
}

void SoinsPageState::toggleBreed(int row)
{
    if (!storedListIsShown() || row < 0 || row >= m_listRaceSelected.size())
        return;
    setIsModified(true);
    m_listRaceSelected[row] = !m_listRaceSelected[row];
    fetchDataRaceInfo();
}

void SoinsPageState::redraw()
{
    fetchDataRaceInfo();
}

bool SoinsPageState::checkForm()
{
    setErrorDescSoins(requiredError(controllerDescSoins()));
    setErrorCodeSoins(requiredError(controllerCodeSoins()));
    setErrorEspece(requiredError(controllerEspece()));
    const bool amountsGiven = checkAmounts();
    return errorDescSoins().isEmpty() && errorCodeSoins().isEmpty() && errorEspece().isEmpty() &&
           amountsGiven;
}

void SoinsPageState::save()
{
    if (m_saveWaitsForBreeds || !checkForm())
        return;
    // "raceIds" replaces every link of the service: sent without the breeds it has, it would
    // unlink them all.
    if (!allRaces() && !storedListIsShown()) {
        if (shownSpeciesListPending()) {
            m_saveWaitsForBreeds = true;
            setIsLoading(true);
            return;
        }
        ui().textToast(breedsNotLoadedToast);
        fetchDataRaceInfo();
        return;
    }
    const QString idEspece =
        getIdEspeceInList(m_listEspeceInfo, controllerEspece()).value_or(QString());
    const FormFields fields = {
        {u"idSoins"_s, m_idSoins},
        {u"descSoins"_s, controllerDescSoins()},
        {u"codeSoins"_s, controllerCodeSoins()},
        {u"idEspece"_s, idEspece},
        {u"tarifExtra"_s, controllerPrix()},
        {u"soinsTempsExtra"_s, minutesAsHours()},
        {u"inactif"_s, RecordText::flagText(isInactif())},
        {u"tempsAbsolu"_s, RecordText::flagText(tempsAbsolu())},
        {u"tarifAbsolu"_s, RecordText::flagText(tarifAbsolu())},
        {u"allRaces"_s, RecordText::flagText(allRaces())},
        {u"dispoWeb"_s, RecordText::flagText(dispoWeb())},
        {u"raceIds"_s, raceIds()},
    };
    sendSave(m_context.webService(), Endpoint::updateSoins_v1, m_globalLicenceKey, fields);
}

void SoinsPageState::resumeWaitingSave()
{
    if (!m_saveWaitsForBreeds || (!storedListIsShown() && shownSpeciesListPending()))
        return;
    m_saveWaitsForBreeds = false;
    setIsLoading(false);
    save();
}
