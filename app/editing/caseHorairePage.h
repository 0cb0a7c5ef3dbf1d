#pragma once

#include "controls/autocompleteField.h"
#include "core/utils.h"
#include "editing/caseHoraireHistory.h"
#include "records/animalInfo.h"
#include "records/casehoraire.h"
#include "records/clientInfo.h"
#include "records/paramAppInfo.h"
#include "records/raceInfo.h"
#include "records/soinsInfo.h"
#include "search/addressSearch.h"
#include "search/clientFilter.h"
#include "ui/editingScreen.h"
#include "ui/navigator.h"

#include <QColor>
#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class AppContext;

// The appointment editor: a new appointment or an existing one, its client, animal, breed and
// grooming service, date, start and duration, price before and after taxes, notes, and the
// client's past appointments.
class CaseHorairePageState : public EditingScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the calendar and the client screen")

    // The app bar's groomer menu.
    KAVIREL_READONLY_PROPERTY(QString, idCaseHoraire, setIdCaseHoraire)
    KAVIREL_READONLY_PROPERTY(QStringList, listToiletteur, setListToiletteur)
    KAVIREL_READONLY_PROPERTY(QString, nomToiletteur, setNomToiletteur)
    KAVIREL_READONLY_PROPERTY(QString, selectedIdToiletteur, setSelectedIdToiletteur)

    // The client, the animal and the service menus.
    KAVIREL_READONLY_PROPERTY(QString, idClient, setIdClient)
    KAVIREL_READONLY_PROPERTY(QStringList, listNomAnimal, setListNomAnimal)
    KAVIREL_READONLY_PROPERTY(QStringList, listCodeSoins, setListCodeSoins)
    KAVIREL_READONLY_PROPERTY(bool, isNouveauClient, setIsNouveauClient)
    KAVIREL_READONLY_PROPERTY(QColor, clientIconColor, setClientIconColor)
    KAVIREL_READONLY_PROPERTY(bool, isAnimalExistant, setIsAnimalExistant)
    KAVIREL_READONLY_PROPERTY(int, phoneSuggestionsHeight, setPhoneSuggestionsHeight)

    // The folding block of the address and e-mail.
    KAVIREL_READONLY_PROPERTY(bool, isAdresseVisible, setIsAdresseVisible)
    KAVIREL_READONLY_PROPERTY(bool, isExpanded, setIsExpanded)
    KAVIREL_READONLY_PROPERTY(int, animatedHeight, setAnimatedHeight)
    KAVIREL_READONLY_PROPERTY(QString, expandIcon, setExpandIcon)

    // The form's messages, by field name; a field without one passes.
    KAVIREL_READONLY_PROPERTY(QVariantMap, errors, setErrors)

    // The text fields of the form.
    KAVIREL_READONLY_PROPERTY(QString, controllerTitreClient, setControllerTitreClient)
    KAVIREL_PROPERTY(QString, controllerPrenom, setControllerPrenom)
    KAVIREL_PROPERTY(QString, controllerNom, setControllerNom)
    KAVIREL_PROPERTY(QString, controllerAdresse, setControllerAdresse)
    KAVIREL_PROPERTY(QString, controllerCourriel, setControllerCourriel)
    KAVIREL_PROPERTY(QString, controllerNote, setControllerNote)
    KAVIREL_PROPERTY(QString, controllerNote2, setControllerNote2)
    KAVIREL_PROPERTY(QString, controllerNote3, setControllerNote3)
    KAVIREL_PROPERTY(QString, controllerNote4, setControllerNote4)
    KAVIREL_PROPERTY(QString, controllerNomAnimal, setControllerNomAnimal)
    KAVIREL_PROPERTY(QString, controllerTarifExtra, setControllerTarifExtra)
    KAVIREL_PROPERTY(QString, controllerTempsExtra, setControllerTempsExtra)
    KAVIREL_PROPERTY(QString, controllerNoteAnimal, setControllerNoteAnimal)
    KAVIREL_READONLY_PROPERTY(QString, controllerSoins, setControllerSoins)
    KAVIREL_PROPERTY(QString, controllerPrix, setControllerPrix)
    KAVIREL_READONLY_PROPERTY(QString, controllerAvTaxes, setControllerAvTaxes)
    KAVIREL_READONLY_PROPERTY(QString, controllerDateRDV, setControllerDateRDV)
    KAVIREL_PROPERTY(QString, controllerMinutes, setControllerMinutes)
    KAVIREL_PROPERTY(QString, controllerNoteRDV, setControllerNoteRDV)

    // The four search fields: the client search, the two phones and the breed.
    Q_PROPERTY(AutocompleteField *controllerClient READ controllerClient CONSTANT)
    Q_PROPERTY(AutocompleteField *controllerTelMaison READ controllerTelMaison CONSTANT)
    Q_PROPERTY(AutocompleteField *controllerTelCell READ controllerTelCell CONSTANT)
    Q_PROPERTY(AutocompleteField *controllerRace READ controllerRace CONSTANT)
    Q_PROPERTY(AddressSearch *addressSearch READ addressSearch CONSTANT)
    // The "RDV" tab.
    Q_PROPERTY(CaseHoraireHistory *history READ history CONSTANT)
    Q_PROPERTY(bool isNew READ isNew NOTIFY idCaseHoraireChanged)
    Q_PROPERTY(bool nomAnimalReadOnly READ nomAnimalReadOnly NOTIFY nomAnimalReadOnlyChanged)

public:
    inline static const QString view = QStringLiteral("editing/CaseHorairePage");
    inline static const QString titreInfoClient = QStringLiteral(" INFO CLIENT");
    inline static const QString titreClientTrouve = QStringLiteral(" CLIENT TROUVÉ");
    inline static const QString titreNouveauClient = QStringLiteral(" NOUVEAU CLIENT");
    inline static const QString raceInexistante = QStringLiteral("Race inexistante");
    inline static const QString raceOnChanged = QStringLiteral("onChanged");
    inline static const QString doublonToast = QStringLiteral("doublon de téléphone");
    inline static const QString champObligatoire = QStringLiteral("champ obligatoire");
    // The numbers the form accepts: durations within a day, amounts below a million.
    inline static const QString minutesHorsLimites = QStringLiteral("doit être entre 0 et 1439");
    inline static const QString montantHorsLimites =
        QStringLiteral("doit être entre -999999.99 et 999999.99");
    inline static const QString auMoinsUnNumero =
        QStringLiteral("au moins un numéro doit être spécifié");
    // Material Icons "keyboard_arrow_up" and "keyboard_arrow_down".
    inline static const QString arrowUp = QStringLiteral("\ue316");
    inline static const QString arrowDown = QStringLiteral("\ue313");
    // How "Date du RDV" writes a date and time.
    inline static const QString dateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");
    static constexpr int addressHeightPortrait = 135;
    static constexpr int addressHeightLandscape = 120;

    CaseHorairePageState(AppContext &context, const QString &idCaseHoraire,
                         const QList<ClientInfo> &listClientInfo, const QStringList &listToiletteur,
                         const QStringList &listIdToiletteur, const QString &selectedIdToiletteur,
                         const QString &idToiletteurConnecte, const QString &licenseKey,
                         const std::optional<QDateTime> &dateRDV, const ParamAppInfo &paramApp,
                         QObject *parent = nullptr);

    [[nodiscard]] bool isNew() const { return m_idCaseHoraire == QLatin1String("0"); }
    [[nodiscard]] bool nomAnimalReadOnly() const
    {
        return m_isAnimalExistant && !m_isNouveauClient;
    }
    [[nodiscard]] AutocompleteField *controllerClient() { return &m_controllerClient; }
    [[nodiscard]] AutocompleteField *controllerTelMaison() { return &m_controllerTelMaison; }
    [[nodiscard]] AutocompleteField *controllerTelCell() { return &m_controllerTelCell; }
    [[nodiscard]] AutocompleteField *controllerRace() { return &m_controllerRace; }
    [[nodiscard]] AddressSearch *addressSearch() { return &m_addressSearch; }
    [[nodiscard]] CaseHoraireHistory *history() { return &m_history; }

    [[nodiscard]] const QString &idToiletteurConnecte() const { return m_idToiletteurConnecte; }
    [[nodiscard]] const QString &tauxTPS() const { return m_tauxTPS; }
    [[nodiscard]] const QString &tauxTVQ() const { return m_tauxTVQ; }
    [[nodiscard]] const QList<ClientInfo> &listClientInfo() const { return m_listClientInfo; }
    [[nodiscard]] const QList<RaceInfo> &listRaceInfo() const { return m_listRaceInfo; }
    [[nodiscard]] const QList<AnimalInfo> &listAnimalInfo() const { return m_listAnimalInfo; }
    [[nodiscard]] const QList<SoinsInfo> &listSoinsInfo() const { return m_listSoinsInfo; }

    // The searches over the loaded lists; the client search finds the first `limit` clients.
    [[nodiscard]] QList<qsizetype>
    getFilteredListClientInfo(const QString &query, bool phoneOnly,
                              qsizetype limit = ClientFilter::noLimit) const;
    [[nodiscard]] QList<qsizetype> getFilteredListRaceInfo(const QString &query) const;

    // The menus' choices, each by the entry's position: two entries of one name stand for two
    // records, and the one chosen is the one booked.
    Q_INVOKABLE void selectToiletteurAt(int position);
    Q_INVOKABLE void selectAnimalAt(int position);
    Q_INVOKABLE void selectSoinsAt(int position);
    Q_INVOKABLE void clearClientFields(bool emptyTexts);
    void fillClientFieldsByClientInfo(const ClientInfo &client);
    void clearAnimalFields();
    void clearSoinsFields();

    // Computations and the focus-loss reformatting.
    bool calculDuree();
    bool calculPrix();
    bool calculTaxes();
    Q_INVOKABLE void onPrixFocusChanged(bool hasFocus);
    Q_INVOKABLE void onTarifExtraFocusChanged(bool hasFocus);
    Q_INVOKABLE void onTempsExtraFocusChanged(bool hasFocus);
    Q_INVOKABLE void onDureeFocusChanged(bool hasFocus);

    // The form's checks: true when every field passes; each failing field gets its message.
    bool validateForm();

    // A change the user made. The fill of a field by an answer (which a focused field reports
    // as typing) is none.
    Q_INVOKABLE void markModified();
    Q_INVOKABLE void toggleAddress();
    Q_INVOKABLE void onAddressAnimationEnded();
    // The date-and-time picker of "Date du RDV": where it opens, and a confirmed choice.
    Q_INVOKABLE void showDatePicker();
    [[nodiscard]] QDateTime pickerStart() const;
    Q_INVOKABLE void showEndTime();
    // The address search into "adresse"; a pick is an edit.
    Q_INVOKABLE void showAutocompleteAddress();
    void onAddressPicked(const QString &description);
    // Asks for the client's appointments again, as every redraw does.
    Q_INVOKABLE void redraw();

    // Loads.
    void fetchDataClientInfo();
    void getData_fillListRace();
    void fillInfoCaseHoraire();
    // The animal selected is the one of id `idAnimal` when the client has it, else the last one
    // named `nomAnimal`, or the name typed while the list was on its way. A list that failed is
    // asked for again when next needed; the fields the user changed meanwhile stay as they are.
    void getData_fillListAnimal(const QString &idClient, const QString &nomAnimal,
                                const QString &idAnimal = {});
    void getData_fillListSoinsByRace(const QString &idRace, const QString &idToiletteur);
    // Asks again for the client's animals, and for the breed list or else the services, whose
    // last load failed.
    Q_INVOKABLE void askAgainForFailedLists();

signals:
    void nomAnimalReadOnlyChanged();
    // The view moves the keyboard focus to a field: "prenom", "nomAnimal" or "race".
    void focusRequested(const QString &field);

protected:
    void save() override;

private:
    void onDatePicked(const QDate &date, const QTime &time);
    void setupSearchFields();
    void setListClientInfo(const QList<ClientInfo> &clients);
    [[nodiscard]] bool fillFromCaseHoraire(const CaseHoraire &caseHoraire);
    void requestAnimals();
    void applyAnimals(QList<AnimalInfo> animals);
    // A save goes on once the lists it reads are in; a list that fails again ends it.
    [[nodiscard]] bool saveWaitsForLists();
    [[nodiscard]] bool listsOnTheirWay() const;
    void onListSettled();
    void onRaceCommit(std::optional<qsizetype> race);
    void onRaceSubmit();
    void onPhoneCommit(AutocompleteField &field, std::optional<qsizetype> client);
    void onTelMaisonSubmit();
    void onTelCellSubmit();
    void onClientSubmit();
    void takeNewClientTypedIn();
    [[nodiscard]] std::optional<qsizetype> clientNamed(const QString &text) const;
    [[nodiscard]] std::optional<qsizetype> raceNamed(const QString &text) const;
    [[nodiscard]] QList<AutocompleteSuggestion>
    clientSuggestions(const QList<qsizetype> &found) const;
    [[nodiscard]] std::optional<SoinsInfo> shownSoins() const;
    [[nodiscard]] std::optional<RaceInfo> shownRace() const;
    [[nodiscard]] std::optional<qsizetype> clientWithId(const QString &idClient) const;
    // The id of the animal booked: the chosen entry's while "Nom animal" holds its name.
    [[nodiscard]] QString idAnimalToSave() const;
    // The end of the appointment on the wall clock: "Date du RDV" plus "Minutes". None while
    // either does not read or the minutes are out of range.
    [[nodiscard]] std::optional<Utils::WallClock> endOfAppointment() const;
    void checkNumbers(QVariantMap &errors) const;

    AppContext &m_context;
    QString m_license;
    QStringList m_listIdToiletteur;
    QString m_idToiletteurConnecte;
    ParamAppInfo m_paramApp;
    QString m_tauxTPS;
    QString m_tauxTVQ;
    QList<ClientInfo> m_listClientInfo;
    ClientFilter m_clientFilter;
    std::optional<CaseHoraire> m_caseHoraire;
    QList<RaceInfo> m_listRaceInfo;
    QList<AnimalInfo> m_listAnimalInfo;
    QList<SoinsInfo> m_listSoinsInfo;
    // Set while an answer fills the form: what it changes is not the user's edit.
    bool m_applyingAnswer = false;
    // The animal menu's entry chosen last; none after the list changed.
    std::optional<qsizetype> m_chosenAnimal;
    // The service menu's entry chosen last; none after the list changed.
    std::optional<qsizetype> m_chosenSoins;
    // The fields an animal's choice fills, as they stood when the client's animals were asked
    // for: a field that differs when they come is the user's edit, which their answer keeps.
    struct AnimalFields
    {
        QString nomAnimal;
        QString noteAnimal;
        QString tarifExtra;
        QString tempsExtra;
        QString minutes;
        QString prix;
        QString avTaxes;
        QString race;
    };
    [[nodiscard]] AnimalFields shownAnimalFields() const;
    // The animal the client's list is to select: by its id, else by its name.
    struct AnimalAsk
    {
        QString nomAnimal;
        QString idAnimal;
        AnimalFields asked;
    };
    AnimalAsk m_animalAsk;
    // Where the last load of a list stands. A failed one is asked for again when the form next
    // needs it; a save waits for the lists on their way.
    enum class ListLoad { Settled, Loading, Failed };
    ListLoad m_raceLoad = ListLoad::Settled;
    ListLoad m_soinsLoad = ListLoad::Settled;
    ListLoad m_animalLoad = ListLoad::Settled;
    // The breed and the groomer whose services were asked for last.
    QString m_soinsIdRace;
    QString m_soinsIdToiletteur;
    bool m_saveWaitsForLists = false;
    // Only the latest request of each load is applied; an earlier answer is for what the form
    // no longer shows.
    quint64 m_animalRequest = 0;
    quint64 m_soinsRequest = 0;
    AutocompleteField m_controllerClient;
    AutocompleteField m_controllerTelMaison;
    AutocompleteField m_controllerTelCell;
    AutocompleteField m_controllerRace;
    AddressSearch m_addressSearch;
    CaseHoraireHistory m_history;
};
