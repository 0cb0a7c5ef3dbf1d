#pragma once

#include "controls/autocompleteField.h"
#include "core/stateProperty.h"
#include "records/animalInfo.h"
#include "records/raceInfo.h"
#include "ui/editingScreen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppContext;
class DialogRequest;

// The animal record of a client: its name, its breed among all the salon's breeds, the extra
// price and minutes it adds to a grooming with the totals they give, a note, the inactive flag
// and the reminder of its next appointment. New and existing animals are both saved with
// "updateAnimal_V1.php".
class AnimalPageState : public EditingScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pushed on the navigator by the calendar and the client record")
    Q_PROPERTY(AutocompleteField *controllerRace READ controllerRace CONSTANT)
    KAVIREL_READONLY_PROPERTY(QString, pageTitle, setPageTitle)
    KAVIREL_READONLY_PROPERTY(bool, isInactif, setIsInactif)
    KAVIREL_READONLY_PROPERTY(bool, rappelAutorise, setRappelAutorise)
    KAVIREL_READONLY_PROPERTY(bool, rappelAEnvoyer, setRappelAEnvoyer)
    KAVIREL_READONLY_PROPERTY(QString, controllerNomAnimal, setControllerNomAnimal)
    KAVIREL_READONLY_PROPERTY(QString, controllerTarifExtra, setControllerTarifExtra)
    KAVIREL_READONLY_PROPERTY(QString, controllerMinutesExtra, setControllerMinutesExtra)
    KAVIREL_READONLY_PROPERTY(QString, controllerTotalPrix, setControllerTotalPrix)
    KAVIREL_READONLY_PROPERTY(QString, controllerTotalDuree, setControllerTotalDuree)
    KAVIREL_READONLY_PROPERTY(QString, controllerNoteAnimal, setControllerNoteAnimal)
    KAVIREL_READONLY_PROPERTY(QString, controllerDateRappel, setControllerDateRappel)
    // The messages of the form's check, under their fields; empty while valid or unchecked.
    KAVIREL_READONLY_PROPERTY(QString, errorNomAnimal, setErrorNomAnimal)
    KAVIREL_READONLY_PROPERTY(QString, errorRace, setErrorRace)
    KAVIREL_READONLY_PROPERTY(QString, errorTarifExtra, setErrorTarifExtra)
    KAVIREL_READONLY_PROPERTY(QString, errorMinutesExtra, setErrorMinutesExtra)
    // The reminder date can be chosen only while both reminder boxes are ticked.
    Q_PROPERTY(bool dateRappelEnabled READ dateRappelEnabled NOTIFY dateRappelEnabledChanged)
public:
    enum class Field { NomAnimal, TarifExtra, MinutesExtra, NoteAnimal };
    Q_ENUM(Field)
    enum class Box { Inactif, RappelAutorise, RappelAEnvoyer };
    Q_ENUM(Box)

    inline static const QString view = QStringLiteral("recordPages/AnimalPage");
    inline static const QString newTitle = QStringLiteral("Nouvel animal") + QString(14, u' ');
    inline static const QString editTitle = QStringLiteral("Modif. animal") + QString(15, u' ');
    inline static const QString requiredMessage = QStringLiteral("champ obligatoire");
    inline static const QString duplicateToast = QStringLiteral("doublon de téléphone");
    inline static const QString raceInexistante = QStringLiteral("Race inexistante");
    inline static const QString fermer = QStringLiteral("fermer");

    // Starts the breed list and, for an existing animal, its load; neither is awaited.
    AnimalPageState(AppContext &context, QString idAnimal, QString idClient, QString licenseKey,
                    QObject *parent = nullptr);
    // A "Race inexistante" alert still up goes with the screen.
    ~AnimalPageState() override;

    [[nodiscard]] AutocompleteField *controllerRace() { return &m_controllerRace; }
    [[nodiscard]] const QString &idAnimal() const { return m_idAnimal; }
    [[nodiscard]] const QString &idClient() const { return m_idClient; }
    [[nodiscard]] const std::optional<AnimalInfo> &animalInfo() const { return m_animalInfo; }
    [[nodiscard]] const QList<RaceInfo> &listRaceInfo() const { return m_listRaceInfo; }
    [[nodiscard]] bool dateRappelEnabled() const { return rappelAutorise() && rappelAEnvoyer(); }

    // The breeds whose folded French name holds the folded query, in list order; every breed
    // for an empty query.
    [[nodiscard]] QList<qsizetype> getFilteredListRaceInfo(const QString &query) const;
    // The breed the text names: the first of that exact name, else the only one whose folded
    // name is the folded text; none otherwise.
    [[nodiscard]] std::optional<qsizetype> raceNamed(const QString &text) const;

    // The user typed in a field.
    Q_INVOKABLE void typeText(Field field, const QString &text);
    // A field gained or lost the focus: "Tarif extra" and "Minutes extra" are reformatted and
    // their total recomputed when they lose it.
    Q_INVOKABLE void focusChanged(Field field, bool hasFocus);
    Q_INVOKABLE void setBox(Box box, bool ticked);
    // A tap on "Date de rappel": the date picker, while both reminder boxes are ticked.
    Q_INVOKABLE void pickDateRappel();

signals:
    void dateRappelEnabledChanged();

protected:
    void save() override;

private:
    void getData_fillListRace();
    void fillInfoAnimal();
    void animalLoaded(const QList<AnimalInfo> &records);
    void onRaceCommit(std::optional<qsizetype> race);
    void onRaceSubmit();
    // After a commit on focus loss, or after the keyboard's action key.
    void showRaceInexistante();
    void calculDuree();
    void calculPrix();
    // The breed that the breed text names exactly, as the totals and the save read it.
    [[nodiscard]] std::optional<RaceInfo> exactRace() const;
    [[nodiscard]] bool checkForm();

    AppContext &m_context;
    QString m_globalLicenceKey;
    QString m_idAnimal;
    QString m_idClient;
    std::optional<AnimalInfo> m_animalInfo;
    QList<RaceInfo> m_listRaceInfo;
    AutocompleteField m_controllerRace;
    // The "Race inexistante" alert while it is up.
    QPointer<DialogRequest> m_raceAlert;
};
