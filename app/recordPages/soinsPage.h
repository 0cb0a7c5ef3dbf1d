#pragma once

#include "core/stateProperty.h"
#include "recordPages/recordAmounts.h"
#include "recordPages/soinsBreedTile.h"
#include "records/especeInfo.h"
#include "records/raceInfo.h"
#include "records/soinsInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppContext;

// The grooming-service record: its texts, species, price, time and five flags, and, for a
// service that is not for every breed, the breeds of its species that it applies to. New and
// existing services are both saved with "updateSoins_v1.php".
class SoinsPageState : public RecordAmounts
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pushed on the navigator by the service search tab")
    KAVIREL_READONLY_PROPERTY(QString, pageTitle, setPageTitle)
    KAVIREL_READONLY_PROPERTY(QStringList, listEspece, setListEspece)
    KAVIREL_READONLY_PROPERTY(bool, isInactif, setIsInactif)
    KAVIREL_READONLY_PROPERTY(bool, tempsAbsolu, setTempsAbsolu)
    KAVIREL_READONLY_PROPERTY(bool, tarifAbsolu, setTarifAbsolu)
    KAVIREL_READONLY_PROPERTY(bool, allRaces, setAllRaces)
    KAVIREL_READONLY_PROPERTY(bool, dispoWeb, setDispoWeb)
    KAVIREL_READONLY_PROPERTY(QString, controllerDescSoins, setControllerDescSoins)
    KAVIREL_READONLY_PROPERTY(QString, controllerCodeSoins, setControllerCodeSoins)
    KAVIREL_READONLY_PROPERTY(QString, controllerEspece, setControllerEspece)
    KAVIREL_READONLY_PROPERTY(QString, controllerSelectionRaces, setControllerSelectionRaces)
    // The messages of the form's check, under their fields; empty while valid or unchecked.
    KAVIREL_READONLY_PROPERTY(QString, errorDescSoins, setErrorDescSoins)
    KAVIREL_READONLY_PROPERTY(QString, errorCodeSoins, setErrorCodeSoins)
    KAVIREL_READONLY_PROPERTY(QString, errorEspece, setErrorEspece)
    // The breeds of the species shown, as tiles; empty while that species' list is not there.
    KAVIREL_READONLY_PROPERTY(QList<SoinsBreedTile>, breedTiles, setBreedTiles)
    // Whether the tiles shown are those of the species shown in "Espèce".
    KAVIREL_READONLY_PROPERTY(bool, breedListReady, setBreedListReady)
    // Whether a breed list request is under way.
    KAVIREL_READONLY_PROPERTY(bool, breedListPending, setBreedListPending)
    // Whether the species shown has no list at hand and none on its way: its request failed.
    KAVIREL_READONLY_PROPERTY(bool, breedListFailed, setBreedListFailed)
public:
    enum class Field { DescSoins, CodeSoins, Prix, Minutes };
    Q_ENUM(Field)
    enum class Box { Inactif, TempsAbsolu, TarifAbsolu, AllRaces, DispoWeb };
    Q_ENUM(Box)

    inline static const QString view = QStringLiteral("recordPages/SoinsPage");
    inline static const QString newTitle = QStringLiteral("Nouveau soin              ");
    inline static const QString editTitle = QStringLiteral("Modif. soin               ");
    inline static const QString selectionRaces = QStringLiteral("Sélection des races");
    inline static const QString duplicateToast = QStringLiteral("doublon de code soin");
    // A save that would unlink the breeds it could not show is refused with it.
    inline static const QString breedsNotLoadedToast =
        QStringLiteral("Soin non enregistré : liste des races non chargée. Réessayez.");
    // Closes the list of ticked breeds that "raceIds" sends.
    inline static const QString raceIdsEnd = QStringLiteral("9999999");

    // Starts the species, service and breed loads at once; none is awaited.
    SoinsPageState(AppContext &context, QString idSoins, QString licenseKey, QString codeSoins,
                   QString nomEspece, QObject *parent = nullptr);

    [[nodiscard]] const QString &idSoins() const { return m_idSoins; }
    [[nodiscard]] const QString &raceListEspece() const { return m_raceListEspece; }
    [[nodiscard]] const QList<RaceInfo> &listRaceInfo() const { return m_listRaceInfo; }
    [[nodiscard]] const QStringList &listIdRace() const { return m_listIdRace; }
    [[nodiscard]] const QList<bool> &listRaceSelected() const { return m_listRaceSelected; }
    // The "raceIds" a save would send now.
    [[nodiscard]] QString raceIds() const;

    // The user typed in a field.
    Q_INVOKABLE void typeText(Field field, const QString &text);
    // A field gained or lost the focus.
    Q_INVOKABLE void focusChanged(Field field, bool hasFocus);
    Q_INVOKABLE void setBox(Box box, bool ticked);
    Q_INVOKABLE void onSelectEspece(const QString &nomEspece);
    // A tap on a breed tile of the list shown.
    Q_INVOKABLE void toggleBreed(int row);
    // The screen changes with no edit (the list's retry button): a failed list is asked again.
    Q_INVOKABLE void redraw();

protected:
    void save() override;

private:
    void fillSoinsInfo(const QString &id);
    void soinsLoaded(const QList<SoinsInfo> &records);
    void fillListEspeceInfo();
    // Follows the species text: reuses the stored list when it belongs to that text, else asks
    // for that text's breeds. Runs whenever the screen changes.
    void fetchDataRaceInfo();
    void racesAnswered(const QString &espece, const QList<RaceInfo> &races);
    void updateBreedTiles();
    [[nodiscard]] bool storedListIsShown() const;
    [[nodiscard]] bool shownSpeciesListPending() const;
    // A save pressed while the shown species' breeds were on their way goes once they are there.
    void resumeWaitingSave();
    [[nodiscard]] bool checkForm();

    AppContext &m_context;
    QString m_globalLicenceKey;
    QString m_idSoins;
    QString m_codeSoins;
    // The species text of the latest breed request.
    QString m_raceListEspece;
    // The species text that the stored breed list belongs to.
    std::optional<QString> m_storedListEspece;
    // The species texts of the breed requests on their way, one entry per request.
    QStringList m_pendingEspeces;
    // A save waits for the breeds of the species shown, overlay up.
    bool m_saveWaitsForBreeds = false;
    QList<EspeceInfo> m_listEspeceInfo;
    QList<RaceInfo> m_listRaceInfo;
    QStringList m_listIdRace;
    QList<bool> m_listRaceSelected;
};
