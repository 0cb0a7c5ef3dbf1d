#pragma once

#include "casehoraire.h"
#include "editingScreen.h"
#include "typeCaseInfo.h"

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

    // The open picker and the date and time it shows, as numbers (a QDateTime would reach QML
    // as a Date in UTC, a day off near midnight).
    Q_PROPERTY(ShownPicker shownPicker READ shownPicker NOTIFY pickerChanged)
    Q_PROPERTY(int pickerYear READ pickerYear NOTIFY pickerChanged)
    Q_PROPERTY(int pickerMonth READ pickerMonth NOTIFY pickerChanged)
    Q_PROPERTY(int pickerDay READ pickerDay NOTIFY pickerChanged)
    Q_PROPERTY(int pickerHour READ pickerHour NOTIFY pickerChanged)
    Q_PROPERTY(int pickerMinute READ pickerMinute NOTIFY pickerChanged)
    Q_PROPERTY(int pickerMinimumYear READ pickerMinimumYear CONSTANT)
    Q_PROPERTY(int pickerMaximumYear READ pickerMaximumYear CONSTANT)
    // The end field's text: light grey while the end is locked.
    Q_PROPERTY(QColor heureFinColor READ heureFinColor NOTIFY isHeureFinEnabledChanged)

public:
    inline static const QString view = QStringLiteral("CaseNaPage");

    inline static const QString newTitle = QStringLiteral("Nouvel non-dispo      ");
    inline static const QString editTitle = QStringLiteral("Modif. non-dispo        ");
    inline static const QString required = QStringLiteral("champ obligatoire");
    inline static const QString unknownKind = QStringLiteral("type inconnu, choisir dans la liste");
    inline static const QString duplicateToast = QStringLiteral("doublon de téléphone");

    inline static const QString kindUntilHour = QStringLiteral("-1");
    inline static const QString kindFromHour = QStringLiteral("-2");
    inline static const QString kindWholeDay = QStringLiteral("-99");
    inline static const QString unknownKindId = QStringLiteral("0");

    // None, the start picker (date and time) or the end picker (time of the start's day).
    enum class ShownPicker { None, Start, End };
    Q_ENUM(ShownPicker)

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

    // The kind menu, and the loads applying the kind of an entry.
    Q_INVOKABLE void onSelectTypeCase(const QString &label);
    Q_INVOKABLE void onNoteRDVEdited(const QString &note);

    Q_INVOKABLE void openStartPicker();
    // Does nothing while the end is locked.
    Q_INVOKABLE void openEndPicker();
    Q_INVOKABLE void confirmPicker(int year, int month, int day, int hour, int minute);
    Q_INVOKABLE void cancelPicker();
    Q_INVOKABLE [[nodiscard]] static int daysInMonth(int year, int month)
    {
        return QDate(year, month, 1).daysInMonth();
    }

    [[nodiscard]] ShownPicker shownPicker() const { return m_shownPicker; }
    [[nodiscard]] int pickerYear() const { return m_pickerDate.year(); }
    [[nodiscard]] int pickerMonth() const { return m_pickerDate.month(); }
    [[nodiscard]] int pickerDay() const { return m_pickerDate.day(); }
    [[nodiscard]] int pickerHour() const { return m_pickerTime.hour(); }
    [[nodiscard]] int pickerMinute() const { return m_pickerTime.minute(); }
    [[nodiscard]] static int pickerMinimumYear() { return 1900; }
    [[nodiscard]] static int pickerMaximumYear() { return 3000; }

    // The form check: sets the fields' messages and tells whether every field passes.
    bool validateForm();

signals:
    void pickerChanged();

protected:
    void save() override;

private:
    void getData_fillListTypeCase();
    void fillInfoCaseNA();
    void showNewSlot();
    void showEntry(const CaseHoraire &entry);
    void endLoad();
    void openPicker(ShownPicker picker, const QString &openingText);

    AppContext &m_context;
    QString m_globalLicenceKey;
    QStringList m_listToiletteur;
    QStringList m_listIdToiletteur;
    QString m_idToiletteurConnecte;
    QDateTime m_dateRDV;
    QList<TypeCaseInfo> m_listTypeCaseInfo;
    std::optional<CaseHoraire> m_caseHoraire;
    ShownPicker m_shownPicker = ShownPicker::None;
    QDate m_pickerDate;
    QTime m_pickerTime;
};
