#pragma once

#include "core/stateProperty.h"
#include "net/webService.h"
#include "ui/navigator.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class UiServices;

// What every editing screen's state shares: the modified and loading flags, the leave rule with
// its save dialog, the back handler, the save entry with its answer, and the results the screen
// closes with. Each screen derives from it, says how it is set up (Options) and sends its own
// save (save()); none re-writes the rest.
class EditingScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each editing screen's state derives from it")
    // Set by every edit of the form; a load clears it.
    KAVIREL_READONLY_PROPERTY(bool, isModified, setIsModified)
    // Shows the loading overlay over the screen's body.
    KAVIREL_READONLY_PROPERTY(bool, isLoading, setIsLoading)
public:
    inline static const QString leaveTitle =
        QStringLiteral("Voulez-vous enregistrer avant de quitter?");
    inline static const QString leaveWithoutSaving = QStringLiteral("Ne pas enregistrer");
    inline static const QString leaveSaving = QStringLiteral("ENREGISTRER");
    inline static const QString saveErrorToast = QStringLiteral("Erreur de sauvegarde");

    // The system back action: most editing screens run the leave rule; the settings, export and
    // schedule screens close at once with no result, whatever was edited.
    enum class SystemBack { LeaveRule, CloseAtOnce };
    // A save asked for with nothing edited: closes as cancelled without a request, or is sent
    // all the same (the appointment editor).
    enum class UnchangedSave { ClosesWithCancel, Sends };

    struct Options
    {
        SystemBack systemBack = SystemBack::LeaveRule;
        UnchangedSave unchangedSave = UnchangedSave::ClosesWithCancel;
        // Shown when a save answer holds "doublon"; none: such an answer is an error like any.
        std::optional<QString> duplicateToast = std::nullopt;
        // Put between "Erreur de sauvegarde" and the answer's text in the error toast.
        QString errorSeparator = {};
    };

    // Registers the screen's back handler, removed again when the screen goes.
    EditingScreen(UiServices &ui, Options options, QObject *parent = nullptr);
    ~EditingScreen() override;

    [[nodiscard]] const Options &options() const { return m_options; }
    // Whether a save request is under way; further saves are ignored until it is answered.
    [[nodiscard]] bool isSavePending() const { return m_savePending; }

    // The app bar's back arrow (and the system back action under the leave rule): an unchanged
    // screen closes with no result; an edited one asks whether to save first.
    Q_INVOKABLE void onLeavePage();
    // The app bar's "enreg." and save icon, and the leave dialog's "ENREGISTRER".
    Q_INVOKABLE void saveFiche();

protected:
    // The screen's own save: check the form, then send through sendSave(). It may stop before
    // sending (a failed check) or, on a screen with nothing to save, do nothing at all.
    virtual void save() = 0;

    // Marks the save as under way (overlay shown, further saves ignored), posts it and handles
    // the answer: "succes" closes the screen as saved; a refusal is shown as a toast and the
    // screen stays open, edits kept; a request that failed without an answer says so
    // (WriteAnswers) and the screen stays open, edits kept, as well.
    void sendSave(WebService &webService, const QString &endpoint, const QString &license,
                  const FormFields &fields);
    void saveAnswered(const TextResult &answer);

    // Closes the screen with a result or none. While a save is on its way the screen stays,
    // overlay up, until the answer: it then closes as saved when the save was accepted, else
    // with this result.
    void close(std::optional<PageResult> result);

    [[nodiscard]] UiServices &ui() const { return m_ui; }

private:
    void onSystemBack();
    void openLeaveDialog();

    UiServices &m_ui;
    Options m_options;
    bool m_savePending = false;
    // The result the user left with while a save was on its way.
    std::optional<std::optional<PageResult>> m_leftDuringSave;
};
