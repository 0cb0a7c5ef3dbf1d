#include "recordPages/animalPage.h"

#include "core/clock.h"
#include "core/utils.h"
#include "net/endpoints.h"
#include "records/recordText.h"
#include "search/clientFilter.h"
#include "ui/appContext.h"
#include "ui/dialogRequest.h"
#include "ui/uiServices.h"

using namespace Qt::StringLiterals;

namespace {

// A text read as a number, an absent or unreadable one counting for nothing.
double numberOr0(const OptionalText &text)
{
    return Utils::strToDouble(text).value_or(0.0);
}

// The date a text begins with; none when it does not begin with a "yyyy-MM-dd" date.
std::optional<QDate> leadingDate(const QString &text)
{
    const QDate date = QDate::fromString(text.left(10), Utils::serviceDateFormat);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QString todayText()
{
    return Clock::today().toString(Utils::serviceDateFormat);
}

} // namespace

AnimalPageState::AnimalPageState(AppContext &context, QString idAnimal, QString idClient,
                                 QString licenseKey, QObject *parent)
    : EditingScreen(context.ui(), {.duplicateToast = duplicateToast}, parent), m_context(context),
      m_globalLicenceKey(std::move(licenseKey)), m_idAnimal(std::move(idAnimal)),
      m_idClient(std::move(idClient)), m_controllerRace(this)
{
    connect(this, &AnimalPageState::rappelAutoriseChanged, this,
            &AnimalPageState::dateRappelEnabledChanged);
    connect(this, &AnimalPageState::rappelAEnvoyerChanged, this,
            &AnimalPageState::dateRappelEnabledChanged);
    m_controllerRace.setSource(AutocompleteField::namesOf(
        m_listRaceInfo, &RaceInfo::nomRaceFr,
        [this](const QString &text) { return getFilteredListRaceInfo(text); },
        [this](const QString &text) { return raceNamed(text); },
        [this](std::optional<qsizetype> race) { onRaceCommit(race); }, [this] { onRaceSubmit(); }));

    getData_fillListRace();
    if (m_idAnimal == u"0"_s) {
        setControllerMinutesExtra(u"0"_s);
        setControllerTarifExtra(u"0.00"_s);
        setControllerDateRappel(todayText());
        setPageTitle(newTitle);
    } else {
        setPageTitle(editTitle);
        fillInfoAnimal();
    }
}

AnimalPageState::~AnimalPageState()
{
    // Later, not now: the screen may be going with the services that show the alert, which
    // then takes the alert along.
    if (m_raceAlert)
        QMetaObject::invokeMethod(m_raceAlert, &DialogRequest::dismiss, Qt::QueuedConnection);
}

void AnimalPageState::getData_fillListRace()
{
    m_context.webService().readRecords<RaceInfo>(Endpoint::getRace, m_globalLicenceKey, {},
                                                 StatusRule::Any, this,
                                                 [this](const RecordsResult<RaceInfo> &races) {
                                                     if (races)
                                                         m_listRaceInfo = *races;
                                                 });
}

void AnimalPageState::fillInfoAnimal()
{
    m_context.webService().readRecords<AnimalInfo>(
        Endpoint::getAnimalById, m_globalLicenceKey, {{u"idAnimal"_s, m_idAnimal}}, StatusRule::Any,
        this, [this](const RecordsResult<AnimalInfo> &records) {
            if (records)
                animalLoaded(*records);
        });
}

void AnimalPageState::animalLoaded(const QList<AnimalInfo> &records)
{
    if (records.isEmpty()) {
        // The animal is gone or never was: what the user fills in is saved as a new one.
        m_idAnimal = u"0"_s;
        return;
    }
    m_animalInfo = records.first();
    const AnimalInfo &animal = *m_animalInfo;
    ui().closeKeyboard();
    // A missing reminder date shows today, as for a new animal. One that does not read as a
    // date shows empty: today in its place would be saved back as a reminder nobody set.
    const QString dateRappel = animal.dateRappel.value_or(QString());
    setControllerDateRappel(dateRappel.isEmpty()      ? todayText()
                            : leadingDate(dateRappel) ? dateRappel.left(10)
                                                      : QString());
    setControllerNomAnimal(animal.nomAnimal.value_or(QString()));
    // The record's own totals are shown, not ones recomputed from the breed list.
    m_controllerRace.setTextQuietly(animal.nomRace.value_or(QString()));
    setControllerTarifExtra(Utils::getMoneyFormat(animal.tarifExtra));
    setControllerMinutesExtra(Utils::strHourToMinutes(animal.soinsTempsExtra));
    setControllerTotalPrix(Utils::getMoneyFormat(
        Utils::shortestText(numberOr0(animal.tarifEstime) + numberOr0(animal.tarifExtra))));
    setControllerTotalDuree(Utils::strHourToMinutes(
        Utils::shortestText(numberOr0(animal.tempsEstime) + numberOr0(animal.soinsTempsExtra))));
    setControllerNoteAnimal(animal.note.value_or(QString()));
    setIsInactif(animal.actif.value_or(QString()) == u"0"_s);
    setRappelAEnvoyer(RecordText::isTicked(animal.rappelAEnvoyer));
    setRappelAutorise(RecordText::isTicked(animal.rappelAutorise));
    setErrorNomAnimal({});
    setErrorRace({});
    setErrorTarifExtra({});
    setErrorMinutesExtra({});
    setIsModified(false);
}

QList<qsizetype> AnimalPageState::getFilteredListRaceInfo(const QString &query) const
{
    return recordsNamedWith(m_listRaceInfo, &RaceInfo::nomRaceFr, query);
}

std::optional<qsizetype> AnimalPageState::raceNamed(const QString &text) const
{
    if (text.isEmpty())
        return std::nullopt;
    std::optional<qsizetype> folded;
    bool severalFolded = false;
    const QString foldedText = foldQuery(text);
    for (qsizetype i = 0; i < m_listRaceInfo.size(); ++i) {
        const OptionalText &name = m_listRaceInfo.at(i).nomRaceFr;
        if (name == text)
            return i;
        if (foldRecordText(name) != foldedText)
            continue;
        severalFolded = folded.has_value();
        folded = i;
    }
    return severalFolded ? std::nullopt : folded;
}

void AnimalPageState::onRaceCommit(std::optional<qsizetype> race)
{
    if (!m_listRaceInfo.isEmpty())
        setIsModified(true);
    const QString text = m_controllerRace.text();
    if (text.isEmpty()) {
        setControllerTotalDuree(u"0"_s);
        setControllerTotalPrix(u"0.00"_s);
    }
    if (race && *race < m_listRaceInfo.size()) {
        m_controllerRace.setTextQuietly(m_listRaceInfo.at(*race).nomRaceFr.value_or(QString()));
        calculDuree();
        calculPrix();
        return;
    }
    const QList<qsizetype> candidates = getFilteredListRaceInfo(text);
    if (!candidates.isEmpty() && !text.isEmpty()) {
        // Unfocused, the new text is committed again, now naming its breed.
        m_controllerRace.setText(
            m_listRaceInfo.at(candidates.first()).nomRaceFr.value_or(QString()));
        return;
    }
    if (!text.isEmpty() && !m_listRaceInfo.isEmpty())
        showRaceInexistante();
}

void AnimalPageState::onRaceSubmit()
{
    const QString text = m_controllerRace.text();
    const QList<qsizetype> candidates = getFilteredListRaceInfo(text);
    if (candidates.isEmpty() && !text.isEmpty()) {
        showRaceInexistante();
        return;
    }
    if (!candidates.isEmpty())
        m_controllerRace.setText(
            m_listRaceInfo.at(candidates.first()).nomRaceFr.value_or(QString()));
}

void AnimalPageState::showRaceInexistante()
{
    // The alert itself takes the focus from the field: while it is up, that is no new refusal.
    if (m_raceAlert)
        return;
    ui().showSimpleAlert(QString(), raceInexistante, fermer);
    m_raceAlert = ui().dialog();
    if (m_raceAlert) {
        // The focus goes back to the breed once the alert no longer holds it.
        connect(m_raceAlert, &DialogRequest::closed, this, [this] {
            m_raceAlert.clear();
            emit m_controllerRace.focusRequested();
        });
    }
}

std::optional<RaceInfo> AnimalPageState::exactRace() const
{
    const OptionalText id = getIdRaceInList(m_listRaceInfo, m_controllerRace.text());
    if (id == u"-1"_s)
        return std::nullopt;
    return findInRaceInfoList(m_listRaceInfo, id);
}

void AnimalPageState::calculDuree()
{
    const std::optional<RaceInfo> race = exactRace();
    if (!race) {
        setControllerTotalDuree(u"0"_s);
        return;
    }
    const double minutes = numberOr0(controllerMinutesExtra());
    setControllerTotalDuree(Utils::getIntFormat(
        Utils::shortestText((minutes / 60 + numberOr0(race->tempsExtra)) * 60)));
}

void AnimalPageState::calculPrix()
{
    const std::optional<RaceInfo> race = exactRace();
    if (!race) {
        setControllerTotalPrix(u"0.00"_s);
        return;
    }
    setControllerTotalPrix(Utils::getMoneyFormat(
        Utils::shortestText(numberOr0(controllerTarifExtra()) + numberOr0(race->tarifExtra))));
}

void AnimalPageState::typeText(Field field, const QString &text)
{
    switch (field) {
    case Field::NomAnimal:
        setControllerNomAnimal(text);
        break;
    case Field::TarifExtra:
        setControllerTarifExtra(text);
        break;
    case Field::MinutesExtra:
        setControllerMinutesExtra(text);
        break;
    case Field::NoteAnimal:
        setControllerNoteAnimal(text);
        break;
    }
    setIsModified(true);
}

void AnimalPageState::focusChanged(Field field, bool hasFocus)
{
    if (hasFocus)
        return;
    if (field == Field::TarifExtra) {
        setControllerTarifExtra(Utils::getMoneyFormat(controllerTarifExtra()));
        calculPrix();
    } else if (field == Field::MinutesExtra) {
        setControllerMinutesExtra(Utils::getIntFormat(controllerMinutesExtra()));
        calculDuree();
    }
}

void AnimalPageState::setBox(Box box, bool ticked)
{
    switch (box) {
    case Box::Inactif:
        setIsInactif(ticked);
        break;
    case Box::RappelAutorise:
        setRappelAutorise(ticked);
        break;
    case Box::RappelAEnvoyer:
        setRappelAEnvoyer(ticked);
        break;
    }
    setIsModified(true);
}

void AnimalPageState::pickDateRappel()
{
    if (!dateRappelEnabled())
        return;
    const QDate initial = leadingDate(controllerDateRappel()).value_or(Clock::today());
    ui().openPicker(PickerRequest::wheelSheet(), initial, {},
                    {this, [this](const QDate &date, const QTime &) {
                         setControllerDateRappel(date.toString(Utils::serviceDateFormat));
                         setIsModified(true);
                     }});
}

bool AnimalPageState::checkForm()
{
    const auto check = [](const QString &text) {
        return text.isEmpty() ? requiredMessage : QString();
    };
    setErrorNomAnimal(check(controllerNomAnimal()));
    setErrorRace(raceNamed(m_controllerRace.text()) ? QString() : requiredMessage);
    setErrorTarifExtra(check(controllerTarifExtra()));
    setErrorMinutesExtra(check(controllerMinutesExtra()));
    return errorNomAnimal().isEmpty() && errorRace().isEmpty() && errorTarifExtra().isEmpty() &&
           errorMinutesExtra().isEmpty();
}

void AnimalPageState::save()
{
    if (!checkForm())
        return;
    // The breed the check accepted is the one sent, also when its name was typed in another
    // case or without its accents and the field has not been left yet.
    const std::optional<qsizetype> race = raceNamed(m_controllerRace.text());
    const QString idRace = race ? m_listRaceInfo.at(*race).idRace.value_or(QString()) : u"-1"_s;
    const FormFields fields = {
        {u"idAnimal"_s, m_idAnimal},
        {u"actif"_s, RecordText::flagText(!isInactif())},
        {u"idClient"_s, m_idClient},
        {u"nomAnimal"_s, controllerNomAnimal()},
        {u"idRace"_s, idRace},
        {u"tarifExtra"_s, controllerTarifExtra()},
        {u"soinsTempsExtra"_s, Utils::strMinuteToHour(controllerMinutesExtra())},
        {u"noteAnimal"_s, controllerNoteAnimal()},
        {u"rappelAutorise"_s, RecordText::flagText(rappelAutorise())},
        {u"rappelAEnvoyer"_s, RecordText::flagText(rappelAEnvoyer())},
        {u"dateRappel"_s, controllerDateRappel()},
        {u"codeDegriffe"_s, QString()},
        {u"codeDifficulte"_s, QString()},
    };
    sendSave(m_context.webService(), Endpoint::updateAnimal_V1, m_globalLicenceKey, fields);
}
