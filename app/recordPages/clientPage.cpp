#include "recordPages/clientPage.h"

#include "core/utils.h"
#include "net/endpoints.h"
#include "records/recordIds.h"
#include "ui/appContext.h"
#include "ui/uiServices.h"

using namespace Qt::StringLiterals;

namespace {

QString requiredCheck(const QString &value)
{
    return value.isEmpty() ? ClientPageState::requiredMessage : QString();
}

// One number is enough: a phone field left empty beside a filled one passes, and only a number
// that is there but malformed is refused. Emptiness is judged on the text as typed.
QString phoneCheck(const QString &value, const QString &other)
{
    if (value.isEmpty() && other.isEmpty())
        return ClientPageState::noPhoneMessage;
    const QString answer = Utils::validateTel(value);
    if (answer == u"doit contenir 10 chiffres."_s || answer == u"a des caractères invalides"_s)
        return answer;
    return {};
}

} // namespace

ClientPageState::ClientPageState(AppContext &context, QString idClient, QString licenseKey,
                                 QStringList listIdToiletteur, QStringList listToiletteur,
                                 ParamAppInfo paramApp, QObject *parent)
    : EditingScreen(context.ui(), {.duplicateToast = duplicateToast}, parent), m_context(context),
      m_globalLicenceKey(std::move(licenseKey)), m_listIdToiletteur(std::move(listIdToiletteur)),
      m_listToiletteur(std::move(listToiletteur)), m_paramApp(std::move(paramApp)),
      m_addressSearch(context.settings(), context.ui()),
      m_lists(context, m_globalLicenceKey, m_listToiletteur, m_listIdToiletteur, m_paramApp)
{
    setIdClient(idClient);
    m_lists.setIdClient(idClient);
    m_lists.load();
    if (idClient == RecordIds::newRecord) {
        setControllerIdClient(RecordIds::newRecord);
        setPageTitle(newTitle);
    } else {
        setPageTitle(editTitle);
        fillInfoClient();
    }
}

void ClientPageState::fillInfoClient()
{
    m_context.webService().readRecords<ClientInfo>(
        Endpoint::getClientById, m_globalLicenceKey, {{u"idClient"_s, idClient()}}, StatusRule::Any,
        this, [this](const RecordsResult<ClientInfo> &records) {
            if (records)
                clientLoaded(*records);
        });
}

void ClientPageState::clientLoaded(const QList<ClientInfo> &records)
{
    if (records.isEmpty()) {
        // The client is gone or never was: what the user fills in is saved as a new client,
        // rather than as an update of no record at all.
        setIdClient(RecordIds::newRecord);
        m_lists.setIdClient(RecordIds::newRecord);
        setControllerIdClient(RecordIds::newRecord);
        return;
    }
    m_clientInfo = records.first();
    const ClientInfo &client = *m_clientInfo;
    ui().closeKeyboard();
    setControllerIdClient(client.idClient.value_or(QString()));
    setControllerPrenom(client.prenomClient.value_or(QString()));
    setControllerNom(client.nomClient.value_or(QString()));
    setControllerTelMaison(client.telMaison.value_or(QString()));
    setControllerTelCell(client.telCell.value_or(QString()));
    setControllerCourriel(client.courriel.value_or(QString()));
    setControllerAnniversaire(client.anniversaire.value_or(QString()));
    setControllerAdresse(client.adresseDep.value_or(QString()));
    setControllerNote(client.note.value_or(QString()));
    setControllerNote2(client.note2.value_or(QString()));
    setControllerNote3(client.note3.value_or(QString()));
    setControllerNote4(client.note4.value_or(QString()));
    setIsInactif(client.actif == u"0"_s);
    setIsModified(false);
}

const ClientPageState::FieldAccess *ClientPageState::accessOf(Field field)
{
    static const FieldAccess access[] = {
        {&ClientPageState::controllerPrenom, &ClientPageState::setControllerPrenom},
        {&ClientPageState::controllerNom, &ClientPageState::setControllerNom},
        {&ClientPageState::controllerTelMaison, &ClientPageState::setControllerTelMaison},
        {&ClientPageState::controllerTelCell, &ClientPageState::setControllerTelCell},
        {&ClientPageState::controllerCourriel, &ClientPageState::setControllerCourriel},
        {&ClientPageState::controllerAdresse, &ClientPageState::setControllerAdresse},
        {&ClientPageState::controllerNote, &ClientPageState::setControllerNote},
        {&ClientPageState::controllerNote2, &ClientPageState::setControllerNote2},
        {&ClientPageState::controllerNote3, &ClientPageState::setControllerNote3},
        {&ClientPageState::controllerNote4, &ClientPageState::setControllerNote4},
    };
    // The view hands over plain numbers.
    const auto index = static_cast<std::size_t>(field);
    return index < std::size(access) ? &access[index] : nullptr;
}

QString ClientPageState::textOf(Field field) const
{
    const FieldAccess *access = accessOf(field);
    return access ? (this->*access->text)() : QString();
}

void ClientPageState::typeText(Field field, const QString &text)
{
    // A view reports the load's fill of its focused field as typing: what changes nothing is
    // no edit.
    const FieldAccess *access = accessOf(field);
    if (!access || text == (this->*access->text)())
        return;
    (this->*access->setText)(text);
    setIsModified(true);
}

void ClientPageState::setInactif(bool ticked)
{
    setIsInactif(ticked);
    setIsModified(true);
}

void ClientPageState::onTapAnniversaire()
{
    if (std::exchange(m_skipDatePicker, false))
        return;
    const QDate initial = QDate::fromString(
        (controllerAnniversaire() + defaultBirthday.toString(Utils::serviceDateFormat)).left(10),
        Utils::serviceDateFormat);
    // A birthday that does not begin with a date cannot be shown on the wheels.
    if (!initial.isValid())
        return;
    ui().openPicker(PickerRequest::wheelSheet(), initial, {},
                    {this, [this](const QDate &date, const QTime &) {
                         setControllerAnniversaire(date.toString(Utils::serviceDateFormat));
                         setIsModified(true);
                     }});
}

void ClientPageState::onPressClearAnniversaire()
{
    setControllerAnniversaire({});
    setIsModified(true);
    m_skipDatePicker = true;
    // The button lies on the field, whose own tap handler runs for this tap too and spends the
    // flag there, so that the field's next tap opens the picker again.
    onTapAnniversaire();
}

void ClientPageState::showAutocompleteAddress()
{
    m_addressSearch.open([this](const QString &description) {
        setControllerAdresse(description);
        setIsModified(true);
    });
}

void ClientPageState::onPressFab()
{
    m_lists.openAnimalPage(RecordIds::newRecord, idClient());
}

bool ClientPageState::checkForm()
{
    setErrorPrenom(requiredCheck(controllerPrenom()));
    setErrorNom(requiredCheck(controllerNom()));
    setErrorTelMaison(phoneCheck(controllerTelMaison(), controllerTelCell()));
    setErrorTelCell(phoneCheck(controllerTelCell(), controllerTelMaison()));
    return errorPrenom().isEmpty() && errorNom().isEmpty() && errorTelMaison().isEmpty() &&
           errorTelCell().isEmpty();
}

void ClientPageState::save()
{
    // The form's values live here, also while another tab is shown: they are checked all the
    // same, and the form is brought back so that its messages, or the overlay of the save under
    // way, are seen.
    setTabIndex(InfosTab);
    if (!checkForm())
        return;
    const QString &id = controllerIdClient();
    const FormFields fields = {
        {u"idClient"_s, id},
        {u"actif"_s, isInactif() ? u"0"_s : u"1"_s},
        {u"prenom"_s, controllerPrenom()},
        {u"nom"_s, controllerNom()},
        {u"telMaison"_s, controllerTelMaison()},
        {u"telCell"_s, controllerTelCell()},
        {u"courriel"_s, controllerCourriel()},
        {u"anniversaire"_s, controllerAnniversaire()},
        {u"adresseDep"_s, controllerAdresse()},
        {u"noteClient"_s, controllerNote()},
        {u"noteClient2"_s, controllerNote2()},
        {u"noteClient3"_s, controllerNote3()},
        {u"noteClient4"_s, controllerNote4()},
    };
    sendSave(m_context.webService(),
             id == RecordIds::newRecord ? Endpoint::insertClientV1 : Endpoint::updateClient,
             m_globalLicenceKey, fields);
}
