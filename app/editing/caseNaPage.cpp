#include "editing/caseNaPage.h"

#include "core/utils.h"
#include "net/endpoints.h"
#include "ui/appContext.h"
#include "ui/theme.h"
#include "ui/uiServices.h"

using namespace Qt::StringLiterals;

namespace {

const QString timeFormat = u"HH:mm"_s;
// What the pickers open on when a field holds no date or time.
const QString pickerFiller = u"2000-01-01 12:00"_s;
const QString midnight = u"00:00"_s;
const QString endOfDay = u"23:59"_s;

QString decimalHours(const QTime &time)
{
    return Utils::shortestText(Utils::timeFloatFormat(time));
}

bool isEndLocked(const QString &kindId)
{
    return kindId == CaseNaPageState::kindUntilHour || kindId == CaseNaPageState::kindFromHour ||
           kindId == CaseNaPageState::kindWholeDay;
}

} // namespace

CaseNaPageState::CaseNaPageState(AppContext &context, const QString &idCaseHoraire,
                                 const QStringList &listToiletteur,
                                 const QStringList &listIdToiletteur,
                                 const QString &selectedIdToiletteur,
                                 const QString &idToiletteurConnecte, const QString &licenseKey,
                                 const QDateTime &dateRDV, QObject *parent)
    : EditingScreen(context.ui(), {.duplicateToast = duplicateToast}, parent), m_context(context),
      m_globalLicenceKey(licenseKey), m_listToiletteur(listToiletteur),
      m_listIdToiletteur(listIdToiletteur), m_idToiletteurConnecte(idToiletteurConnecte),
      m_dateRDV(dateRDV)
{
    setSelectedIdToiletteur(selectedIdToiletteur);
    setIdCaseHoraire(idCaseHoraire);
    setIsHeureFinEnabled(true);
    setIsLoading(true);
    setPageTitle(idCaseHoraire == u"0"_s ? newTitle : editTitle);
    getData_fillListTypeCase();
}

QString CaseNaPageState::idTypeCase() const
{
    if (m_chosenKind && *m_chosenKind < m_listTypeCaseInfo.size() &&
        listTypeCase().value(*m_chosenKind) == controllerTypeCase())
        return m_listTypeCaseInfo.at(*m_chosenKind).idTypeCase.value_or(unknownKindId);
    return getIdTypeCaseInList(m_listTypeCaseInfo, controllerTypeCase()).value_or(unknownKindId);
}

QColor CaseNaPageState::heureFinColor() const
{
    return isHeureFinEnabled() ? Theme::fieldText() : Theme::fieldDisabled();
}

void CaseNaPageState::getData_fillListTypeCase()
{
    m_context.webService().readRecords<TypeCaseInfo>(
        Endpoint::getTypeCaseNA, m_globalLicenceKey, {}, StatusRule::Any, this,
        [this](const RecordsResult<TypeCaseInfo> &kinds) {
            if (!kinds) {
                endLoad();
                return;
            }
            m_listTypeCaseInfo = *kinds;
            QStringList labels;
            for (const TypeCaseInfo &kind : m_listTypeCaseInfo)
                labels.append(kind.typeCase.value_or(QString()));
            setListTypeCase(labels);
            if (idCaseHoraire() == u"0"_s)
                showNewSlot();
            else
                fillInfoCaseNA();
        });
}

// With fewer than three kinds there is no default kind: the field stays empty and the form
// check asks for one.
void CaseNaPageState::showNewSlot()
{
    setControllerTypeCase(listTypeCase().value(2));
    if (listTypeCase().size() > 2)
        m_chosenKind = 2;
    setControllerHeureDebut(Utils::dateTimeText({m_dateRDV.date(), m_dateRDV.time()}));
    setControllerHeureFin(Utils::getTimePart(m_dateRDV.addSecs(30 * 60)));
    setControllerNoteRDV(QString());
    endLoad();
}

void CaseNaPageState::fillInfoCaseNA()
{
    m_context.webService().readRecords<CaseHoraire>(
        Endpoint::getCaseHoraireById, m_globalLicenceKey, {{u"idCaseHoraire"_s, idCaseHoraire()}},
        StatusRule::Any, this, [this](const RecordsResult<CaseHoraire> &entries) {
            if (!entries || entries->isEmpty()) {
                // An entry the service does not know is saved as a new slot.
                if (entries)
                    setIdCaseHoraire(u"0"_s);
                endLoad();
                return;
            }
            m_caseHoraire = entries->first();
            showEntry(*m_caseHoraire);
        });
}

// The hours are laid on the entry's day by the wall clock, so that a day whose clock changes
// shows the hours the entry holds. An entry whose day or hours cannot be read shows no start
// and no end; the form check then asks for a start before it can be saved again.
void CaseNaPageState::showEntry(const CaseHoraire &entry)
{
    ui().closeKeyboard();
    const QString label = entry.descFr.value_or(QString());
    onSelectTypeCase(label);

    const QDate day = QDate::fromString(
        (entry.dateJour.value_or(QString()) + pickerFiller).left(10), Utils::serviceDateFormat);
    const std::optional<qint64> start = Utils::strHeureToMinute(entry.hreDebut);
    const std::optional<qint64> end = Utils::strHeureToMinute(entry.hreFin);
    // For "-1" the stored end is the chosen hour, which the start field holds.
    const std::optional<Utils::WallClock> shownStart =
        start && end ? Utils::wallClockAfter(day, idTypeCase() == kindUntilHour ? *end : *start)
                     : std::nullopt;
    const std::optional<Utils::WallClock> shownEnd =
        end ? Utils::wallClockAfter(day, *end) : std::nullopt;
    if (shownStart && shownEnd) {
        setControllerHeureDebut(Utils::dateTimeText(*shownStart));
        setControllerHeureFin(shownEnd->time.toString(timeFormat));
    } else {
        setControllerHeureDebut(QString());
        setControllerHeureFin(QString());
    }
    onSelectTypeCase(label);
    setControllerNoteRDV(entry.noteRDV.value_or(QString()));
    endLoad();
}

void CaseNaPageState::endLoad()
{
    setIsLoading(false);
    setIsModified(false);
}

void CaseNaPageState::selectTypeCaseAt(int position)
{
    if (position >= 0 && position < listTypeCase().size())
        applyKind(listTypeCase().at(position), position);
}

void CaseNaPageState::onSelectTypeCase(const QString &label)
{
    applyKind(label, std::nullopt);
}

void CaseNaPageState::applyKind(const QString &label, std::optional<qsizetype> position)
{
    m_chosenKind = position;
    setIsModified(true);
    setControllerTypeCase(label);
    const QString kindId = idTypeCase();
    setIsHeureFinEnabled(!isEndLocked(kindId));
    if (kindId == kindFromHour)
        setControllerHeureFin(endOfDay);
}

void CaseNaPageState::onNoteRDVEdited(const QString &note)
{
    if (note == controllerNoteRDV())
        return;
    setControllerNoteRDV(note);
    setIsModified(true);
}

void CaseNaPageState::openStartPicker()
{
    openPicker(PickedField::Start, (controllerHeureDebut() + pickerFiller).left(16));
}

void CaseNaPageState::openEndPicker()
{
    if (!isHeureFinEnabled())
        return;
    openPicker(PickedField::End,
               (controllerHeureDebut() + pickerFiller).left(11) + controllerHeureFin());
}

// A text that does not read (an end field still empty) opens on the filler's date or time.
void CaseNaPageState::openPicker(PickedField field, const QString &openingText)
{
    const Utils::WallClock filler = *Utils::readDateTimeText(pickerFiller);
    const QDate date = QDate::fromString(openingText.left(10), Utils::serviceDateFormat);
    const QTime time = QTime::fromString(openingText.mid(11), timeFormat);
    const bool start = field == PickedField::Start;
    PickerRequest::Options options;
    options.mode = start ? PickerRequest::Mode::DateTime : PickerRequest::Mode::Time;
    options.title = start ? u"Date et heure de début"_s : u"Heure de fin"_s;
    options.confirmText = u"Confirmer"_s;
    options.wheelText = PickerRequest::WheelText::Captions;
    options.yearFirst = true;
    ui().openPicker(options, date.isValid() ? date : filler.date,
                    time.isValid() ? time : filler.time,
                    {this, [this, field](const QDate &pickedDate, const QTime &pickedTime) {
                         onPicked(field, pickedDate, pickedTime);
                     }});
}

void CaseNaPageState::onPicked(PickedField field, const QDate &date, const QTime &time)
{
    if (field == PickedField::End)
        setControllerHeureFin(time.toString(timeFormat));
    else
        setControllerHeureDebut(Utils::dateTimeText({date, time}));
    setIsModified(true);
}

// The end is checked only where the save sends it: a kind that locks the end sends its own.
// With no start to compare with, only the start is reported.
bool CaseNaPageState::validateForm()
{
    const QString kindId = idTypeCase();
    if (controllerTypeCase().isEmpty())
        setTypeCaseError(required);
    else if (kindId == unknownKindId)
        setTypeCaseError(unknownKind);
    else
        setTypeCaseError(QString());

    const bool hasStart = Utils::readDateTimeText(controllerHeureDebut()).has_value();
    setHeureDebutError(hasStart ? QString() : required);

    if (!hasStart || isEndLocked(kindId))
        setHeureFinError(QString());
    else if (controllerHeureFin().isEmpty())
        setHeureFinError(required);
    else
        setHeureFinError(
            Utils::validateHeures(controllerHeureDebut().mid(11, 5), controllerHeureFin()));

    return typeCaseError().isEmpty() && heureDebutError().isEmpty() && heureFinError().isEmpty();
}

void CaseNaPageState::save()
{
    if (!validateForm())
        return;
    const QString kindId = idTypeCase();
    const QString day = controllerHeureDebut().left(11);
    QString startText = controllerHeureDebut();
    QString endText = day + controllerHeureFin();
    if (kindId == kindUntilHour) {
        endText = startText;
        startText = day + midnight;
    } else if (kindId == kindFromHour) {
        endText = day + endOfDay;
    } else if (kindId == kindWholeDay) {
        startText = day + midnight;
        endText = day + endOfDay;
    }
    const std::optional<Utils::WallClock> start = Utils::readDateTimeText(startText);
    const std::optional<Utils::WallClock> end = Utils::readDateTimeText(endText);
    if (!start || !end)
        return;

    sendSave(m_context.webService(), Endpoint::updateCaseNA_V3, m_globalLicenceKey,
             {
                 {u"idCaseHoraire"_s, idCaseHoraire()},
                 {u"dateJour"_s, start->date.toString(Utils::serviceDateFormat)},
                 {u"hreDebut"_s, decimalHours(start->time)},
                 {u"hreFin"_s, decimalHours(end->time)},
                 {u"typeCaseHoraire"_s, kindId},
                 {u"idToiletteur"_s, selectedIdToiletteur()},
                 {u"noteRDV"_s, controllerNoteRDV()},
             });
}
