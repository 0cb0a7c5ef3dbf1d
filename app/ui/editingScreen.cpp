#include "ui/editingScreen.h"

#include "net/answerForms.h"
#include "ui/theme.h"
#include "ui/uiServices.h"
#include "ui/writeAnswers.h"

#include <QPointer>
#include <utility>

EditingScreen::EditingScreen(UiServices &ui, Options options, QObject *parent)
    : QObject(parent), m_ui(ui), m_options(std::move(options))
{
    // Also the screens that leave the system back action alone register a handler: one that
    // closes them at once, so that no handler beneath (the main screen's keeps every back
    // action) holds them open.
    m_ui.backHandlers().add(this, [this] {
        onSystemBack();
        return true;
    });
}

EditingScreen::~EditingScreen()
{
    m_ui.backHandlers().remove(this);
}

void EditingScreen::onSystemBack()
{
    if (m_options.systemBack == SystemBack::CloseAtOnce)
        close(std::nullopt);
    else
        onLeavePage();
}

void EditingScreen::onLeavePage()
{
    // Already leaving, once the save on its way is answered.
    if (m_leftDuringSave)
        return;
    if (isModified())
        openLeaveDialog();
    else
        close(std::nullopt);
}

void EditingScreen::openLeaveDialog()
{
    // The dialog's actions run after it has closed, and are dropped if the screen has gone.
    m_ui.showDoubleActionDialog(
        leaveTitle, QString(), Theme::blue(), QString(),
        {leaveWithoutSaving, {this, [this] { close(PageResult::Cancelled); }}},
        {leaveSaving, {this, [this] { saveFiche(); }}});
}

void EditingScreen::saveFiche()
{
    if (m_savePending)
        return;
    if (!isModified() && m_options.unchangedSave == UnchangedSave::ClosesWithCancel) {
        close(PageResult::Cancelled);
        return;
    }
    save();
}

void EditingScreen::sendSave(WebService &webService, const QString &endpoint,
                             const QString &license, const FormFields &fields)
{
    m_savePending = true;
    setIsLoading(true);
    webService.postText(endpoint, license, fields, StatusRule::Any, this,
                        [this](const TextResult &answer) { saveAnswered(answer); });
}

void EditingScreen::saveAnswered(const TextResult &answer)
{
    m_savePending = false;
    setIsLoading(false);
    // Also said when the user has left meanwhile: nobody knows whether that save landed.
    const std::optional<QString> text = WriteAnswers::textOrSaid(m_ui, answer);
    const bool accepted = text && AnswerForm::saveSucceeded(*text);
    // The user has already chosen to leave: the opener learns whether the save landed, so that
    // a booking that did land is shown; a refusal is no longer the user's concern.
    if (m_leftDuringSave) {
        const std::optional<PageResult> left = *std::exchange(m_leftDuringSave, std::nullopt);
        close(accepted ? PageResult::Saved : left);
        return;
    }
    if (!text)
        return;
    if (accepted) {
        close(PageResult::Saved);
        return;
    }
    if (m_options.duplicateToast && AnswerForm::isDuplicate(*text)) {
        m_ui.textToast(*m_options.duplicateToast);
        return;
    }
    m_ui.textToast(saveErrorToast + m_options.errorSeparator + *text);
}

void EditingScreen::close(std::optional<PageResult> result)
{
    if (m_savePending) {
        if (!m_leftDuringSave)
            m_leftDuringSave = result;
        return;
    }
    m_ui.navigator()->popPageOf(this, result);
}
