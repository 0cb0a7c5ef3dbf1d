#pragma once

#include "core/stateProperty.h"
#include "recordPages/recordAmounts.h"
#include "records/tailleInfo.h"
#include "ui/multiSelectDialog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppContext;
struct SoinsInfo;

// The breed record: its name, its size (which fixes its species), the extra price and time it
// adds to a grooming, the grooming services that apply to it, and whether it is inactive. New
// and existing breeds are both saved with "insertRace.php".
class RacePageState : public RecordAmounts
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pushed on the navigator by the breed search tab")
    KAVIREL_READONLY_PROPERTY(QString, pageTitle, setPageTitle)
    KAVIREL_READONLY_PROPERTY(QStringList, listTaille, setListTaille)
    KAVIREL_READONLY_PROPERTY(bool, isInactif, setIsInactif)
    KAVIREL_READONLY_PROPERTY(QString, controllerNomRace, setControllerNomRace)
    KAVIREL_READONLY_PROPERTY(QString, controllerTaille, setControllerTaille)
    KAVIREL_READONLY_PROPERTY(QString, controllerCodesSoins, setControllerCodesSoins)
    // The messages of the form's check, under their fields; empty while valid or unchecked.
    KAVIREL_READONLY_PROPERTY(QString, errorNomRace, setErrorNomRace)
    KAVIREL_READONLY_PROPERTY(QString, errorTaille, setErrorTaille)
public:
    enum class Field { NomRace, Prix, Minutes };
    Q_ENUM(Field)

    inline static const QString view = QStringLiteral("recordPages/RacePage");
    inline static const QString newTitle = QStringLiteral("Nouvelle race              ");
    inline static const QString editTitle = QStringLiteral("Modif. race               ");
    // A save whose "Espèce" names none of the loaded sizes has no size or species to send.
    inline static const QString unknownTailleToast =
        QStringLiteral("Espèce introuvable : choisissez-la dans la liste");

    // Starts the size load and, for an existing breed, the breed load; neither is awaited.
    RacePageState(AppContext &context, QString idRace, QString licenseKey,
                  QObject *parent = nullptr);

    [[nodiscard]] const QString &idRace() const { return m_idRace; }
    [[nodiscard]] const QList<TailleInfo> &listTailleInfo() const { return m_listTailleInfo; }
    [[nodiscard]] const QStringList &selectedSoins() const { return m_selectedSoins; }
    [[nodiscard]] const QList<MultiSelectDialogItem> &listSoinsItems() const
    {
        return m_listSoinsItems;
    }

    Q_INVOKABLE void typeText(Field field, const QString &text);
    Q_INVOKABLE void focusChanged(Field field, bool hasFocus);
    Q_INVOKABLE void setInactif(bool ticked);
    // A size chosen in the menu of "Espèce".
    Q_INVOKABLE void onSelectTaille(const QString &taille);
    // The drop-down button of "Soins": the services of the breed's species to choose from.
    Q_INVOKABLE void showMultiSelectSoins();

protected:
    void save() override;

private:
    void fillListTailleInfo();
    void fillRaceInfo();
    void fillMultiListSoins(const QString &idEspece);
    void soinsLoaded(const QList<SoinsInfo> &soins);
    void soinsChosen(const QStringList &codes);
    [[nodiscard]] bool checkForm();

    AppContext &m_context;
    QString m_globalLicenceKey;
    QString m_idRace;
    QList<TailleInfo> m_listTailleInfo;
    QStringList m_selectedSoins;
    QList<MultiSelectDialogItem> m_listSoinsItems;
    // The species of the latest service load: an answer for another one comes too late.
    QString m_soinsEspece;
};
