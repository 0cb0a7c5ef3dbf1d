#pragma once

#include "core/stateProperty.h"
#include "recordPages/clientRecordLists.h"
#include "records/clientInfo.h"
#include "records/paramAppInfo.h"
#include "search/addressSearch.h"
#include "ui/editingScreen.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppContext;

// The client record: its "Infos" form (names, phones, e-mail, birthday, address, four notes
// and the inactive box), the load of an existing client, the save as a new client
// ("insertClientV1.php") or over the existing one ("updateClient.php"), and the tab headers
// that show the form, the client's animals and the client's appointments.
class ClientPageState : public EditingScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pushed on the navigator by the calendar")
    Q_PROPERTY(AddressSearch *addressSearch READ addressSearch CONSTANT)
    // The "Animaux" and "RDV" tabs.
    Q_PROPERTY(ClientRecordLists *lists READ lists CONSTANT)
    KAVIREL_READONLY_PROPERTY(QString, pageTitle, setPageTitle)
    // The client whose animals and appointments the screen shows: the opening id, "0" once a
    // load has found no such client.
    KAVIREL_READONLY_PROPERTY(QString, idClient, setIdClient)
    // The tab last chosen by a tap on its header: 0 "Infos", 1 "Animaux", 2 "RDV".
    KAVIREL_PROPERTY(int, tabIndex, setTabIndex)
    KAVIREL_READONLY_PROPERTY(bool, isInactif, setIsInactif)
    // Not shown: the id sent as "idClient", which also chooses the save's endpoint.
    KAVIREL_READONLY_PROPERTY(QString, controllerIdClient, setControllerIdClient)
    KAVIREL_READONLY_PROPERTY(QString, controllerPrenom, setControllerPrenom)
    KAVIREL_READONLY_PROPERTY(QString, controllerNom, setControllerNom)
    KAVIREL_READONLY_PROPERTY(QString, controllerTelMaison, setControllerTelMaison)
    KAVIREL_READONLY_PROPERTY(QString, controllerTelCell, setControllerTelCell)
    KAVIREL_READONLY_PROPERTY(QString, controllerCourriel, setControllerCourriel)
    KAVIREL_READONLY_PROPERTY(QString, controllerAnniversaire, setControllerAnniversaire)
    KAVIREL_READONLY_PROPERTY(QString, controllerAdresse, setControllerAdresse)
    KAVIREL_READONLY_PROPERTY(QString, controllerNote, setControllerNote)
    KAVIREL_READONLY_PROPERTY(QString, controllerNote2, setControllerNote2)
    KAVIREL_READONLY_PROPERTY(QString, controllerNote3, setControllerNote3)
    KAVIREL_READONLY_PROPERTY(QString, controllerNote4, setControllerNote4)
    // The messages of the form's check, under their fields; they stay until the next save.
    KAVIREL_READONLY_PROPERTY(QString, errorPrenom, setErrorPrenom)
    KAVIREL_READONLY_PROPERTY(QString, errorNom, setErrorNom)
    KAVIREL_READONLY_PROPERTY(QString, errorTelMaison, setErrorTelMaison)
    KAVIREL_READONLY_PROPERTY(QString, errorTelCell, setErrorTelCell)
public:
    // The four notes follow each other, as their view lists them.
    enum class Field {
        Prenom,
        Nom,
        TelMaison,
        TelCell,
        Courriel,
        Adresse,
        Note,
        Note2,
        Note3,
        Note4
    };
    Q_ENUM(Field)
    enum Tab { InfosTab = 0, AnimauxTab = 1, RdvTab = 2 };
    Q_ENUM(Tab)

    inline static const QString view = QStringLiteral("recordPages/ClientPage");
    inline static const QString newTitle = QStringLiteral("Nouveau client") + QString(14, u' ');
    inline static const QString editTitle = QStringLiteral("Modif. client") + QString(15, u' ');
    inline static const QString requiredMessage = QStringLiteral("champ obligatoire");
    inline static const QString noPhoneMessage =
        QStringLiteral("au moins un numéro doit être spécifié");
    inline static const QString duplicateToast = QStringLiteral("doublon de téléphone");
    // Where the birthday picker opens on an empty field.
    inline static const QDate defaultBirthday{2000, 1, 1};

    // For an existing client, starts its load, and the loads of the client's animals and
    // appointments; none is awaited.
    ClientPageState(AppContext &context, QString idClient, QString licenseKey,
                    QStringList listIdToiletteur, QStringList listToiletteur, ParamAppInfo paramApp,
                    QObject *parent = nullptr);

    [[nodiscard]] AddressSearch *addressSearch() { return &m_addressSearch; }
    [[nodiscard]] ClientRecordLists *lists() { return &m_lists; }
    // The key every request of the screen sends, handed on to the screens it opens.
    [[nodiscard]] const QString &globalLicenceKey() const { return m_globalLicenceKey; }
    [[nodiscard]] const QStringList &listIdToiletteur() const { return m_listIdToiletteur; }
    [[nodiscard]] const QStringList &listToiletteur() const { return m_listToiletteur; }
    [[nodiscard]] const ParamAppInfo &paramApp() const { return m_paramApp; }
    [[nodiscard]] const std::optional<ClientInfo> &clientInfo() const { return m_clientInfo; }
    // Whether the birthday field's next tap is swallowed (set by its clear button).
    [[nodiscard]] bool skipDatePicker() const { return m_skipDatePicker; }

    [[nodiscard]] QString textOf(Field field) const;
    // The user typed in a field.
    Q_INVOKABLE void typeText(Field field, const QString &text);
    Q_INVOKABLE void setInactif(bool ticked);
    // A tap on "anniversaire": the date picker, unless the tap was the clear button's.
    Q_INVOKABLE void onTapAnniversaire();
    // The clear button at the end of "anniversaire".
    Q_INVOKABLE void onPressClearAnniversaire();
    // The search button at the end of "adresse": a picked address replaces the field's text.
    Q_INVOKABLE void showAutocompleteAddress();
    // The add-animal button: the animal screen for a new animal of this client.
    Q_INVOKABLE void onPressFab();

protected:
    void save() override;

private:
    struct FieldAccess
    {
        const QString &(ClientPageState::*text)() const;
        void (ClientPageState::*setText)(const QString &);
    };
    [[nodiscard]] static const FieldAccess *accessOf(Field field);

    void fillInfoClient();
    void clientLoaded(const QList<ClientInfo> &records);
    [[nodiscard]] bool checkForm();

    AppContext &m_context;
    QString m_globalLicenceKey;
    QStringList m_listIdToiletteur;
    QStringList m_listToiletteur;
    ParamAppInfo m_paramApp;
    std::optional<ClientInfo> m_clientInfo;
    AddressSearch m_addressSearch;
    ClientRecordLists m_lists;
    bool m_skipDatePicker = false;
};
