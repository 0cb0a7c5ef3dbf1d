#include "ui/uiServices.h"

#include "ui/theme.h"

#include <QQmlEngine>
#include <platformKind.h>

namespace {
QPointer<UiServices> appInstance;
}

UiServices::UiServices(QObject *parent) : QObject(parent)
{
    m_toastTimer.setSingleShot(true);
    m_toastTimer.setInterval(toastMilliseconds);
    connect(&m_toastTimer, &QTimer::timeout, this, [this] {
        m_toast.clear();
        emit toastChanged();
    });
}

UiServices *UiServices::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(appInstance, QQmlEngine::CppOwnership);
    return appInstance;
}

void UiServices::setInstance(UiServices *instance)
{
    appInstance = instance;
}

DialogRequest *UiServices::dialog() const
{
    return m_dialogs.isEmpty() ? nullptr : m_dialogs.last();
}

bool UiServices::iosLook() const
{
    return Platform::current() == PlatformKind::IOS;
}

void UiServices::open(DialogRequest *dialog)
{
    dialog->setParent(this);
    m_dialogs.append(dialog);
    connect(dialog, &DialogRequest::closed, this, [this, dialog] {
        m_dialogs.removeOne(dialog);
        dialog->deleteLater();
        emit dialogChanged();
    });
    emit dialogChanged();
}

template <class Request>
void UiServices::showTracked(Request *request, Request *&shown, void (UiServices::*changed)())
{
    connect(request, &Request::closed, this, [this, request, &shown, changed] {
        // A request that another has replaced no longer stands for what is shown.
        if (shown == request) {
            shown = nullptr;
            emit(this->*changed)();
        }
        request->deleteLater();
    });
    shown = request;
    emit(this->*changed)();
}

void UiServices::showSimpleAlert(const QString &title, const QString &message,
                                 const QString &buttonText)
{
    open(new DialogRequest(DialogRequest::Kind::SimpleAlert, title, message,
                           {{buttonText, Theme::grey(), {}}}, iosLook()));
}

void UiServices::showDoubleActionDialog(const QString &title, const QString &message,
                                        const QColor &color, const QString &plainText, Action first,
                                        Action second)
{
    QList<DialogRequest::Button> buttons;
    if (!plainText.isEmpty())
        buttons.append({plainText, Theme::grey(), {}});
    buttons.append({first.text, color, std::move(first.run)});
    buttons.append({second.text, color, std::move(second.run)});
    open(new DialogRequest(DialogRequest::Kind::DoubleAction, title, message, buttons, iosLook()));
}

void UiServices::showConfirmDialog(const QString &title, const QString &message,
                                   const QColor &color, const QString &refusalText,
                                   const QString &acceptanceText, ContextCallback<> operation)
{
    open(new DialogRequest(
        DialogRequest::Kind::Confirm, title, message,
        {{refusalText, Theme::grey(), {}}, {acceptanceText, color, std::move(operation)}},
        iosLook()));
}

void UiServices::showSimpleAlertRich(const QString &title, const QString &description,
                                     const QString &buttonText, DialogRequest::AlertKind kind)
{
    auto *dialog = new DialogRequest(DialogRequest::Kind::RichAlert, title, description,
                                     {{buttonText, Qt::white, {}}}, iosLook());
    dialog->setAlertKind(kind);
    open(dialog);
}

void UiServices::showRichContentAlert(const QString &title, DialogContent *content,
                                      const QString &buttonText)
{
    auto *dialog = new DialogRequest(DialogRequest::Kind::RichAlert, title, QString(),
                                     {{buttonText, Qt::white, {}}}, iosLook());
    dialog->setContent(content);
    open(dialog);
}

void UiServices::showContentDialog(const QString &title, const QString &message,
                                   DialogContent *content, const QList<Action> &buttons,
                                   const QColor &buttonColor)
{
    QList<DialogRequest::Button> shown;
    for (const Action &action : buttons)
        shown.append({action.text, buttonColor, action.run});
    auto *dialog =
        new DialogRequest(DialogRequest::Kind::Content, title, message, shown, iosLook());
    dialog->setContent(content);
    open(dialog);
}

void UiServices::textToast(const QString &message)
{
    m_toast = message;
    m_toastTimer.start();
    emit toastChanged();
}

void UiServices::openMultiSelectDialog(QList<MultiSelectDialogItem> items,
                                       const std::optional<QStringList> &initialSelectedValues,
                                       MultiSelectDialog::Done done)
{
    showTracked(
        new MultiSelectDialog(std::move(items), initialSelectedValues, std::move(done), this),
        m_multiSelect, &UiServices::multiSelectChanged);
}

void UiServices::showGridMenu(int columns, const QColor &background, QList<GridMenuEntry> entries,
                              QPointF anchor, QObject *context, GridMenuRequest::Chosen chosen)
{
    present(new GridMenuRequest(columns, background, std::move(entries), anchor, context,
                                std::move(chosen), GridMenuRequest::Layout::Grid, this));
}

void UiServices::showListMenu(QList<GridMenuEntry> entries, QPointF anchor, QObject *context,
                              GridMenuRequest::Chosen chosen)
{
    present(new GridMenuRequest(1, Theme::surface(), std::move(entries), anchor, context,
                                std::move(chosen), GridMenuRequest::Layout::List, this));
}

void UiServices::present(GridMenuRequest *menu)
{
    if (m_gridMenu)
        m_gridMenu->dismiss();
    showTracked(menu, m_gridMenu, &UiServices::gridMenuChanged);
}

void UiServices::openPicker(PickerRequest::Options options, const QDate &date, const QTime &time,
                            PickerRequest::Chosen chosen)
{
    if (m_picker)
        m_picker->cancel();
    showTracked(new PickerRequest(std::move(options), date, time, std::move(chosen), this),
                m_picker, &UiServices::pickerChanged);
}

void UiServices::closeKeyboard()
{
    emit keyboardCloseRequested();
}

void UiServices::setLandscape(bool landscape)
{
    if (m_landscape == landscape)
        return;
    m_landscape = landscape;
    emit landscapeChanged();
}

void UiServices::systemBack()
{
    if (!m_backHandlers.dispatch())
        m_navigator.maybePop();
}
