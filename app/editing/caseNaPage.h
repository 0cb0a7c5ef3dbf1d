#pragma once

#include "records/casehoraire.h"
#include "records/typeCaseInfo.h"
#include "ui/editingScreen.h"

#include <QColor>
#include <QDateTime>
#include <QStringList>
#include <optional>

class AppContext;

// The unavailable-slot editor: one entry that makes part of a groomer's day unavailable, its
// kind, its start and end, and its note. Three kinds fix which part of the day is blocked
// ("-1" up to the chosen hour, "-2" from it to the end of the day, "-99" the whole day); any
// other kind blocks a stretch from the start to the end field.
class CaseNaPageState : public EditingScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the calendar")

    KAVIREL_READONLY_PROPERTY(QString, idCaseHoraire, setIdCaseHoraire)
    KAVIREL_READONLY_PROPERTY(QString, selectedIdToiletteur, setSelectedIdToiletteur)
    // The kinds' labels in the order of the answer: the entries of the kind menu.
    KAVIREL_READONLY_PROPERTY(QStringList, listTypeCase, setListTypeCase)
    KAVIREL_READONLY_PROPERTY(QString, pageTitle, setPageTitle)
    KAVIREL_READONLY_PROPERTY(bool, isHeureFinEnabled, setIsHeureFinEnabled)

    KAVIREL_READONLY_PROPERTY(QString, controllerTypeCase, setControllerTypeCase)
    // "yyyy-MM-dd HH:mm"
    KAVIREL_READONLY_PROPERTY(QString, controllerHeureDebut, setControllerHeureDebut)
    // "HH:mm"
    KAVIREL_READONLY_PROPERTY(QString, controllerHeureFin, setControllerHeureFin)
    KAVIREL_READONLY_PROPERTY(QString, controllerNoteRDV, setControllerNoteRDV)

    // The form check's messages under their fields; empty when the field passes.
    KAVIREL_READONLY_PROPERTY(QString, typeCaseError, setTypeCaseError)
    KAVIREL_READONLY_PROPERTY(QString, heureDebutError, setHeureDebutError)
    KAVIREL_READONLY_PROPERTY(QString, heureFinError, setHeureFinError)

    // The end field's text: light grey while the end is locked.
    Q_PROPERTY(QColor heureFinColor READ heureFinColor NOTIFY isHeureFinEnabledChanged)

public:
    inline static const QString view = QStringLiteral("editing/CaseNaPage");

    inline static const QString newTitle = QStringLiteral("Nouvel non-dispo      ");
    inline static const QString editTitle = QStringLiteral("Modif. non-dispo        ");
    inline static const QString required = QStringLiteral("champ obligatoire");
    inline static const QString unknownKind = QStringLiteral("type inconnu, choisir dans la liste");
    inline static const QString duplicateToast = QStringLiteral("doublon de téléphone");

    inline static const QString kindUntilHour = QStringLiteral("-1");
    inline static const QString kindFromHour = QStringLiteral("-2");
    inline static const QString kindWholeDay = QStringLiteral("-99");
    inline static const QString unknownKindId = QStringLiteral("0");

    // listToiletteur, listIdToiletteur and idToiletteurConnecte are kept but not used.
    CaseNaPageState(AppContext &context, const QString &idCaseHoraire,
                    const QStringList &listToiletteur, const QStringList &listIdToiletteur,
                    const QString &selectedIdToiletteur, const QString &idToiletteurConnecte,
                    const QString &licenseKey, const QDateTime &dateRDV, QObject *parent = nullptr);

    [[nodiscard]] const QList<TypeCaseInfo> &listTypeCaseInfo() const { return m_listTypeCaseInfo; }
    [[nodiscard]] const std::optional<CaseHoraire> &caseHoraire() const { return m_caseHoraire; }
    // The kind id of the shown label; "0" when no kind carries it.
    [[nodiscard]] QString idTypeCase() const;
    [[nodiscard]] QColor heureFinColor() const;

    // The kind menu's entry at a position: of two kinds with one label, that one. The loads
    // apply an entry's kind by its label.
    Q_INVOKABLE void selectTypeCaseAt(int position);
    void onSelectTypeCase(const QString &label);
    Q_INVOKABLE void onNoteRDVEdited(const QString &note);

    // The start picker (date and time) and the end picker (the time on the start's day); the
    // end's does nothing while the end is locked.
    Q_INVOKABLE void openStartPicker();
    Q_INVOKABLE void openEndPicker();

    // The form check: sets the fields' messages and tells whether every field passes.
    bool validateForm();

protected:
    void save() override;

private:
    void getData_fillListTypeCase();
    void fillInfoCaseNA();
    void showNewSlot();
    void showEntry(const CaseHoraire &entry);
    void endLoad();
    void applyKind(const QString &label, std::optional<qsizetype> position);
    enum class PickedField { Start, End };
    void openPicker(PickedField field, const QString &openingText);
    void onPicked(PickedField field, const QDate &date, const QTime &time);

    AppContext &m_context;
    QString m_globalLicenceKey;
    QStringList m_listToiletteur;
    QStringList m_listIdToiletteur;
    QString m_idToiletteurConnecte;
    QDateTime m_dateRDV;
    QList<TypeCaseInfo> m_listTypeCaseInfo;
    // The kind menu's entry chosen last; none after a load applied a kind by its label.
    std::optional<qsizetype> m_chosenKind;
    std::optional<CaseHoraire> m_caseHoraire;
};
