#pragma once

#include "ui/backHandlers.h"
#include "ui/dialogRequest.h"
#include "ui/gridMenuRequest.h"
#include "ui/multiSelectDialog.h"
#include "ui/navigator.h"
#include "ui/pickerRequest.h"

#include <QColor>
#include <QObject>
#include <QTimer>
#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;

// Everything a screen's state shows the user goes through here: dialogs, toasts, the
// multiple-choice dialog, the pickers, the navigator, the back-action handlers, the keyboard
// and the orientation. The views present what it holds; tests read it and answer in the
// user's place.
class UiServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Navigator *navigator READ navigator CONSTANT)
    Q_PROPERTY(DialogRequest *dialog READ dialog NOTIFY dialogChanged)
    Q_PROPERTY(MultiSelectDialog *multiSelect READ multiSelect NOTIFY multiSelectChanged)
    Q_PROPERTY(QString toast READ toast NOTIFY toastChanged)
    Q_PROPERTY(GridMenuRequest *gridMenu READ gridMenu NOTIFY gridMenuChanged)
    Q_PROPERTY(PickerRequest *picker READ picker NOTIFY pickerChanged)
    Q_PROPERTY(bool landscape READ isLandscape WRITE setLandscape NOTIFY landscapeChanged)
    Q_PROPERTY(bool iosLook READ iosLook CONSTANT)
public:
    static constexpr int toastMilliseconds = 1000;
    // Said wherever a request got no answer that could be read (the service down, the connection
    // cut, the time-out): the same words on every screen as on the login.
    inline static const QString connectionFailedToast =
        QStringLiteral("Connexion impossible. Réessayez.");

    explicit UiServices(QObject *parent = nullptr);
    // The instance the application's composition root made; QML gets the same one.
    static UiServices *create(QQmlEngine *, QJSEngine *);
    static void setInstance(UiServices *instance);

    [[nodiscard]] Navigator *navigator() { return &m_navigator; }
    [[nodiscard]] BackHandlers &backHandlers() { return m_backHandlers; }

    // The topmost open dialog, null when none is open.
    [[nodiscard]] DialogRequest *dialog() const;
    [[nodiscard]] qsizetype openDialogCount() const { return m_dialogs.size(); }

    // Every operation below is tied to a context object (the screen that opened the dialog):
    // once the context is gone, the dialog's buttons still close it but run nothing.
    void showSimpleAlert(const QString &title, const QString &message, const QString &buttonText);
    struct Action
    {
        QString text;
        ContextCallback<> run;
    };
    void showDoubleActionDialog(const QString &title, const QString &message, const QColor &color,
                                const QString &plainText, Action first, Action second);
    void showConfirmDialog(const QString &title, const QString &message, const QColor &color,
                           const QString &refusalText, const QString &acceptanceText,
                           ContextCallback<> operation);
    // The styled alert: not closed by a tap outside it, only by its button.
    void showSimpleAlertRich(const QString &title, const QString &description,
                             const QString &buttonText, DialogRequest::AlertKind kind);
    // The styled alert without an icon, showing a content of its own (the statuses' legend)
    // under its title.
    void showRichContentAlert(const QString &title, DialogContent *content,
                              const QString &buttonText);
    // A dialog that shows a content of its own (a legend, a grid menu) between its message and
    // its buttons; each button closes it, then runs its operation.
    void showContentDialog(const QString &title, const QString &message, DialogContent *content,
                           const QList<Action> &buttons, const QColor &buttonColor);

    void textToast(const QString &message);
    [[nodiscard]] const QString &toast() const { return m_toast; }

    [[nodiscard]] MultiSelectDialog *multiSelect() const { return m_multiSelect; }
    // `done` carries its context: the answer is dropped once the context is gone.
    void openMultiSelectDialog(QList<MultiSelectDialogItem> items,
                               const std::optional<QStringList> &initialSelectedValues,
                               MultiSelectDialog::Done done);

    // The anchored grid menu; one opened while another is shown takes its place.
    [[nodiscard]] GridMenuRequest *gridMenu() const { return m_gridMenu; }
    void showGridMenu(int columns, const QColor &background, QList<GridMenuEntry> entries,
                      QPointF anchor, QObject *context, GridMenuRequest::Chosen chosen);
    template <class Action>
    void showGridMenu(const ActionMenu<Action> &menu, QPointF anchor, QObject *context,
                      std::function<void(Action)> chosen)
    {
        showGridMenu(menu.columns, menu.background, GridMenuRequest::shownEntries(menu.entries),
                     anchor, context, GridMenuRequest::reportAction(menu.entries, chosen));
    }
    // The same menu as a list on a light background, one entry a row.
    void showListMenu(QList<GridMenuEntry> entries, QPointF anchor, QObject *context,
                      GridMenuRequest::Chosen chosen);
    template <class Action>
    void showListMenu(const QList<ActionMenuEntry<Action>> &entries, QPointF anchor,
                      QObject *context, std::function<void(Action)> chosen)
    {
        showListMenu(GridMenuRequest::shownEntries(entries), anchor, context,
                     GridMenuRequest::reportAction(entries, chosen));
    }

    // The date or time picker; one opened while another is shown takes its place. It opens on
    // `date` kept within the options' limits, and on `time`.
    [[nodiscard]] PickerRequest *picker() const { return m_picker; }
    void openPicker(PickerRequest::Options options, const QDate &date, const QTime &time,
                    PickerRequest::Chosen chosen);

    void closeKeyboard();
    [[nodiscard]] bool isLandscape() const { return m_landscape; }
    void setLandscape(bool landscape);
    [[nodiscard]] bool iosLook() const;

    // The system back action (Escape or Alt+Left here): the latest handler, else a pop.
    Q_INVOKABLE void systemBack();

signals:
    void dialogChanged();
    void multiSelectChanged();
    void gridMenuChanged();
    void pickerChanged();
    void toastChanged();
    void landscapeChanged();
    void keyboardCloseRequested();

private:
    void open(DialogRequest *dialog);
    // Shows the request as the one of its kind that is shown, until it closes, then lets it go.
    template <class Request>
    void showTracked(Request *request, Request *&shown, void (UiServices::*changed)());
    void present(GridMenuRequest *menu);

    // Outlives the navigator: the states of the pages still on it at the end remove their back
    // handlers as they go.
    BackHandlers m_backHandlers;
    Navigator m_navigator;
    QList<DialogRequest *> m_dialogs;
    MultiSelectDialog *m_multiSelect = nullptr;
    GridMenuRequest *m_gridMenu = nullptr;
    PickerRequest *m_picker = nullptr;
    QString m_toast;
    QTimer m_toastTimer;
    bool m_landscape = false;
};

// QML's UiServices singleton. A default-constructible type would be constructed anew by QML, so
// QML reaches the class through this wrapper, whose factory hands out the application's instance.
struct UiServicesSingleton
{
    Q_GADGET
    QML_FOREIGN(UiServices)
    QML_NAMED_ELEMENT(UiServices)
    QML_SINGLETON
public:
    static UiServices *create(QQmlEngine *engine, QJSEngine *scriptEngine)
    {
        return UiServices::create(engine, scriptEngine);
    }
};
