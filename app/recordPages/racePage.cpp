#include "recordPages/racePage.h"

#include "core/utils.h"
#include "net/endpoints.h"
#include "records/raceInfo.h"
#include "records/soinsInfo.h"
#include "ui/appContext.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

QString bracketed(const QString &code)
{
    return u"["_s + code + u"]"_s;
}

} // namespace

RacePageState::RacePageState(AppContext &context, QString idRace, QString licenseKey,
                             QObject *parent)
    : RecordAmounts(context.ui(), {}, parent), m_context(context),
      m_globalLicenceKey(std::move(licenseKey)), m_idRace(std::move(idRace))
{
    fillListTailleInfo();
    if (m_idRace == u"0"_s) {
        setPageTitle(newTitle);
        showNewAmounts();
    } else {
        setPageTitle(editTitle);
        fillRaceInfo();
    }
}

void RacePageState::fillListTailleInfo()
{
    m_context.webService().readRecords<TailleInfo>(
        Endpoint::getTaille, m_globalLicenceKey, {}, StatusRule::Only200, this,
        [this](const RecordsResult<TailleInfo> &records) {
            if (!records)
                return;
            m_listTailleInfo = *records;
            QStringList labels;
            for (const TailleInfo &taille : m_listTailleInfo)
                labels.append(taille.taille.value_or(QString()));
            setListTaille(labels);
        });
}

void RacePageState::fillRaceInfo()
{
    m_context.webService().readRecords<RaceInfo>(
        Endpoint::getRaceById, m_globalLicenceKey, {{u"idRace"_s, m_idRace}}, StatusRule::Only200,
        this, [this](const RecordsResult<RaceInfo> &records) {
            // No breed in the answer changes nothing: saving it as a new one would make a
            // duplicate.
            if (!records || records->isEmpty())
                return;
            const RaceInfo &race = records->first();
            setControllerNomRace(race.nomRaceFr.value_or(QString()));
            showLoadedAmounts(race.tarifExtra, race.tempsExtra);
            setControllerCodesSoins(race.soins.value_or(QString()));
            setControllerTaille(race.nomTaille.value_or(QString()));
            setIsInactif(race.actif == u"0"_s);
            fillMultiListSoins(race.idEspece.value_or(QString()));
        });
}

void RacePageState::fillMultiListSoins(const QString &idEspece)
{
    m_soinsEspece = idEspece;
    m_context.webService().readRecords<SoinsInfo>(
        Endpoint::getSoinsByIdEspece, m_globalLicenceKey, {{u"idEspece"_s, idEspece}},
        StatusRule::Only200, this, [this, idEspece](const RecordsResult<SoinsInfo> &soins) {
            // Services of a species chosen before the latest one would be offered, and written
            // into "Soins", for a breed of another species.
            if (soins && idEspece == m_soinsEspece)
                soinsLoaded(*soins);
        });
}

void RacePageState::soinsLoaded(const QList<SoinsInfo> &soins)
{
    m_listSoinsItems.clear();
    m_selectedSoins.clear();
    for (const SoinsInfo &service : soins) {
        const QString code = service.codeSoins.value_or(QString());
        m_listSoinsItems.append({code, service.descSoins.value_or(QString())});
        if (controllerCodesSoins().contains(bracketed(code)) && !m_selectedSoins.contains(code))
            m_selectedSoins.append(code);
    }
}

void RacePageState::typeText(Field field, const QString &text)
{
    if (field == Field::NomRace)
        setControllerNomRace(text);
    else
        typeAmount(field, text);
    setIsModified(true);
}

void RacePageState::setInactif(bool ticked)
{
    setIsInactif(ticked);
    setIsModified(true);
}

void RacePageState::focusChanged(Field field, bool hasFocus)
{
    amountFocusChanged(field, hasFocus);
}

void RacePageState::onSelectTaille(const QString &taille)
{
    setIsModified(true);
    const int chosen = Utils::findInArrayString(listTaille(), taille);
    const int former = Utils::findInArrayString(listTaille(), controllerTaille());
    setControllerTaille(taille);
    if (chosen == -1)
        return;
    const OptionalText &idEspece = m_listTailleInfo[chosen].idEspece;
    if (former != -1 && m_listTailleInfo[former].idEspece != idEspece) {
        setControllerCodesSoins(QString());
        m_selectedSoins.clear();
        m_listSoinsItems.clear();
    }
    fillMultiListSoins(idEspece.value_or(QString()));
}

void RacePageState::showMultiSelectSoins()
{
    ui().openMultiSelectDialog(m_listSoinsItems, m_selectedSoins,
                               {this, [this](const std::optional<QStringList> &codes) {
                                    if (codes)
                                        soinsChosen(*codes);
                                }});
}

void RacePageState::soinsChosen(const QStringList &codes)
{
    m_selectedSoins = codes;
    QString text;
    for (const QString &code : codes)
        text += bracketed(code);
    if (text != controllerCodesSoins())
        setIsModified(true);
    setControllerCodesSoins(text);
}

bool RacePageState::checkForm()
{
    setErrorNomRace(requiredError(controllerNomRace()));
    setErrorTaille(requiredError(controllerTaille()));
    const bool amountsGiven = checkAmounts();
    return errorNomRace().isEmpty() && errorTaille().isEmpty() && amountsGiven;
}

void RacePageState::save()
{
    if (!checkForm())
        return;
    const int index = Utils::findInArrayString(listTaille(), controllerTaille());
    if (index == -1) {
        ui().textToast(unknownTailleToast);
        return;
    }
    const TailleInfo &taille = m_listTailleInfo[index];
    const FormFields fields = {
        {u"idRace"_s, m_idRace},
        {u"actif"_s, isInactif() ? u"0"_s : u"1"_s},
        {u"nomRace"_s, controllerNomRace()},
        {u"nomRaceEn"_s, controllerNomRace()},
        {u"tarifExtra"_s, controllerPrix()},
        {u"soinsTempsExtra"_s, minutesAsHours()},
        {u"idTaille"_s, taille.idTaille.value_or(QString())},
        {u"idEspece"_s, taille.idEspece.value_or(QString())},
        {u"soins"_s, controllerCodesSoins()},
    };
    sendSave(m_context.webService(), Endpoint::insertRace, m_globalLicenceKey, fields);
}
